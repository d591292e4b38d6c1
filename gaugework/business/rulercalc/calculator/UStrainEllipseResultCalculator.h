#pragma once

// The strain results of an elliptical region; a shape change gives the
// axis lengths, finishing the full set.

#include "UStrainResultCalculator.h"

class GAUGEWORK_EXPORT UStrainEllipseResultCalculator : public UStrainResultCalculator
{
public:
    explicit UStrainEllipseResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FinishResult(DrawerShapeInfo** pp_shapes, int count) override;
    bool CanCalcAxisLen() const override { return true; }
};
