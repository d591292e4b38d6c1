// Fill lines against interiors that cairo from Python fills without
// anti-aliasing (a pixel is inside when its centre is). The fill lines follow
// rules of their own at the border (a trace's span takes the column where
// an edge crosses its row rounded up, and leaves out the bottom row; an
// ellipse's spans come from its plain outline), so away from the border
// they must agree with the reference pixel for pixel and at the border
// within one pixel.

#include "RasterReference.h"
#include "UEllipse.h"
#include "UErose.h"
#include "URectangle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int FillLineW = 100;
constexpr int FillLineH = 100;

// The pixels the fill lines cover, each with the number of spans that hold
// it (spans of one row may share an end column where two edges cross).
std::vector<int> Counts(UShape& shape, const std::string& name)
{
    int16_t* lines = nullptr;
    int count = 0;
    shape.GetFillLine(lines, count);
    std::vector<int> mask(FillLineW * FillLineH, 0);
    for (int i = 0; i + 2 < count; i += 3)
    {
        const int x1 = std::min(lines[i], lines[i + 1]), x2 = std::max(lines[i], lines[i + 1]), y = lines[i + 2];
        EXPECT_TRUE(y >= 0 && y < FillLineH && x1 >= 0 && x2 < FillLineW) << name << ": span " << x1 << ".." << x2 << " of row " << y;
        for (int x = std::max(x1, 0); x <= std::min(x2, FillLineW - 1) && y >= 0 && y < FillLineH; ++x)
            ++mask[y * FillLineW + x];
    }
    return mask;
}

std::vector<int> Mask(UShape& shape, const std::string& name)
{
    std::vector<int> mask = Counts(shape, name);
    for (int& m : mask)
        m = m > 0;
    return mask;
}

double DistanceToSegment(double px, double py, const UPoint& a, const UPoint& b)
{
    const double dx = b.GetX() - a.GetX(), dy = b.GetY() - a.GetY();
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((px - a.GetX()) * dx + (py - a.GetY()) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (a.GetX() + t * dx), py - (a.GetY() + t * dy));
}

double DistanceToOutline(int x, int y, const std::vector<UPoint>& polygon)
{
    double best = 1e9;
    for (size_t i = 0; i < polygon.size(); ++i)
        best = std::min(best, DistanceToSegment(x, y, polygon[i], polygon[(i + 1) % polygon.size()]));
    return best;
}

std::string PolygonReference(const std::vector<UPoint>& polygon)
{
    std::string line = "polygon";
    for (const UPoint& p : polygon)
        line += RefNumbers({double(p.GetX()), double(p.GetY())});
    return line;
}
} // namespace

TEST(FillLineReferenceTest, RectanglesFillExactlyTheirPixels)
{
    struct Case
    {
        int l, t, r, b;
    } cases[] = {{0, 0, 3, 2}, {10, 20, 60, 90}, {5, 5, 5, 5}, {40, 3, 41, 97}, {0, 50, 99, 51}};
    std::vector<std::string> lines;
    for (const Case& c : cases)
        lines.push_back("rect" + RefNumbers({double(c.l), double(c.t), double(c.r), double(c.b)}));
    const auto reference = RasterReference("interior", FillLineW, FillLineH, lines);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        // Given corner to corner in either order.
        URectangle rectangle(int16_t(c.r), int16_t(c.b), int16_t(c.l), int16_t(c.t));
        EXPECT_EQ(Mask(rectangle, lines[i]), reference[i]) << lines[i];
    }
}

// Convex, concave and self-crossing traces, the even-odd rule deciding
// which loops are inside. Away from the outline, pixel for pixel; within one
// pixel of it either way. The area is what the fill lines hold.
TEST(FillLineReferenceTest, TracesFillWhatTheEvenOddRuleEncloses)
{
    std::vector<std::vector<UPoint>> polygons = {
        {UPoint(10, 10), UPoint(90, 10), UPoint(90, 90), UPoint(10, 90)},
        {UPoint(50, 3), UPoint(96, 60), UPoint(70, 95), UPoint(8, 80), UPoint(20, 30)},
        // A star drawn in one stroke: its five tips are inside, its middle
        // (crossed twice) is not.
        {UPoint(50, 2), UPoint(79, 92), UPoint(3, 36), UPoint(97, 36), UPoint(21, 92)},
        // A comb with teeth and gaps.
        {UPoint(5, 5), UPoint(20, 5), UPoint(20, 60), UPoint(35, 60), UPoint(35, 5), UPoint(50, 5), UPoint(50, 60),
         UPoint(65, 60), UPoint(65, 5), UPoint(95, 5), UPoint(95, 95), UPoint(5, 95)},
        // Two loops of a figure eight.
        {UPoint(10, 10), UPoint(90, 90), UPoint(90, 10), UPoint(10, 90)},
    };
    std::mt19937 random(4471);
    std::uniform_int_distribution<int> coord(2, 97);
    for (int i = 0; i < 12; ++i)
    {
        std::vector<UPoint> random_polygon;
        const int corners = 3 + i % 9;
        for (int k = 0; k < corners; ++k)
            random_polygon.emplace_back(int16_t(coord(random)), int16_t(coord(random)));
        polygons.push_back(random_polygon);
    }
    std::vector<std::string> lines;
    for (const auto& polygon : polygons)
        lines.push_back(PolygonReference(polygon));
    const auto reference = RasterReference("interior", FillLineW, FillLineH, lines);
    for (size_t i = 0; i < polygons.size(); ++i)
    {
        UErose trace(8, 8);
        for (const UPoint& p : polygons[i])
            trace.AddPoint(nullptr, p.GetX(), p.GetY());
        // The last point is the one still being moved: it takes no part.
        trace.AddPoint(nullptr, 0, 0);
        const std::vector<int> counts = Counts(trace, lines[i]);
        std::vector<int> got(counts.size());
        std::transform(counts.begin(), counts.end(), got.begin(), [](int c) { return c > 0; });
        // The area counts what the spans hold, and the flat steps that the
        // scan leaves out.
        EXPECT_EQ(trace.Area(), uint32_t(trace.GetHorzLength()) +
                                    uint32_t(std::accumulate(counts.begin(), counts.end(), 0)))
            << lines[i];
        int inside = 0, bad = 0;
        for (int p = 0; p < FillLineW * FillLineH; ++p)
        {
            inside += reference[i][p];
            if (got[p] != reference[i][p] && DistanceToOutline(p % FillLineW, p / FillLineW, polygons[i]) > 1.0 && ++bad <= 5)
                ADD_FAILURE() << lines[i] << ": pixel " << p % FillLineW << "," << p / FillLineW << " is " << got[p]
                              << ", the reference " << reference[i][p];
        }
        EXPECT_EQ(bad, 0) << lines[i];
        EXPECT_GT(inside, 0) << lines[i] << ": nothing to compare";
    }
}

