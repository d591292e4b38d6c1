// The area and the pixels of a closed outline through integer points, as
// the fill lines give them to every module that measures a traced region,
// against numpy and Shapely working from the outline alone
// (tests/data/outline/outline_cases.py over tests/support/outline_truth.py):
// outlines as a hand traces them (pixel by pixel round circles of radius 5
// to 50, a long wavy one of 2,000 points that goes back and forth where it
// runs towards the middle), polygons of a few clicks, and outlines that
// cross or touch themselves (a bow-tie, a loop closed with an overshoot, one
// gone round twice, two lobes touching at a point, one running back along
// itself). The area is the even-odd region's; the pixels are those whose
// nudged centres lie in it, about as many as the area and where it lies,
// not half a pixel left and up; neither depends on where the outline starts
// or which way round it goes, and outlines that tile share no pixel.

#include "FileTestSupport.h"
#include "NumpyPeer.h"
#include "UFillLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Outline = std::vector<UPoint>;

struct OutlineCase
{
    std::string name;
    Outline points;
    // Large enough that where its pixels lie says where it lies.
    bool wide = false;
};

// The pixels a pointer goes through round a circle, from the point at the
// angle `start` on, the way `way` (+1 or -1), each next one of the eight
// round the last; `turns` times round (a loop closed with an overshoot goes
// a little further).
Outline TracedCircle(double cx, double cy, double r, double start = 0.0, int way = 1, double turns = 1.0)
{
    Outline out;
    const int steps = int(std::ceil(2.0 * M_PI * r * 8.0 * turns));
    for (int i = 0; i <= steps; ++i)
    {
        const double t = start + way * 2.0 * M_PI * turns * i / steps;
        const UPoint p(int16_t(std::lround(cx + r * std::cos(t))), int16_t(std::lround(cy + r * std::sin(t))));
        if (out.empty() || out.back() != p)
            out.push_back(p);
    }
    if (turns == 1.0)
        while (out.size() > 1 && out.back() == out.front())
            out.pop_back();
    return out;
}

Outline Regular(double cx, double cy, double r, int corners, double turn)
{
    Outline out;
    for (int k = 0; k < corners; ++k)
        out.emplace_back(int16_t(std::lround(cx + r * std::cos(turn + 2.0 * M_PI * k / corners))),
                         int16_t(std::lround(cy + r * std::sin(turn + 2.0 * M_PI * k / corners))));
    return out;
}

// A lobed outline as a clinician traces a lesion's border, walked once round
// in fine steps, a point kept whenever it has moved 2 pixels or more along
// an axis: 2,000 of them.
Outline Wavy()
{
    Outline points;
    const auto near = [](const UPoint& a, const UPoint& b) {
        return std::abs(a.GetX() - b.GetX()) < 2 && std::abs(a.GetY() - b.GetY()) < 2;
    };
    for (int i = 0; i < 100000; ++i)
    {
        const double t = 2.0 * M_PI * i / 100000;
        const double r = 300.0 + 59.0 * std::sin(15.0 * t);
        const UPoint p(int16_t(std::lround(512 + r * std::cos(t))), int16_t(std::lround(384 + r * std::sin(t))));
        if (points.empty() || !near(p, points.back()))
            points.push_back(p);
    }
    points.resize(2000);
    return points;
}

