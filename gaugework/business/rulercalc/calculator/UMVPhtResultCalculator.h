#pragma once

// The pressure half-time mark of the mitral inflow: the time and velocity
// fall of the deceleration slope and the slope itself. Reads an
// MVPhtDrawerShapeInfo.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UMVPhtResultCalculator : public URulerResultCalculator
{
public:
    explicit UMVPhtResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
