/*
 * Checks which pixels the shape classes send to a point receiver, in what order, and the geometry
 * they report: lengths, angles, areas, crossings, bounds. A drawing goes through Draw when one
 * Start and one Finish are expected; shapes built of parts, and tests that read the receiver's
 * counters, use a RecordingPointExport directly. Literal point lists check order and repeats,
 * while pixel sets check properties such as gaps and extent. The circle table and the trace
 * perimeter are compared with plain second implementations kept here, MapTable and
 * StepByStepPerimeter. Where a call is expected to assert, a ScopedCaptureLog opened beforehand
 * counts the messages by text. There is no common fixture, so each test builds its own shapes and
 * receivers.
 */
#include "CaptureLogOutput.h"
#include "RecordingPointExport.h"
#include "UAnnulusSector.h"
#include "UArc.h"
#include "UCrossEllipse.h"
#include "UEllipse.h"
#include "UErose.h"
#include "ULine.h"
#include "UMultiLine.h"
#include "UPointFilter.h"
#include "URectangle.h"
#include "USolidCircle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

// Readable failure messages for the value types.
void PrintTo(const UPoint& p, std::ostream* os)
{
    *os << "(" << p.GetX() << ", " << p.GetY() << ")";
}
// GoogleTest finds these printers by argument-dependent lookup, so they stand at global scope
// beside the types; moved into the unnamed namespace below they would no longer be found.
void PrintTo(const ULine& l, std::ostream* os)
{
    *os << "(" << l.GetStart().GetX() << ", " << l.GetStart().GetY() << ")-(" << l.GetEnd().GetX() << ", "
        << l.GetEnd().GetY() << ")";
}

namespace
{
using PixelSet = std::set<std::pair<int, int>>;

// Takes plain ints and narrows them to the 16 bits of UPoint, so the expected lists need no casts.
// Order and repeats are kept, which makes a comparison with a drawn list check the walk as well as
// the pixels.
std::vector<UPoint> ShapePts(std::initializer_list<std::pair<int, int>> list)
{
    std::vector<UPoint> out;
    for (auto [x, y] : list)
        out.emplace_back(int16_t(x), int16_t(y));
    return out;
}

// Drops order and repeats. Comparing the set's size with that of the list therefore tells whether
// a pixel was drawn twice.
PixelSet SetOf(const std::vector<UPoint>& points)
{
    PixelSet s;
    for (const UPoint& p : points)
        s.insert({p.GetX(), p.GetY()});
    return s;
}

// Uses a new receiver for each call, so nothing carries over between drawings of the same shape.
// The two counts are checked with EXPECT, so the points are still returned when a count is off; a
// shape that draws its parts with their own Start and Finish can't go through here.
std::vector<UPoint> Draw(UShape& shape, LINE_TYPE type = LINE_SOLID)
{
    RecordingPointExport out;
    shape.SetCoordinate(&out, type);
    EXPECT_EQ(out.starts, 1);
    EXPECT_EQ(out.finishes, 1);
    return out.points;
}

// Every pixel of the set can be reached from every other through
// 8-neighbours: the outline has no holes.
bool EightConnected(const PixelSet& pixels)
{
    // An empty set counts as connected, so a caller that needs pixels must check for them
    // separately.
    if (pixels.empty())
        return true;
    // Flood fill from the smallest pixel. A pixel is queued just when its insertion into seen
    // succeeds, so it is queued once and the loop ends; the step (0, 0) finds the pixel itself,
    // already seen, and does nothing.
    PixelSet seen{*pixels.begin()};
    std::vector<std::pair<int, int>> todo{*pixels.begin()};
    while (!todo.empty())
    {
        auto [x, y] = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                const std::pair<int, int> n{x + dx, y + dy};
                if (pixels.count(n) && seen.insert(n).second)
                    todo.push_back(n);
            }
    }
    // seen holds only members of pixels, so equal sizes mean that the fill reached the whole set.
    return seen.size() == pixels.size();
}
} // namespace

// ---------------------------------------------------------------- lines

TEST(ULineTest, MeasuresFromThePartsExamples)
{
    const ULine flat(0, 0, 10, 0);
    EXPECT_FLOAT_EQ(flat.DistanceTo(UPoint(5, 7)), 7.0f);
    EXPECT_FLOAT_EQ(flat.DistanceTo(UPoint(20, 0)), 0.0f) << "the infinite line, not the segment";
    EXPECT_FLOAT_EQ(ULine(3, 4, 3, 4).DistanceTo(UPoint(0, 0)), 5.0f) << "a point line measures to its start";
    // The halves are cut, not rounded: 5 / 2 gives 2, and -5 / 2 below gives -2, not -3.
    EXPECT_EQ(ULine(0, 0, 5, 5).GetMidpoint(), UPoint(2, 2));
    EXPECT_EQ(ULine(0, 0, -5, -5).GetMidpoint(), UPoint(-2, -2)) << "halved toward zero";
    EXPECT_FLOAT_EQ(ULine(0, 0, 3, 4).Length(), 5.0f);

    ULine a(0, 0, 10, 10);
    // The midpoints are (5, 5) and (5, 9), whose mean is (5, 7). A parallel pair thus still yields
    // a point, and a caller can't tell from the result that the lines do not cross.
    EXPECT_EQ(a.GetCrossPoint(ULine(0, 4, 10, 14)), UPoint(5, 7)) << "parallel: mean of the midpoints";
    EXPECT_EQ(a.GetCrossPoint(ULine(0, 10, 10, 0)), UPoint(5, 5));
    EXPECT_EQ(ULine(3, 0, 3, 9).GetCrossPoint(ULine(0, 2, 10, 2)), UPoint(3, 2)) << "own line vertical";
    EXPECT_EQ(ULine(0, 2, 10, 2).GetCrossPoint(ULine(3, 0, 3, 9)), UPoint(3, 2)) << "other line vertical";
    // Two verticals take the parallel rule with the halves cut at each stage: the midpoints are
    // (2, 4) and (6, 3), and their mean (4, 3.5) becomes (4, 3).
    EXPECT_EQ(ULine(2, 0, 2, 9).GetCrossPoint(ULine(6, 1, 6, 5)), UPoint(4, 3)) << "both vertical";

    // A line against itself is a half turn by the clockwise measure but 0 by GetAngle further
    // down. The flag selects radians when true and degrees when false.
    EXPECT_FLOAT_EQ(a.GetClockWiseAngle(a, true), float(double(3.1415925f)));
    EXPECT_NEAR(a.GetClockWiseAngle(a, false), 180.0f, 1e-4);
    EXPECT_NEAR(ULine(0, 0, 10, 0).GetAngle(ULine(0, 0, 0, 10)), 90.0f, 1e-3);
    EXPECT_NEAR(ULine(0, 0, 10, 0).GetAngle(ULine(5, 5, -5, 5)), 180.0f, 1e-3);
    EXPECT_FLOAT_EQ(a.GetAngle(a), 0.0f);
    // A default line gives exactly 0 here as the receiver and below as the argument, not NaN.
    EXPECT_EQ(ULine().GetAngle(a), 0.0f);
    EXPECT_EQ(a.GetClockWiseAngle(ULine(), true), 0.0f);
    // The ratio is the vertical extent over the length, 4 / 5 = 0.8 for the line below. A point
    // line gives 0 / 0, and as NaN is unequal to itself, isnan is the way to check it.
    EXPECT_TRUE(std::isnan(ULine(1, 1, 1, 1).ScanRatio()));
    EXPECT_FLOAT_EQ(ULine(0, 0, 3, 4).ScanRatio(), 0.8f);
}

