#pragma once

// Measures a depth marker: the length of the drawer's line from the skin
// line to the marked point, -9999 when the drawer found no such line.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UDepthResultCalculator : public URulerResultCalculator
{
public:
    explicit UDepthResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
