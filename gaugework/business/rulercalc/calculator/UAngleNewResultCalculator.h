#pragma once

// Works out the three-point angle: the two arm lengths, the angle between
// the arms and, when asked for instead, the clockwise angle.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UAngleNewResultCalculator : public URulerResultCalculator
{
public:
    explicit UAngleNewResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
