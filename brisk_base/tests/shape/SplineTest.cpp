/*
 * Checks USpline against results obtained without it: circle formulas, a ray cast over pixel
 * centres, and reference curves read from a fixture file. Each test sets a control point limit,
 * adds points with AddVetex, then reads the sampled curve, the drawn outline, the fill lines, the
 * area or the perimeter. The sampled curve links these, since the helpers measure its points
 * directly while the spline's own totals must agree with them. Limits and too few points are
 * covered separately.
 */
#include "USpline.h"

#include "RecordingPointExport.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

namespace
{
struct CircleCase
{
    double radius;
    int points;
    double areaTolerance;      // relative
    double perimeterTolerance; // relative
};

// Spaces the points evenly from angle 0 and does not repeat the first one, leaving the closing
// piece to a closed spline. Coordinates are rounded to whole pixels: around (200, 300) with radius
// 10 and 8 points, the second point is (207, 307).
void AddCircle(USpline& spline, double cx, double cy, double radius, int points)
{
    for (int i = 0; i < points; ++i)
    {
        const double a = 2.0 * std::numbers::pi * i / points;
        spline.AddVetex(UPoint(int16_t(std::lround(cx + radius * std::cos(a))),
                               int16_t(std::lround(cy + radius * std::sin(a)))));
    }
}

// Pixel centres inside the sampled curve by a ray cast to the right, counted
// independently of the row scan of the spline.
uint64_t BruteForceCount(const USpline& spline, std::set<std::pair<int, int>>* inside)
{
    // The curve must have at least one sample, because element 0 seeds the bounding box.
    const auto& xs = spline.GetCurveX();
    const auto& ys = spline.GetCurveY();
    const size_t n = xs.size();
    double minX = xs[0], maxX = xs[0], minY = ys[0], maxY = ys[0];
    for (size_t i = 0; i < n; ++i)
    {
        minX = std::min(minX, xs[i]);
        maxX = std::max(maxX, xs[i]);
        minY = std::min(minY, ys[i]);
        maxY = std::max(maxY, ys[i]);
    }
    uint64_t count = 0;
    for (int y = int(std::floor(minY)) - 1; y <= int(std::ceil(maxY)) + 1; ++y)
        for (int x = int(std::floor(minX)) - 1; x <= int(std::ceil(maxX)) + 1; ++x)
        {
            bool in = false;
            // j trails i and starts at the last sample, so the first edge joins the end to the
            // start. An open curve is thereby closed with a straight line.
            for (size_t i = 0, j = n - 1; i < n; j = i++)
            {
                // Comparing both ends with the same strict test counts a vertex lying exactly on
                // the row once, and skips horizontal edges, so the divisor is never zero. For an
                // edge from (10, 0) to (20, 10) and row 4 the crossing is at x = 14: pixel 13
                // toggles, pixel 14 does not.
                if ((ys[i] > y) != (ys[j] > y) && x < xs[j] + (y - ys[j]) * (xs[i] - xs[j]) / (ys[i] - ys[j]))
                    in = !in;
            }
            if (in)
            {
                ++count;
                // The set is optional; with null only the count is produced.
                if (inside)
                    inside->emplace(x, y);
            }
        }
    return count;
}

TEST(SplineTest, CircleAreaAndPerimeterMatchTheCircle)
{
    // Tolerances tighten as the radius grows, because rounding to whole pixels weighs less. At
    // radius 10 the area 314.16 may be off by about 25, and the perimeter 62.83 by about 2.5.
    const CircleCase cases[] = {
        {10.0, 8, 0.08, 0.04}, {25.0, 12, 0.03, 0.02}, {60.0, 16, 0.015, 0.01}, {150.0, 24, 0.01, 0.005},
    };
    for (const CircleCase& c : cases)
    {
        SCOPED_TRACE(c.radius);
        USpline spline(c.points, true);
        AddCircle(spline, 200.0, 300.0, c.radius, c.points);
        const double area = std::numbers::pi * c.radius * c.radius;
        const double perimeter = 2.0 * std::numbers::pi * c.radius;
        EXPECT_NEAR(spline.GetArea(), area, area * c.areaTolerance);
        EXPECT_NEAR(spline.GetPerimeter(), perimeter, perimeter * c.perimeterTolerance);
    }
}

TEST(SplineTest, CurvePassesThroughItsControlPoints)
{
    for (bool closed : {true, false})
    {
        SCOPED_TRACE(closed);
        USpline spline(10, closed);
        const UPoint ctrl[] = {UPoint(10, 10), UPoint(60, 5), UPoint(90, 40), UPoint(70, 90), UPoint(20, 70)};
        for (const UPoint& p : ctrl)
            spline.AddVetex(p);
        for (const UPoint& p : ctrl)
        {
            double best = 1e9;
            for (size_t i = 0; i < spline.GetCurveX().size(); ++i)
                best = std::min(best, std::hypot(spline.GetCurveX()[i] - p.GetX(), spline.GetCurveY()[i] - p.GetY()));
            // Distance is taken to the samples, not to the segments between them, so each control
            // point must itself be a sample.
            EXPECT_LT(best, 1e-9) << p.GetX() << "," << p.GetY();
        }
        // The drawn outline hits every control pixel and is 8-connected.
        RecordingPointExport out;
        spline.SetCoordinate(&out, LINE_SOLID);
        ASSERT_FALSE(out.points.empty());
        for (const UPoint& p : ctrl)
        {
            bool found = false;
            for (const UPoint& q : out.points)
                found = found || (q.GetX() == p.GetX() && q.GetY() == p.GetY());
            EXPECT_TRUE(found) << p.GetX() << "," << p.GetY();
        }
        // Needs the points in drawing order. Repeated points pass too, and the step from the last
        // point back to the first is not checked.
        for (size_t i = 1; i < out.points.size(); ++i)
        {
            EXPECT_LE(std::abs(out.points[i].GetX() - out.points[i - 1].GetX()), 1);
            EXPECT_LE(std::abs(out.points[i].GetY() - out.points[i - 1].GetY()), 1);
        }
    }
}

TEST(SplineTest, PeriodicEndsCloseSmoothly)
{
    // With periodic ends the tangent where the curve closes matches the one
    // where it starts: the direction of the last sample to the first equals
    // that of the first to the second.
    USpline spline(8, true);
    AddCircle(spline, 100.0, 100.0, 40.0, 6);
    const auto& xs = spline.GetCurveX();
    const auto& ys = spline.GetCurveY();
    const size_t n = xs.size();
    // Relies on the last sample not repeating the first, which would make both differences zero.
    // The circle starts at (140, 100) heading towards larger y, so both angles are near pi/2, far
    // from the jump at plus or minus pi.
    const double inAngle = std::atan2(ys[0] - ys[n - 1], xs[0] - xs[n - 1]);
    const double outAngle = std::atan2(ys[1] - ys[0], xs[1] - xs[0]);
    EXPECT_NEAR(inAngle, outAngle, 0.1);
}

TEST(SplineTest, FillLinesMatchBruteForceCount)
{
    struct Shape
    {
        std::vector<UPoint> points;
        bool closed;
    };
    // The set includes negative coordinates, a concave outline where a row can split into several
    // spans, and an open curve.
    const Shape shapes[] = {
        {{UPoint(10, 10), UPoint(60, 5), UPoint(90, 40), UPoint(70, 90), UPoint(20, 70)}, true},
        {{UPoint(0, 0), UPoint(40, 0), UPoint(40, 40), UPoint(20, 10), UPoint(0, 40)}, true}, // concave
        {{UPoint(-30, -30), UPoint(30, -20), UPoint(35, 25), UPoint(-25, 30)}, true},
        {{UPoint(0, 0), UPoint(30, 40), UPoint(60, 0), UPoint(90, 40)}, false},
    };
    for (size_t s = 0; s < std::size(shapes); ++s)
    {
        SCOPED_TRACE(s);
        USpline spline(10, shapes[s].closed);
        for (const UPoint& p : shapes[s].points)
            spline.AddVetex(p);
        std::set<std::pair<int, int>> expected;
        const uint64_t count = BruteForceCount(spline, &expected);
        int16_t* lines = nullptr;
        int n = 0;
        spline.GetFillLine(lines, n);
        ASSERT_NE(lines, nullptr);
        // n counts numbers, not spans. Each span takes three: left x, right x (inclusive) and y,
        // so 10, 12, 5 covers pixels 10, 11 and 12 of row 5.
        ASSERT_EQ(n % 3, 0);
        std::set<std::pair<int, int>> filled;
        for (int i = 0; i < n; i += 3)
        {
            ASSERT_LE(lines[i], lines[i + 1]);
            for (int x = lines[i]; x <= lines[i + 1]; ++x)
                EXPECT_TRUE(filled.emplace(x, lines[i + 2]).second) << "pixel filled twice";
        }
        // Comparing the sets catches missing and extra pixels, even where the totals would match.
        EXPECT_EQ(filled, expected);
        EXPECT_EQ(spline.GetArea(), count);
        spline.ClearFillLine();
    }
}

TEST(SplineTest, TooFewPointsGiveNoInterior)
{
    USpline spline(5, true);
    // Starts as a non-null pointer, with n at -1, so the checks pass only if GetFillLine writes
    // both outputs. It is never dereferenced.
    int16_t* lines = reinterpret_cast<int16_t*>(&spline);
    int n = -1;
    spline.GetFillLine(lines, n);
    EXPECT_EQ(lines, nullptr);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(spline.GetArea(), 0u);
    EXPECT_EQ(spline.GetPerimeter(), 0u);
    EXPECT_TRUE(spline.IsEmpty());
    spline.AddVetex(UPoint(0, 0));
    spline.AddVetex(UPoint(30, 40));
    EXPECT_FALSE(spline.IsEmpty());
    // A 3-4-5 triangle scaled by ten. Although the spline is closed, the way back is not added, or
    // this would be 100.
    EXPECT_EQ(spline.GetPerimeter(), 50u); // a straight piece
    EXPECT_EQ(spline.GetArea(), 0u);
}

TEST(SplineTest, LimitsAreReported)
{
    ScopedAssertRecorder asserts;
    {
        // The limit must be above 3, so 4 is the smallest accepted. The object is still built and
        // keeps the 3 it was given.
        USpline small(3, true);
        ASSERT_EQ(asserts.Count(), 1u);
        EXPECT_EQ(asserts.Reported()[0], "n_ctrl_points_limit > 3");
        EXPECT_EQ(small.GetLimitOfCtrlPts(), 3);
    }
    asserts.Clear();
    USpline spline(4, false);
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_EQ(spline.GetLimitOfCtrlPts(), 4);
    // AddVetex returns the new number of points, here 1 to 4, and filling the limit exactly
    // reports nothing.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(spline.AddVetex(UPoint(int16_t(i * 10), int16_t(i * i))), i + 1);
    EXPECT_EQ(asserts.Count(), 0u);
    // The fifth point is refused with -1 and the count stays at 4.
    EXPECT_EQ(spline.AddVetex(UPoint(50, 50)), -1);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "m_nCtrlPtsNum < m_nCtrlPointsLimits");
    EXPECT_EQ(spline.GetCountOfCtrlPts(), 4);
}
} // namespace

