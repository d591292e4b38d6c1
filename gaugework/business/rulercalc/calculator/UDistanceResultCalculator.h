#pragma once

// Measures an M-mode distance: only the vertical extent of the line counts,
// since the horizontal axis of an M image is time.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UDistanceResultCalculator : public URulerResultCalculator
{
public:
    explicit UDistanceResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
