// The raster half: runs and lines of the pen, the clipped pixel buffer and
// the scan-line polygon fill.

#include "U2DVectorPath.h"
#include "U2DVectorPolygon.h"
#include "U2DVectorRenderBase.h"
#include "U2DVectorRenderBuffer.h"
#include "U2DVectorRenderExport.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace
{
using RasterPoint = std::pair<int, int>;

// The three members form a chain: the pen draws into the buffer, and the buffer writes straight
// into pixels, so a test can draw with the pen and read the result from the vector. The vector
// starts as zeros, and zero stands for an untouched pixel.
struct RasterCanvas
{
    RasterCanvas(int w, int h) : pixels(static_cast<size_t>(w) * h, 0), buffer(pixels.data(), w, h), pen(&buffer)
    {
        // Any nonzero colour would serve Set(), but PenKeepsItsCurrentPointAndColour also expects
        // this very value back from SetColor.
        const uint32_t colour = 0xFF112233;
        pen.SetColor(&colour);
    }
    // Gathers the coordinates of all nonzero pixels and ignores their colour. A pen of colour 0 is
    // seen too, since the buffer stores that colour as 1. After buffer.Clear() the whole canvas
    // would count as set, because Clear fills with 0xFFFFFFFF.
    std::set<RasterPoint> Set() const
    {
        std::set<RasterPoint> out;
        for (int y = 0; y < buffer.Height(); ++y)
            for (int x = 0; x < buffer.Width(); ++x)
                if (pixels[static_cast<size_t>(y) * buffer.Width() + x] != 0)
                    out.insert({x, y});
        return out;
    }
    // Members are initialised in the order of declaration, and the buffer needs pixels.data()
    // while the pen needs &buffer, so this order must stay. The vector must not be resized later,
    // or the buffer would point at freed memory.
    std::vector<uint32_t> pixels;
    U2DVectorRenderBuffer buffer;
    U2DVectorRenderBase pen;
};

// Pixels of a line as the closed form of the integer walk: after i steps
// along the major axis the minor offset is i * minor / major rounded half up.
std::set<RasterPoint> RasterModelLine(int x0, int y0, int x1, int y1)
{
    std::set<RasterPoint> out;
    // Horizontal and vertical lines keep their start and drop their end in the direction given:
    // (3,0) to (0,0) gives x = 3, 2, 1. For a single point n is 0, and max(n, 1) still yields that
    // one pixel.
    if (x0 == x1 || y0 == y1)
    {
        const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        const int sx = x1 > x0 ? 1 : (x1 < x0 ? -1 : 0), sy = y1 > y0 ? 1 : (y1 < y0 ? -1 : 0);
        for (int i = 0; i < std::max(n, 1); ++i)
            out.insert({x0 + sx * i, y0 + sy * i});
        return out;
    }
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    // A diagonal has dy == dx and so counts as y-major: its walk starts at the smaller y.
    const bool xMajor = dy < dx;
    // Start at the smaller coordinate of the major axis.
    if ((xMajor && x0 > x1) || (!xMajor && y0 > y1))
    {
        // Both coordinates change places together, so a slanted line gives the same pixels
        // whichever end it starts from.
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    // Taken after the swap, because exchanging the ends also reverses the minor direction.
    const int minorSign = xMajor ? (y1 > y0 ? 1 : -1) : (x1 > x0 ? 1 : -1);
    for (int i = 0; i <= major; ++i)
    {
        // Integer form of i * minor / major + 1/2, rounded down. For (0,0) to (3,1), major is 3
        // and minor is 1: i = 1 gives 5 / 6 = 0, i = 2 gives 7 / 6 = 1 and i = 3 gives 9 / 6 = 1.
        // The offset is never negative here, and the sign is applied afterwards, so a half moves
        // away from the starting point in both directions.
        const int k = (2 * i * minor + major) / (2 * major);
        out.insert(xMajor ? RasterPoint{x0 + i, y0 + minorSign * k} : RasterPoint{x0 + minorSign * k, y0 + i});
    }
    return out;
}

// Coordinates are narrowed to 16 bits, so callers must stay within -32768 to 32767.
U2DVectorPolygon RasterPolygon(const std::vector<RasterPoint>& pts)
{
    std::vector<U2DVectorPolygon::Point> p;
    for (const auto& [x, y] : pts)
        p.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y)});
    return U2DVectorPolygon(std::move(p));
}
} // namespace

