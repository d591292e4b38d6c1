#pragma once

// Works out the gaps between the parallel lines of the parallel-line
// rulers and the signed distance of the second line from the first.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UParallelResultCalculator : public URulerResultCalculator
{
public:
    explicit UParallelResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
