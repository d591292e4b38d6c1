#pragma once

// Works out the automatic ejection fraction. The computations of this family
// are not built yet: until they are, the calculator adds no result.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UAutoEFResultCalculator : public URulerResultCalculator
{
public:
    explicit UAutoEFResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
