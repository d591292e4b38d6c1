#pragma once

// An automatically outlined region: its two diameters, and with an
// outline its area, circumference and mean grey level. Reads a
// KeenCalcDrawerShapeInfo.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UKeenCalcResultCalculator : public URulerResultCalculator
{
public:
    explicit UKeenCalcResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
