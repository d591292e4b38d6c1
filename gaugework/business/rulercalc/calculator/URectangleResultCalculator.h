#pragma once

// Works out the sides and area of a rectangle. The computations of this
// family are not built yet: until they are, the calculator adds no result.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT URectangleResultCalculator : public URulerResultCalculator
{
public:
    explicit URectangleResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FinishResult(DrawerShapeInfo** pp_shapes, int count) override;
};