namespace
{
struct ReferenceCurve
{
    bool closed = false;
    std::vector<UPoint> ctrl;
    double area = 0.0;
    double length = 0.0;
    std::vector<std::pair<double, double>> samples;
};

// Curves computed with SciPy's CubicSpline on the same chord-length
// parameters (see make_spline_curves.py beside the fixture).
std::vector<ReferenceCurve> LoadReferenceCurves()
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/shape/spline_curves.txt");
    std::vector<ReferenceCurve> curves;
    int closed = 0, n = 0;
    // A record is the closed flag and point count, that many x y pairs, then area, length and
    // sample count, then the samples as t x y. If the file cannot be opened the loop ends at once
    // and the result is empty, which the caller's size check catches.
    while (in >> closed >> n)
    {
        ReferenceCurve c;
        c.closed = closed != 0;
        for (int i = 0; i < n; ++i)
        {
            int x = 0, y = 0;
            in >> x >> y;
            c.ctrl.emplace_back(int16_t(x), int16_t(y));
        }
        int m = 0;
        in >> c.area >> c.length >> m;
        for (int i = 0; i < m; ++i)
        {
            // t is read only to step past it; the samples keep x and y.
            double t = 0, x = 0, y = 0;
            in >> t >> x >> y;
            c.samples.emplace_back(x, y);
        }
        curves.push_back(std::move(c));
    }
    return curves;
}

