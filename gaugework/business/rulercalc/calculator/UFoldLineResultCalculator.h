#pragma once

// Works out the length of a fold line, segment by segment. The computations
// of this family are not built yet: until they are, the calculator adds no
// result.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UFoldLineResultCalculator : public URulerResultCalculator
{
public:
    explicit UFoldLineResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
