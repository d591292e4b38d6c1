/*
 * Checks which pixels UPointsInShapeUtil lists for rectangles, ellipses and closed traces. Its
 * functions append to the caller's vector and return the vector's whole size, so several tests put
 * a point in first and look for it afterwards. Rectangles are compared with exact lists. Ellipses
 * and traces are compared with geometry computed here: ShapeOutlineDistance and ShapeInsideOddEven
 * judge each pixel, and ExpectShapeWithinBand leaves open only those close to the outline.
 */
#include <gtest/gtest.h>

#include "UPointsInShapeUtil.h"

#include <QPolygonF>
#include <QRect>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using ShapePixel = std::pair<int, int>;

// With from set, the points that were in the vector before the call are skipped. Pairs are used
// because they can be compared, sorted and put into a set.
std::vector<ShapePixel> ShapePixels(const std::vector<UPoint>& points, size_t from = 0)
{
    std::vector<ShapePixel> out;
    for (size_t i = from; i < points.size(); ++i)
        out.emplace_back(points[i].GetX(), points[i].GetY());
    return out;
}

// The shortest distance from (px, py) to the closed outline through the
// vertices.
double ShapeOutlineDistance(double px, double py, const std::vector<QPointF>& outline)
{
    double best = INFINITY;
    for (size_t i = 0; i < outline.size(); ++i)
    {
        const QPointF a = outline[i];
        // The modulo joins the last vertex to the first, so the outline need not repeat its
        // starting point.
        const QPointF b = outline[(i + 1) % outline.size()];
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double length2 = dx * dx + dy * dy;
        // The position of the nearest point along the edge, 0 at a and 1 at b. Two equal vertices
        // give a length of 0, and the distance is then measured to a without dividing.
        double t = length2 > 0 ? ((px - a.x()) * dx + (py - a.y()) * dy) / length2 : 0;
        // Beyond the ends the nearest point is the end itself. For the edge (0, 0) to (10, 0) and
        // the point (13, 4), t is 1.3 and becomes 1, which gives the distance 5.
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(px - (a.x() + t * dx), py - (a.y() + t * dy)));
    }
    return best;
}

// Odd-even rule: inside when a ray to the right crosses the outline an odd
// number of times.
bool ShapeInsideOddEven(double px, double py, const std::vector<QPointF>& outline)
{
    bool inside = false;
    // Starting j at the last vertex includes the closing edge. For an empty outline j wraps
    // around, but the loop does not run and the answer is false.
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
    {
        const QPointF a = outline[i], b = outline[j];
        // A vertex exactly at the height of py counts as not below it, so a ray through a vertex
        // is not counted twice where the outline passes on. Horizontal edges fail the first
        // condition, which also keeps the division away from zero.
        if ((a.y() > py) != (b.y() > py) && px < (b.x() - a.x()) * (py - a.y()) / (b.y() - a.y()) + a.x())
            inside = !inside;
    }
    return inside;
}