TEST(ULineTest, CopiesAndArithmetic)
{
    RecordingPointExport out;
    // A made-up address that serves only as a recognisable value: this test compares the pointer
    // and never draws with the line, since drawing could follow it.
    UPointFilter* filter = reinterpret_cast<UPointFilter*>(0x10);
    ULine line(1, 2, 3, 4);
    line.SetFilter(filter);
    line.SetAntialias(true);
    // Copy construction and assignment differ: the copy takes the filter pointer along, while the
    // assigned line below keeps its own null one.
    const ULine copy(line);
    EXPECT_EQ(copy.GetFilter(), filter);
    EXPECT_TRUE(copy.IsAntialias());
    ULine assigned;
    assigned = line;
    EXPECT_EQ(assigned.GetFilter(), nullptr) << "assignment takes only the ends and the flag";
    EXPECT_TRUE(assigned.IsAntialias());
    EXPECT_TRUE(assigned == line);
    // A point is added to both ends: (1, 2)-(3, 4) plus (1, -1) is (2, 1)-(4, 3). The line added
    // next has both its ends at (1, 1) and moves each end by that.
    assigned += UPoint(1, -1);
    EXPECT_EQ(assigned, ULine(2, 1, 4, 3));
    assigned += ULine(1, 1, 1, 1);
    EXPECT_EQ(assigned, ULine(3, 2, 5, 4));
    EXPECT_EQ(assigned - UPoint(3, 2), ULine(0, 0, 2, 2));
    // Emptiness means that the two ends coincide, wherever they lie, not that the coordinates are
    // zero.
    EXPECT_TRUE(ULine(4, 4, 4, 4).IsEmpty());
}

TEST(ULineTest, PointsFromEitherEnd)
{
    ULine back(5, 5, 0, 0);
    EXPECT_EQ(Draw(back), ShapePts({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}})) << "the walk starts at the upper end";

    ULine shallow(0, 0, 10, 3);
    const auto points = Draw(shallow);
    ASSERT_EQ(points.size(), 11u);
    EXPECT_EQ(points.front(), UPoint(0, 0));
    EXPECT_EQ(points.back(), UPoint(10, 3));
    // GetPoints sets both arguments. count is in points while the buffer holds x and y in turn, so
    // point i sits at 2 * i and 2 * i + 1, and 11 points take 22 values.
    int16_t* buffer = nullptr;
    int count = 0;
    shallow.GetPoints(buffer, count);
    ASSERT_EQ(count, 11);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(UPoint(buffer[2 * i], buffer[2 * i + 1]), points[i]);
    EXPECT_EQ(Draw(shallow).size(), 11u) << "GetPoints puts the receiver back";

    // Every line, whichever end it is given from, yields the same pixels:
    // max(|dx|, |dy|) + 1 of them, both ends included, each a neighbour of
    // the last, walking from the left end when flat and the top when steep.
    const int ends[][4] = {{0, 0, 7, 2}, {0, 0, 2, 7},  {0, 0, -7, 2}, {0, 0, 2, -7}, {3, -4, -9, 5},
                           {0, 0, 6, 6}, {0, 0, -6, 6}, {0, 0, 9, 0},  {0, 0, 0, -9}, {-20, 7, 31, -12}};
    for (const auto& e : ends)
        for (bool reversed : {false, true})
        {
            ULine line = reversed ? ULine(int16_t(e[2]), int16_t(e[3]), int16_t(e[0]), int16_t(e[1]))
                                  : ULine(int16_t(e[0]), int16_t(e[1]), int16_t(e[2]), int16_t(e[3]));
            const auto got = Draw(line);
            const int dx = std::abs(e[2] - e[0]);
            const int dy = std::abs(e[3] - e[1]);
            // For (3, -4) to (-9, 5) dx is 12 and dy is 9, so 13 points. The assertion is fatal
            // because front() below needs a point to be there.
            ASSERT_EQ(int(got.size()), std::max(dx, dy) + 1);
            const PixelSet set = SetOf(got);
            EXPECT_TRUE(set.count({e[0], e[1]}) && set.count({e[2], e[3]}));
            // At most one pixel along either axis between successive points; with both ends
            // present and the count fixed above, the walk can't have a hole.
            for (size_t i = 1; i < got.size(); ++i)
            {
                EXPECT_LE(std::abs(got[i].GetX() - got[i - 1].GetX()), 1);
                EXPECT_LE(std::abs(got[i].GetY() - got[i - 1].GetY()), 1);
            }
            // Slanted lines pick their starting end; straight ones walk
            // from their own start.
            if (dx != 0 && dy != 0 && dx > dy)
                EXPECT_EQ(got.front().GetX(), std::min(e[0], e[2]));
            else if (dx != 0 && dy != 0)
                EXPECT_EQ(got.front().GetY(), std::min(e[1], e[3]));
            else
                EXPECT_EQ(got.front(), line.GetStart());
            // The same ends the other way round. Straight lines are left out of the comparison
            // because they start at their own start: (0, 0)-(9, 0) reversed begins at (9, 0) and
            // lists the same pixels backwards.
            ULine other{int16_t(e[2]), int16_t(e[3]), int16_t(e[0]), int16_t(e[1])};
            if (!reversed && dx != 0 && dy != 0)
            {
                EXPECT_EQ(got, Draw(other)) << "the same walk from either end";
            }
        }
}

TEST(ULineTest, LineTypesAndOwnFilter)
{
    // Lying on the x axis from 0, the line has each point's x equal to its index, so gaps in the
    // patterns can be read straight from the x values. It has 41 points, both ends included.
    ULine line(0, 0, 40, 0);
    const int16_t lengths[] = {2, 2};
    const int16_t widths[] = {1, 0};
    // Two runs of length 2, the second of width 0. The filter lives on the stack and the line
    // holds just a pointer to it, so it must outlast the drawing below.
    UPointFilter own(2, lengths, widths, 1.0f);
    line.SetFilter(&own);

    EXPECT_EQ(Draw(line, LINE_SOLID).size(), 41u) << "type 0 draws every point";
    EXPECT_EQ(line.GetFilter(), &own) << "and leaves the shape's filter in place";

    struct Case
    {
        LINE_TYPE type;
        // The x values of the first points drawn, not of the whole line. Dash draws 0 to 7 and
        // resumes at 14. In the dotted rows the first gap is one pixel shorter than the later
        // ones: sparse dot goes 0, 7, then in steps of 8 to 15, 23, 31 and 39.
        std::vector<int> firstXs;
    } cases[] = {
        {LINE_DASH, {0, 1, 2, 3, 4, 5, 6, 7, 14, 15}},
        {LINE_DOT, {0, 1, 9, 10, 19, 20, 29, 30, 39, 40}},
        {LINE_SPARSE_DOT, {0, 7, 15, 23, 31, 39}},
        {LINE_DASH_DOT, {0, 1, 2, 3, 4, 5, 6, 7, 11, 12}},
    };
    for (const auto& c : cases)
    {
        const auto got = Draw(line, c.type);
        std::vector<int> xs;
        // Stops at whichever list ends first. Too few drawn points leave xs shorter, and the
        // comparison then fails instead of the loop reading past the end.
        for (size_t i = 0; i < got.size() && xs.size() < c.firstXs.size(); ++i)
            xs.push_back(got[i].GetX());
        EXPECT_EQ(xs, c.firstXs) << "type " << c.type;
        // The built-in patterns replace the line's filter for the drawing alone, so the pointer
        // must be back afterwards.
        EXPECT_EQ(line.GetFilter(), &own);
    }

    const auto custom = Draw(line, LINE_CUSTOM);
    EXPECT_EQ(custom.front(), UPoint(0, 0));
    EXPECT_LT(custom.size(), 41u) << "type 6 uses the shape's own pattern";

    // Opened before the unknown type is drawn, as that call asserts. It stays open to the end of
    // the test, and the counts are told apart by message text, so the null receiver's assertion
    // below is counted on its own.
    ScopedCaptureLog log;
    const size_t before = Draw(line, LINE_TYPE(5)).size();
    EXPECT_EQ(log.AssertCount("false"), 1);
    EXPECT_LT(before, 41u) << "an unknown type draws like type 6";

    // Without a filter of its own the line is drawn from the three numbers, and its pointer must
    // be null again afterwards, not left on a pattern made for the one call.
    line.SetFilter(nullptr);
    RecordingPointExport out;
    line.SetCoordinate(&out, 3, 2, 1);
    EXPECT_EQ(SetOf(out.points).count({3, 0}), 0u) << "3 on, then gap";
    EXPECT_EQ(out.points.front(), UPoint(0, 0));
    EXPECT_EQ(line.GetFilter(), nullptr);

    // A null receiver is reported by an assertion that names m_pExport, and the call returns.
    line.SetCoordinate(nullptr, LINE_SOLID);
    EXPECT_EQ(log.AssertCount("m_pExport"), 1);
}

