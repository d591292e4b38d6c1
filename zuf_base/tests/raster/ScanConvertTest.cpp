/*
 * Checks which points shapes send to a receiver, with doubles that record plain points, record
 * weighted points or clip against a region. Most tests build a fresh shape, hand it a receiver
 * through SetCoordinate, which starts the drawing, and compare what arrives with a plain drawing,
 * a region or worked-out counts. The antialiased tests use the plain outline as their yardstick,
 * so an error in plain drawing shows up there too. Other tests cover missing shapes or receivers,
 * buffer limits and coordinates at the ends of the 16-bit range, where a balanced, finished run is
 * what counts.
 */
#include "CaptureLogOutput.h"
#include "RecordingPointExport.h"
#include "ScopedClipRectPool.h"
#include "ScopedPainterDataSize.h"
#include "UAnnulusSector.h"
#include "UAnnulusSectorUnAntialiasScanConvertStrategy.h"
#include "UArc.h"
#include "UArcUnAntialiasScanConvertStrategy.h"
#include "UCrossEllipse.h"
#include "UEllipse.h"
#include "UEllipseUnAntialiasScanConvertStrategy.h"
#include "UErose.h"
#include "UIntArrayExport.h"
#include "ULine.h"
#include "ULineUnAntialiasScanConvertStrategy.h"
#include "UMultiLine.h"
#include "UMultiLineUnAntialiasScanConvertStrategy.h"
#include "UPointFilter.h"
#include "UPtArrayExport.h"
#include "WeightedPointExport.h"
#include "URect.h"
#include "URectangle.h"
#include "URegion.h"
#include "USolidCircle.h"
#include "USolidCircleUnAntialiasScanConvertStrategy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// GoogleTest finds this by argument-dependent lookup, so it stands beside UPoint in the global
// namespace; inside the unnamed namespace below, failure messages would not pick it up.
void PrintTo(const UPoint& p, std::ostream* os)
{
    *os << "(" << p.GetX() << ", " << p.GetY() << ")";
}

namespace
{
// Gives the points of one solid drawing in the order they were sent, repeats included. The
// receiver lives only for this call, so give the shape another one through SetCoordinate before
// calling ScanConvert on it directly.
std::vector<UPoint> Draw(UShape& shape)
{
    RecordingPointExport out;
    shape.SetCoordinate(&out, LINE_SOLID);
    return out.points;
}

// Keeps the points that fall inside a region when the sender asks for
// clipping, and every point when it does not.
class RegionClipExport : public UPointExport
{
public:
    // Keeps a reference to the region, not a copy, so the region has to outlive the receiver.
    explicit RegionClipExport(const URegion& region) : m_region(region) {}
    using UPointExport::Accept;
    // This override alone would hide the base's other Accept overloads; the using declaration
    // above keeps them callable.
    void Accept(int16_t x, int16_t y, bool clip) override
    {
        // Counted apart from the stored points, so a test can tell a sender that forgot to ask for
        // clipping from one whose points merely happen to lie inside.
        if (!clip)
            ++unclipped;
        if (!clip || m_region.PtInRegion(x, y))
            points.emplace_back(x, y);
    }
    std::vector<UPoint> points;
    int unclipped = 0;

private:
    const URegion& m_region;
};

// Every shape the plain rasterisers draw, as a fresh object per call.
struct NamedShape
{
    // Doubles as the key for the shapes expected to stay plain, and labels the failure messages.
    std::string name;
    // A factory rather than an object, because drawing leaves a receiver, a filter or an antialias
    // flag behind in the shape, and the next test must not inherit it.
    std::function<std::unique_ptr<UShape>()> make;
};

// The coordinates are chosen so that every shape has pixels both inside and outside the region of
// the clipping test; moving a shape wholly outside it makes that test fail on an empty
// expectation.
std::vector<NamedShape> AllShapes()
{
    return {
        {"line", [] { return std::make_unique<ULine>(-3, 2, 37, 29); }},
        {"multi-line",
         [] {
             auto m = std::make_unique<UMultiLine>();
             m->AddLine(ULine(0, 0, 40, 5));
             m->AddLine(ULine(5, 40, 5, -2));
             return m;
         }},
        {"rectangle", [] { return std::make_unique<URectangle>(2, 3, 36, 31); }},
        {"ellipse", [] { return std::make_unique<UEllipse>(UPoint(0, 20), UPoint(40, 20), UPoint(20, 6), UPoint(20, 34)); }},
        {"cross ellipse",
         [] { return std::make_unique<UCrossEllipse>(UPoint(0, 18), UPoint(40, 22), UPoint(12, 2), UPoint(10, 38)); }},
        {"arc", [] { return std::make_unique<UArc>(UPoint(20, 20), 17, 0.3f, 4.9f); }},
        {"solid circle", [] { return std::make_unique<USolidCircle>(UPoint(20, 20), 16); }},
        {"annulus sector", [] { return std::make_unique<UAnnulusSector>(UPoint(20, 20), 6, 18, 0.5f, 5.5f); }},
        {"trace",
         [] {
             auto t = std::make_unique<UErose>(10, 5);
             // Only the first element names std::pair, which settles the list's type for the rest.
             // The last point repeats the first and so closes the trace.
             for (auto [x, y] : {std::pair{0, 0}, {38, 4}, {30, 35}, {3, 30}, {0, 0}})
                 t->AddPoint(nullptr, int16_t(x), int16_t(y));
             return t;
         }},
    };
}
} // namespace

