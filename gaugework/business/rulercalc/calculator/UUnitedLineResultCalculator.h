#pragma once

// The united line: the distances of landmark points 1 to 3 from a
// reference line and the signed distance of point 0, its sign from the
// side of the line the sound comes from. Reads a UnitedLineDrawerShapeInfo;
// no points or no reference line, no result. A record claiming more than
// four points is reported and only its four points are read.

#include "ULine.h"
#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UUnitedLineResultCalculator : public URulerResultCalculator
{
public:
    explicit UUnitedLineResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;

private:
    float SignedDistance(const UPoint& point, ULine ref_line);
};
