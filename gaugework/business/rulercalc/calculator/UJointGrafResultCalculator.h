#pragma once

// Works out the alpha and beta angles of the three-line joint measurement:
// beta is read against the baseline's other direction.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UJointGrafResultCalculator : public URulerResultCalculator
{
public:
    explicit UJointGrafResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
