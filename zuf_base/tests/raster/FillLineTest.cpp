#include "CaptureLogOutput.h"
#include "RecordingPointExport.h"
#include "UCrossEllipse.h"
#include "UEllipse.h"
#include "UErose.h"
#include "UPointFilter.h"
#include "URectangle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
struct Span
{
    int x1, x2, y;
    bool operator==(const Span& o) const { return x1 == o.x1 && x2 == o.x2 && y == o.y; }
};

std::ostream& operator<<(std::ostream& os, const Span& s)
{
    return os << "(" << s.x1 << ", " << s.x2 << ", " << s.y << ")";
}

std::vector<Span> Spans(const int16_t* lines, int count)
{
    std::vector<Span> out;
    for (int i = 0; i + 2 < count; i += 3)
        out.push_back({lines[i], lines[i + 1], lines[i + 2]});
    return out;
}

std::vector<Span> FillOf(UShape& shape)
{
    int16_t* lines = nullptr;
    int count = -1;
    shape.GetFillLine(lines, count);
    EXPECT_EQ(count % 3, 0);
    if (count > 0)
    {
        EXPECT_NE(lines, nullptr);
    }
    return Spans(lines, count);
}

UErose Trace(std::initializer_list<std::pair<int, int>> points)
{
    UErose trace(8, 4);
    for (auto [x, y] : points)
        trace.AddPoint(nullptr, int16_t(x), int16_t(y));
    return trace;
}

int64_t FloorDiv(int64_t a, int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

int64_t CeilDiv(int64_t a, int64_t b)
{
    return -FloorDiv(-a, b);
}

// Calls visit(num, dy) for every edge that crosses row y, with the crossing
// at x = num / dy exactly (dy > 0): an edge crosses the rows from its upper
// end to one above its lower end.
template <typename Visit>
void ForEachCrossing(const std::vector<UPoint>& poly, int y, Visit&& visit)
{
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
    {
        const UPoint& a = poly[i];
        const UPoint& b = poly[(i + 1) % n];
        if (a.GetY() == b.GetY())
            continue;
        const UPoint& u = a.GetY() < b.GetY() ? a : b;
        const UPoint& l = a.GetY() < b.GetY() ? b : a;
        if (y < u.GetY() || y >= l.GetY())
            continue;
        const int64_t dy = l.GetY() - u.GetY();
        visit(int64_t(u.GetX()) * dy + int64_t(y - u.GetY()) * (l.GetX() - u.GetX()), dy);
    }
}

// The even-odd fill worked out afresh for one polygon, row by row, from
// where each edge crosses the row (exact fractions, no stepping): a
// crossing at x counts from the column x rounded up, and the crossings pair
// up from the left, each span with both end columns.
std::vector<Span> ReferenceFill(const std::vector<UPoint>& poly)
{
    std::vector<Span> out;
    if (poly.size() < 3)
        return out;
    int top = INT32_MAX, bottom = INT32_MIN;
    for (const UPoint& p : poly)
    {
        top = std::min<int>(top, p.GetY());
        bottom = std::max<int>(bottom, p.GetY());
    }
    for (int y = top; y < bottom; ++y)
    {
        std::vector<int64_t> xs;
        ForEachCrossing(poly, y, [&xs](int64_t num, int64_t dy) { xs.push_back(CeilDiv(num, dy)); });
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            out.push_back({int(xs[i]), int(xs[i + 1]), y});
    }
    return out;
}

// Point in polygon at the pixel itself (even-odd ray to the right): crossed
// an odd number of times and not on an edge.
bool StrictlyInside(const std::vector<UPoint>& poly, int x, int y)
{
    int right = 0;
    bool onEdge = false;
    ForEachCrossing(poly, y, [&](int64_t num, int64_t dy) {
        if (num > int64_t(x) * dy)
            ++right;
        else if (num == int64_t(x) * dy)
            onEdge = true;
    });
    return !onEdge && right % 2 == 1;
}

uint64_t PixelsOf(const std::vector<Span>& spans)
{
    uint64_t n = 0;
    for (const Span& s : spans)
        n += uint64_t(std::abs(s.x2 - s.x1) + 1);
    return n;
}

std::vector<UPoint> PolygonOf(const UErose& trace)
{
    const int n = trace.GetPointNum() - 1;
    return n > 0 ? std::vector<UPoint>(trace.GetPoints(), trace.GetPoints() + n) : std::vector<UPoint>();
}
} // namespace

