#pragma once

// Works out the distances between the parallel lines of the parallel-line
// rulers. The computations of this family are not built yet: until they are,
// the calculator adds no result.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UParallelResultCalculator : public URulerResultCalculator
{
public:
    explicit UParallelResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
