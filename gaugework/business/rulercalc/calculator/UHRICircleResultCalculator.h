#pragma once

// Works out the mean grey of the hepatorenal index circles. The computations
// of this family are not built yet: until they are, the calculator adds no
// result.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UHRICircleResultCalculator : public URulerResultCalculator
{
public:
    explicit UHRICircleResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