// With antialiasing on, the shapes that have a discrete converter deliver
// weighted points along the outline the plain rasteriser draws; rectangles,
// cross ellipses and traces stay plain.
TEST(ScanConvertStrategyTest, AntialiasedShapesDeliverWeightedPointsAlongTheirOutline)
{
    ScopedPainterDataSize canvas(64, 64);
    // These strings must match the names in AllShapes; a shape renamed there would be held to the
    // weighted checks here.
    const std::set<std::string> alwaysPlain = {"rectangle", "cross ellipse", "trace"};
    std::vector<NamedShape> shapes = AllShapes();
    // An ellipse turned by 45 degrees checks the direction of the turn.
    shapes.push_back({"slanted ellipse", [] {
                          auto e = std::make_unique<UEllipse>();
                          // The axis runs 44 across and 44 down. Turned the wrong way, the ellipse
                          // would lie along the other diagonal, far from the plain outline, and
                          // both distance checks would fail.
                          e->CreateEllipse(ULine(8, 8, 52, 52), 10.0f);
                          return e;
                      }});
    for (const NamedShape& s : shapes)
    {
        // Two objects of the same shape: the flag is set on one alone, so the other still gives
        // the plain outline to compare with.
        auto plain = s.make();
        auto smooth = s.make();
        smooth->SetAntialias(true);
        const auto outline = Draw(*plain);
        WeightedPointExport out;
        smooth->SetCoordinate(&out, LINE_SOLID);
        EXPECT_TRUE(smooth->IsAntialias()) << s.name << " keeps its flag";
        if (alwaysPlain.count(s.name))
        {
            EXPECT_TRUE(out.weighted.empty()) << s.name;
            EXPECT_EQ(out.plain, outline) << s.name;
            continue;
        }
        EXPECT_TRUE(out.plain.empty()) << s.name;
        ASSERT_FALSE(out.weighted.empty()) << s.name;
        EXPECT_EQ(out.starts, 2) << s.name << ": the converter starts its own delivery";
        // Distances are taken between pixel centres. A limit of 1.5 admits a diagonal neighbour
        // (about 1.41) but not a pixel two columns away; a limit of 3.0 admits an offset of (2,
        // 2), about 2.83, but not (3, 1), about 3.16.
        const auto near = [](int x1, int y1, int x2, int y2, double d) { return std::hypot(x1 - x2, y1 - y2) <= d; };
        for (const UPoint& p : outline)
        {
            // The line starts at x = -3 and the multi-line's second part ends at y = -2, both off
            // the canvas, so no dots are demanded there.
            if (p.GetX() < 0 || p.GetY() < 0)
                continue;
            const bool covered = std::any_of(out.weighted.begin(), out.weighted.end(), [&](const WeightedPoint& w) {
                return near(w.x, w.y, p.GetX(), p.GetY(), 1.5);
            });
            EXPECT_TRUE(covered) << s.name << ": nothing near plain point " << p.GetX() << "," << p.GetY();
        }
        // The painter's path runs along pixel corners and a slanted pen of 2
        // covers about 3 pixels across, so strong dots may lie 3 pixels from
        // the plain pixel centres.
        for (const WeightedPoint& w : out.weighted)
        {
            // Faint dots at the fringe of the pen may lie further out, so only weights from 128 up
            // are held to the distance.
            if (w.weight < 0x80)
                continue;
            const bool onOutline = std::any_of(outline.begin(), outline.end(), [&](const UPoint& p) {
                return near(w.x, w.y, p.GetX(), p.GetY(), 3.0);
            });
            EXPECT_TRUE(onOutline) << s.name << ": dot " << w.x << "," << w.y << " away from the outline";
        }
    }
}