TEST(VectorRasterTest, LinesSetThePixelsOfTheEndPointRules)
{
    struct Case
    {
        const char* name;
        int x0, y0, x1, y1;
        std::set<RasterPoint> expected;
    } cases[] = {
        {"single point", 5, 5, 5, 5, {{5, 5}}},
        {"horizontal leaves its end", 0, 0, 3, 0, {{0, 0}, {1, 0}, {2, 0}}},
        {"horizontal backwards", 3, 0, 0, 0, {{3, 0}, {2, 0}, {1, 0}}},
        {"vertical leaves its end", 2, 1, 2, 4, {{2, 1}, {2, 2}, {2, 3}}},
        {"vertical backwards", 2, 4, 2, 1, {{2, 4}, {2, 3}, {2, 2}}},
        {"slanted keeps both ends", 0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"slanted reversed walks from the smaller x", 3, 1, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"diagonal is y-major", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"steep upwards", 1, 4, 0, 0, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}}},
    };
    for (const Case& c : cases)
    {
        // A fresh canvas per case keeps the pixels of one line out of the next comparison.
        RasterCanvas canvas(8, 8);
        canvas.pen.DrawLine(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(canvas.Set(), c.expected) << c.name;
    }
}

TEST(VectorRasterTest, LinesMatchAnIndependentModel)
{
    // The fixed seed repeats the same lines on every run with the same standard library.
    // Coordinates stop at 39 on a canvas of 40, as the model knows nothing of clipping.
    std::mt19937 random(93);
    std::uniform_int_distribution<int> coord(0, 39);
    for (int round = 0; round < 2000; ++round)
    {
        const int x0 = coord(random), y0 = coord(random), x1 = coord(random), y1 = coord(random);
        RasterCanvas canvas(40, 40);
        canvas.pen.DrawLine(x0, y0, x1, y1);
        ASSERT_EQ(canvas.Set(), RasterModelLine(x0, y0, x1, y1)) << x0 << "," << y0 << " -> " << x1 << "," << y1;
    }
}

TEST(VectorRasterTest, PenKeepsItsCurrentPointAndColour)
{
    RasterCanvas canvas(8, 8);
    canvas.pen.MoveTo(1, 1);
    // This horizontal line drops its end (4,1). The vertical line that follows starts there and
    // sets it, so the corner is drawn once and only the last end point (4,3) stays empty, although
    // it is the pen's current point.
    canvas.pen.LineTo(4, 1);
    canvas.pen.LineTo(4, 3);
    EXPECT_EQ(canvas.Set(), (std::set<RasterPoint>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}}));
    EXPECT_EQ(canvas.pen.CurrentX(), 4);
    EXPECT_EQ(canvas.pen.CurrentY(), 3);
    const uint32_t next = 7;
    EXPECT_EQ(canvas.pen.SetColor(&next), 0xFF112233u);
    EXPECT_EQ(canvas.pen.Color(), 7u);
}

