#pragma once

// Works out the axes of a cross that the automatic edge detection placed
// and the area and circumference of the outline it found.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UAutoCrossEdgeResultCalculator : public URulerResultCalculator
{
public:
    explicit UAutoCrossEdgeResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