// The shape's dash filter becomes the converter's dash pattern, and the
// filter's pen width its line width.
TEST(ScanConvertStrategyTest, AntialiasedLineTakesTheFiltersPatternAndPen)
{
    ScopedPainterDataSize canvas(128, 64);
    // Counts the distinct rows and columns that received a dot. For a horizontal line the rows
    // give the pen's thickness and the columns the length actually drawn, whatever the weights. A
    // zero for on selects the solid style and ignores the other two numbers.
    const auto rowsAndColumns = [](ULine& line, int16_t on, int16_t off, int16_t width) {
        WeightedPointExport out;
        if (on > 0)
            line.SetCoordinate(&out, on, off, width);
        else
            line.SetCoordinate(&out, LINE_SOLID);
        std::set<int> rows, columns;
        for (const WeightedPoint& p : out.weighted)
        {
            rows.insert(p.y);
            columns.insert(p.x);
        }
        return std::pair{rows.size(), columns.size()};
    };
    ULine line(10, 30, 110, 30);
    line.SetAntialias(true);
    // The weighted line covers 110 - 10 = 100 columns, whereas a plain line includes both end
    // pixels and would have 101.
    const auto [solidRows, solidColumns] = rowsAndColumns(line, 0, 0, 0);
    EXPECT_EQ(solidRows, 2u) << "the default pen is 2 wide";
    EXPECT_EQ(solidColumns, 100u);
    // Ten on and ten off repeat every 20, so 100 columns hold five dashes, 50 columns in all. The
    // limit of 60 leaves each dash one extra column at either end; a solid line would reach 100.
    const auto [dashRows, dashColumns] = rowsAndColumns(line, 10, 10, 6);
    EXPECT_EQ(dashRows, 6u);
    EXPECT_LE(dashColumns, 60u);
}