TEST(VectorRasterTest, BufferStoresZeroAsOneAndDropsWritesOutside)
{
    RasterCanvas canvas(4, 3);
    const uint32_t zero = 0;
    canvas.pen.SetColor(&zero);
    canvas.pen.DrawLine(1, 1, 1, 1);
    EXPECT_EQ(canvas.pixels[1 * 4 + 1], 1u);
    const uint32_t colour = 9;
    // One point beyond each side. Without the check on x, two of them would land inside the
    // vector: (4,0) has index 4, which is pixel (0,1), and (-1,2) has index 7, which is pixel
    // (3,1).
    for (const RasterPoint& p : {RasterPoint{4, 0}, RasterPoint{0, -1}, RasterPoint{-1, 2}, RasterPoint{0, 3}})
        canvas.buffer.SetPixel(p.first, p.second, &colour);
    EXPECT_EQ(canvas.Set(), (std::set<RasterPoint>{{1, 1}}));
    // Lines running off every side keep only what lies inside.
    canvas.pen.SetColor(&colour);
    // The pixel (1,1) from the first line is still there, so the expected set holds it besides the
    // four pixels of row 0.
    canvas.pen.DrawLine(-5, 0, 10, 0);
    EXPECT_EQ(canvas.Set(), (std::set<RasterPoint>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {1, 1}}));
    EXPECT_EQ(canvas.buffer.GetPixel(3, 0), 9u);
    // Four pixels to a row put row 2 at index 8, with no padding between rows.
    EXPECT_EQ(canvas.buffer.Row(2), canvas.pixels.data() + 8);
    canvas.buffer.Clear();
    for (uint32_t p : canvas.pixels)
        EXPECT_EQ(p, 0xFFFFFFFFu);
}

TEST(VectorRasterTest, OutsideQueriesReportAndAnswerNothing)
{
    // Must exist before the queries below, since it collects the conditions they report.
    ScopedAssertRecorder asserts;
    RasterCanvas canvas(4, 3);
    // The const reference selects the const overload of Row, so both overloads are checked.
    const RasterCanvas& constant = canvas;
    EXPECT_EQ(canvas.buffer.GetPixel(4, 0), 0u);
    EXPECT_EQ(canvas.buffer.GetPixel(0, -1), 0u);
    EXPECT_EQ(canvas.buffer.Row(3), nullptr);
    EXPECT_EQ(constant.buffer.Row(-1), nullptr);
    // Conditions are compared as text and in call order, two from GetPixel and then two from Row.
    // Rewording a condition in the buffer therefore needs the same change here.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"x>=0&&x<mWidth&&y>=0&&y<mHeight",
                                                            "x>=0&&x<mWidth&&y>=0&&y<mHeight", "x>=0&&x<mHeight",
                                                            "x>=0&&x<mHeight"}));
}

TEST(VectorRasterTest, SquareFillCountsItsCornerTwice)
{
    RasterCanvas canvas(32, 32);
    RasterPolygon({{10, 10}, {20, 10}, {20, 20}, {10, 20}}).Fill(canvas.pen);
    // In row 10 the corner (10,10) is a vertex with both neighbouring sides going to larger y, so
    // it counts as two crossings at x = 10 and becomes one pixel. Rows 11 to 19 cross at 10 and 20
    // and fill the pixels between. Row 20 is the largest y, which the fill leaves out.
    std::set<RasterPoint> expected{{10, 10}};
    for (int y = 11; y <= 19; ++y)
        for (int x = 11; x <= 19; ++x)
            expected.insert({x, y});
    EXPECT_EQ(canvas.Set(), expected);
}

