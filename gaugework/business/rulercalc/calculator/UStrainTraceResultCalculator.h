#pragma once

// The strain results of a traced region: every shape change gives the full
// set.

#include "UStrainResultCalculator.h"

class GAUGEWORK_EXPORT UStrainTraceResultCalculator : public UStrainResultCalculator
{
public:
    explicit UStrainTraceResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FinishResult(DrawerShapeInfo** pp_shapes, int count) override;
};