TEST(ScanConvertStrategyTest, StrategyWithoutShapeReportsAndDrawsNothing)
{
    struct Case
    {
        // Looked up in the captured log as the text of the failed condition, so renaming the
        // pointer in a strategy means changing it here too.
        std::string condition;
        std::function<void()> run;
    } cases[] = {
        {"nullptr != m_pScanConvertLine", [] { ULineUnAntialiasScanConvertStrategy(nullptr).DoScanConvert(); }},
        {"nullptr != m_pScanConvertMultiLine",
         [] { UMultiLineUnAntialiasScanConvertStrategy(nullptr).DoScanConvert(); }},
        {"nullptr != m_pScanConvertEllipse", [] { UEllipseUnAntialiasScanConvertStrategy(nullptr).DoScanConvert(); }},
        {"nullptr != m_pScanConvertArc", [] { UArcUnAntialiasScanConvertStrategy(nullptr).DoScanConvert(); }},
        {"nullptr != m_pScanConvertSolidCircle",
         [] { USolidCircleUnAntialiasScanConvertStrategy(nullptr).DoScanConvert(); }},
        {"nullptr != m_pScanConvertAnnulusSector",
         [] { UAnnulusSectorUnAntialiasScanConvertStrategy(nullptr).DoScanConvert(); }},
    };
    for (const Case& c : cases)
    {
        // A capture of its own for each case keeps one strategy's report out of the next one's
        // count.
        ScopedCaptureLog log;
        c.run();
        EXPECT_EQ(log.AssertCount(c.condition), 1) << c.condition;
    }
}

// The shapes without a receiver of their own report it and deliver nothing.
TEST(ScanConvertStrategyTest, ShapesWithoutReceiverReportIt)
{
    for (const NamedShape& s : AllShapes())
    {
        auto shape = s.make();
        ScopedCaptureLog log;
        // Called without SetCoordinate before it, so the fresh shape has nowhere to send points.
        // The check below asks for at least one report and leaves the exact number open.
        shape->ScanConvert();
        EXPECT_GE(log.AssertCount("m_pExport"), 1) << s.name;
    }
}

// A multi-line hands its receiver and filter to its lines, which keep them:
// a line taken out afterwards draws into the same receiver.
TEST(UMultiLineScanTest, LinesKeepReceiverAndFilter)
{
    UMultiLine multi;
    multi.AddLine(ULine(0, 0, 3, 0));
    multi.AddLine(ULine(0, 2, 0, 4));
    RecordingPointExport out;
    multi.SetCoordinate(&out, LINE_SOLID);
    // Both ends of each line count: 0 to 3 gives four points and 2 to 4 gives three.
    EXPECT_EQ(out.points.size(), 7u);
    EXPECT_EQ(out.starts, 3) << "one around the whole, one per line";

    // A copy of the second line, so drawing it shows that the receiver pointer is stored in the
    // line itself and travels with it. The receiver must still be alive at this point.
    ULine taken = multi.GetLines()[1];
    out.points.clear();
    ScopedCaptureLog log;
    taken.ScanConvert();
    EXPECT_EQ(log.AssertCount(), 0);
    EXPECT_EQ(out.points, (std::vector<UPoint>{UPoint(0, 2), UPoint(0, 3), UPoint(0, 4)}));

    const int16_t lengths[] = {1, 1};
    const int16_t widths[] = {1, 0};
    UPointFilter filter(2, lengths, widths, 1.0f);
    multi.SetFilter(&filter);
    multi.SetCoordinate(&out, LINE_CUSTOM);
    // Compared by address: the lines share the caller's filter object rather than holding copies
    // of it.
    EXPECT_EQ(multi.GetLines()[0].GetFilter(), &filter);
    EXPECT_EQ(multi.GetLines()[1].GetFilter(), &filter);
}

// The longest line of 16-bit ends has 65,536 points, one more than a signed
// 16-bit index reaches.
TEST(UIntArrayExportTest, HoldsTheLongestLine)
{
    for (bool vertical : {false, true})
    {
        // From -32768 to 32767 with both ends is 65,536 points, stored as twice as many numbers, x
        // and y in turn.
        ULine line = vertical ? ULine(7, -32768, 7, 32767) : ULine(-32768, 7, 32767, 7);
        int16_t* points = nullptr;
        int count = 0;
        line.GetPoints(points, count);
        ASSERT_EQ(count, 65536);
        ASSERT_NE(points, nullptr);
        // The two ends and the two indexes on either side of the signed 16-bit limit, where a
        // short index would wrap from 32767 to -32768.
        for (int i : {0, 32767, 32768, 65535})
        {
            // One step per point: index 32768 lands on 0 and index 65535 on 32767.
            const int along = -32768 + i;
            EXPECT_EQ(points[2 * i], vertical ? 7 : along) << i;
            EXPECT_EQ(points[2 * i + 1], vertical ? along : 7) << i;
        }
    }
}

