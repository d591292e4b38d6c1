#pragma once

// Works out the angle of three points. The computations of this family are
// not built yet: until they are, the calculator adds no result.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UAngleNewResultCalculator : public URulerResultCalculator
{
public:
    explicit UAngleNewResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
