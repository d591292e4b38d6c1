#pragma once

// A pair of velocity marks for a ratio: the first velocity with its
// gradient, then the second. Reads two VeloDrawerShapeInfo records; a
// record the ruler did not pass counts as an unmeasurable velocity.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UVeloRatioResultCalculator : public URulerResultCalculator
{
public:
    explicit UVeloRatioResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
