#pragma once

// Works out the two axes of the distance and area crosses and the keen
// calliper, and the circumference and area of the ellipse they span.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UCrossResultCalculator : public URulerResultCalculator
{
public:
    explicit UCrossResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FinishResult(DrawerShapeInfo** pp_shapes, int count) override;
};
