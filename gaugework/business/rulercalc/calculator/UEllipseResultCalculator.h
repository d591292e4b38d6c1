#pragma once

// Works out ellipse axes, circumference, area and ellipsoid volume, the
// grey histogram on finishing, and the vessel quality-analysis step: the
// vessel density of one ellipse, or the densities and areas of an outer
// and an inner region.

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