TEST(VectorRasterTest, FillTakesTheFirstClosedSubPathOrJoinsOpenOnes)
{
    U2DVectorPath closed;
    closed.Append(0, 0, PathMoveTo);
    closed.Append(4, 0, PathLineTo);
    closed.Append(4, 4, PathLineTo);
    closed.Append(0, 0, PathClose);
    closed.Append(10, 10, PathMoveTo);
    closed.Append(20, 10, PathLineTo);
    // The close command ends the polygon without adding a vertex, so three points remain and the
    // sub-path from (10,10) is ignored.
    EXPECT_EQ(U2DVectorPolygon(closed).Points().size(), 3u);

    U2DVectorPath open;
    open.Append(0.4, 0, PathMoveTo);
    open.Append(3.5, 0, PathLineTo);
    open.Append(10, 10, PathMoveTo);
    open.Append(-1.5, 9.6, PathLineTo);
    open.Append(0, 0, PathStop);
    // Kept in a named variable because points refers into it; a temporary polygon would be gone
    // after this statement.
    const U2DVectorPolygon openPolygon(open);
    const auto& points = openPolygon.Points();
    ASSERT_EQ(points.size(), 4u);
    // trunc(v + 0.5): -1.5 gives -1.
    EXPECT_EQ(points[0], (U2DVectorPolygon::Point{0, 0}));
    // 3.5 + 0.5 truncates to 4, and in the next check 9.6 + 0.5 = 10.1 truncates to 10.
    EXPECT_EQ(points[1], (U2DVectorPolygon::Point{4, 0}));
    EXPECT_EQ(points[3], (U2DVectorPolygon::Point{-1, 10}));

    // Two open triangles are one polygon through all their vertices.
    U2DVectorPath two;
    two.Append(2, 2, PathMoveTo);
    two.Append(8, 2, PathLineTo);
    two.Append(8, 8, PathLineTo);
    two.Append(12, 8, PathMoveTo);
    two.Append(12, 2, PathLineTo);
    RasterCanvas joined(16, 16);
    U2DVectorPolygon(two).Fill(joined.pen);
    RasterCanvas reference(16, 16);
    RasterPolygon({{2, 2}, {8, 2}, {8, 8}, {12, 8}, {12, 2}}).Fill(reference.pen);
    EXPECT_EQ(joined.Set(), reference.Set());
    // Two empty fills would also compare equal, so the test insists on some pixels.
    EXPECT_FALSE(joined.Set().empty());
}

TEST(VectorRasterTest, CrossingPairsSetTheirInnerPixels)
{
    // A thin wedge whose row 1 crosses at 4 and 5, and a spike whose row
    // crosses at 7 twice.
    struct Case
    {
        // For crossings 4 and 5 the run starts one after the first, at 5, and ends at 5. That is a
        // single-point line, which sets its pixel. The spike's tip at (7,1) counts twice, and
        // equal crossings start at the crossing itself, so x = 7 is set.
        std::vector<RasterPoint> polygon;
        int row;
        std::set<int> expected;
    } cases[] = {
        {{{4, 0}, {5, 0}, {5, 2}, {4, 2}}, 1, {5}},
        {{{0, 4}, {7, 1}, {14, 4}}, 1, {7}},
    };
    for (const Case& c : cases)
    {
        RasterCanvas canvas(16, 8);
        RasterPolygon(c.polygon).Fill(canvas.pen);
        std::set<int> row;
        for (const auto& [x, y] : canvas.Set())
            if (y == c.row)
                row.insert(x);
        // The vertex count, 4 or 3, tells the two cases apart in a failure message.
        EXPECT_EQ(row, c.expected) << c.polygon.size();
    }
}

TEST(VectorRasterTest, FewerThanTwoPointsFillNothing)
{
    RasterCanvas canvas(8, 8);
    RasterPolygon({}).Fill(canvas.pen);
    RasterPolygon({{3, 3}}).Fill(canvas.pen);
    EXPECT_TRUE(canvas.Set().empty());
}

