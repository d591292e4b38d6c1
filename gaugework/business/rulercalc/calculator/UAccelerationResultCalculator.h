#pragma once

// The acceleration between two spectrum points: both velocities with their
// gradients, the velocity difference, the time between them and the
// acceleration. Reads a TwoAnchorDrawerShapeInfo (start and end point).

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UAccelerationResultCalculator : public URulerResultCalculator
{
public:
    explicit UAccelerationResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;

private:
    float CalculatePG(float velocity) const;
};
