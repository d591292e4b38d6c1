#pragma once

// Works out the two automatic hepatorenal index circles: the first circle
// gives the meanings 185 to 188, the second 191 to 194, each as the single
// circle does.

#include "UHRICircleResultCalculator.h"

class GAUGEWORK_EXPORT UKeenHRICircleResultCalculator : public UHRICircleResultCalculator
{
public:
    explicit UKeenHRICircleResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
};