namespace
{
// Counts the edges to the right of the point and flips the answer at each one. Comparing with > on
// both ends counts a vertex on the ray for one of two edges that continue through it, and rejects
// horizontal edges, so yj - yi is never 0 in the division. Starting j at the last point includes
// the closing edge.
bool RasterEvenOdd(const std::vector<RasterPoint>& poly, double px, double py)
{
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    {
        const double xi = poly[i].first, yi = poly[i].second, xj = poly[j].first, yj = poly[j].second;
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

// Projects the point on each edge, closing edge included, and keeps the smallest distance.
double RasterEdgeDistance(const std::vector<RasterPoint>& poly, double px, double py)
{
    double best = 1e9;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    {
        const double ax = poly[j].first, ay = poly[j].second, bx = poly[i].first, by = poly[i].second;
        const double vx = bx - ax, vy = by - ay, len = vx * vx + vy * vy;
        // Repeated vertices give an edge of length 0; t = 0 then measures the distance to that
        // vertex.
        double t = len > 0 ? ((px - ax) * vx + (py - ay) * vy) / len : 0;
        // Keeps the nearest point on the edge itself: a projection beyond an end counts as that
        // end.
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(px - ax - t * vx, py - ay - t * vy));
    }
    return best;
}
} // namespace

TEST(VectorRasterTest, InteriorOfRandomPolygonsIsEvenOdd)
{
    std::mt19937 random(1893);
    std::uniform_int_distribution<int> coord(0, 47), count(3, 9);
    int compared = 0;
    for (int round = 0; round < 300; ++round)
    {
        std::vector<RasterPoint> poly(static_cast<size_t>(count(random)));
        for (auto& p : poly)
            p = {coord(random), coord(random)};
        RasterCanvas canvas(48, 48);
        RasterPolygon(poly).Fill(canvas.pen);
        const auto set = canvas.Set();
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
            {
                // Near an edge the result depends on how crossings are rounded and on which ends
                // of a run are drawn. The plain even-odd rule says nothing about that, so these
                // pixels are left to the other tests.
                if (RasterEdgeDistance(poly, x, y) < 2.0)
                    continue;
                ++compared;
                ASSERT_EQ(set.count({x, y}) == 1, RasterEvenOdd(poly, x, y)) << "round " << round << " at " << x << "," << y;
            }
    }
    // Guards against a test that passes because nearly all pixels were skipped.
    EXPECT_GT(compared, 10000);
}

TEST(VectorRasterTest, RandomPolygonsMatchTheScriptModel)
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/vector/polygon_fills.txt");
    ASSERT_TRUE(in);
    std::string polygonLine, pixelLine;
    int polygons = 0;
    // Two lines make one record: the vertex count followed by the coordinates, then the expected
    // pixels as "x,y" pairs. A polygon that fills nothing still needs its empty second line, or
    // all later records would be paired wrongly.
    while (std::getline(in, polygonLine) && std::getline(in, pixelLine))
    {
        std::istringstream p(polygonLine);
        int n = 0;
        p >> n;
        std::vector<RasterPoint> poly(static_cast<size_t>(n));
        for (auto& [x, y] : poly)
            p >> x >> y;
        std::set<RasterPoint> expected;
        std::istringstream q(pixelLine);
        std::string pair;
        while (q >> pair)
            expected.insert({std::stoi(pair.substr(0, pair.find(','))), std::stoi(pair.substr(pair.find(',') + 1))});
        RasterCanvas canvas(48, 48);
        RasterPolygon(poly).Fill(canvas.pen);
        EXPECT_EQ(canvas.Set(), expected) << "polygon " << polygons << ": " << polygonLine;
        ++polygons;
    }
    // A file that is cut short would end the loop early and otherwise pass unnoticed.
    EXPECT_EQ(polygons, 120);
}

