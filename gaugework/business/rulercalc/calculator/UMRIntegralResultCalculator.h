#pragma once

// Works out the rise rate of the mitral regurgitation. The computations of
// this family are not built yet: until they are, the calculator adds no
// result.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UMRIntegralResultCalculator : public URulerResultCalculator
{
public:
    explicit UMRIntegralResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
