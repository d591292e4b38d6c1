#pragma once

// The follicles of an automatic follicle count: for each follicle, in the
// record's order, its number, its two diameters and its colour value. The
// follicle controller assigns them by position and starts a new follicle
// after every colour value, so all four come for every follicle whatever
// the ruler lists, and in this order. Reads a KeenFLCDrawerShapeInfo.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UKeenFLCResultCalculator : public URulerResultCalculator
{
public:
    explicit UKeenFLCResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
