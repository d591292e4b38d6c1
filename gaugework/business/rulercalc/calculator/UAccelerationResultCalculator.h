#pragma once

// Works out the acceleration between two spectrum points. The computations
// of this family are not built yet: until they are, the calculator adds no
// result.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UAccelerationResultCalculator : public URulerResultCalculator
{
public:
    explicit UAccelerationResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
