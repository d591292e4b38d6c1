#pragma once

// Works out the left-ventricle volume of the three-point endocardium trace
// by the method of discs.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UEndoTraceResultCalculator : public URulerResultCalculator
{
public:
    explicit UEndoTraceResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FinishResult(DrawerShapeInfo** pp_shapes, int count) override;
};
