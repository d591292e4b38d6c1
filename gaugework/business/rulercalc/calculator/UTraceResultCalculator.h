#pragma once

// Works out a free trace: its area (that of the polygon of its outline)
// and, closed, its perimeter (open, its length), the colour pixel
// percentage inside it, and on finishing its grey histogram and the vessel
// quality-analysis step of traced regions. A trace whose outline holds no
// pixel centre lists no area, colour percentage, histogram or density (no
// value, 1e16): it is no region.

#include "URulerResultCalculator.h"

class TraceDrawerShapeInfo;

class GAUGEWORK_EXPORT UTraceResultCalculator : public URulerResultCalculator
{
public:
    explicit UTraceResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FinishResult(DrawerShapeInfo** pp_shapes, int count) override;

    void CheckCalcAurelMSCQAResult(TraceDrawerShapeInfo& shape);
};
