#include "U2DVectorCurveFlattener.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace
{
// Each halving brings a piece's control points four times closer to its
// chord, so 16 levels flatten any curve up to some 10^9 units across to half
// a unit; a piece of a larger curve still not flat there is taken as the two
// chords through its middle. This bounds a segment to 2^17 steps.
constexpr int kMaxLevel = 16;
constexpr double kCollinear = 1e-30;
constexpr double kZeroChord = 1e-10;
// Half a unit of tolerance needs this many points only for curves millions
// of units across, far outside any 16-bit raster.
constexpr size_t kMaxPoints = 1u << 16;

U2DVectorCurveFlattener::Point Mid(const U2DVectorCurveFlattener::Point& a, const U2DVectorCurveFlattener::Point& b)
{
    return {(a.first + b.first) / 2, (a.second + b.second) / 2};
}

double Dist2(const U2DVectorCurveFlattener::Point& a, double x, double y)
{
    return (a.first - x) * (a.first - x) + (a.second - y) * (a.second - y);
}

// The flatness test compares squared areas, the fourth power of a curve's
// size: beyond this size they overflow, and no piece would ever count as
// flat.
constexpr double kMaxExtent = 1e75;

// Whether the flatness test can judge the segment: its coordinates finite
// and its control points within kMaxExtent of each other on both axes.
bool FlattenMeasurable(std::initializer_list<U2DVectorCurveFlattener::Point> points)
{
    double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
    for (const auto& p : points)
    {
        if (!std::isfinite(p.first) || !std::isfinite(p.second))
            return false;
        left = std::min(left, p.first);
        right = std::max(right, p.first);
        top = std::min(top, p.second);
        bottom = std::max(bottom, p.second);
    }
    return right - left <= kMaxExtent && bottom - top <= kMaxExtent;
}
} // namespace

void U2DVectorCurveFlattener::FlattenQuadratic(Point p1, Point p2, Point p3)
{
    m_Points.clear();
    m_Points.push_back(p1);
    // Infinite, undefined or astronomically far points would never count as
    // flat and halve to the depth limit on every branch.
    if (FlattenMeasurable({p1, p2, p3}))
        SplitQuadratic(p1, p2, p3, 0);
    m_Points.push_back(p3);
}

void U2DVectorCurveFlattener::FlattenCubic(Point p1, Point p2, Point p3, Point p4)
{
    m_Points.clear();
    m_Points.push_back(p1);
    if (FlattenMeasurable({p1, p2, p3, p4}))
        SplitCubic(p1, p2, p3, p4, 0);
    m_Points.push_back(p4);
}

void U2DVectorCurveFlattener::SplitQuadratic(Point p1, Point p2, Point p3, int level)
{
    if (m_Points.size() >= kMaxPoints)
        return;
    const Point p12 = Mid(p1, p2), p23 = Mid(p2, p3), p123 = Mid(p12, p23);
    const double dx = p3.first - p1.first, dy = p3.second - p1.second;
    const double d = std::fabs((p2.first - p3.first) * dy - (p2.second - p3.second) * dx);
    if (d > kCollinear)
    {
        if (d * d <= m_dTolerance * (dx * dx + dy * dy))
        {
            m_Points.push_back(p123);
            return;
        }
    }
    else
    {
        const double k = dx * dx + dy * dy;
        double s;
        if (std::fabs(k) <= kZeroChord)
            s = Dist2(p2, p1.first, p1.second);
        else
        {
            const double t = ((p2.first - p1.first) * dx + (p2.second - p1.second) * dy) / k;
            if (t > 0 && t < 1)
                return;
            s = t <= 0 ? Dist2(p2, p1.first, p1.second) : Dist2(p2, p3.first, p3.second);
        }
        if (s < m_dTolerance)
        {
            m_Points.push_back(p2);
            return;
        }
    }
    if (level >= kMaxLevel)
    {
        m_Points.push_back(p123);
        return;
    }
    SplitQuadratic(p1, p12, p123, level + 1);
    SplitQuadratic(p123, p23, p3, level + 1);
}

void U2DVectorCurveFlattener::SplitCubic(Point p1, Point p2, Point p3, Point p4, int level)
{
    if (m_Points.size() >= kMaxPoints)
        return;
    const Point p12 = Mid(p1, p2), p23 = Mid(p2, p3), p34 = Mid(p3, p4);
    const Point p123 = Mid(p12, p23), p234 = Mid(p23, p34), p1234 = Mid(p123, p234);
    const double dx = p4.first - p1.first, dy = p4.second - p1.second;
    const double d2 = std::fabs((p2.first - p4.first) * dy - (p2.second - p4.second) * dx);
    const double d3 = std::fabs((p3.first - p4.first) * dy - (p3.second - p4.second) * dx);
    const double chord = m_dTolerance * (dx * dx + dy * dy);
    const bool has2 = d2 > kCollinear, has3 = d3 > kCollinear;
    if (!has2 && !has3)
    {
        const double k = dx * dx + dy * dy;
        double s2, s3;
        if (std::fabs(k) <= kZeroChord)
        {
            s2 = Dist2(p2, p1.first, p1.second);
            s3 = Dist2(p3, p4.first, p4.second);
        }
        else
        {
            const double t2 = ((p2.first - p1.first) * dx + (p2.second - p1.second) * dy) / k;
            const double t3 = ((p3.first - p1.first) * dx + (p3.second - p1.second) * dy) / k;
            if (t2 > 0 && t2 < 1 && t3 > 0 && t3 < 1)
                return;
            auto along = [&](const Point& p, double t) {
                if (t <= 0)
                    return Dist2(p, p1.first, p1.second);
                if (t >= 1)
                    return Dist2(p, p4.first, p4.second);
                return Dist2(p, p1.first + t * dx, p1.second + t * dy);
            };
            s2 = along(p2, t2);
            s3 = along(p3, t3);
        }
        if (s2 > s3)
        {
            if (s2 < m_dTolerance)
            {
                m_Points.push_back(p2);
                return;
            }
        }
        else if (s3 < m_dTolerance)
        {
            m_Points.push_back(p3);
            return;
        }
    }
    else
    {
        const double d = has2 && has3 ? d2 + d3 : (has2 ? d2 : d3);
        if (d * d <= chord)
        {
            m_Points.push_back(p23);
            return;
        }
    }
    if (level >= kMaxLevel)
    {
        m_Points.push_back(p1234);
        return;
    }
    SplitCubic(p1, p12, p123, p1234, level + 1);
    SplitCubic(p1234, p234, p34, p4, level + 1);
}
