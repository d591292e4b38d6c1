#pragma once

// Works out a spline region: its area, its perimeter (also reported as a
// length for the open spline rulers) and, on finishing, its grey
// histogram.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT USplineResultCalculator : public URulerResultCalculator
{
public:
    explicit USplineResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FinishResult(DrawerShapeInfo** pp_shapes, int count) override;
};