Outline Joined(Outline a, const Outline& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<OutlineCase> Cases()
{
    std::vector<OutlineCase> cases = {
        {"a square of 40", {{0, 0}, {40, 0}, {40, 40}, {0, 40}}, true},
        {"a 3-corner trace", Regular(60, 48, 24, 3, 0.3), true},
        {"a corner triangle", {{0, 0}, {30, 0}, {0, 22}}, true},
        {"a long sliver", {{100, 100}, {130, 101}, {100, 101}}},
        {"half a pixel holding no centre", {{100, 100}, {132, 101}, {131, 101}}},
        {"a bow-tie", {{0, 0}, {40, 30}, {40, 0}, {0, 30}}, true},
        {"a bow-tie crossing on a pixel centre", {{0, 0}, {40, 40}, {40, 0}, {0, 40}}, true},
        {"two lobes touching at a point", {{20, 20}, {40, 0}, {40, 40}, {20, 20}, {0, 40}, {0, 0}}, true},
        {"two squares touching at a corner", {{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}, {0, 10}}},
        {"a spike back along an edge", {{0, 0}, {30, 0}, {30, 20}, {10, 20}, {20, 20}, {0, 20}}},
        {"a flat step back on a row", {{0, 0}, {8, 0}, {4, 0}, {4, 10}, {0, 10}}},
        {"points repeated", {{5, 5}, {5, 5}, {25, 5}, {25, 25}, {25, 25}, {5, 25}, {5, 5}}},
        {"a C of a few clicks", {{0, 0}, {40, 0}, {40, 10}, {12, 10}, {12, 30}, {40, 30}, {40, 40}, {0, 40}}, true},
        {"a loop gone round twice", Joined(TracedCircle(60, 48, 20), TracedCircle(60, 48, 14)), true},
        {"a loop closed with an overshoot", TracedCircle(60, 48, 18, 0.0, 1, 1.08), true},
        {"a wavy outline of 2000 points", Wavy(), true},
    };
    for (const int r : {5, 12, 24, 50})
        cases.push_back({"a traced circle of radius " + std::to_string(r), TracedCircle(60, 48, r), r >= 12});
    return cases;
}

// numpy's and Shapely's reading of an outline.
struct OutlineTruth
{
    double area = 0.0;
    std::size_t pixels = 0;
    double share = 0.0, meanX = 0.0, meanY = 0.0;
    std::vector<int> runs;
};

std::vector<OutlineTruth> Truths(const std::vector<OutlineCase>& cases)
{
    ScopedTempDir folder;
    const std::string file = folder / "cases.txt";
    {
        std::ofstream out(file);
        for (const OutlineCase& c : cases)
        {
            for (const UPoint& p : c.points)
                out << p.GetX() << ' ' << p.GetY() << ' ';
            out << '\n';
        }
    }
    std::vector<double> n;
    EXPECT_TRUE(RunNumpyScript(std::string(TEST_DATA_DIR) + "/outline/outline_cases.py", {file}, n));
    std::vector<OutlineTruth> out;
    std::size_t at = 0;
    for (std::size_t k = 0; k < cases.size(); ++k)
    {
        if (at + 6 > n.size())
            break;
        OutlineTruth t;
        t.area = n[at];
        t.pixels = std::size_t(n[at + 1]);
        t.share = n[at + 2];
        t.meanX = n[at + 3];
        t.meanY = n[at + 4];
        const std::size_t runs = std::size_t(n[at + 5]);
        at += 6;
        for (std::size_t i = 0; i < 3 * runs && at < n.size(); ++i)
            t.runs.push_back(int(n[at++]));
        out.push_back(t);
    }
    EXPECT_EQ(out.size(), cases.size());
    EXPECT_EQ(at, n.size());
    return out;
}

// Worked out once for the program: numpy takes a while over the long one.
const std::vector<OutlineTruth>& CaseTruths()
{
    static const std::vector<OutlineTruth> truths = Truths(Cases());
    return truths;
}

using PixelSet = std::set<std::pair<int, int>>;

PixelSet PixelsOf(const zuf_fill::FillLines& lines)
{
    PixelSet out;
    zuf_fill::WalkFillLines(lines, {}, [&](int from, int to, int16_t y) {
        for (int x = from; x <= to; ++x)
            EXPECT_TRUE(out.emplace(x, y).second) << "pixel " << x << "," << y << " twice";
    });
    return out;
}

std::vector<int> RunsOf(const zuf_fill::FillLines& lines)
{
    return std::vector<int>(lines.begin(), lines.end());
}

// The same outline from each of a few starting points, either way round.
std::vector<Outline> Walks(const Outline& points)
{
    std::vector<Outline> out;
    for (const std::size_t start : {std::size_t(0), points.size() / 3, (2 * points.size()) / 3})
    {
        Outline turned(points.begin() + std::ptrdiff_t(start), points.end());
        turned.insert(turned.end(), points.begin(), points.begin() + std::ptrdiff_t(start));
        out.push_back(turned);
        std::reverse(turned.begin(), turned.end());
        out.push_back(turned);
    }
    return out;
}
} // namespace

// Each outline's area is its even-odd region's, exactly; its pixels are
// numpy's nudged centres, run for run; both the same from any start and
// either way round.
TEST(FillLines, AnOutlinesAreaAndPixelsAreItsEvenOddRegionsFromAnyStartEitherWayRound)
{
    const std::vector<OutlineCase> cases = Cases();
    const std::vector<OutlineTruth>& truths = CaseTruths();
    ASSERT_EQ(truths.size(), cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k)
    {
        SCOPED_TRACE(cases[k].name);
        const OutlineTruth& truth = truths[k];
        for (const Outline& walk : Walks(cases[k].points))
        {
            EXPECT_NEAR(zuf_fill::PolygonArea(walk.data(), walk.size()), truth.area, 1e-9 * std::max(1.0, truth.area));
            const zuf_fill::FillLines lines = zuf_fill::PolygonCentreLines(walk.data(), walk.size());
            EXPECT_EQ(RunsOf(lines), truth.runs);
            EXPECT_EQ(zuf_fill::LinePixelCount(lines), truth.pixels);
            EXPECT_EQ(zuf_fill::PolygonHoldsACentre(walk.data(), walk.size()), truth.pixels > 0);
        }
    }
}