namespace
{
// The fill as it was before the scan worked out each row's crossings with
// the row's own terms: the general segment crossing, std::trunc rounding.
using OldPoint = U2DVectorPolygon::Point;

// Adds a half and truncates, so halves go up and negative values lean towards zero: 2.5 gives 3,
// -2.6 gives -2. NaN, the one value unequal to itself, gives 0. The clamp comes before the cast
// because converting a double outside the integer's range is undefined.
int64_t OldPolyRound(double v)
{
    const double t = std::trunc(v + 0.5);
    if (!(t == t))
        return 0;
    return static_cast<int64_t>(std::clamp(t, -1e15, 1e15));
}

// Rounds a number that is already whole. Positive values stay, but negative ones move by one: -5
// becomes trunc(-4.5) = -4. Crossings at negative coordinates are therefore stored one nearer to
// zero.
int16_t OldPolyStore(int64_t n)
{
    return static_cast<int16_t>(OldPolyRound(static_cast<double>(n)));
}

// Crosses the edge a-b with c-d and writes crossing only when it returns true. The range checks
// concern a-b alone, so c-d acts as an endless line; that suits a row reaching from minX to maxX.
bool OldIntersect(const OldPoint& a, const OldPoint& b, const OldPoint& c, const OldPoint& d, OldPoint& crossing)
{
    if (a == b || c == d)
        return false;
    // With 64 bits the products of two 16-bit differences, up to 65535 * 65535, cannot overflow.
    const int64_t ax = a.x, ay = a.y, bx = b.x, by = b.y, cx = c.x, cy = c.y, dx = d.x, dy = d.y;
    // Compares the slopes by exact cross products. Parallel segments on one line answer with b,
    // and other parallel ones do not cross. Past this point c-d cannot be vertical when a-b is, so
    // no division below meets a zero.
    if ((cx - dx) * (ay - by) == (ax - bx) * (cy - dy))
    {
        if ((cx - ax) * (ay - by) == (cy - ay) * (ax - bx))
        {
            crossing = b;
            return true;
        }
        return false;
    }
    if (ax == bx)
    {
        const int64_t yi = OldPolyRound(double(cy - dy) / double(cx - dx) * double(ax - cx) + double(cy));
        if ((ay - yi) * (yi - by) < 0)
            return false;
        crossing = OldPoint{OldPolyStore(ax), OldPolyStore(yi)};
        return true;
    }
    const double m1 = double(ay - by) / double(ax - bx);
    // No scan row gets here: a row with minX == maxX has c == d and was refused at the top.
    // SegmentCrossingsRoundAsBefore reaches this branch with free segments.
    if (cx == dx)
    {
        const int64_t yi = OldPolyRound(double(cx - ax) * m1 + double(ay));
        if ((yi - by) * (ay - yi) < 0 || (ax - cx) * (cx - bx) < 0)
            return false;
        crossing = OldPoint{OldPolyStore(cx), OldPolyStore(yi)};
        return true;
    }
    const double m2 = double(cy - dy) / double(cx - dx);
    // Keep the order of the terms. A rearranged sum can differ in its last bit and push a value
    // near a half to the next pixel.
    const int64_t yi =
        OldPolyRound((m2 * m1 * double(cx) - m2 * m1 * double(ax) + double(ay) * m2 - double(cy) * m1) / (m2 - m1));
    if ((yi - by) * (ay - yi) < 0)
        return false;
    // For the edge (0,4) to (7,1) and row 2, m1 is -3/7 and m2 is 0, so x is -2 / m1 = 4.67, which
    // rounds to 5.
    const int64_t xi = OldPolyRound((double(cy - ay) - double(cx) * m2 + m1 * double(ax)) / (m1 - m2));
    if ((xi - bx) * (ax - xi) < 0)
        return false;
    crossing = OldPoint{OldPolyStore(xi), OldPolyStore(yi)};
    return true;
}

// Appends the x values where row y meets the outline, unsorted. Vertices on the row are settled by
// the sides on which the outline arrives and leaves, so that sorted pairs enclose the inside.
void OldCollectCrossings(const std::vector<OldPoint>& points, int y, int minX, int maxX, std::vector<int>& crossings)
{
    const int n = static_cast<int>(points.size());
    const OldPoint c{static_cast<int16_t>(minX), static_cast<int16_t>(y)};
    const OldPoint d{static_cast<int16_t>(maxX), static_cast<int16_t>(y)};
    // Sloped edges are tested against the rounded row, which for y = -5 is -4, while horizontal
    // edges are tested against y itself.
    const int64_t rowRounded = OldPolyRound(static_cast<double>(y));
    int i = 0;
    while (i < n)
    {
        const OldPoint& a = points[i == 0 ? n - 1 : i - 1];
        const OldPoint& b = points[i];
        const bool apart = a.y == b.y ? a.y != y : (rowRounded < std::min(a.y, b.y) || rowRounded > std::max(a.y, b.y));
        OldPoint x{};
        if (apart || !OldIntersect(a, b, c, d, x))
        {
            ++i;
            continue;
        }
        if (!(x == b))
        {
            // A crossing at the edge's start is dropped here, because start points are dealt with
            // as the end of the edge before.
            if (!(x == a))
                crossings.push_back(x.x);
            ++i;
            continue;
        }
        // The edge ends on the row. k moves past points at the same height to the first one off
        // it, so a horizontal run is judged as one vertex. The guard stops the search when all
        // points share that height.
        int k = (i + 1) % n;
        int previousY = b.y;
        for (int guard = 0; guard < n && points[k].y == previousY; ++guard)
        {
            previousY = points[k].y;
            k = (k + 1) % n;
        }
        const int64_t yc = x.y, yA = a.y, yK = points[k].y;
        // Neighbours on opposite sides mean the outline passes through: one crossing. With both at
        // smaller y the vertex adds nothing. With both at larger y it counts twice, which draws
        // the tip and keeps the number of crossings even.
        if ((yK - yc) * (yA - yc) < 0)
            crossings.push_back(x.x);
        else if (yA < yc && yK < yc)
        {
            ++i;
            continue;
        }
        else if (yA > yc && yK > yc)
        {
            crossings.push_back(x.x);
            crossings.push_back(x.x);
        }
        // A k below i means the search wrapped past the last point, so the remaining edges are
        // done. Otherwise the edge ending at k is skipped, as it leaves from the vertex just
        // counted.
        if (k < i)
            break;
        i = k + 1;
    }
}

void OldFill(const std::vector<OldPoint>& points, U2DVectorRenderBase& pen)
{
    if (points.empty())
        return;
    int minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const OldPoint& p : points)
    {
        minX = std::min<int>(minX, p.x);
        maxX = std::max<int>(maxX, p.x);
        minY = std::min<int>(minY, p.y);
        maxY = std::max<int>(maxY, p.y);
    }
    std::vector<int> crossings;
    // The row of the largest y is left out, so an outline of a single height fills nothing.
    for (int y = minY; y < maxY; ++y)
    {
        crossings.clear();
        OldCollectCrossings(points, y, minX, maxX, crossings);
        std::sort(crossings.begin(), crossings.end());
        for (size_t j = 0; j + 1 < crossings.size(); j += 2)
        {
            const int xa = crossings[j], xb = crossings[j + 1];
            // DrawLine drops the end of a horizontal line, so crossings 10 and 20 fill 11 to 19. A
            // single point is drawn, so equal crossings set their own pixel.
            const int start = xa == xb ? xa : xa + 1;
            pen.DrawLine(static_cast<int16_t>(start), static_cast<int16_t>(y), static_cast<int16_t>(xb),
                         static_cast<int16_t>(y));
        }
    }
}

