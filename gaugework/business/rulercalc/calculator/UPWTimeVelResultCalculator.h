#pragma once

// A time interval followed by a velocity mark on a spectrum. Reads a
// TimeDrawerShapeInfo and a VeloDrawerShapeInfo; a record the ruler did
// not pass counts as an unmeasurable value.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UPWTimeVelResultCalculator : public URulerResultCalculator
{
public:
    explicit UPWTimeVelResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FilterResult() override;
};
