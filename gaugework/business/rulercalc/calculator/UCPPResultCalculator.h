#pragma once

// Works out the colour pixel percentage inside a traced outline (ruler
// type 153), a rectangle (154) or an ellipse (158), with the region's size
// in centimetres and, for the rectangle and the ellipse, its centre in
// image pixels.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UCPPResultCalculator : public URulerResultCalculator
{
public:
    explicit UCPPResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;

private:
    void CalculateTraceResult(DrawerShapeInfo** pp_shapes, int count);
    void CalculateRectangleResult(DrawerShapeInfo** pp_shapes, int count);
    void CalculateEllipseResult(DrawerShapeInfo** pp_shapes, int count);
};
