#pragma once

// Works out the one hip angle between the baseline and the measured line.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UHipNewResultCalculator : public URulerResultCalculator
{
public:
    explicit UHipNewResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
