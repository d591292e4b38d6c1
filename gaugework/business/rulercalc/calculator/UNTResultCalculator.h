#pragma once

// Delivers the nuchal translucency thickness that the automatic NT drawer
// measured; it is already in millimetres.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UNTResultCalculator : public URulerResultCalculator
{
public:
    explicit UNTResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
