#pragma once

#include "ZufGuiExport.h"

#include <utility>
#include <vector>

// Turns one Bezier segment into points by recursive halving, stopping on
// pieces flat within half a unit. Made fresh for each segment.
class ZUF_GUI_EXPORT U2DVectorCurveFlattener
{
public:
    using Point = std::pair<double, double>;

    // The start point, the points found and the end point. A segment with a
    // coordinate that is not finite, or control points more than 1e75 units
    // apart, gives its ends only; halving stops after 16 levels, so a
    // segment gives at most 65,536 points between its ends.
    void FlattenQuadratic(Point p1, Point p2, Point p3);
    void FlattenCubic(Point p1, Point p2, Point p3, Point p4);
    const std::vector<Point>& Points() const { return m_Points; }

private:
    void SplitQuadratic(Point p1, Point p2, Point p3, int level);
    void SplitCubic(Point p1, Point p2, Point p3, Point p4, int level);

    double m_dTolerance = 0.25; // (0.5 / scale) squared
    std::vector<Point> m_Points;
};
