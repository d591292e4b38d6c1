#pragma once

// Works out the slopes, the time and the vertical distances of the
// point-set ruler on time-based images.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UFivePointsResultCalculator : public URulerResultCalculator
{
public:
    explicit UFivePointsResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FinishResult(DrawerShapeInfo** pp_shapes, int count) override;

private:
    void CalculateSlope(const UPoint& p, const UPoint& q, int32_t meaning);
    void CalculateTime(const UPoint& p, const UPoint& q);
    void CalculateDistance(const UPoint& p, const UPoint& q, int32_t meaning);
};
