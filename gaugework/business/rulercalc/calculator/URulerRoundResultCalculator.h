#pragma once

// Works out the round region: the area and diameter of the circle, and on
// finishing the vessel quality-analysis step of circles (one region, or a
// circle and the ring around it).

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT URulerRoundResultCalculator : public URulerResultCalculator
{
public:
    explicit URulerRoundResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FinishResult(DrawerShapeInfo** pp_shapes, int count) override;
};
