#pragma once

// Works out the distances of the point-set ruler. The computations of this
// family are not built yet: until they are, the calculator adds no result.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UFivePointsResultCalculator : public URulerResultCalculator
{
public:
    explicit UFivePointsResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FinishResult(DrawerShapeInfo** pp_shapes, int count) override;
};