TEST(UPtArrayExportTest, BoundedBufferDropsAndReportsOnce)
{
    // One element more than the capacity given below, so the fourth shows whether anything was
    // written past the limit.
    UPoint buffer[4];
    UPtArrayExport bounded(buffer, 3);
    ScopedCaptureLog log;
    // Points 0, 1 and 2 fill the buffer and 3, 4 and 5 are dropped; three drops must still give a
    // single report.
    for (int16_t i = 0; i < 6; ++i)
        bounded.Accept(i, int16_t(-i), true);
    EXPECT_EQ(bounded.Count(), 3);
    EXPECT_EQ(buffer[2], UPoint(2, -2));
    EXPECT_EQ(buffer[3], UPoint()) << "nothing written past the capacity";
    EXPECT_EQ(log.AssertCount("m_nCount < m_nCapacity"), 1);

    // A new export begins at the first element again, so (9, 9) replaces the (0, 0) stored by the
    // bounded one.
    UPtArrayExport open(buffer);
    open.Accept(9, 9, 200, false);
    EXPECT_EQ(open.Count(), 1);
    EXPECT_EQ(buffer[0], UPoint(9, 9)) << "the weighted form stores the point too";
}

// Every rasteriser asks for clipping, so a receiver clipping against a
// region keeps exactly the shape's pixels inside it.
TEST(ScanConvertClipTest, ReceiverClipsEveryShapeAgainstARegion)
{
    // The inner block makes sure the regions are destroyed before the pool.
    ScopedClipRectPool pool{20000};
    {
        // A frame: 4..36 square with a 14..26 hole, and a separate block.
        URegion region(URect(4, 4, 36, 36));
        region -= URegion(URect(14, 14, 26, 26));
        region |= URegion(URect(-10, 30, -2, 40));
        // States the same area without using URegion, so the two check each other. Right and
        // bottom edges are exclusive: x = 36 is outside the frame, while x = 26 is already past
        // the hole and inside it again.
        auto inside = [](int x, int y) {
            const bool frame = x >= 4 && x < 36 && y >= 4 && y < 36 && !(x >= 14 && x < 26 && y >= 14 && y < 26);
            const bool block = x >= -10 && x < -2 && y >= 30 && y < 40;
            return frame || block;
        };
        for (const NamedShape& s : AllShapes())
        {
            auto shape = s.make();
            std::vector<UPoint> expected;
            // Filtering keeps the drawing order and repeated points, and the comparison below
            // depends on both.
            for (const UPoint& p : Draw(*shape))
                if (inside(p.GetX(), p.GetY()))
                    expected.push_back(p);
            RegionClipExport clipped(region);
            shape->SetCoordinate(&clipped, LINE_SOLID);
            EXPECT_EQ(clipped.unclipped, 0) << s.name;
            EXPECT_EQ(clipped.points, expected) << s.name;
            // Without this, a shape that misses the region would pass by comparing two empty
            // lists.
            EXPECT_FALSE(expected.empty()) << s.name;
        }

        // Trace steps go to the receiver directly, also asking for clipping.
        UErose trace(10, 5);
        RegionClipExport clipped(region);
        // The first call gives the trace its starting point and the second draws the step from
        // there to (40, 40).
        trace.PutPoint(&clipped, 0, 0, false);
        trace.PutPoint(&clipped, 40, 40, false);
        EXPECT_EQ(clipped.unclipped, 0);
        for (const UPoint& p : clipped.points)
            EXPECT_TRUE(inside(p.GetX(), p.GetY())) << p.GetX() << "," << p.GetY();
        // Of the 40 diagonal points, 0..3 and 36..39 lie in the margin (8) and 14..25 in the hole
        // (12), which leaves 4..13 and 26..35, 20 points.
        EXPECT_EQ(clipped.points.size(), size_t(40 - 8 - 12)) << "the diagonal 0..39 minus the hole and the margin";
    }
}

