#pragma once

// Measures two lines: both lengths, then the angle between them, or their
// ratio and the stenosis percentage.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UBiLineResultCalculator : public URulerResultCalculator
{
public:
    explicit UBiLineResultCalculator(URulerInfo* p_ruler_info);
    // One record per line. Fewer than two records are reported and add
    // nothing; the first two of more are used.
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
