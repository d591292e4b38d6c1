#pragma once

// Works out the length of a fold line, segment by segment.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UFoldLineResultCalculator : public URulerResultCalculator
{
public:
    explicit UFoldLineResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