// ---------------------------------------------------------------- rectangles

TEST(URectangleFillTest, OneSpanPerRow)
{
    URectangle r(0, 0, 3, 2);
    EXPECT_EQ(FillOf(r), (std::vector<Span>{{0, 3, 0}, {0, 3, 1}, {0, 3, 2}}));

    URectangle huge(-32768, -32768, 32767, 32767);
    const auto spans = FillOf(huge);
    ASSERT_EQ(spans.size(), 65536u);
    EXPECT_EQ(spans.front(), (Span{-32768, 32767, -32768}));
    EXPECT_EQ(spans.back(), (Span{-32768, 32767, 32767}));

    // Set from a negative height the rectangle is upside down: no rows.
    URectangle upsideDown(UPoint(5, 5), 3, -4);
    int16_t stale[3] = {};
    int16_t* lines = stale;
    int count = -1;
    upsideDown.GetFillLine(lines, count);
    EXPECT_EQ(lines, nullptr);
    EXPECT_EQ(count, 0);

    // Assignment and ClearFillLine let the buffer go (the leak checker
    // sees to the rest).
    FillOf(r);
    r = URectangle(1, 1, 2, 2);
    EXPECT_EQ(FillOf(r).size(), 2u);
    r.ClearFillLine();
    r.ClearFillLine();
}

// ---------------------------------------------------------------- traces

