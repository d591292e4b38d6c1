#pragma once

// Works out the alpha and beta angles of the hip joint after its
// classification scheme. The computations of this family are not built yet:
// until they are, the calculator adds no result.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UJointGrafResultCalculator : public URulerResultCalculator
{
public:
    explicit UJointGrafResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
