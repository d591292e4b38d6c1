#pragma once

// Works out left-ventricle volumes by the method of discs. The computations
// of this family are not built yet: until they are, the calculator adds no
// result.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT ULVSimpsonResultCalculator : public URulerResultCalculator
{
public:
    explicit ULVSimpsonResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FinishResult(DrawerShapeInfo** pp_shapes, int count) override;
};
