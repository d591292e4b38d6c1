#pragma once

// Works out the facial angle between the two segments of a fold line.

#include "URulerResultCalculator.h"

class ULine;

class GAUGEWORK_EXPORT UFacialAngleResultCalculator : public URulerResultCalculator
{
public:
    explicit UFacialAngleResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;

private:
    // The facial angle of two lines, 0 to 180; 0 when one is empty.
    static int16_t GetAngle(const ULine& first, const ULine& second);
};
