#pragma once

// Works out the pressure half-time of the mitral inflow. The computations of
// this family are not built yet: until they are, the calculator adds no
// result.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UMVPhtResultCalculator : public URulerResultCalculator
{
public:
    explicit UMVPhtResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
