#pragma once

// Works out the facial angle. The computations of this family are not built
// yet: until they are, the calculator adds no result.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UFacialAngleResultCalculator : public URulerResultCalculator
{
public:
    explicit UFacialAngleResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
