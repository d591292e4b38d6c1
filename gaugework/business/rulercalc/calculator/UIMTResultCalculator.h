#pragma once

// Scales and labels the intima-media values that the intima-media drawer
// worked out from the region's edges.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UIMTResultCalculator : public URulerResultCalculator
{
public:
    explicit UIMTResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
