#pragma once

// Works out the colour pixel percentage inside a trace, rectangle or
// ellipse. The computations of this family are not built yet: until they
// are, the calculator adds no result.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UCPPResultCalculator : public URulerResultCalculator
{
public:
    explicit UCPPResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
