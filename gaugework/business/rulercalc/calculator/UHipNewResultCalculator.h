#pragma once

// Works out the alpha and beta angles of the hip rulers. The computations of
// this family are not built yet: until they are, the calculator adds no
// result.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UHipNewResultCalculator : public URulerResultCalculator
{
public:
    explicit UHipNewResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
