#pragma once

// Works out the sides and area of a rectangle, and its grey histogram on
// finishing. The record carries the rectangle's two corners as its points.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT URectangleResultCalculator : public URulerResultCalculator
{
public:
    explicit URectangleResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FinishResult(DrawerShapeInfo** pp_shapes, int count) override;
};
