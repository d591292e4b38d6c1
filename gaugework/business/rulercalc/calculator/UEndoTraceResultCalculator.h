#pragma once

// Works out volumes of the three-point endocardium trace. The computations
// of this family are not built yet: until they are, the calculator adds no
// result.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UEndoTraceResultCalculator : public URulerResultCalculator
{
public:
    explicit UEndoTraceResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FinishResult(DrawerShapeInfo** pp_shapes, int count) override;
};