// The band oracle: every pixel whose centre lies more than one pixel inside
// the outline is listed, none whose centre lies more than one pixel outside,
// and the list runs row by row without repeats. Qt's aliased painting draws
// a one-pixel pen to the right of and below the points it passes, so the
// pixel of index (x, y) is centred on the point (x, y).
void ExpectShapeWithinBand(const std::vector<ShapePixel>& listed, const std::vector<QPointF>& outline,
                           const QRect& around)
{
    // The order is tested on the list itself, because the set built next sorts by column first and
    // would hide it.
    ASSERT_TRUE(std::is_sorted(listed.begin(), listed.end(), [](const ShapePixel& a, const ShapePixel& b) {
        return a.second < b.second || (a.second == b.second && a.first < b.first);
    }));
    const std::set<ShapePixel> set(listed.begin(), listed.end());
    // Equal neighbours pass the sorting test, so repeats are found by the set being smaller than
    // the list.
    ASSERT_EQ(set.size(), listed.size());
    // Wrong pixels are counted and only the first is named, so a badly wrong shape gives one short
    // message and not one for each pixel.
    int missing = 0, stray = 0;
    std::string first;
    // The margin of three pixels lets the check see pixels listed outside the shape. Anything
    // listed farther out is not looked at here.
    for (int y = around.top() - 3; y <= around.bottom() + 3; ++y)
    {
        for (int x = around.left() - 3; x <= around.right() + 3; ++x)
        {
            const double cx = x, cy = y;
            const double distance = ShapeOutlineDistance(cx, cy, outline);
            // So close to the outline both answers are accepted, since the pen may or may not have
            // touched the pixel.
            if (distance <= 1.0)
                continue;
            const bool inside = ShapeInsideOddEven(cx, cy, outline);
            const bool isListed = set.count({x, y}) != 0;
            if (inside != isListed)
            {
                (inside ? missing : stray)++;
                if (first.empty())
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    EXPECT_EQ(missing, 0) << "first wrong pixel " << first;
    EXPECT_EQ(stray, 0) << "first wrong pixel " << first;
}

std::vector<QPointF> EllipseOutline(const QRect& rect)
{
    std::vector<QPointF> outline;
    // The centre is computed as a double: a rectangle from 0 with width 20 has its centre at 10,
    // where QRect::center() would round down to 9.
    const double cx = rect.left() + rect.width() / 2.0, cy = rect.top() + rect.height() / 2.0;
    // With this many steps the polygon departs from the true ellipse by far less than a thousandth
    // of a pixel at the sizes tested, so it does not eat into the band.
    const int steps = 2048;
    for (int i = 0; i < steps; ++i)
    {
        const double angle = 2 * M_PI * i / steps;
        outline.emplace_back(cx + rect.width() / 2.0 * std::cos(angle), cy + rect.height() / 2.0 * std::sin(angle));
    }
    return outline;
}

std::vector<QPointF> Pentagram(double cx, double cy, double radius)
{
    // The first corner points up, as y grows downwards: for centre (40, 40) and radius 36 it is
    // (40, 4). Each step turns by 144 degrees.
    std::vector<QPointF> outline;
    for (int i = 0; i < 5; ++i)
    {
        // Every second corner of a pentagon: the star's five crossing lines.
        const double angle = -M_PI / 2 + i * 4 * M_PI / 5;
        outline.emplace_back(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    return outline;
}
} // namespace

TEST(PointsInShape, RectangleIsListedRowByRowAndAppended)
{
    std::vector<UPoint> points;
    EXPECT_EQ(UPointsInShapeUtil::getPointsInRect(QRect(10, 20, 3, 2), points), 6u);
    const std::vector<ShapePixel> expected = {{10, 20}, {11, 20}, {12, 20}, {10, 21}, {11, 21}, {12, 21}};
    EXPECT_EQ(ShapePixels(points), expected);

    // A second call appends and answers the accumulated size.
    EXPECT_EQ(UPointsInShapeUtil::getPointsInRect(QRect(10, 20, 3, 2), points), 12u);
    // The second half repeats the first exactly, so points already in the vector are neither
    // merged nor skipped.
    EXPECT_EQ(ShapePixels(points, 6), expected);
    EXPECT_EQ(ShapePixels(points).size(), 12u);
}

TEST(PointsInShape, EmptyAreasAddNothing)
{
    struct Case
    {
        const char* name;
        QRect rect;
    };
    const std::vector<Case> cases = {
        {"no width", QRect(4, 5, 0, 3)},
        {"no height", QRect(4, 5, 3, 0)},
        {"negative width", QRect(4, 5, -3, 3)},
        {"null", QRect()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One point is there beforehand, so the expected answer is 1 and not 0: an empty area
        // returns the size of the vector and leaves its content alone.
        std::vector<UPoint> points = {UPoint(1, 2)};
        EXPECT_EQ(UPointsInShapeUtil::getPointsInRect(c.rect, points), 1u);
        EXPECT_EQ(UPointsInShapeUtil::getPointsInEllipse(c.rect, points), 1u);
        EXPECT_EQ(points.size(), 1u);
    }
    const std::vector<QPolygonF> traces = {
        QPolygonF(),
        QPolygonF(QVector<QPointF>{QPointF(3, 4)}),
        // A horizontal line: its bounding rectangle has no height.
        QPolygonF(QVector<QPointF>{QPointF(3, 4), QPointF(9, 4)}),
    };
    for (const QPolygonF& trace : traces)
    {
        std::vector<UPoint> points = {UPoint(1, 2)};
        EXPECT_EQ(UPointsInShapeUtil::getPointsInTrace(trace, points), 1u);
        EXPECT_EQ(points.size(), 1u);
    }
}

TEST(PointsInShape, CoordinatesWrapAtSixteenBits)
{
    std::vector<UPoint> points;
    EXPECT_EQ(UPointsInShapeUtil::getPointsInRect(QRect(32767, 65535, 2, 1), points), 2u);
    // Coordinates keep their low sixteen bits, read as signed: column 32768 becomes -32768 and row
    // 65535 becomes -1.
    EXPECT_EQ(ShapePixels(points), (std::vector<ShapePixel>{{32767, -1}, {-32768, -1}}));

    // A rectangle ending at the last int still ends.
    points.clear();
    // This constructor takes both corners as part of the rectangle, so the last column is INT_MAX.
    // An int counter that has to go past it to end the loop would overflow.
    EXPECT_EQ(UPointsInShapeUtil::getPointsInRect(QRect(QPoint(INT_MAX - 1, INT_MAX), QPoint(INT_MAX, INT_MAX)),
                                                  points),
              2u);
    EXPECT_EQ(ShapePixels(points), (std::vector<ShapePixel>{{-2, -1}, {-1, -1}}));

    // The rasterised shapes wrap the same way.
    points.clear();
    UPointsInShapeUtil::getPointsInEllipse(QRect(32760, 10, 16, 16), points);
    const std::vector<ShapePixel> listed = ShapePixels(points);
    // The ellipse covers columns 32760 to 32775 and its middle row is 10 + 8 = 18, so that row
    // crosses the limit. Only membership is checked, as wrapped columns are no longer in ascending
    // order.
    EXPECT_NE(std::find(listed.begin(), listed.end(), ShapePixel(32767, 18)), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), ShapePixel(-32768, 18)), listed.end());
}

TEST(PointsInShape, EllipsesStayWithinOnePixelOfTheirOutline)
{
    // The rectangles include odd and even sizes, negative origins and very narrow shapes, where
    // nearly every pixel is close to the outline.
    const std::vector<QRect> rects = {
        QRect(0, 0, 20, 20),   QRect(3, 7, 41, 17),  QRect(-10, -5, 9, 30),
        QRect(100, 200, 60, 25), QRect(5, 5, 3, 3), QRect(-40, 12, 2, 11),
    };
    for (const QRect& rect : rects)
    {
        SCOPED_TRACE(std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) +
                     "x" + std::to_string(rect.height()));
        std::vector<UPoint> points = {UPoint(-7, -7)};
        const std::uint64_t count = UPointsInShapeUtil::getPointsInEllipse(rect, points);
        EXPECT_EQ(count, points.size());
        EXPECT_GT(count, 1u);
        ASSERT_TRUE(points.front() == UPoint(-7, -7));
        const std::vector<ShapePixel> listed = ShapePixels(points, 1);
        for (const ShapePixel& p : listed)
        {
            // This is stricter than the band: even a pixel within the tolerance has to lie inside
            // the rectangle.
            EXPECT_TRUE(rect.contains(p.first, p.second)) << p.first << "," << p.second;
        }
        ExpectShapeWithinBand(listed, EllipseOutline(rect), rect);
    }
}

TEST(PointsInShape, TracesStayWithinOnePixelOfTheirOutline)
{
    struct Case
    {
        const char* name;
        std::vector<QPointF> outline;
    };
    // The bow tie's diagonals cross at (20, 12), so the areas above and below that point are
    // outside while the left and right triangles are filled.
    const std::vector<Case> cases = {
        {"triangle", {{2.3, 1.7}, {30.6, 8.2}, {11.4, 27.9}}},
        {"concave", {{0, 0}, {30, 0}, {30, 8}, {10, 8}, {10, 30}, {0, 30}}},
        {"negative", {{-25.5, -3}, {-2, -20.25}, {6, 9}, {-12, 14.5}}},
        {"bow tie", {{0, 0}, {40, 24}, {40, 0}, {0, 24}}},
        {"pentagram", Pentagram(40, 40, 36)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QPolygonF trace(QVector<QPointF>(c.outline.begin(), c.outline.end()));
        std::vector<UPoint> points;
        const std::uint64_t count = UPointsInShapeUtil::getPointsInTrace(trace, points);
        EXPECT_EQ(count, points.size());
        EXPECT_GT(count, 0u);
        // Rounding the bounding rectangle can cut off part of a pixel, which the margin in
        // ExpectShapeWithinBand makes up for.
        ExpectShapeWithinBand(ShapePixels(points), c.outline, trace.boundingRect().toRect());
    }
}

TEST(PointsInShape, PentagramCentreIsListedOnlyAlongItsOutline)
{
    const std::vector<QPointF> star = Pentagram(40, 40, 36);
    std::vector<UPoint> points;
    UPointsInShapeUtil::getPointsInTrace(QPolygonF(QVector<QPointF>(star.begin(), star.end())), points);
    const std::vector<ShapePixel> listedVector = ShapePixels(points);
    const std::set<ShapePixel> listed(listedVector.begin(), listedVector.end());

    // The inner pentagon is where the odd-even rule sees two crossings on
    // each side; its pixels near the star's lines are the pen's, the rest
    // are left out.
    int outline = 0, interior = 0;
    for (int y = 20; y < 60; ++y)
    {
        for (int x = 20; x < 60; ++x)
        {
            const double cx = x, cy = y;
            // The inner pentagon's corners lie about 0.382 radii from the centre, so this circle
            // stays just clear of the notches between the arms. What it holds besides the pentagon
            // belongs to the arms, which count as inside and are skipped.
            if (std::hypot(cx - 40, cy - 40) > 36 * 0.38 || ShapeInsideOddEven(cx, cy, star))
                continue;
            if (listed.count({x, y}) == 0)
                continue;
            if (ShapeOutlineDistance(cx, cy, star) <= 1.0)
                ++outline;
            else
                ++interior;
        }
    }
    // This guards against an empty check: the pen's pixels around the pentagon must really have
    // been found.
    EXPECT_GT(outline, 20);
    EXPECT_EQ(interior, 0);
    // The centre is about 11 pixels from the nearest line, far beyond the reach of the pen.
    EXPECT_EQ(listed.count({40, 40}), 0u);
    // An arm of the star is covered once and filled.
    EXPECT_EQ(listed.count({40, 12}), 1u);
}