// What the pixels stand for: about as many as the area holds and where it
// lies. A centre on the outline counts as a half in numpy's reading; the
// pixels number that share to 2 %, and their middle is its middle to a
// tenth of a pixel, where the outline's left and upper centres (all in) and
// its right and lower ones (all out) put it half a pixel left and up.
TEST(FillLines, TracedPixelsNumberTheAreaAndLieWhereTheOutlineLies)
{
    const std::vector<OutlineCase> cases = Cases();
    const std::vector<OutlineTruth>& truths = CaseTruths();
    ASSERT_EQ(truths.size(), cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k)
    {
        if (!cases[k].wide)
            continue;
        SCOPED_TRACE(cases[k].name);
        const OutlineTruth& truth = truths[k];
        const PixelSet pixels = PixelsOf(zuf_fill::PolygonCentreLines(cases[k].points.data(), cases[k].points.size()));
        ASSERT_FALSE(pixels.empty());
        double x = 0.0, y = 0.0;
        for (const auto& [px, py] : pixels)
        {
            x += px;
            y += py;
        }
        x /= double(pixels.size());
        y /= double(pixels.size());
        EXPECT_NEAR(x, truth.meanX, 0.1);
        EXPECT_NEAR(y, truth.meanY, 0.1);
        EXPECT_NEAR(double(pixels.size()), truth.share, 0.02 * truth.share + 2.0);
        EXPECT_NEAR(double(pixels.size()), truth.area, 0.02 * truth.area + 2.0);
    }
}

// Outlines that share edges (a square cut along its diagonal and across its
// middle, through pixel centres) share no pixel, and together hold the
// whole one's.
TEST(FillLines, OutlinesThatTileShareNoPixel)
{
    const Outline whole = {{0, 0}, {30, 0}, {30, 30}, {0, 30}};
    const std::vector<std::vector<Outline>> tilings = {
        {{{0, 0}, {30, 0}, {30, 30}}, {{0, 0}, {30, 30}, {0, 30}}},
        {{{0, 0}, {30, 0}, {30, 15}, {0, 15}}, {{0, 15}, {30, 15}, {30, 30}, {0, 30}}},
        {{{0, 0}, {15, 0}, {15, 30}, {0, 30}}, {{15, 0}, {30, 0}, {30, 30}, {15, 30}}},
        {{{0, 0}, {30, 0}, {10, 17}}, {{30, 0}, {30, 30}, {10, 17}}, {{30, 30}, {0, 30}, {10, 17}},
         {{0, 30}, {0, 0}, {10, 17}}},
    };
    const PixelSet all = PixelsOf(zuf_fill::PolygonCentreLines(whole.data(), whole.size()));
    for (std::size_t k = 0; k < tilings.size(); ++k)
    {
        SCOPED_TRACE(k);
        PixelSet together;
        std::size_t count = 0;
        for (const Outline& tile : tilings[k])
        {
            const PixelSet pixels = PixelsOf(zuf_fill::PolygonCentreLines(tile.data(), tile.size()));
            count += pixels.size();
            together.insert(pixels.begin(), pixels.end());
        }
        EXPECT_EQ(count, together.size()) << "a pixel in two tiles";
        EXPECT_EQ(together, all);
    }
}

