#pragma once

// The regurgitation integral mark: the time between its two points and the
// same time scaled by 1.2. Reads an MRIntegralDrawerShapeInfo.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UMRIntegralResultCalculator : public URulerResultCalculator
{
public:
    explicit UMRIntegralResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
