#pragma once

// Works out left-ventricle volumes of the traced and spline contours by
// the method of discs.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT ULVSimpsonResultCalculator : public URulerResultCalculator
{
public:
    explicit ULVSimpsonResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FinishResult(DrawerShapeInfo** pp_shapes, int count) override;
};
