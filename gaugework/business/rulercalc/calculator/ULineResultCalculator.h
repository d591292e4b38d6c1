#pragma once

// Measures a distance line: its length, the area of the circle it spans,
// the depth of its nearer end, and on finishing the grey, variance and
// colour-velocity profiles along it and its end points. A line ruler that
// serves the vessel quality analysis also hands its end points on.

#include "URulerResultCalculator.h"

class TwoAnchorDrawerShapeInfo;
class ULine;

class GAUGEWORK_EXPORT ULineResultCalculator : public URulerResultCalculator
{
public:
    explicit ULineResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FinishResult(DrawerShapeInfo** pp_shapes, int count) override;

    // The quality-analysis step of a vessel-distance line: its end points
    // and placeholders for the distances the analysis fills in later.
    void CheckCalcAurelMSCQAResult(TwoAnchorDrawerShapeInfo& shape);

private:
    void AddDepth(const ULine& line);
};
