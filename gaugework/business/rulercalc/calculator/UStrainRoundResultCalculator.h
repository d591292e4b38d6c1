#pragma once

// The strain results of a circular region: on a frozen image a shape
// change gives the diameter and depth and then the full set; a live image
// gives nothing.

#include "UStrainResultCalculator.h"

class GAUGEWORK_EXPORT UStrainRoundResultCalculator : public UStrainResultCalculator
{
public:
    explicit UStrainRoundResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FinishResult(DrawerShapeInfo** pp_shapes, int count) override;
    bool CanCalcRoundDiam() const override { return true; }
};