TEST(UMultiLineTest, PatternRunsOnAcrossLines)
{
    UMultiLine multi;
    multi.AddLine(ULine(0, 0, 4, 0));
    multi.AddLine(ULine(0, 5, 4, 5));
    // Recorded by hand, because the two lines bring their own Start and Finish inside the pair
    // around the whole.
    RecordingPointExport out;
    multi.SetCoordinate(&out, 3, 3, 1);
    // 10 points: 3 drawn, the gap (two points by the restart rule), 3
    // drawn... the second line goes on where the first stopped.
    EXPECT_EQ(out.starts, 3);
    EXPECT_EQ(out.finishes, 3);
    // Each line has five points: x 0 to 2 are drawn and 3 and 4 fall into the gap, which ends with
    // the first line, so the second begins with a drawn run.
    EXPECT_EQ(out.points, ShapePts({{0, 0}, {1, 0}, {2, 0}, {0, 5}, {1, 5}, {2, 5}}));
    EXPECT_EQ(multi.GetLines().size(), 2u);
    multi.ReMoveAllLines();
    EXPECT_TRUE(multi.GetLines().empty());
}

// ---------------------------------------------------------------- rectangles

TEST(URectangleTest, PartsExamples)
{
    // Both edges belong to the rectangle, so the right edge is 10 + 5 - 1 = 14 and the bottom is
    // 20 + 3 - 1 = 22. The perimeter is 2 * (5 + 3) = 16, counted from width and height, not from
    // outline pixels.
    URectangle r(UPoint(10, 20), 5, 3);
    EXPECT_EQ(r.Right(), 14);
    EXPECT_EQ(r.Bottom(), 22);
    EXPECT_EQ(r.Width(), 5);
    EXPECT_EQ(r.Height(), 3);
    EXPECT_EQ(r.Area(), 15u);
    EXPECT_EQ(r.Perimeter(), 16);

    // All zeros stand for the empty rectangle, although equal corners elsewhere, as at (3, 3), are
    // a rectangle of one pixel. The intersection of two separate rectangles below compares equal
    // to the default one.
    EXPECT_TRUE(URectangle(0, 0, 0, 0).IsEmpty());
    EXPECT_FALSE(URectangle(3, 3, 3, 3).IsEmpty());
    EXPECT_TRUE((URectangle(0, 0, 2, 2) & URectangle(5, 5, 6, 6)) == URectangle());
    EXPECT_EQ((URectangle(0, 0, 4, 4) & URectangle(2, 3, 9, 9)).TopLeft(), UPoint(2, 3));
    EXPECT_EQ((URectangle(0, 0, 4, 4) & URectangle(2, 3, 9, 9)).BottomRight(), UPoint(4, 4));

    RecordingPointExport receiver;
    URectangle other(1, 2, 5, 6);
    other.SetCoordinate(&receiver, LINE_SOLID);
    // An empty operand adds nothing to a union: the result starts at (1, 2) and is not stretched
    // to the origin by the zeros of the default rectangle.
    const URectangle joined = URectangle() | other;
    EXPECT_EQ(joined.TopLeft(), UPoint(1, 2));
    EXPECT_EQ(joined.BottomRight(), UPoint(5, 6));
    // A negative width or height makes a rectangle empty wherever its corner lies.
    EXPECT_TRUE(URectangle(UPoint(2, 2), -1, 1) == URectangle(UPoint(9, 9), 1, -3)) << "two empty rectangles are equal";
    EXPECT_TRUE(URectangle(UPoint(2, 2), -1, 1) != URectangle(UPoint(9, 9), -1, 1)) << "...and unequal";

    URectangle grown(0, 0, 3, 3);
    // The union spans (0, -2) to (6, 3), 7 wide and 6 high. SetPosi then moves it without
    // resizing, so its far corner lands on 10 + 6 = 16 and 10 + 5 = 15.
    grown |= URectangle(5, -2, 6, 1);
    EXPECT_EQ(grown.TopLeft(), UPoint(0, -2));
    EXPECT_EQ(grown.BottomRight(), UPoint(6, 3));
    grown.SetPosi(10, 10);
    EXPECT_EQ(grown.BottomRight(), UPoint(16, 15));
    EXPECT_TRUE(grown.Contains(UPoint(16, 15)));
    EXPECT_FALSE(grown.Contains(UPoint(17, 15)));
    // The horizontal test takes two x values and then y; touching the left edge at x = 10 is
    // enough and stopping at 9 is not. The vertical test below takes x and then two y values,
    // which may come in falling order: 30 down to 15 touches the bottom edge.
    EXPECT_TRUE(grown.IntersectHLine(0, 10, 12));
    EXPECT_FALSE(grown.IntersectHLine(0, 9, 12));
    EXPECT_TRUE(grown.IntersectVLine(16, 30, 15));
}

TEST(URectangleTest, OutlineOrder)
{
    URectangle r(0, 0, 3, 2);
    // The left column comes first, then the right one, both from the top with their corners, then
    // the top and bottom rows without them. The rows therefore run over x 1 and 2 only.
    EXPECT_EQ(Draw(r), ShapePts({{0, 0}, {0, 1}, {0, 2}, {3, 0}, {3, 1}, {3, 2}, {1, 0}, {2, 0}, {1, 2}, {2, 2}}));
    // One pixel wide, the left and right columns are the same and both are drawn, so each pixel
    // comes twice; no room is left for the rows.
    URectangle column(4, 0, 4, 2);
    EXPECT_EQ(Draw(column), ShapePts({{4, 0}, {4, 1}, {4, 2}, {4, 0}, {4, 1}, {4, 2}}));
    URectangle big(-5, -3, 20, 9);
    const auto outline = Draw(big);
    // Rows -3 to 9 make 13 and columns -5 to 20 make 26, of which 24 remain without the corners: 2
    // * 13 + 2 * 24 = 74 points.
    EXPECT_EQ(outline.size(), size_t(2 * 13 + 2 * 24));
    EXPECT_EQ(SetOf(outline).size(), outline.size()) << "no pixel twice";
}

// ---------------------------------------------------------------- ellipses

TEST(UEllipseTest, PerimeterFormulas)
{
    UEllipse flat(UPoint(0, 0), UPoint(100, 0), UPoint(50, -10), UPoint(50, 10));
    // The single-precision constant widened to double. EXPECT_DOUBLE_EQ allows a few last bits
    // only, so a more exact pi here would make the comparison fail.
    const double pi = double(3.1415925f);
    // The formula depends on how flat the ellipse is. Half axes 50 and 10 use this one, about
    // 211.4; half axes 50 and 20 below use the one with the square root, about 230.5, which
    // Perimeter cuts to 230.
    EXPECT_DOUBLE_EQ(flat.CircleLength(), 4 * (pi * 50 * 10 + 40.0 * 40.0) / 60.0);
    UEllipse round(UPoint(0, 0), UPoint(100, 0), UPoint(50, -20), UPoint(50, 20));
    EXPECT_DOUBLE_EQ(round.CircleLength(), pi * (1.5 * 70 - std::sqrt(50.0 * 20)));
    EXPECT_EQ(round.Perimeter(), uint32_t(round.CircleLength()));
    EXPECT_EQ(round.Area(), uint32_t(3.1415925f / 4 * 100.0f * 40.0f));
}

