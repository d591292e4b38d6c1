#pragma once

// Measures a flow-convergence (PISA) radius: the radius, the area of the
// circle it spans and the aliasing velocity of the colour scope on the side
// the flow arrow points to.

#include "UFloatScope.h"
#include "UMeasDirection.h"
#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UPISAResultCalculator : public URulerResultCalculator
{
public:
    explicit UPISAResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;

private:
    static float CalcAliasingVel(const UFloatScope& scope, UMeasDirection::_UArrowDirection e_direction);
};