// Every write the pen makes, also those outside any canvas, in order.
class RecordingTarget : public U2DVectorRenderExport
{
public:
    void Clear() override { writes.clear(); }
    // The count 0 marks a single write, which keeps it distinct from a row of one pixel.
    void SetPixel(int x, int y, const uint32_t*) override { writes.push_back({x, y, 0}); }
    std::vector<std::array<int, 3>> writes;

protected:
    void SetRowPixels(int x, int y, int count, const uint32_t*) override { writes.push_back({x, y, count}); }
};

// Compares the fills twice: as clipped pixels on a canvas, then as the unclipped sequence of
// writes. The second also catches changes in order, in repeated writes or in writes outside the
// canvas. A failing ASSERT leaves this helper but not the caller's loop.
void ExpectFillAsBefore(const std::vector<OldPoint>& points, int side, const std::string& what)
{
    RasterCanvas now(side, side), before(side, side);
    U2DVectorPolygon(points).Fill(now.pen);
    OldFill(points, before.pen);
    ASSERT_EQ(now.pixels, before.pixels) << what;
    RecordingTarget nowWrites, beforeWrites;
    U2DVectorRenderBase nowPen(&nowWrites), beforePen(&beforeWrites);
    U2DVectorPolygon(points).Fill(nowPen);
    OldFill(points, beforePen);
    ASSERT_EQ(nowWrites.writes, beforeWrites.writes) << what;
}
} // namespace