TEST(UEllipseTest, OrientationAndAxes)
{
    // The y axis points down, so an axis falling to the right has a positive sine.
    UEllipse e(UPoint(0, 0), UPoint(10, 10), UPoint(0, 10), UPoint(10, 0));
    EXPECT_NEAR(e.GetCos(), std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(e.GetSin(), std::sqrt(0.5), 1e-6);
    // The sign follows the order of the ends: the same horizontal axis given from right to left
    // has cosine -1, not 1.
    UEllipse backwards(UPoint(10, 0), UPoint(0, 0), UPoint(5, -3), UPoint(5, 3));
    EXPECT_FLOAT_EQ(backwards.GetCos(), -1.0f);
    UEllipse vertical(UPoint(0, 0), UPoint(0, 10), UPoint(-3, 5), UPoint(3, 5));
    EXPECT_FLOAT_EQ(vertical.GetSin(), 1.0f);
    EXPECT_FLOAT_EQ(vertical.GetCos(), 0.0f);

    UEllipse created;
    created.CreateEllipse(ULine(0, 0, 20, 0), 1.0f);
    EXPECT_EQ(created.GetB(), ULine(10, 3, 10, -3)) << "half-axis at least 3";
    // The change is added to the half axis, not to the whole: 3 + 4 = 7 on either side. ChangeA(5)
    // below likewise moves each end of A out by 5.
    created.ChangeB(4);
    EXPECT_EQ(created.GetB(), ULine(10, 7, 10, -7));
    created.ChangeA(5);
    EXPECT_EQ(created.GetA(), ULine(-5, 0, 25, 0));
    // Half of A is 15 by now, and 15 - 20 = -5 is under the minimum of 3.
    created.ChangeA(-20);
    // Too short: a perpendicular of half 3 through B, which runs upwards,
    // so that the first end lies right of it (the offset of -3 rounded to
    // -3, where a cut toward zero after adding 0.5 left -2).
    EXPECT_EQ(created.GetA(), ULine(13, 0, 7, 0));
}

// The second axis of an ellipse built from its first: its ends are the
// pixels nearest the ends of the perpendicular through the first axis's
// midpoint, half long on either side, its first end on the left of the
// first axis's direction (below a horizontal one). One ellipse of 15 by 10
// pixels' half axes drawn in the eight directions of the pixel grid (3-4-5
// steps, so that its second axis ends on whole pixels), circles at 45
// degrees about a whole and a half pixel, and a half axis between pixels
// across, down, and back along both.
TEST(UEllipseTest, TheSecondAxisIsTheClickedOneInEveryDirection)
{
    struct Case
    {
        const char* name;
        ULine axis;
        float half;
        // The order of the ends matters in the comparison. For the first row the axis steps (24,
        // 18) over a length of 30, so the perpendicular of half 10 is (-6, 8), and from the
        // midpoint (50, 40) it ends at (44, 48) and (56, 32). The horizontal rows are the
        // exception to left of the direction: across and across back both start at the lower end,
        // (30, 33).
        ULine second;
    } cases[] = {
        {"falling right, shallow", ULine(38, 31, 62, 49), 10.0f, ULine(44, 48, 56, 32)},
        {"falling right, steep", ULine(41, 28, 59, 52), 10.0f, ULine(42, 46, 58, 34)},
        {"falling left, steep", ULine(59, 28, 41, 52), 10.0f, ULine(42, 34, 58, 46)},
        {"falling left, shallow", ULine(62, 31, 38, 49), 10.0f, ULine(44, 32, 56, 48)},
        {"rising left, shallow", ULine(62, 49, 38, 31), 10.0f, ULine(56, 32, 44, 48)},
        {"rising left, steep", ULine(59, 52, 41, 28), 10.0f, ULine(58, 34, 42, 46)},
        {"rising right, steep", ULine(41, 52, 59, 28), 10.0f, ULine(58, 46, 42, 34)},
        {"rising right, shallow", ULine(38, 49, 62, 31), 10.0f, ULine(56, 48, 44, 32)},
        // A circle of radius 56.6 about (70, 58), rising and falling.
        {"circle rising at 45 degrees", ULine(30, 98, 110, 18), 40.0f * std::sqrt(2.0f), ULine(110, 98, 30, 18)},
        {"circle falling at 45 degrees", ULine(30, 18, 110, 98), 40.0f * std::sqrt(2.0f), ULine(30, 98, 110, 18)},
        // About (4.5, 4.5): the second axis ends on whole pixels only about
        // the midpoint itself, not about one cut to (4, 4).
        {"odd circle falling at 45 degrees", ULine(0, 0, 9, 9), 4.5f * std::sqrt(2.0f), ULine(0, 9, 9, 0)},
        {"odd circle rising at 45 degrees", ULine(0, 9, 9, 0), 4.5f * std::sqrt(2.0f), ULine(9, 9, 0, 0)},
        {"odd circle back at 45 degrees", ULine(9, 9, 0, 0), 4.5f * std::sqrt(2.0f), ULine(9, 0, 0, 9)},
        // 7.6 pixels either side: 8 pixels away, whichever way.
        {"across", ULine(15, 25, 45, 25), 7.6f, ULine(30, 33, 30, 17)},
        {"across back", ULine(45, 25, 15, 25), 7.6f, ULine(30, 33, 30, 17)},
        {"down", ULine(30, 10, 30, 40), 7.6f, ULine(22, 25, 38, 25)},
        {"up", ULine(30, 40, 30, 10), 7.6f, ULine(38, 25, 22, 25)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UEllipse e;
        e.CreateEllipse(c.axis, c.half);
        EXPECT_EQ(e.GetA(), c.axis);
        EXPECT_EQ(e.GetB(), c.second);
    }
}

// Over many first axes and half lengths, about whole and half pixels: each
// end of the second axis is the pixel nearest one of the exact ends, and the
// eight images of an ellipse on the pixel grid (its direction's steps
// swapped and negated) get second axes of one length, so that they have one
// area.
TEST(UEllipseTest, TheSecondAxisEndsOnTheNearestPixelsAndIsOneLengthInTheEightDirections)
{
    // Far enough from zero that steps up to 23 and halves below 20 keep the ends at positive
    // coordinates.
    const UPoint start(200, 150);
    int checked = 0;
    // sy stops at sx because the other directions come from the images below. Each sx contributes
    // sx + 1 pairs, 276 + 23 = 299 over 1 to 23.
    for (int sx = 1; sx <= 23; ++sx)
        for (int sy = 0; sy <= sx; ++sy)
        {
            for (float half : {3.0f, 4.5f, 5.25f, 7.6f, 10.0f, 12.5f, 19.9f})
            {
                // The steps (3, 1) become (1, 3), (-1, 3), (-3, 1) and so on. When sy is 0 or
                // equals sx some images coincide; they are checked and counted all the same, which
                // keeps the total at eight for each pair.
                const int steps[8][2] = {{sx, sy}, {sy, sx}, {-sy, sx}, {-sx, sy},
                                         {-sx, -sy}, {-sy, -sx}, {sy, -sx}, {sx, -sy}};
                // Negative until the first direction has been measured. That length is then the
                // reference for the other seven, compared exactly, since swapped or negated
                // whole-pixel steps have the same squares.
                float length = -1.0f;
                for (const auto& step : steps)
                {
                    const int dx = step[0], dy = step[1];
                    SCOPED_TRACE(::testing::Message() << "steps " << dx << ", " << dy << ", half " << half);
                    const ULine axis(start, UPoint(int16_t(start.GetX() + dx), int16_t(start.GetY() + dy)));
                    UEllipse e;
                    e.CreateEllipse(axis, half);
                    const ULine b = e.GetB();
                    // The exact ends: the midpoint, and half the length either
                    // way along the perpendicular.
                    const double cx = start.GetX() + dx / 2.0, cy = start.GetY() + dy / 2.0;
                    const double l = std::hypot(double(dx), double(dy));
                    // The direction (dx, dy) turned by a quarter is (-dy, dx), scaled here from
                    // length l to half.
                    const double ox = -dy / l * half, oy = dx / l * half;
                    // Nearest means within half a pixel along each axis. The slack of 1e-6 lets
                    // through exact ends that fall halfway between two pixels, where either
                    // neighbour is equally near.
                    const auto near = [](const UPoint& p, double x, double y) {
                        return std::fabs(p.GetX() - x) <= 0.5 + 1e-6 && std::fabs(p.GetY() - y) <= 0.5 + 1e-6;
                    };
                    // Both orders of the ends are accepted, because a horizontal axis starts at
                    // its lower end in either direction. Each order needs both ends to fit, so two
                    // ends on the same side fail.
                    const bool forward = near(b.GetStart(), cx + ox, cy + oy) && near(b.GetEnd(), cx - ox, cy - oy);
                    const bool backward = near(b.GetStart(), cx - ox, cy - oy) && near(b.GetEnd(), cx + ox, cy + oy);
                    EXPECT_TRUE(forward || backward) << ::testing::PrintToString(b);
                    if (length < 0.0f)
                        length = e.BLength();
                    EXPECT_EQ(e.BLength(), length) << ::testing::PrintToString(b);
                    ++checked;
                }
            }
        }
    // 299 pairs of steps, seven halves, eight directions.
    EXPECT_EQ(checked, 299 * 7 * 8);
}

TEST(UEllipseTest, OutlineByQuadrant)
{
    struct Case
    {
        int16_t ha, hb; // half axes
    } cases[] = {{10, 10}, {20, 6}, {5, 17}, {40, 39}, {3, 3}};
    for (const auto& c : cases)
    {
        const int cx = 50, cy = 40;
        // The first axis is horizontal and the second vertical, so the outline can be checked by
        // mirroring about (50, 40).
        UEllipse e(UPoint(int16_t(cx - c.ha), int16_t(cy)), UPoint(int16_t(cx + c.ha), int16_t(cy)),
                   UPoint(int16_t(cx), int16_t(cy - c.hb)), UPoint(int16_t(cx), int16_t(cy + c.hb)));
        const auto points = Draw(e);
        ASSERT_EQ(points.size() % 4, 0u);
        // The list is four quadrants of k points followed by the four axis ends, hence the
        // multiple of 4 asserted first.
        const size_t k = (points.size() - 4) / 4;
        // The four axis ends close the list.
        EXPECT_EQ(std::vector<UPoint>(points.end() - 4, points.end()),
                  ShapePts({{cx + c.ha, cy}, {cx, cy + c.hb}, {cx - c.ha, cy}, {cx, cy - c.hb}}));
        // Quadrant by quadrant the outline mirrors the first one.
        for (size_t i = 0; i < k; ++i)
        {
            const int x = points[i].GetX() - cx;
            const int y = points[i].GetY() - cy;
            // x is never 0, so no pixel falls together with its left-hand image. y may be 0, in
            // which case the point and its image in the next quadrant are the same pixel.
            EXPECT_GT(x, 0);
            EXPECT_GE(y, 0);
            // The quadrants follow one another as lower right, upper right, lower left, upper
            // left, so point i of each is the image of point i of the first. The list is thus no
            // walk around the curve.
            EXPECT_EQ(points[k + i], UPoint(int16_t(cx + x), int16_t(cy - y)));
            EXPECT_EQ(points[2 * k + i], UPoint(int16_t(cx - x), int16_t(cy + y)));
            EXPECT_EQ(points[3 * k + i], UPoint(int16_t(cx - x), int16_t(cy - y)));
            // The ellipse equation, 1 on the curve. The margin is wide because a pixel is large
            // against a small ellipse: (2, 2) with half axes of 3 gives 8 / 9, off by 0.11, though
            // it is under a fifth of a pixel from the curve.
            const double f = double(x * x) / (c.ha * c.ha) + double(y * y) / (c.hb * c.hb);
            EXPECT_NEAR(f, 1.0, 0.25) << c.ha << "x" << c.hb << " at " << x << "," << y;
        }
        EXPECT_TRUE(EightConnected(SetOf(points))) << c.ha << "x" << c.hb;
    }
}

TEST(UEllipseTest, PointInfoWalksAround)
{
    UEllipse e(UPoint(0, 0), UPoint(20, 0), UPoint(10, -8), UPoint(10, 8));
    std::vector<UPoint> buffer(200);
    int count = 0;
    // Takes the buffer's room in points and returns the number written in count.
    e.GetPointInfo(buffer.data(), 200, count);
    ASSERT_GT(count, 4);
    ASSERT_EQ(count % 4, 0);
    // Unlike the drawn outline, this list goes around the curve, so successive points may differ
    // by 2 pixels at most along either axis.
    for (int i = 1; i < count; ++i)
    {
        EXPECT_LE(std::abs(buffer[i].GetX() - buffer[i - 1].GetX()), 2) << i;
        EXPECT_LE(std::abs(buffer[i].GetY() - buffer[i - 1].GetY()), 2) << i;
    }
    // Here each axis end closes its quadrant instead of standing at the end of the list. With
    // count = 4k + 4 the ends sit at k, 2k + 1, 3k + 2 and 4k + 3: right, top, left, bottom.
    const int k = (count - 4) / 4;
    EXPECT_EQ(buffer[k], UPoint(20, 0));
    EXPECT_EQ(buffer[2 * k + 1], UPoint(10, -8));
    EXPECT_EQ(buffer[3 * k + 2], UPoint(0, 0));
    EXPECT_EQ(buffer[count - 1], UPoint(10, 8));
}

TEST(UCrossEllipseTest, QuartersFollowTheirOwnHalfAxes)
{
    // Axes crossing off-centre: A from (0, 0) to (30, 0), B from (10, -5)
    // to (10, 15). The quarters reach 20 right, 10 left, 15 down, 5 up.
    UCrossEllipse e(UPoint(0, 0), UPoint(30, 0), UPoint(10, -5), UPoint(10, 15));
    EXPECT_EQ(e.GetCross(), UPoint(10, 0));
    const PixelSet got = SetOf(Draw(e));
    for (auto corner : {std::pair{30, 0}, std::pair{0, 0}, std::pair{10, 15}, std::pair{10, -5}})
        EXPECT_TRUE(got.count(corner)) << corner.first << "," << corner.second;
    // No quarter may reach past the ends of the axes, which would happen if one used the half axis
    // of the opposite side.
    for (auto [x, y] : got)
    {
        EXPECT_GE(x, 0);
        EXPECT_LE(x, 30);
        EXPECT_GE(y, -5);
        EXPECT_LE(y, 15);
    }
    const double pi = double(3.1415925f);
    // Each quarter adds a fourth of pi * sqrt(2 * (a * a + b * b)) for its own half axes, here
    // (10, 5), (5, 20), (15, 20) and (15, 10). The sum is about 83.1, and the cast cuts it to 83
    // as Perimeter does.
    const double expected = pi * (std::sqrt(2.0 * (100 + 25)) + std::sqrt(2.0 * (25 + 400)) +
                                  std::sqrt(2.0 * (225 + 400)) + std::sqrt(2.0 * (225 + 100))) / 4;
    EXPECT_EQ(e.Perimeter(), uint32_t(expected));
}

// ---------------------------------------------------------------- arcs and circles

TEST(UArcTest, AnglesAreNormalisedOnce)
{
    // One turn is added or taken off a single time: -1 becomes about 5.28 and 7 about 0.72, but 13
    // becomes 6.72, which is still more than a turn. The setter below applies the same step.
    const float twoPi = 6.283185f;
    EXPECT_FLOAT_EQ(UArc(UPoint(), 5, -1.0f, 0).GetStartAngle(), twoPi - 1.0f);
    EXPECT_FLOAT_EQ(UArc(UPoint(), 5, 7.0f, 0).GetStartAngle(), 7.0f - twoPi);
    EXPECT_FLOAT_EQ(UArc(UPoint(), 5, 13.0f, 0).GetStartAngle(), 13.0f - twoPi);
    UArc arc;
    arc.SetEndAngle(-0.5f);
    EXPECT_FLOAT_EQ(arc.GetEndAngle(), twoPi - 0.5f);
}

TEST(UArcTest, QuarterArcWithDiagonalCompletion)
{
    const float halfPi = 1.5707963f;
    for (int16_t r : {5, 10, 23, 60})
    {
        // Angles grow counterclockwise on the screen: 0 points right and a quarter turn points up,
        // to smaller y. The arc therefore stays at x >= 100 and y <= 100.
        UArc arc(UPoint(100, 100), r, 0.0f, halfPi);
        const PixelSet got = SetOf(Draw(arc));
        EXPECT_TRUE(got.count({100 + r, 100})) << r;
        EXPECT_TRUE(got.count({100, 100 - r})) << r;
        // The diagonal pixel is cut toward the centre: radius 10 gives 7 and so (107, 93). For
        // radius 5 it is 3, at a distance of 4.24, which still fits the margin of one pixel below.
        const int d = int(r * std::cos(0.7853981f));
        EXPECT_TRUE(got.count({100 + d, 100 - d})) << "the 45 degree pixel, r " << r;
        EXPECT_TRUE(EightConnected(got)) << "no gap at the diagonal, r " << r;
        for (auto [x, y] : got)
        {
            const double dist = std::hypot(x - 100, y - 100);
            EXPECT_NEAR(dist, r, 1.0) << r;
            EXPECT_GE(x, 100);
            EXPECT_LE(y, 100);
        }
    }
    UArc tiny(UPoint(0, 0), 10, 1.0f, 1.0005f);
    EXPECT_TRUE(Draw(tiny).empty()) << "a span below 0.001 draws nothing";
}

TEST(UArcTest, FullCircleIsClosedAndRound)
{
    // The margin here is 1.2 and not 1.0 because of radius 4: its diagonal pixel (2, 2) is 2.83
    // from the centre, 1.17 short.
    for (int16_t r : {1, 4, 17, 50})
    {
        // Just under a full turn, so normalising leaves the end angle alone. The missing sliver is
        // far smaller than a pixel at these radii, and the outline must still close.
        UArc arc(UPoint(0, 0), r, 0.0f, 6.2831f);
        const PixelSet got = SetOf(Draw(arc));
        EXPECT_TRUE(EightConnected(got)) << r;
        // The diagonal completion may set the 45 degree pixel a little
        // inside on small circles (2, 2 for radius 4).
        for (auto [x, y] : got)
            EXPECT_NEAR(std::hypot(x, y), r, 1.2) << r;
        for (auto p : {std::pair{int(r), 0}, std::pair{0, -int(r)}, std::pair{-int(r), 0}, std::pair{0, int(r)}})
            EXPECT_TRUE(got.count({p.first, p.second})) << r;
    }
}

TEST(UArcTest, PointAtAngle)
{
    // The arc spans 0 to 1 radian, yet the points asked for below lie all around the circle: the
    // span does not limit the answer.
    UArc arc(UPoint(10, 10), 8, 0, 1);
    UPoint p(-1, -1);
    ASSERT_TRUE(arc.GetAngleArcPoint(0.0f, p));
    EXPECT_EQ(p, UPoint(18, 10));
    ASSERT_TRUE(arc.GetAngleArcPoint(1.5707963f, p));
    EXPECT_EQ(p, UPoint(10, 2));
    ASSERT_TRUE(arc.GetAngleArcPoint(3.1415926f, p));
    EXPECT_EQ(p, UPoint(2, 10));
    ASSERT_TRUE(arc.GetAngleArcPoint(4.712389f, p));
    EXPECT_EQ(p, UPoint(10, 18));
    // A negative angle returns true and leaves the point as it was, so a true result does not by
    // itself mean that the point was written.
    const UPoint before = p;
    EXPECT_TRUE(arc.GetAngleArcPoint(-0.5f, p));
    EXPECT_EQ(p, before);
}

namespace
{
// Opens the arc's circle table to the test.
struct ArcTable : UArc
{
    // The constructor prepares no table itself; the tests call PrepareStandardArc before they read
    // StandardY.
    explicit ArcTable(int16_t radius) : UArc(UPoint(), radius, 0, 1) {}
    using UArc::PrepareStandardArc;
    using UArc::StandardY;
};

// The circle table as an ordered map, built the plain way: the midpoint
// circle in 16-bit steps, each key set in the map, a missing key read as 0.
struct MapTable
{
    explicit MapTable(int16_t r)
    {
        // Key 0 is set before the loop, so a radius of 0 or less, for which the loop does not run,
        // still gives a table of one entry.
        map[0] = r;
        // d decides whether y steps down, s grows by 2 at each column and t by 2 at each step
        // down. Radius 5 gives y = 5, 5, 5, 4, 3 for x = 0 to 4; the last column may lie just past
        // the diagonal, and key 5 reads 0.
        int16_t x = 0, y = r, d = int16_t(1 - r), s = 3, t = int16_t(2 - 2 * r);
        while (x < y)
        {
            ++x;
            // Taken from d before it is updated: the same decision must govern the change of y,
            // the share of t in d and the growth of t.
            const bool stepY = d >= 0;
            if (stepY)
                --y;
            map[x] = y;
            // The sum is formed in int and cut back to 16 bits at each step, so large radii wrap
            // in a defined pattern that the arc has to match. Radius 20000 already starts with t =
            // 2 - 40000 = -39998, kept as 25538.
            d = int16_t(d + s + (stepY ? t : 0));
            if (stepY)
                t = int16_t(t + 2);
            s = int16_t(s + 2);
        }
        // A table is valid when its keys run 0, 1, 2 and on without a hole and its values never
        // rise. This is the answer PrepareStandardArc must give for the same radius.
        int expected = 0, previous = r;
        for (const auto& [key, value] : map)
        {
            valid = valid && key == expected++ && value <= previous;
            previous = value;
        }
    }
    int16_t At(int key) const
    {
        // Checked before the cast: a key of 65536 would otherwise wrap to 0 and read the radius.
        // The lookup uses find because operator[] would insert the missing key.
        if (key < -32768 || key > 32767)
            return 0;
        const auto it = map.find(int16_t(key));
        return it == map.end() ? 0 : it->second;
    }
    std::map<int16_t, int16_t> map;
    bool valid = true;
};

// A new arc of radius r prepares the plain map's table and reads it at
// every key below, inside and past it.
void ExpectCircleTableOfRadius(int16_t r)
{
    ArcTable arc(r);
    const MapTable reference(r);
    // ASSERT leaves only this function, which must return void for it, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(arc.PrepareStandardArc(), reference.valid) << "radius " << r;
    // Three keys beyond the radius on both sides. For 32767 this reaches 32770, past what 16 bits
    // hold, where a table must read 0 instead of wrapping.
    const int span = std::abs(int(r)) + 3;
    for (int key = -span; key <= span; ++key)
        ASSERT_EQ(arc.StandardY(key), reference.At(key)) << "radius " << r << " key " << key;
}
} // namespace

TEST(UArcTest, CircleTableReadsAsTheOrderedMapAtEveryKey)
{
    // Small, drawing-sized and 16-bit-overflowing radii, and ones that give
    // an empty octant; keys below, inside and past each table.
    for (int16_t r : {int16_t(-3), int16_t(0), int16_t(1), int16_t(2), int16_t(3), int16_t(7), int16_t(50),
                      int16_t(600), int16_t(1000), int16_t(16383), int16_t(16384), int16_t(20000), int16_t(32767)})
    {
        ASSERT_NO_FATAL_FAILURE(ExpectCircleTableOfRadius(r));
    }
    // Rebuilt from scratch: a smaller radius after a larger one leaves none of
    // the larger table's keys behind.
    ArcTable arc(40);
    ASSERT_TRUE(arc.PrepareStandardArc());
    arc.SetRadius(5);
    ASSERT_TRUE(arc.PrepareStandardArc());
    const MapTable five(5);
    for (int key = -45; key <= 45; ++key)
        ASSERT_EQ(arc.StandardY(key), five.At(key)) << "key " << key;
}

// Circle tables are kept for the radii used last and shared between arcs:
// a radius asked again, while kept and after enough others to be dropped,
// reads the same table with the same answer, and an arc holding a table
// keeps reading it whatever other arcs ask for.
TEST(UArcTest, CircleTableAskedAgainReadsTheSame)
{
    ArcTable held(40);
    ASSERT_TRUE(held.PrepareStandardArc());
    // Copied after the preparation and never prepared itself, so it must read the table it got
    // from held.
    const ArcTable copy = held;
    const MapTable forty(40);
    // 600 comes back after two, four and three other radii, and 20000 after five and later again,
    // so the tables are asked for at different distances. Each call makes a new arc, which has no
    // table of its own to fall back on.
    for (int16_t r : {int16_t(600), int16_t(20000), int16_t(3), int16_t(600), int16_t(50), int16_t(7),
                      int16_t(1000), int16_t(20000), int16_t(600), int16_t(1), int16_t(2), int16_t(16384),
                      int16_t(600), int16_t(20000), int16_t(0)})
    {
        ASSERT_NO_FATAL_FAILURE(ExpectCircleTableOfRadius(r));
    }
    for (int key = -45; key <= 45; ++key)
    {
        ASSERT_EQ(held.StandardY(key), forty.At(key)) << "key " << key;
        ASSERT_EQ(copy.StandardY(key), forty.At(key)) << "key " << key;
    }
}

TEST(USolidCircleTest, DiscRowsAreFilled)
{
    // Radius 0 is one pixel, not an empty disc.
    USolidCircle dot(UPoint(7, 9), 0);
    EXPECT_EQ(Draw(dot), ShapePts({{7, 9}}));

    for (int16_t r : {1, 3, 12, 40})
    {
        USolidCircle disc(UPoint(0, 0), r);
        const auto points = Draw(disc);
        const PixelSet got = SetOf(points);
        EXPECT_EQ(got.size(), points.size()) << "each pixel once";
        for (int y = -r; y <= r; ++y)
        {
            // Start values beyond the coordinates drawn, so the first pixel found in a row
            // replaces both. A row without pixels keeps them and is caught by the fatal check on
            // n.
            int lo = 1 << 20, hi = -(1 << 20), n = 0;
            for (auto [x, yy] : got)
                if (yy == y)
                {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                    ++n;
                }
            ASSERT_GT(n, 0) << "row " << y << " of r " << r;
            // The pixels come from a set and are distinct, so n of them fill the stretch from lo
            // to hi exactly when n is hi - lo + 1.
            EXPECT_EQ(n, hi - lo + 1) << "row " << y << " is one run";
            EXPECT_EQ(lo, -hi) << "row " << y << " is symmetric";
        }
        const double area = 3.14159 * r * r;
        // The margin grows with the edge, not with the area: for radius 40 it is 162 pixels on
        // about 5027.
        EXPECT_NEAR(double(got.size()), area, 4.0 * r + 2) << r;
    }
}

TEST(UAnnulusSectorTest, TwoRadialLinesAndTwoArcs)
{
    UAnnulusSector sector(UPoint(0, 0), 10, 20, 0.0f, 1.5707963f);
    // Recorded directly since the two lines and the two arcs have their own Start inside the outer
    // one, 1 + 4 = 5.
    RecordingPointExport out;
    sector.SetCoordinate(&out, LINE_SOLID);
    const PixelSet got = SetOf(out.points);
    EXPECT_EQ(out.starts, 5) << "one around the whole, one per part";
    for (int x = 10; x <= 20; ++x)
        EXPECT_TRUE(got.count({x, 0})) << "start line at " << x;
    for (int y = -20; y <= -10; ++y)
        EXPECT_TRUE(got.count({0, y})) << "end line at " << y;
    EXPECT_TRUE(EightConnected(got));
}

// ---------------------------------------------------------------- traces

TEST(UEroseTest, AddAndRemovePoints)
{
    UErose trace(4, 2);
    RecordingPointExport out;
    // The result tells whether a line was added, not whether the point was stored: the first point
    // returns false and is kept, the repeat of (5, 0) returns false and is dropped. Three points
    // remain after the four calls.
    EXPECT_FALSE(trace.AddPoint(&out, 0, 0));
    EXPECT_TRUE(trace.AddPoint(&out, 5, 0));
    EXPECT_FALSE(trace.AddPoint(&out, 5, 0));
    EXPECT_TRUE(trace.AddPoint(&out, 5, 3));
    EXPECT_EQ(trace.GetPointNum(), 3);
    EXPECT_EQ(trace.GetHorzLength(), 5);
    EXPECT_TRUE(out.points.empty()) << "AddPoint does not draw";
    // Returns the length of what it removed: 3 for the step from (5, 0) to (5, 3), then 5 for the
    // horizontal one. Only the latter changes the horizontal length.
    EXPECT_EQ(trace.RemoveLine(1), 3);
    EXPECT_EQ(trace.GetHorzLength(), 5);
    EXPECT_EQ(trace.RemoveLine(1), 5);
    EXPECT_EQ(trace.GetHorzLength(), 0);
    EXPECT_EQ(trace.RemoveLine(5), 0) << "the first point stays";
    EXPECT_EQ(trace.GetPointNum(), 1);
    EXPECT_EQ(trace.RemoveLine(0), 0);

    // The list grows past its first capacity.
    for (int i = 1; i <= 20; ++i)
        EXPECT_TRUE(trace.AddPoint(nullptr, int16_t(i), int16_t(i)));
    // The first point (0, 0) survived the removals above, so twenty more make 21.
    EXPECT_EQ(trace.GetPointNum(), 21);
    EXPECT_GE(trace.GetCapacity(), 22);
    EXPECT_EQ(trace.LastPoint(), UPoint(20, 20));
    EXPECT_EQ(trace.Last2ndPoint(), UPoint(19, 19));
    EXPECT_EQ(trace.GetHeader().m_nLength, 21);
    // The header has to follow the list: growing may move the points, and a header left on the old
    // block would point to freed memory. Its length counts points, not lines.
    EXPECT_EQ(trace.GetHeader().m_pVertices, trace.GetPoints());

    // Construction and assignment each take their own block of points, so emptying the original
    // leaves both untouched, and their addresses differ.
    UErose copy(trace);
    UErose assigned(2, 1);
    assigned = trace;
    trace.Remove();
    EXPECT_EQ(copy.GetPointNum(), 21);
    EXPECT_EQ(assigned.LastPoint(), UPoint(20, 20));
    EXPECT_NE(copy.GetPoints(), assigned.GetPoints());

    ScopedCaptureLog log;
    // An empty trace asserts and then returns the default point, once for each of the two calls.
    EXPECT_EQ(trace.LastPoint(), UPoint());
    EXPECT_EQ(trace.Last2ndPoint(), UPoint());
    EXPECT_EQ(log.AssertCount("false"), 2);
}

TEST(UEroseTest, PutPointDrawsEachStep)
{
    UErose trace(10, 5);
    RecordingPointExport out;
    // The first point has no line leading to it, so the result is 0 and nothing is drawn, not even
    // a Start: two pairs are counted after three calls.
    EXPECT_EQ(trace.PutPoint(&out, 0, 0, false), 0);
    EXPECT_EQ(trace.PutPoint(&out, 4, 0, false), 1);
    EXPECT_EQ(trace.PutPoint(&out, 4, 4, false), 1);
    // Each step draws from the previous point up to but not including the new one, so the corner
    // (4, 0) comes once and (4, 4) is still missing. The next step draws it.
    EXPECT_EQ(out.points, ShapePts({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}}));
    EXPECT_EQ(out.starts, 2);
    EXPECT_EQ(out.finishes, 2);
    EXPECT_EQ(trace.PutPoint(&out, 4, 4, false), 0) << "a repeat";

    // With the flag set, a point this close to the last one is not stored, yet the result is 1 as
    // for an added line; the count of 3 below shows the difference.
    EXPECT_EQ(trace.PutPoint(&out, 5, 5, true), 1) << "near points are skipped";
    EXPECT_EQ(trace.GetPointNum(), 3);

    out.points.clear();
    // Starts from (4, 4), as (5, 5) was skipped. The flag means something else in this method:
    // true stores the point without checks, so the repeat of (10, 6) below raises the count to 5
    // and returns 0.
    EXPECT_EQ(trace.PutPointWithoutFinishExport(&out, 10, 6, false), 1);
    EXPECT_EQ(out.points, ShapePts({{4, 4}, {5, 4}, {6, 4}, {7, 5}, {8, 5}, {9, 5}})) << "y = x / 3 + 8 / 3, truncated";
    EXPECT_EQ(out.starts, 2) << "no Start or Finish";
    EXPECT_EQ(trace.PutPointWithoutFinishExport(&out, 10, 6, true), 0) << "raw: stored unchecked";
    EXPECT_EQ(trace.GetPointNum(), 5);

    trace.Reset(&out);
    EXPECT_EQ(out.clears, 1);
    EXPECT_EQ(trace.GetPointNum(), 0);
}

TEST(UEroseTest, PerimeterSkipsSinglePixelSteps)
{
    UErose trace(10, 5);
    // Single-pixel steps are not lost but gathered: x = 1 is passed over, x = 2 counts 2 from the
    // start, and x = 4 another 2, which makes 4.
    for (int x = 0; x <= 4; ++x)
        trace.AddPoint(nullptr, int16_t(x), 0);
    EXPECT_EQ(trace.Perimeter(), 4);
    trace.AddPoint(nullptr, 4, 3);
    EXPECT_EQ(trace.Perimeter(), 7);
    EXPECT_FALSE(trace.IsEmpty());
    UErose lonely(10, 5);
    lonely.AddPoint(nullptr, 1, 1);
    EXPECT_EQ(lonely.Perimeter(), 0);
}

// The length, step by step as a trace is walked: a step counts from the
// last point that counted once it has moved 2 pixels along an axis, and the
// single-precision lengths are summed in order.
uint16_t StepByStepPerimeter(const std::vector<UPoint>& points)
{
    if (points.size() < 2)
        return 0;
    // Kept in single precision and summed in order, because doubles or partial sums could round
    // differently and change the truncated result.
    float sum = 0;
    UPoint reference = points[0];
    for (size_t i = 1; i < points.size(); ++i)
    {
        // Taken in int: two 16-bit coordinates can be 65535 apart, more than 16 bits hold.
        const int dx = reference.GetX() - points[i].GetX();
        const int dy = reference.GetY() - points[i].GetY();
        if (std::abs(dx) >= 2 || std::abs(dy) >= 2)
        {
            const float fx = float(dx);
            const float fy = float(dy);
            sum += std::sqrt(fx * fx + fy * fy);
            // Moves only when a step counted, so that short steps add up against the same point
            // until they reach 2 pixels.
            reference = points[i];
        }
    }
    // Cut to a whole number first and then to its low 16 bits, so 70000 comes out as 4464.
    // Converting the float straight to 16 bits would be undefined for such a length.
    return uint16_t(uint32_t(sum));
}

// Runs of long steps (taken a few at a time), jitter between them, steps
// across the whole 16-bit range and every length of a short trace give the
// step-by-step length to the last bit.
TEST(UEroseTest, PerimeterMatchesTheStepByStepSum)
{
    // A fixed seed, so that a failing round can be run again with the same points.
    std::mt19937 random(5531);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> jitter(-1, 1);
    std::uniform_int_distribution<int> stride(-9, 9);
    std::uniform_int_distribution<int> anywhere(-32768, 32767);
    for (int round = 0; round < 400; ++round)
    {
        // Rounds 0 to 39 take each length from 0 to 39 once, including the empty trace and the
        // single point; later ones have 40 to 3039 points.
        const int n = round < 40 ? round : 40 + int(random() % 3000);
        std::vector<UPoint> points;
        int x = 0;
        int y = 0;
        for (int i = 0; i < n; ++i)
        {
            // One step in ten jumps anywhere in the 16-bit range. Two in ten are jitter, in odd
            // rounds only; even rounds use strides there instead and so have longer runs of
            // counting steps.
            const int k = kind(random);
            if (k == 0)
            {
                x = anywhere(random);
                y = anywhere(random);
            }
            else if (k <= 2 && round % 2 == 1)
            {
                x += jitter(random);
                y += jitter(random);
            }
            else
            {
                x += stride(random);
                y += stride(random);
            }
            // Strides may leave the 16-bit range near its ends; the clamp keeps the casts below
            // from wrapping to the other side.
            x = std::clamp(x, -32768, 32767);
            y = std::clamp(y, -32768, 32767);
            points.emplace_back(int16_t(x), int16_t(y));
        }
        UErose trace(8, 8);
        for (const UPoint& p : points)
            trace.AddPoint(nullptr, p.GetX(), p.GetY());
        // The trace keeps a point once (a repeat of the last is dropped).
        const std::vector<UPoint> kept(trace.GetPoints(), trace.GetPoints() + trace.GetPointNum());
        // Of two or more points at least the first is kept, and a single point is kept too, which
        // is what the + 1 and the limit of 2 allow for.
        ASSERT_GE(kept.size() + 1, std::min<size_t>(points.size(), 2)) << "round " << round;
        EXPECT_EQ(trace.Perimeter(), StepByStepPerimeter(kept)) << "round " << round << ", " << n << " points";
    }
}

TEST(UEroseTest, OutlineIsAnOpenPolylineWithoutFilter)
{
    UErose trace(10, 5);
    trace.AddPoint(nullptr, 0, 0);
    trace.AddPoint(nullptr, 3, 0);
    trace.AddPoint(nullptr, 3, 2);
    const int16_t lengths[] = {1, 1};
    const int16_t widths[] = {1, 0};
    UPointFilter filter(2, lengths, widths, 1.0f);
    // The pattern is set and the custom type asked for, yet all the points are expected: a trace
    // draws its outline without its filter.
    trace.SetFilter(&filter);
    RecordingPointExport out;
    trace.SetCoordinate(&out, LINE_CUSTOM);
    // Each line is drawn with both its ends, so the corner (3, 0) comes twice, unlike in the
    // step-by-step drawing of PutPoint. No line leads back from (3, 2) to the start.
    EXPECT_EQ(out.points, ShapePts({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 0}, {3, 1}, {3, 2}}));
}