// Shapes at the ends of the 16-bit range, empty and inside-out shapes
// deliver what they can and never crash.
TEST(ScanConvertDamagedInputTest, ExtremeShapesNeverCrash)
{
    // Each entry pushes one limit: lengths beyond 16 bits, coordinates that pass the range (32767
    // + 3 for the wrapping disc), negative or swapped radii, zero extent, or no content at all.
    // There is no expected picture, only the checks in the loop.
    std::vector<NamedShape> shapes = {
        {"long diagonal", [] { return std::make_unique<ULine>(-32768, -32768, 32767, 32767); }},
        {"steep wrap", [] { return std::make_unique<ULine>(32767, -32768, -32768, 32000); }},
        {"point line", [] { return std::make_unique<ULine>(5, 5, 5, 5); }},
        {"huge rectangle", [] { return std::make_unique<URectangle>(-32768, -32768, 32767, 32767); }},
        {"empty ellipse", [] { return std::make_unique<UEllipse>(); }},
        {"flat ellipse", [] { return std::make_unique<UEllipse>(UPoint(0, 0), UPoint(40, 0), UPoint(20, 0), UPoint(20, 0)); }},
        {"huge ellipse",
         [] { return std::make_unique<UEllipse>(UPoint(-32768, 0), UPoint(32767, 0), UPoint(0, -30000), UPoint(0, 30000)); }},
        {"degenerate cross ellipse",
         [] { return std::make_unique<UCrossEllipse>(UPoint(3, 3), UPoint(3, 3), UPoint(3, 3), UPoint(3, 3)); }},
        {"huge cross ellipse",
         [] {
             return std::make_unique<UCrossEllipse>(UPoint(-32768, -32768), UPoint(32767, 32767), UPoint(-32768, 32767),
                                                    UPoint(32767, -32768));
         }},
        {"largest arc", [] { return std::make_unique<UArc>(UPoint(0, 0), 32767, 0.0f, 6.2831f); }},
        {"negative arc", [] { return std::make_unique<UArc>(UPoint(0, 0), -12, 0.0f, 6.2831f); }},
        {"negative disc", [] { return std::make_unique<USolidCircle>(UPoint(0, 0), -4); }},
        {"wrapping disc", [] { return std::make_unique<USolidCircle>(UPoint(32767, -32768), 3); }},
        {"inside-out sector", [] { return std::make_unique<UAnnulusSector>(UPoint(0, 0), 30, -10, 7.0f, -9.0f); }},
        {"empty trace", [] { return std::make_unique<UErose>(0, 0); }},
        {"empty multi-line", [] { return std::make_unique<UMultiLine>(); }},
    };
    for (const NamedShape& s : shapes)
    {
        auto shape = s.make();
        // Reports are captured but not counted, since damaged shapes are allowed to make them.
        ScopedCaptureLog log;
        RecordingPointExport out;
        shape->SetCoordinate(&out, LINE_DASH_DOT);
        // A receiver that was started must also be finished, even when the shape sends no points.
        EXPECT_EQ(out.starts, out.finishes) << s.name;
        const auto plain = Draw(*shape);
        int16_t* lines = nullptr;
        // Starts at -1 so that a GetFillLine that leaves the count untouched fails the check for
        // zero or more.
        int count = -1;
        shape->GetFillLine(lines, count);
        EXPECT_GE(count, 0) << s.name;
        // Fill lines come as triples of x1, x2 and y, so a remainder would mean a broken span.
        EXPECT_EQ(count % 3, 0) << s.name;
        // Also called when the count was zero, so clearing has to cope with a shape that has no
        // spans.
        shape->ClearFillLine();
    }
}