// Coordinates that no pixel row or column can be worked out from are
// refused, on either axis: a point not finite, or past the range of int,
// fills nothing. Points far off but within that range are kept, and fill
// as the same outline with its far points anywhere else beyond the
// fill's reach does.
TEST(FillLines, CoordinatesNotFiniteOrPastTheRangeOfIntFillNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double pastInt = 3.0e9;
    const double intMax = double(std::numeric_limits<int>::max());
    const double intMin = double(std::numeric_limits<int>::min());
    struct CoordinateCase
    {
        const char* name;
        std::vector<double> xs, ys;
        // Fills as this outline does; refused when empty.
        std::vector<double> likeXs, likeYs;
    };
    const std::vector<double> squareXs = {0, 40, 40, 0}, squareYs = {0, 0, 40, 40};
    const std::vector<CoordinateCase> cases = {
        {"a NaN x", {0, nan, 40, 0}, squareYs, {}, {}},
        {"an infinite x", {0, inf, 40, 0}, squareYs, {}, {}},
        {"a minus infinite x", {0, 40, 40, -inf}, squareYs, {}, {}},
        {"a NaN first y", squareXs, {nan, 0, 40, 40}, {}, {}},
        {"a NaN y between finite ones", squareXs, {0, 0, nan, 40}, {}, {}},
        {"an infinite y", squareXs, {0, 0, inf, 40}, {}, {}},
        {"every y past the range of int", squareXs, {pastInt, pastInt, pastInt + 40, pastInt + 40}, {}, {}},
        {"every y before the range of int", squareXs, {-pastInt - 40, -pastInt - 40, -pastInt, -pastInt}, {}, {}},
        {"every x past the range of int", {pastInt, pastInt + 40, pastInt + 40, pastInt}, squareYs, {}, {}},
        {"one y past the range of int", squareXs, {0, 0, pastInt, 40}, {}, {}},
        {"one x before the range of int", {0, 40, 40, -pastInt}, squareYs, {}, {}},
        // Kept: within the range of int, beyond what a fill line holds.
        {"a corner far right, at the end of int", {0, intMax, 0}, {0, 0, 40}, {0, 1.0e9, 0}, {0, 0, 40}},
        {"a side far up, at the start of int", squareXs, {intMin, intMin, 40, 40}, squareXs, {-40000, -40000, 40, 40}},
        {"a square as numbers", squareXs, squareYs, {0, 40, 40, 0, 0}, {0, 0, 40, 40, 0}},
    };
    for (const CoordinateCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const zuf_fill::FillLines lines = zuf_fill::PolygonCentreLines(c.xs, c.ys);
        if (c.likeXs.empty())
        {
            EXPECT_TRUE(lines.empty()) << lines.size() / 3 << " runs";
            continue;
        }
        EXPECT_FALSE(lines.empty());
        EXPECT_EQ(RunsOf(lines), RunsOf(zuf_fill::PolygonCentreLines(c.likeXs, c.likeYs)));
    }
    // The square's runs are the integer outline's.
    const Outline square = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    EXPECT_EQ(RunsOf(zuf_fill::PolygonCentreLines(squareXs, squareYs)),
              RunsOf(zuf_fill::PolygonCentreLines(square.data(), square.size())));
}

// Whether an outline holds a pixel centre is told from its middle row
// first: outlines whose middle row holds none, with and without a centre
// on another row, answer as their fill lines do.
TEST(FillLines, AnOutlineHoldsACentreWhereItsLinesHoldOneWhateverItsMiddleRow)
{
    struct HoldsCase
    {
        const char* name;
        Outline points;
        bool holds;
    };
    const std::vector<HoldsCase> cases = {
        {"a box with a needle down from it", {{0, 0}, {20, 0}, {20, 4}, {10, 4}, {10, 40}, {10, 4}, {0, 4}}, true},
        {"a needle up to a box", {{10, 0}, {10, 36}, {20, 36}, {20, 40}, {0, 40}, {0, 36}, {10, 36}}, true},
        {"two boxes joined by a stroke", {{0, 0}, {6, 0}, {6, 6}, {3, 6}, {3, 34}, {6, 34}, {6, 40}, {0, 40}, {0, 34},
                                          {3, 34}, {3, 6}, {0, 6}}, true},
        {"a stroke down", {{5, 0}, {5, 20}, {5, 50}}, false},
        {"a stroke across", {{0, 5}, {30, 5}, {50, 5}}, false},
        {"a stroke down to the left", {{50, 0}, {20, 30}, {0, 50}}, false},
        {"a stroke back and forth", {{0, 0}, {50, 7}, {0, 0}, {50, 7}}, false},
        {"a stroke doubling back on itself", {{0, 0}, {30, 30}, {10, 10}, {40, 40}, {0, 0}}, false},
        {"a sliver along a row between centres", {{0, 0}, {40, 0}, {40, 1}, {0, 1}, {0, 0}}, true},
        {"half a pixel", {{100, 100}, {132, 101}, {131, 101}}, false},
        {"a square of 2", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true},
    };
    for (const HoldsCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const Outline& walk : Walks(c.points))
        {
            const bool lines = !zuf_fill::PolygonCentreLines(walk.data(), walk.size()).empty();
            EXPECT_EQ(lines, c.holds);
            EXPECT_EQ(zuf_fill::PolygonHoldsACentre(walk.data(), walk.size()), lines);
        }
    }
}