// The edge table counts a trace's points in 16 bits: past 32,767 points the
// count would wrap to a negative length, so further points are refused.
TEST(UEroseTest, RefusesPointsBeyondTheSixteenBitCount)
{
    UErose trace(100, 1000);
    RecordingPointExport out;
    int stored = 0;
    // Runs on the stored count, not on the result of AddPoint, which is false for the first point
    // although it is kept.
    for (int i = 0; stored < UErose::kMaxPoints; ++i)
    {
        // Rows of 200 points: neighbours always differ, so none is dropped as a repeat. The last
        // one, i = 32766, is (166, 163).
        const int16_t x = int16_t(i % 200);
        const int16_t y = int16_t(i / 200);
        trace.AddPoint(nullptr, x, y);
        stored = trace.GetPointNum();
    }
    ASSERT_EQ(trace.GetPointNum(), 32767);
    EXPECT_EQ(trace.GetHeader().m_nLength, 32767);
    const UPoint last = trace.LastPoint();
    // Three pixels away, so neither a repeat nor a near point: the limit is the one reason for the
    // refusals below.
    const int16_t nx = int16_t(last.GetX() + 3);
    const int16_t ny = last.GetY();

    EXPECT_FALSE(trace.AddPoint(nullptr, nx, ny));
    EXPECT_EQ(trace.PutPoint(&out, nx, ny, false), 0);
    EXPECT_EQ(trace.PutPoint(&out, int16_t(last.GetX() + 1), ny, true), 0) << "not even as a skipped near point";
    EXPECT_EQ(trace.PutPointWithoutFinishExport(&out, nx, ny, false), 0);
    EXPECT_EQ(trace.PutPointWithoutFinishExport(&out, nx, ny, true), 0);
    EXPECT_EQ(trace.GetPointNum(), 32767);
    EXPECT_EQ(trace.GetHeader().m_nLength, 32767);
    // One fewer than the points, as each line joins two of them.
    EXPECT_EQ(trace.GetLineNum(), 32766);
    EXPECT_EQ(trace.LastPoint(), last);
    EXPECT_TRUE(out.points.empty()) << "a refused point draws nothing";

    // Room again after removing one.
    trace.RemoveLine(1);
    // The same point that was refused is now taken, and the trace is full again at 32767.
    EXPECT_EQ(trace.PutPoint(&out, nx, ny, false), 1);
    EXPECT_EQ(trace.GetHeader().m_nLength, 32767);
}
