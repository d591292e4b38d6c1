#pragma once

// The pelvic-floor results of the variant-2 ruler from its landmark record
// (a KeenPFDrawerShapeInfo); see UKEenPFCalcSteps for the arithmetic.
// The ruler hands over one record; another count is reported, and without
// a record nothing is added.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UKEenPFResultCalculatorC2 : public URulerResultCalculator
{
public:
    explicit UKEenPFResultCalculatorC2(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
