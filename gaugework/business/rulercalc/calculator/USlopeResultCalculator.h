#pragma once

// The slope of an M-mode line: its depth span, its time span and the
// depth change per time. Reads a SlopeDrawerShapeInfo; no line, or a line
// of one point, no result.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT USlopeResultCalculator : public URulerResultCalculator
{
public:
    explicit USlopeResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