double DistanceToCurve(const USpline& spline, double px, double py)
{
    const auto& xs = spline.GetCurveX();
    const auto& ys = spline.GetCurveY();
    double best = 1e18;
    // Writing i + 1 < size avoids unsigned wrap-around on an empty curve. The closing segment from
    // last to first is not measured, and with fewer than two samples the result stays 1e18.
    for (size_t i = 0; i + 1 < xs.size(); ++i)
    {
        const double dx = xs[i + 1] - xs[i], dy = ys[i + 1] - ys[i];
        const double len2 = dx * dx + dy * dy;
        // Projects the point onto the segment and clamps to its ends; a zero-length segment uses
        // its start. For (0, 0) to (10, 0) and point (12, 3), 120 / 100 = 1.2 becomes 1, giving
        // the distance to (10, 0), about 3.61.
        const double u = len2 > 0 ? std::clamp(((px - xs[i]) * dx + (py - ys[i]) * dy) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(xs[i] + u * dx - px, ys[i] + u * dy - py));
    }
    return best;
}

TEST(SplineTest, MatchesReferenceSplines)
{
    const std::vector<ReferenceCurve> curves = LoadReferenceCurves();
    ASSERT_EQ(curves.size(), 5u);
    for (size_t k = 0; k < curves.size(); ++k)
    {
        SCOPED_TRACE(k);
        const ReferenceCurve& c = curves[k];
        // One above the point count, so a curve with three control points still meets the limit's
        // minimum of 4.
        USpline spline(int(c.ctrl.size()) + 1, c.closed);
        for (const UPoint& p : c.ctrl)
            spline.AddVetex(p);
        for (const auto& [x, y] : c.samples)
            EXPECT_LT(DistanceToCurve(spline, x, y), 0.02) << x << "," << y;
        // Pixel centres against the exact area: the boundary pixels cut by
        // the curve balance out to within a small part of the perimeter.
        EXPECT_NEAR(double(spline.GetArea()), c.area, 0.1 * c.length + 2.0);
        EXPECT_NEAR(double(spline.GetPerimeter()), c.length, 1.0);
    }
}
} // namespace
