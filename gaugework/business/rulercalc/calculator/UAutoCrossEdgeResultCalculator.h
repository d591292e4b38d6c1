#pragma once

// Works out the axes of a cross that the automatic edge detection placed.
// The computations of this family are not built yet: until they are, the
// calculator adds no result.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UAutoCrossEdgeResultCalculator : public URulerResultCalculator
{
public:
    explicit UAutoCrossEdgeResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