TEST(VectorRasterTest, FillsEveryPixelAsTheGeneralCrossingDid)
{
    std::mt19937 random(6151);
    // Small ranges give horizontal runs, vertical edges, repeated vertices
    // and vertices on rows; wide ones cross the canvas's edges; negative
    // rows round towards zero.
    // Outlines of 16 points or more (flattened curves) keep a list of the
    // edges each row may meet.
    const struct
    {
        // Coordinates run from low to high, side is the canvas size and most the largest number of
        // points.
        int low, high, side, most;
    } ranges[] = {{0, 8, 12, 9},     {0, 47, 48, 9},  {-30, 70, 40, 9}, {-200, 200, 64, 9}, {-40, -1, 16, 9},
                  {0, 8, 12, 40},    {0, 95, 96, 60}, {-30, 70, 40, 40}, {-200, 200, 64, 30}, {-40, -1, 16, 40}};
    int round = 0;
    for (const auto& range : ranges)
    {
        std::uniform_int_distribution<int> coord(range.low, range.high), count(1, range.most);
        // round runs on across the ranges, so its number in a message identifies one polygon out
        // of 4000.
        for (int i = 0; i < 400; ++i, ++round)
        {
            std::vector<OldPoint> points(static_cast<size_t>(count(random)));
            for (auto& p : points)
                p = {static_cast<int16_t>(coord(random)), static_cast<int16_t>(coord(random))};
            ExpectFillAsBefore(points, range.side, "round " + std::to_string(round));
        }
    }
    // Extreme coordinates: steep and flat edges over the whole 16-bit range.
    const std::vector<std::vector<OldPoint>> extremes = {
        {{-32768, -32768}, {32767, 32767}, {-32768, 32767}},
        {{0, -32768}, {1, 32767}, {3, 0}},
        {{-32768, 5}, {32767, 6}, {0, 20}},
        {{5, 5}, {5, 5}, {5, 9}, {9, 9}},
        {{2, 2}, {10, 2}, {10, 2}, {10, 10}, {2, 10}, {6, 6}},
    };
    for (size_t i = 0; i < extremes.size(); ++i)
        ExpectFillAsBefore(extremes[i], 32, "extreme " + std::to_string(i));
}

TEST(VectorRasterTest, SegmentCrossingsRoundAsBefore)
{
    std::mt19937 random(2203);
    std::uniform_int_distribution<int> small(-12, 12), wide(-32768, 32767);
    for (int i = 0; i < 200000; ++i)
    {
        // Small coordinates often produce parallel, collinear and degenerate segments, while wide
        // ones exercise large products and slopes.
        auto& dist = i % 2 == 0 ? small : wide;
        OldPoint p[4];
        for (auto& q : p)
            q = {static_cast<int16_t>(dist(random)), static_cast<int16_t>(dist(random))};
        // Both results start from the same value, so the comparison also holds when nothing
        // crosses and shows that a refused crossing leaves its output alone.
        OldPoint now{7, 7}, before{7, 7};
        const bool crossesNow = U2DVectorPolygon::Intersect(p[0], p[1], p[2], p[3], now);
        const bool crossedBefore = OldIntersect(p[0], p[1], p[2], p[3], before);
        ASSERT_EQ(crossesNow, crossedBefore) << i;
        ASSERT_EQ(now, before) << i;
    }
}
