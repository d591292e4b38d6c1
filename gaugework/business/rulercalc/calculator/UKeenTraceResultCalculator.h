#pragma once

// Works out the automatic trace: the free trace's results, then the
// lengths of the two measurement lines its drawer laid across the region.

#include "UTraceResultCalculator.h"

class GAUGEWORK_EXPORT UKeenTraceResultCalculator : public UTraceResultCalculator
{
public:
    explicit UKeenTraceResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
