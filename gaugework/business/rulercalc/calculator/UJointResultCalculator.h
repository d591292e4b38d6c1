#pragma once

// Works out the angles of the joint rulers. The computations of this family
// are not built yet: until they are, the calculator adds no result.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UJointResultCalculator : public URulerResultCalculator
{
public:
    explicit UJointResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
