#pragma once

// The three-point venous mark of a spectrum: the S, D and a velocities with
// the pulsatility index, S/a and its inverse, the peak gradient and
// (S - D) / a. Reads the first three points of the record (a point at
// (0, 0), or one the record lacks, is not placed).

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UMPResultCalculator : public URulerResultCalculator
{
public:
    explicit UMPResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FilterResult() override;
};
