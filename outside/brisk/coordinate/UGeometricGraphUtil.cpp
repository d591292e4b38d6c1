/*
 * Tests points against an image's sampled area and clips segments to it. IsInImgArea converts a
 * display point to scan line and sample point and compares these with the area's limits, so the
 * area's outline on the display is never computed. CalcSegmentInteractWithImgArea relies on that
 * test alone: it samples the segment, then bisects at both ends of the inside part.
 */
#include "UGeometricGraphUtil.h"

#include "UCoordiConvert.h"

#include <algorithm>
#include <cmath>

namespace {
// Steps along the segment when looking for its inside part; the area's
// edges are then found by bisection between a step inside and one outside.
constexpr int kSteps = 512;
} // namespace

// Both objects are held by reference and must outlive this one.
UGeometricGraphUtil::UGeometricGraphUtil(const UCoordiConvert& convert, const UCoordiConvertCoreParam& param)
    : m_Convert(convert), m_Param(param)
{
}

bool UGeometricGraphUtil::IsInImgArea(double x, double y) const
{
    double line = 0, point = 0;
    m_Convert.PysDisplayCoordiToSampleCoordi(x, y, line, point);
    double p0 = 0, p1 = 0;
    m_Param.DispPointRange(p0, p1);
    // With fewer than two scan lines the last line is taken as 1, so the range is never empty.
    const double lastLine = std::max(2, m_Param.TotalScanLineNum()) - 1;
    const double eps = 1e-9;
    // The depth limits may come in either order, hence the min and max.
    return std::isfinite(line) && std::isfinite(point) && line >= -eps && line <= lastLine + eps &&
           point >= std::min(p0, p1) - eps && point <= std::max(p0, p1) + eps;
}

int UGeometricGraphUtil::CalcSegmentInteractWithImgArea(double x0, double y0, double x1, double y1,
                                                        double points[4]) const
{
    const auto at = [&](double t, double& x, double& y) {
        x = x0 + (x1 - x0) * t;
        y = y0 + (y1 - y0) * t;
    };
    const auto inside = [&](double t) {
        double x = 0, y = 0;
        at(t, x, y);
        return IsInImgArea(x, y);
    };
    // The edge between an inside parameter and an outside one.
    const auto edge = [&](double in, double out) {
        // The `in` end stays inside throughout, so the returned parameter is an inside one. The
        // start gap of 1/512 is halved 60 times, down to the limit of a double.
        for (int i = 0; i < 60; ++i) {
            const double mid = (in + out) / 2;
            (inside(mid) ? in : out) = mid;
        }
        return in;
    };
    int first = -1, last = -1;
    for (int i = 0; i <= kSteps; ++i)
        if (inside(double(i) / kSteps)) {
            if (first < 0)
                first = i;
            last = i;
        }
    if (first < 0)
        return 0;
    // With first = 100 the edge lies between 99/512 and 100/512. At first = 0 the segment starts
    // inside and has no outside step before it.
    const double tFirst = first == 0 ? 0.0 : edge(double(first) / kSteps, double(first - 1) / kSteps);
    const double tLast = last == kSteps ? 1.0 : edge(double(last) / kSteps, double(last + 1) / kSteps);
    at(tFirst, points[0], points[1]);
    at(tLast, points[2], points[3]);
    return 2;
}

bool UGeometricGraphUtil::IsFloatEqual(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

bool UGeometricGraphUtil::IsFloatLess(double a, double b, double tolerance)
{
    return a < b - tolerance;
}