TEST(UEroseFillTest, PartsExamples)
{
    UErose square = Trace({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    std::vector<Span> expected;
    for (int y = 0; y <= 9; ++y)
        expected.push_back({0, 10, y});
    EXPECT_EQ(FillOf(square), expected);
    EXPECT_EQ(square.Area(), 130u) << "10 rows of 11 pixels plus 20 of horizontal steps";

    UErose flat = Trace({{0, 4}, {3, 4}, {9, 4}, {20, 4}, {25, 4}});
    int16_t* lines = nullptr;
    int count = -1;
    flat.GetFillLine(lines, count);
    EXPECT_EQ(lines, nullptr) << "no edge leaves its row";
    EXPECT_EQ(count, 0);
    EXPECT_EQ(flat.Area(), 0u);

    UErose three = Trace({{0, 0}, {7, 0}, {7, 5}});
    three.GetFillLine(lines, count);
    EXPECT_NE(lines, nullptr) << "two corners: nothing to scan, but no failure";
    EXPECT_EQ(count, 0);
    EXPECT_EQ(three.Area(), 7u) << "the horizontal length alone";

    // A U: on the rows of the arms two spans, below them one.
    UErose u = Trace({{0, 0}, {3, 0}, {3, 6}, {7, 6}, {7, 0}, {10, 0}, {10, 9}, {0, 9}, {0, 0}});
    const auto spans = FillOf(u);
    for (int y = 0; y < 9; ++y)
    {
        std::vector<Span> row;
        for (const Span& s : spans)
            if (s.y == y)
                row.push_back(s);
        if (y < 6)
            EXPECT_EQ(row, (std::vector<Span>{{0, 3, y}, {7, 10, y}})) << y;
        else
            EXPECT_EQ(row, (std::vector<Span>{{0, 10, y}})) << y;
    }
}

// Fill lines and areas of many polygons, convex or not, self-crossing or
// not, against the row crossings worked out afresh; every pixel strictly
// inside lies in a span.
TEST(UEroseFillTest, MatchesIndependentRowCrossings)
{
    std::mt19937 random(2104);
    std::uniform_int_distribution<int> coord(-25, 25);
    std::uniform_int_distribution<int> corners(3, 14);
    for (int round = 0; round < 300; ++round)
    {
        UErose trace(4, 3);
        const int n = corners(random);
        for (int i = 0; i < n; ++i)
            trace.AddPoint(nullptr, int16_t(coord(random)), int16_t(coord(random)));
        trace.AddPoint(nullptr, 99, 99); // the point still being moved
        const std::vector<UPoint> poly = PolygonOf(trace);
        const std::vector<Span> reference = ReferenceFill(poly);

        const std::vector<Span> got = FillOf(trace);
        ASSERT_EQ(got, reference) << "round " << round;

        bool anyEdge = false;
        for (size_t i = 0; i < poly.size(); ++i)
            anyEdge = anyEdge || poly[i].GetY() != poly[(i + 1) % poly.size()].GetY();
        const uint64_t expectedArea = poly.size() < 3 || anyEdge ? uint64_t(trace.GetHorzLength()) + PixelsOf(reference) : 0;
        EXPECT_EQ(trace.Area(), expectedArea) << "round " << round;

        std::set<std::pair<int, int>> covered;
        for (const Span& s : got)
            for (int x = s.x1; x <= s.x2; ++x)
                covered.insert({x, s.y});
        for (int y = -25; y <= 25; ++y)
            for (int x = -25; x <= 25; ++x)
                if (poly.size() >= 3 && StrictlyInside(poly, x, y))
                {
                    ASSERT_TRUE(covered.count({x, y})) << "round " << round << " pixel " << x << "," << y;
                }
    }
}

// The pixel count of large traces, as a hand or a tracer draws them: long
// and short steps, flat runs, turns, self-crossings, touching and
// repeated corners and parts far off any image, against the pixels of the
// fill lines (the row-by-row scan) plus the horizontal length.
TEST(UEroseFillTest, PixelCountOfLargeTracesMatchesTheirFillLines)
{
    std::mt19937 random(9127);
    std::uniform_int_distribution<int> step(-6, 6);
    std::uniform_int_distribution<int> jump(-400, 400);
    std::uniform_int_distribution<int> kind(0, 9);
    for (int round = 0; round < 120; ++round)
    {
        UErose trace(16, 64);
        int x = 500;
        int y = 400;
        const int n = 50 + round * 20;
        for (int i = 0; i < n; ++i)
        {
            const int k = kind(random);
            if (k == 0)
            {
                x += jump(random); // a long edge, maybe off the image
                y += jump(random);
            }
            else if (k == 1)
                x += step(random) * 4; // a flat run
            else if (k == 2 && trace.GetPointNum() > 3)
            {
                // Back onto an earlier corner: the outline touches itself.
                const UPoint p = trace.GetPoints()[size_t(random() % size_t(trace.GetPointNum() - 1))];
                x = p.GetX();
                y = p.GetY();
            }
            else
            {
                x += step(random);
                y += step(random);
            }
            x = std::clamp(x, -3000, 3000);
            y = std::clamp(y, -3000, 3000);
            trace.AddPoint(nullptr, int16_t(x), int16_t(y));
        }
        trace.AddPoint(nullptr, trace.GetPoints()[0].GetX(), trace.GetPoints()[0].GetY());
        const std::vector<Span> spans = FillOf(trace);
        ASSERT_FALSE(spans.empty()) << "round " << round;
        ASSERT_EQ(trace.Area(), uint64_t(trace.GetHorzLength()) + PixelsOf(spans)) << "round " << round;
    }
    // The same trace walked the other way round, and moved, counts the same.
    UErose forward(16, 16);
    UErose backward(16, 16);
    UErose moved(16, 16);
    const std::vector<std::pair<int, int>> lobes = {{0, 0}, {40, 3}, {41, 30}, {20, 12}, {5, 60}, {-30, 31}, {-2, 29}, {0, 0}};
    for (auto [px, py] : lobes)
    {
        forward.AddPoint(nullptr, int16_t(px), int16_t(py));
        moved.AddPoint(nullptr, int16_t(px - 900), int16_t(py + 700));
    }
    for (auto it = lobes.rbegin(); it != lobes.rend(); ++it)
        backward.AddPoint(nullptr, int16_t(it->first), int16_t(it->second));
    EXPECT_EQ(forward.Area(), uint64_t(forward.GetHorzLength()) + PixelsOf(FillOf(forward)));
    EXPECT_EQ(moved.Area(), forward.Area());
    EXPECT_EQ(backward.Area(), uint64_t(backward.GetHorzLength()) + PixelsOf(FillOf(backward)));
}

// A many-lobed border, as a lesion's is traced: the rows through the lobes
// cross the outline six, eight or ten times, their crossings rising on one
// side of the trace and falling on the other. Walked either way round and
// from any start, the count is the fill lines' one.
TEST(UEroseFillTest, PixelCountOfALobedBorderMatchesItsFillLines)
{
    std::vector<std::pair<int, int>> outline;
    constexpr int kSteps = 20000;
    for (int i = 0; i < kSteps; ++i)
    {
        const double t = 2.0 * M_PI * i / kSteps;
        const double r = 150.0 + 40.0 * std::sin(11.0 * t);
        const std::pair<int, int> p(int(std::lround(400 + r * std::cos(t))), int(std::lround(300 + r * std::sin(t))));
        if (outline.empty() || std::abs(p.first - outline.back().first) >= 2 ||
            std::abs(p.second - outline.back().second) >= 2)
            outline.push_back(p);
    }
    ASSERT_GT(outline.size(), 300u);
    for (const bool backward : {false, true})
        for (const size_t start : {size_t(0), outline.size() / 3})
        {
            UErose trace(16, 64);
            for (size_t k = 0; k <= outline.size(); ++k)
            {
                const size_t i = (start + k) % outline.size();
                const auto& p = outline[backward ? outline.size() - 1 - i : i];
                trace.AddPoint(nullptr, int16_t(p.first), int16_t(p.second));
            }
            const std::vector<Span> spans = FillOf(trace);
            size_t widest = 0;
            for (int y = 100; y <= 500; ++y)
                widest = std::max<size_t>(widest, size_t(std::count_if(spans.begin(), spans.end(),
                                                                       [y](const Span& s) { return s.y == y; })));
            EXPECT_GE(widest, 4u) << "rows through several lobes";
            EXPECT_EQ(trace.Area(), uint64_t(trace.GetHorzLength()) + PixelsOf(spans))
                << (backward ? "backward" : "forward") << " from " << start;
        }
}

TEST(UEroseFillTest, CopiesAndAssignment)
{
    UErose source = Trace({{0, 0}, {30, 5}, {12, 40}, {0, 0}});
    const auto spans = FillOf(source);
    ASSERT_FALSE(spans.empty());

    UErose copy(source);
    EXPECT_EQ(FillOf(copy), spans);
    UErose assigned(2, 2);
    assigned = source;
    EXPECT_EQ(assigned.GetPointNum(), source.GetPointNum());
    EXPECT_EQ(assigned.GetHeader().m_nLength, source.GetPointNum()) << "the header describes all points again";
    EXPECT_EQ(FillOf(assigned), spans);
    EXPECT_EQ(assigned.Area(), source.Area());
    source.ClearFillLine();
    assigned = source; // the other has no buffer
    EXPECT_EQ(FillOf(assigned), spans);
}

// Corners at the ends of the 16-bit range, repeated and collinear corners
// and empty traces give their counts and never crash.
TEST(UEroseFillTest, DamagedPolygons)
{
    UErose whole = Trace({{-32768, -32768}, {32767, -32768}, {32767, 32767}, {-32768, 32767}, {-32768, -32768}});
    const auto spans = FillOf(whole);
    ASSERT_EQ(spans.size(), 65535u) << "every row but the bottom one";
    EXPECT_EQ(spans.front(), (Span{-32768, 32767, -32768}));
    EXPECT_EQ(spans.back(), (Span{-32768, 32767, 32766}));
    EXPECT_EQ(whole.Area(), UINT32_MAX) << "65,535 rows of 65,536 plus the flat steps do not fit in 32 bits";

    UErose spike = Trace({{0, -32768}, {1, 32767}, {-32768, 0}, {32767, 1}, {0, 0}});
    EXPECT_EQ(FillOf(spike), ReferenceFill(PolygonOf(spike)));

    UErose line = Trace({{0, 0}, {0, 5}, {0, 10}, {0, 5}, {0, 0}});
    EXPECT_EQ(FillOf(line), ReferenceFill(PolygonOf(line)));
    EXPECT_EQ(line.Area(), 10u) << "a spike of zero width is one pixel per row";

    for (int points : {0, 1, 2})
    {
        UErose few(4, 2);
        for (int i = 0; i < points; ++i)
            few.AddPoint(nullptr, int16_t(i * 3), 0);
        EXPECT_EQ(few.Area(), points == 2 ? 3u : 0u) << "the horizontal length alone, " << points;
        EXPECT_TRUE(FillOf(few).empty()) << points;
        few.ClearFillLine();
    }
}

// ---------------------------------------------------------------- ellipses

TEST(UEllipseFillTest, CoversTheEllipseRowByRow)
{
    struct Case
    {
        std::string name;
        UEllipse ellipse;
    } cases[] = {
        {"wide", UEllipse(UPoint(-40, 0), UPoint(40, 0), UPoint(0, -15), UPoint(0, 15))},
        {"tall", UEllipse(UPoint(5, -30), UPoint(5, 30), UPoint(-15, 0), UPoint(25, 0))},
        {"tilted", UEllipse(UPoint(-30, -30), UPoint(30, 30), UPoint(-10, 10), UPoint(10, -10))},
        {"small", UEllipse(UPoint(-4, 0), UPoint(4, 0), UPoint(0, -3), UPoint(0, 3))},
    };
    for (Case& c : cases)
    {
        RecordingPointExport out;
        c.ellipse.SetCoordinate(&out, LINE_SOLID);
        const auto outline = out.points;
        const auto spans = FillOf(c.ellipse);
        ASSERT_FALSE(spans.empty()) << c.name;

        // One span per row from the outline's top to its bottom.
        int top = INT32_MAX, bottom = INT32_MIN;
        for (const UPoint& p : outline)
        {
            top = std::min<int>(top, p.GetY());
            bottom = std::max<int>(bottom, p.GetY());
        }
        ASSERT_EQ(int(spans.size()), bottom - top + 1) << c.name;
        for (size_t i = 0; i < spans.size(); ++i)
            EXPECT_EQ(spans[i].y, top + int(i)) << c.name;

        // A row other than the first narrower than 10 repeats the row above.
        for (size_t i = 1; i < spans.size(); ++i)
            if (std::abs(spans[i].x2 - spans[i].x1) < 10)
            {
                EXPECT_EQ(spans[i].x1, spans[i - 1].x1) << c.name << " row " << i;
                EXPECT_EQ(spans[i].x2, spans[i - 1].x2) << c.name << " row " << i;
            }

        // An ellipse narrower than 10 pixels has no row wide enough to
        // stand: every row repeats the first.
        if (c.ellipse.ALength() < 10 && c.ellipse.BLength() < 10)
        {
            for (const Span& s : spans)
                EXPECT_TRUE(s.x1 == spans[0].x1 && s.x2 == spans[0].x2) << c.name << " row " << s.y;
            continue;
        }

        // Every pixel well inside the geometric ellipse is covered, and the
        // fill holds about its area.
        const UPoint centre = c.ellipse.GetCenter();
        const double a = c.ellipse.ALength() / 2, b = c.ellipse.BLength() / 2;
        const double cs = c.ellipse.GetCos(), sn = c.ellipse.GetSin();
        std::map<int, Span> byRow;
        for (const Span& s : spans)
            byRow[s.y] = s;
        for (int y = top; y <= bottom; ++y)
            for (int x = centre.GetX() - 60; x <= centre.GetX() + 60; ++x)
            {
                const double dx = x - centre.GetX(), dy = y - centre.GetY();
                const double u = dx * cs + dy * sn, v = -dx * sn + dy * cs;
                if ((u * u) / (a * a) + (v * v) / (b * b) < 0.8)
                {
                    EXPECT_TRUE(x >= byRow[y].x1 && x <= byRow[y].x2) << c.name << " " << x << "," << y;
                }
            }
        const double area = 3.14159 * a * b;
        EXPECT_NEAR(double(PixelsOf(spans)), area, 0.25 * area + 3 * (a + b)) << c.name;

    }

    // The receiver the shape had is back in place afterwards.
    UEllipse ellipse(UPoint(0, 0), UPoint(30, 0), UPoint(15, -9), UPoint(15, 9));
    RecordingPointExport out;
    ellipse.SetCoordinate(&out, LINE_SOLID);
    const auto outline = out.points;
    FillOf(ellipse);
    out.points.clear();
    ellipse.ScanConvert();
    EXPECT_EQ(out.points, outline);
}

TEST(UEllipseFillTest, FilterShapesTheOutlineTheFillComesFrom)
{
    UEllipse ellipse(UPoint(-40, 0), UPoint(40, 0), UPoint(0, -20), UPoint(0, 20));
    const auto solid = FillOf(ellipse);

    // A dashed outline leaves rows out; they repeat the row above.
    const int16_t lengths[] = {3, 9};
    const int16_t dashWidths[] = {1, 0};
    UPointFilter dash(2, lengths, dashWidths, 1.0f);
    ellipse.SetFilter(&dash);
    const auto dashed = FillOf(ellipse);
    ASSERT_FALSE(dashed.empty());
    for (size_t i = 1; i < dashed.size(); ++i)
        EXPECT_EQ(dashed[i].y, dashed[0].y + int(i)) << "no row left as (0, 0, 0)";
    EXPECT_LE(PixelsOf(dashed), PixelsOf(solid) + 200);

    // A wide pen sends many times the outline's points: they do not fit the
    // buffer sized from the perimeter and are dropped, with a report.
    const int16_t one[] = {1};
    const int16_t wide[] = {9};
    UPointFilter pen(1, one, wide, 1.0f);
    ellipse.SetFilter(&pen);
    ScopedCaptureLog log;
    const auto penned = FillOf(ellipse);
    EXPECT_FALSE(penned.empty());
    EXPECT_EQ(log.AssertCount("m_nCount < m_nCapacity"), 1);
    ellipse.SetFilter(nullptr);
}

TEST(UCrossEllipseFillTest, CoversTheCrossingAndEveryRow)
{
    UCrossEllipse cross(UPoint(0, 0), UPoint(60, 0), UPoint(15, -20), UPoint(15, 30));
    const auto spans = FillOf(cross);
    ASSERT_FALSE(spans.empty());
    for (size_t i = 1; i < spans.size(); ++i)
        EXPECT_EQ(spans[i].y, spans[0].y + int(i));
    const UPoint c = cross.GetCross();
    bool covered = false;
    for (const Span& s : spans)
        covered = covered || (s.y == c.GetY() && c.GetX() >= s.x1 && c.GetX() <= s.x2);
    EXPECT_TRUE(covered) << "the crossing point lies inside";

    UCrossEllipse empty;
    EXPECT_FALSE(FillOf(empty).empty()) << "a point-sized outline still has its row";
    UEllipse none;
    int16_t* lines = nullptr;
    int count = -1;
    none.GetFillLine(lines, count);
    EXPECT_EQ(count % 3, 0);
}