// Ellipses of every turn. A span runs between the outermost pixels of the
// plain outline on its row, and those lie within about a pixel of the true
// curve (the outline's points are rounded twice, before and after the turn),
// so pixels where the fill and the reference differ must lie within 1.5
// pixels of the curve. A row narrower than 10 pixels, or one that a turned
// outline skips on one side, takes the span of the row above: there the
// pixel one or more rows up, in the rows it was copied from, must be that
// near. The rows at the top stay as narrow as the first row, so rows the
// reference fills less than 12 wide are not compared.
TEST(FillLineReferenceTest, EllipsesFillTheirRowsToTheOutline)
{
    struct Case
    {
        UPoint a1, a2, b1, b2;
    } cases[] = {
        {UPoint(10, 50), UPoint(90, 50), UPoint(50, 25), UPoint(50, 75)},
        {UPoint(50, 5), UPoint(50, 95), UPoint(30, 50), UPoint(70, 50)},
        {UPoint(15, 15), UPoint(85, 85), UPoint(65, 35), UPoint(35, 65)},
        {UPoint(88, 20), UPoint(12, 76), UPoint(40, 35), UPoint(60, 62)},
        {UPoint(30, 92), UPoint(70, 8), UPoint(25, 40), UPoint(75, 60)},
    };
    struct Geometry
    {
        double cx, cy, a, b, turn;
    };
    std::vector<Geometry> geometry;
    std::vector<std::string> lines;
    for (const Case& c : cases)
    {
        // The plain outline: centred on the middle of axis A, half axes
        // rounded, turned by the direction of A.
        const UPoint a1 = c.a1, a2 = c.a2;
        const Geometry g{double((a1.GetX() + a2.GetX()) / 2), double((a1.GetY() + a2.GetY()) / 2),
                         std::round(std::hypot(a2.GetX() - a1.GetX(), a2.GetY() - a1.GetY()) / 2),
                         std::round(std::hypot(c.b2.GetX() - c.b1.GetX(), c.b2.GetY() - c.b1.GetY()) / 2),
                         std::atan2(double(a2.GetY() - a1.GetY()), double(a2.GetX() - a1.GetX()))};
        geometry.push_back(g);
        lines.push_back("ellipse" + RefNumbers({g.cx, g.cy, g.a, g.b, g.turn}));
    }
    const auto reference = RasterReference("interior", FillLineW, FillLineH, lines);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Geometry& g = geometry[i];
        std::vector<std::pair<double, double>> curve;
        for (int k = 0; k < 4096; ++k)
        {
            const double t = 2 * M_PI * k / 4096, u = g.a * std::cos(t), v = g.b * std::sin(t);
            curve.emplace_back(g.cx + u * std::cos(g.turn) - v * std::sin(g.turn),
                               g.cy + u * std::sin(g.turn) + v * std::cos(g.turn));
        }
        const auto nearCurve = [&curve](int x, int y) {
            for (const auto& [px, py] : curve)
                if (std::hypot(px - x, py - y) <= 1.5)
                    return true;
            return false;
        };
        UEllipse ellipse(cases[i].a1, cases[i].a2, cases[i].b1, cases[i].b2);
        const std::vector<int> got = Mask(ellipse, lines[i]);
        int compared = 0, bad = 0;
        for (int y = 0; y < FillLineH; ++y)
        {
            int width = 0;
            for (int x = 0; x < FillLineW; ++x)
                width += reference[i][y * FillLineW + x];
            if (width < 12)
                continue;
            ++compared;
            // The rows above that hold the same span: this one may be their
            // copy.
            int copied = 0;
            while (y - copied > 0 && std::equal(got.begin() + (y - copied) * FillLineW, got.begin() + (y - copied + 1) * FillLineW,
                                                got.begin() + (y - copied - 1) * FillLineW))
                ++copied;
            const auto near = [&](int x) {
                for (int up = 0; up <= copied; ++up)
                    if (nearCurve(x, y - up))
                        return true;
                return false;
            };
            for (int x = 0; x < FillLineW; ++x)
                if (got[y * FillLineW + x] != reference[i][y * FillLineW + x] && !near(x) && ++bad <= 5)
                    ADD_FAILURE() << lines[i] << ": pixel " << x << "," << y << " is " << got[y * FillLineW + x]
                                  << ", the reference " << reference[i][y * FillLineW + x];
        }
        EXPECT_EQ(bad, 0) << lines[i];
        EXPECT_GT(compared, 20) << lines[i];
    }
}
