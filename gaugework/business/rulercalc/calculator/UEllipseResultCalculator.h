#pragma once

// Works out ellipse axes, circumference and area. Those computations are
// not built yet; what the calculator adds so far is the vessel
// quality-analysis step on finishing: the vessel density of one ellipse, or
// the densities and areas of an outer and an inner region.

#include "URulerResultCalculator.h"

class EllipseDrawerShapeInfo;

class GAUGEWORK_EXPORT UEllipseResultCalculator : public URulerResultCalculator
{
public:
    explicit UEllipseResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FinishResult(DrawerShapeInfo** pp_shapes, int count) override;

    void CheckCalcAurelMSCQAResult(EllipseDrawerShapeInfo& shape);
};
