/*
 * Tests the outline geometry of the arc, parallelogram and trapezium regions without a finder or a
 * screen. A geometry becomes a coordinate converter, which goes into Setup together with a scan
 * range and, in some tests, a second converter for a clip image. The resulting lines or arc are
 * compared with a numpy script fed the same numbers, or with points worked out through the
 * converter. Hit tests, the copies handed to the analysis manager and the dash style of chained
 * chords are checked as well. Converters and ranges are passed by pointer, so they are declared
 * before the region and outlive it.
 */
#include "OutlineReference.h"
#include "UArcScanViewRegion.h"
#include "UCoordiConvert.h"
#include "UMultiLineSegment.h"
#include "UParallelogramScanViewRegion.h"
#include "USRCAnalysisManager.h"
#include "UPointExport.h"
#include "UTrapeziaScanViewRegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <utility>

namespace {

// Geometries of every shape code, with steering, both reversals and the four
// rotations. label, shape, n, width, radius, angle, extend, gap, steer, wx,
// wy, ww, wh, hrev, vrev, zoom, hoff, voff, rot, p0, p1
const OutlineGeometry kGeometries[] = {
    {"linear plain", 1, 256, 38.4, 0, 0, 0, 0.1, 0, 0, 0, 800, 600, false, false, 1, 0, 0, 0, 0, 600},
    {"linear steered", 1, 192, 38.4, 0, 0, 0, 0.075, -12, 10, 20, 400, 600, false, false, 1.5, 7, -9, 0, 40, 520},
    {"linear reversed", 1, 128, 25.6, 0, 0, 0, 0.05, 8, 100, 50, 640, 480, true, true, 1, -20, 15, 0, 0, 800},
    {"linear turned 90", 1, 256, 38.4, 0, 0, 0, 0.1, 0, 0, 0, 800, 600, false, false, 1, 0, 0, 90, 0, 600},
    {"convex plain", 0, 256, 0, 60, 1.05, 0, 0.2, 0, 0, 0, 800, 600, false, false, 1, 0, 0, 0, 10, 900},
    {"convex steered", 0, 160, 0, 45, 0.9, 0, 0.15, 6, 30, 40, 500, 500, false, false, 2, 12, -4, 0, 0, 700},
    {"convex reversed", 0, 160, 0, 45, 0.9, 0, 0.15, -4, 30, 40, 500, 500, true, true, 1, 0, 0, 0, 0, 700},
    {"convex turned 180", 0, 256, 0, 60, 1.05, 0, 0.2, 0, 0, 0, 800, 600, true, false, 1, 0, 0, 180, 10, 900},
    {"trapezium plain", 2, 200, 40, 0, 0, 0.6, 0.1, 0, 0, 0, 600, 600, false, false, 1, 0, 0, 0, 0, 600},
    {"trapezium steered", 2, 200, 40, 0, 0, 0.6, 0.1, 9, 0, 0, 600, 600, false, true, 1.25, 5, 5, 0, 0, 600},
    {"trapezium turned 270", 2, 200, 40, 0, 0, 0.6, 0.1, 0, 0, 0, 600, 600, true, false, 1, 0, 0, 270, 0, 600},
    {"shape 3 turned 90", 3, 256, 38.4, 0, 0, 0.5, 0.1, 0, 0, 0, 800, 600, false, false, 1, 0, 0, 90, 0, 600},
    {"shape 4 turned 180", 4, 256, 38.4, 0, 0, 0.4, 0.1, -6, 0, 0, 800, 600, false, true, 1, 0, 0, 180, 0, 600},
};
// Convex geometries of the scan geometry library draw fans.
const OutlineGeometry kFans[] = {kGeometries[4], kGeometries[5], kGeometries[6]};

// A frame of depth 5 to 40 mm, lines -10 to 12 mm; on convex images -0.3 to
// 0.25 rad (their line position is an angle).
FixedRange RangeFor(const OutlineGeometry& g)
{
    // The arguments run line start, line end, depth start, depth end. An angle of 12 rad would
    // make no sense on a fan, hence the separate range for convex images.
    if (g.shape == UCoordiConvertCoreParam::kShapeConvex)
        return FixedRange(-0.3, 0.25, 5, 40);
    return FixedRange(-10, 12, 5, 40);
}

// The region a finder makes for an image shape.
std::unique_ptr<UScanViewRegion> RegionOfShape(int shape)
{
    // The default takes codes 2, 3 and 4, but also any unknown one. The finder's own CreateRegion
    // returns null for those, so this helper must be given known shapes.
    switch (shape) {
    case 0:
        return std::make_unique<UArcScanViewRegion>();
    case 1:
        return std::make_unique<UParallelogramScanViewRegion>();
    default:
        return std::make_unique<UTrapeziaScanViewRegion>();
    }
}

std::vector<double> RegionReference(const OutlineGeometry& g, const FixedRange& range, int regionOfShape = -1)
{
    // The script reads the command, the geometry keys and then the range. A regionOfShape of 0 or
    // more adds a key that names the region to compute, for instance ",region=0" for the arc; the
    // default of -1 adds nothing.
    std::vector<std::string> args = {"region",
                                     g.Keys() + (regionOfShape >= 0 ? ",region=" + std::to_string(regionOfShape) : "")};
    for (const std::string& a : range.Args())
        args.push_back(a);
    std::vector<double> out;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void.
    // After a failure the caller still gets a vector and has to check its size before indexing.
    EXPECT_TRUE(RunNumpyScript(OutlineScript(), args, out)) << "the numpy reference failed";
    return out;
}

// Compares lines with the reference's x0 y0 x1 y1 from `at`.
void ExpectLines(const std::vector<ULine>& lines, const std::vector<double>& ref, std::size_t at,
                 const std::string& label)
{
    // Asks for a minimum, not an exact size, since other data may follow the lines, such as the
    // bottom chords after the top ones. A failure leaves this helper only; the caller goes on.
    ASSERT_GE(ref.size(), at + 4 * lines.size()) << label;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double* r = &ref[at + 4 * i];
        // Half a pixel is the most that rounding to the nearest whole pixel can move a coordinate.
        EXPECT_NEAR(lines[i].GetStart().GetX(), r[0], 0.5) << label << " line " << i;
        EXPECT_NEAR(lines[i].GetStart().GetY(), r[1], 0.5) << label << " line " << i;
        EXPECT_NEAR(lines[i].GetEnd().GetX(), r[2], 0.5) << label << " line " << i;
        EXPECT_NEAR(lines[i].GetEnd().GetY(), r[3], 0.5) << label << " line " << i;
    }
}

void ExpectRegionEqualsReference(const OutlineGeometry& g, FixedRange range)
{
    const std::string label = g.label;
    UCoordiConvert convert(g.Core());
    std::unique_ptr<UScanViewRegion> region = RegionOfShape(g.shape);
    region->Setup(&convert, &range, nullptr);
    const std::vector<double> ref = RegionReference(g, range);
    ASSERT_FALSE(ref.empty()) << label;
    // The type decides how ref is laid out: seven numbers for an arc, one count and its lines for
    // a parallelogram, two counts and then sides and chords for a trapezium.
    const int type = region->GetType();
    EXPECT_EQ(ref[0], type) << label;
    if (type == 0) {
        ASSERT_EQ(ref.size(), 7u) << label;
        // The static_cast is unchecked and relies on RegionOfShape making the class that belongs
        // to the type number.
        const auto& arc = static_cast<UArcScanViewRegion&>(*region).GetGeometry();
        EXPECT_NEAR(arc.centre.GetX(), ref[1], 0.5) << label;
        EXPECT_NEAR(arc.centre.GetY(), ref[2], 0.5) << label;
        EXPECT_NEAR(arc.inner, ref[3], 0.5) << label;
        EXPECT_NEAR(arc.outer, ref[4], 0.5) << label;
        // The angles are in radians and are not rounded to pixels, so they can be held to a far
        // tighter tolerance than the centre and the radii.
        EXPECT_NEAR(arc.first, ref[5], 1e-5) << label;
        EXPECT_NEAR(arc.second, ref[6], 1e-5) << label;
    } else if (type == 1) {
        const auto& lines = static_cast<UParallelogramScanViewRegion&>(*region).GetLines();
        ASSERT_EQ(ref[0], 1) << label;
        ASSERT_EQ(std::size_t(ref[1]), lines.size()) << label;
        ExpectLines(lines, ref, 2, label);
    } else {
        const auto& t = static_cast<UTrapeziaScanViewRegion&>(*region);
        ASSERT_EQ(ref[0], 3) << label;
        ASSERT_EQ(std::size_t(ref[1]), t.GetTop().GetLines().size()) << label;
        ASSERT_EQ(std::size_t(ref[2]), t.GetBottom().GetLines().size()) << label;
        // After the three header numbers come the left side at 3, the right side at 7 and the top
        // chords from 11.
        ExpectLines({t.GetLeft()}, ref, 3, label + " left");
        ExpectLines({t.GetRight()}, ref, 7, label + " right");
        ExpectLines(t.GetTop().GetLines(), ref, 11, label + " top");
        // The bottom chords start behind the top ones: with 4 top chords that is 11 + 4 * 4 = 27.
        ExpectLines(t.GetBottom().GetLines(), ref, 11 + 4 * t.GetTop().GetLines().size(), label + " bottom");
    }
}

} // namespace

TEST(ScanViewRegion, OutlinesOfEveryTypeEqualTheNumpyReference)
{
    // An ASSERT that fails inside the helper returns from the helper alone, so the remaining
    // geometries are still compared.
    for (const OutlineGeometry& g : kGeometries)
        ExpectRegionEqualsReference(g, RangeFor(g));
}

TEST(ScanViewRegion, ArcOnAFanCoversTheFramesDepthsAndLines)
{
    for (const OutlineGeometry& g : kFans) {
        UCoordiConvert convert(g.Core());
        FixedRange range = RangeFor(g);
        UArcScanViewRegion arc;
        arc.Setup(&convert, &range, nullptr);
        // Gives the frame in sample coordinates, lines and sample points instead of mm or radians,
        // as SampleCoordiToPixelDisplayCoordi takes them.
        const UScanViewRegion::ScanCorners c = UScanViewRegion::CornersOf(convert, range);
        UDoublePoint apex, inner, outer;
        convert.GetImgTopPoint(apex);
        // On a fan a depth has the same distance from the apex on each line, so one point at the
        // near depth and one at the far depth are enough to work out both radii without the
        // reference.
        convert.SampleCoordiToPixelDisplayCoordi(c.ls, c.ds, inner);
        convert.SampleCoordiToPixelDisplayCoordi(c.le, c.de, outer);
        const auto& s = arc.GetGeometry();
        const std::vector<double> ref = RegionReference(g, range, 0);
        ASSERT_EQ(ref.size(), 7u) << g.label;
        EXPECT_NEAR(s.centre.GetX(), ref[1], 0.5) << g.label;
        EXPECT_NEAR(s.centre.GetY(), ref[2], 0.5) << g.label;
        EXPECT_NEAR(s.first, ref[5], 1e-5) << g.label;
        EXPECT_NEAR(s.second, ref[6], 1e-5) << g.label;
        EXPECT_NEAR(s.inner, std::hypot(inner.x - apex.x, inner.y - apex.y), 1.0) << g.label;
        EXPECT_NEAR(s.outer, std::hypot(outer.x - apex.x, outer.y - apex.y), 1.0) << g.label;
        // The sector spans the frame's line angle, less than half a turn.
        float span = s.second - s.first;
        // The sector may pass through angle 0. With first = 6.0 and second = 0.27 the difference
        // is -5.73, and adding a full turn gives the true span of about 0.55.
        if (span < 0)
            span += 6.2831855f;
        // The expected 0.55 is the width of RangeFor's convex range, 0.25 - (-0.3).
        EXPECT_NEAR(span, 0.55, 0.02) << g.label;
        // The middle of the frame is inside, a point beyond its far depth is not.
        UPoint middle, beyond;
        convert.SampleCoordiToPixelDisplayCoordi((c.ls + c.le) / 2, (c.ds + c.de) / 2, middle);
        // The 20 is in sample points beyond the far depth, on the same middle line, so the miss is
        // due to the depth and not to the angle.
        convert.SampleCoordiToPixelDisplayCoordi((c.ls + c.le) / 2, c.de + 20, beyond);
        EXPECT_TRUE(arc.HitTest(middle)) << g.label;
        EXPECT_FALSE(arc.HitTest(beyond)) << g.label;
    }
}

// A linear image of 2 pixels per line: 30 lines over a 60 pixel chord.
const OutlineGeometry kTwoPixelsPerLine = {"2 px per line", 2, 257, 25.6, 0, 0, 0, 0.1, 0, 0, 0, 1200, 1200,
                                           false, false, 1, 0, 0, 0, 0, 600};

TEST(ScanViewRegion, TrapeziumChordsStepAboutSixPixelsAndEndAtTheLineEnd)
{
    UCoordiConvert convert(kTwoPixelsPerLine.Core());
    // 257 lines over 25.6 mm lie 0.1 mm apart, so 3 mm span 30 lines. At 2 pixels each this is a
    // 60 pixel edge, which steps of 6 pixels divide into 10 chords.
    FixedRange range(-1.5, 1.5, 10, 30);
    UTrapeziaScanViewRegion t;
    t.Setup(&convert, &range, nullptr);
    const std::vector<ULine>& top = t.GetTop().GetLines();
    ASSERT_EQ(t.GetTop().GetLines().size(), t.GetBottom().GetLines().size());
    ASSERT_GE(top.size(), 10u);
    int drawn = 0;
    // The chain may also hold chords of no length; they are skipped here, so the count covers the
    // visible ones.
    for (const ULine& chord : top)
        if (!chord.IsEmpty()) {
            EXPECT_NEAR(chord.Length(), 6.0f, 0.01f);
            ++drawn;
        }
    EXPECT_EQ(drawn, 10);
    UPoint end;
    convert.SampleCoordiToPixelDisplayCoordi(128 + 15, convert.SampleDepthToSamplePoint(10), end);
    EXPECT_EQ(top.back().GetEnd(), end);
    // Shared end points close the outline: the top chain has to begin where the left side begins.
    EXPECT_EQ(top.front().GetStart(), t.GetLeft().GetStart());
}

TEST(ScanViewRegion, EdgesShorterThanOneStepAndZeroChordsGetOneChord)
{
    // label, line start, line end, depth start, depth end
    const struct {
        const char* label;
        double ls, le, ds, de;
    } cases[] = {
        {"span below one step", -0.1, 0.1, 10, 30},
        {"no line span", 0.7, 0.7, 10, 30},
        {"nothing at all", 0.7, 0.7, 20, 20},
        {"span below one pixel", 0.0, 0.01, 10, 30},
    };
    UCoordiConvert convert(kTwoPixelsPerLine.Core());
    for (const auto& c : cases) {
        FixedRange range(c.ls, c.le, c.ds, c.de);
        UTrapeziaScanViewRegion t;
        t.Setup(&convert, &range, nullptr);
        // An edge must not come out as an empty chain, because its first and last chord join it to
        // the two sides.
        ASSERT_EQ(t.GetTop().GetLines().size(), 1u) << c.label;
        ASSERT_EQ(t.GetBottom().GetLines().size(), 1u) << c.label;
        EXPECT_EQ(t.GetTop().GetLines()[0].GetStart(), t.GetLeft().GetStart()) << c.label;
        // The right side runs from top to bottom, so its start meets the top chain and its end the
        // bottom chain.
        EXPECT_EQ(t.GetTop().GetLines()[0].GetEnd(), t.GetRight().GetStart()) << c.label;
        EXPECT_EQ(t.GetBottom().GetLines()[0].GetEnd(), t.GetRight().GetEnd()) << c.label;
    }
}

TEST(ScanViewRegion, ParallelogramDropsRepeatedEdgesAndHitsItsOutline)
{
    UCoordiConvert convert(kTwoPixelsPerLine.Core());
    FixedRange flat(-5, 5, 20, 20);
    UParallelogramScanViewRegion p;
    p.Setup(&convert, &flat, nullptr);
    // The bottom equals the top; left and right stay, of no length.
    ASSERT_EQ(p.GetLines().size(), 3u);
    EXPECT_FALSE(p.GetLines()[0].IsEmpty());
    // Left and right have shrunk to single points at opposite ends of the top edge. They differ
    // from each other, so neither is dropped as a repeat.
    EXPECT_TRUE(p.GetLines()[1].IsEmpty());
    EXPECT_TRUE(p.GetLines()[2].IsEmpty());

    FixedRange range(-5, 5, 10, 30);
    // Setting up the same object again must replace its lines; if they were added to the old ones
    // there would be 7 instead of 4.
    p.Setup(&convert, &range, nullptr);
    ASSERT_EQ(p.GetLines().size(), 4u);
    const UPoint topLeft = p.GetLines()[0].GetStart(), topRight = p.GetLines()[0].GetEnd();
    const int midX = (topLeft.GetX() + topRight.GetX()) / 2;
    // The outline itself counts as a hit, while a point one pixel outside does not. The sums are
    // int and are cast back because the points take 16-bit coordinates.
    EXPECT_TRUE(p.HitTest(UPoint(int16_t(midX), topLeft.GetY())));           // on the top edge
    EXPECT_TRUE(p.HitTest(UPoint(int16_t(midX), int16_t(topLeft.GetY() + 5)))); // inside
    EXPECT_FALSE(p.HitTest(UPoint(int16_t(midX), int16_t(topLeft.GetY() - 1)))); // one pixel above
    EXPECT_FALSE(p.HitTest(UPoint(int16_t(topRight.GetX() + 1), int16_t(topLeft.GetY() + 5))));
}

TEST(ScanViewRegion, TrapeziumHitTestKeepsToTheScanRange)
{
    UCoordiConvert convert(kTwoPixelsPerLine.Core());
    FixedRange range(-5, 5, 10, 30);
    UTrapeziaScanViewRegion t;
    t.Setup(&convert, &range, nullptr);
    // One pixel inside the first and last corner.
    const UPoint a(int16_t(t.GetLeft().GetStart().GetX() + 1), int16_t(t.GetLeft().GetStart().GetY() + 1));
    // Moving inwards means adding 1 at the top left corner and subtracting 1 at the bottom right
    // one.
    const UPoint b(int16_t(t.GetRight().GetEnd().GetX() - 1), int16_t(t.GetRight().GetEnd().GetY() - 1));
    EXPECT_TRUE(t.HitTest(a));
    EXPECT_TRUE(t.HitTest(b));
    EXPECT_TRUE(t.HitTest(UPoint(int16_t((a.GetX() + b.GetX()) / 2), int16_t((a.GetY() + b.GetY()) / 2))));
    // Point a is one pixel inside, so 2 to the left of it is one pixel outside the frame. The
    // check below does the same under b.
    EXPECT_FALSE(t.HitTest(UPoint(int16_t(a.GetX() - 2), a.GetY())));
    EXPECT_FALSE(t.HitTest(UPoint(a.GetX(), int16_t(b.GetY() + 2))));
}

TEST(ScanViewRegion, ArcAngleOrderFollowsTheLineRangeWidth)
{
    // A line range beyond pi with an angle difference below pi keeps (a, b).
    UCoordiConvert convert(kFans[0].Core());
    // The first range is 0.55 wide, the second 3.3, just over pi. The ends of the second are only
    // 2.98 apart when measured the other way round, so an order chosen from the angle difference
    // alone would take the wrong sector.
    for (const auto& [ls, le] : {std::pair{-0.3, 0.25}, std::pair{-1.8, 1.5}}) {
        FixedRange range(ls, le, 5, 40);
        UArcScanViewRegion arc;
        arc.Setup(&convert, &range, nullptr);
        const std::vector<double> ref = RegionReference(kFans[0], range, 0);
        ASSERT_EQ(ref.size(), 7u);
        // The width of the line range is printed on failure and tells the two cases apart.
        EXPECT_NEAR(arc.GetGeometry().first, ref[5], 1e-5) << le - ls;
        EXPECT_NEAR(arc.GetGeometry().second, ref[6], 1e-5) << le - ls;
    }
}

TEST(ScanViewRegion, DrawHandsCopiesOfItsShapesToTheAnalysisManager)
{
    USRCAnalysisManager* manager = USRCAnalysisManager::GetInstance();
    std::vector<std::vector<UShape*>> before;
    std::vector<int> values;
    int kind = -1;
    // The manager is shared by the whole process and may already hold lists from other tests, so
    // the check counts from what is there now.
    manager->GetRegionShapes(before, values, kind);

    UCoordiConvert convert(kTwoPixelsPerLine.Core());
    FixedRange range(-5, 5, 10, 30);
    CollectingExport out;
    {
        // The region lives in this inner scope so that it is destroyed before the manager's shapes
        // are read. Had Draw passed on pointers to the region's own lines, they would dangle by
        // then.
        UParallelogramScanViewRegion p;
        p.Setup(&convert, &range, nullptr);
        p.Draw(&out, LINE_SOLID);
        EXPECT_FALSE(out.points.empty());
    }
    std::vector<std::vector<UShape*>> after;
    manager->GetRegionShapes(after, values, kind);
    ASSERT_EQ(after.size(), before.size() + 1);
    // The kind equals the type number of a parallelogram, and the single value is its number of
    // lines.
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(values, std::vector<int>{4});
    // The copies outlive the region and equal its lines.
    UParallelogramScanViewRegion again;
    // Rebuilt from the same converter and range, this region yields the same lines and stands in
    // for the destroyed one in the comparison.
    again.Setup(&convert, &range, nullptr);
    ASSERT_EQ(after.back().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // The manager's lists hold base class pointers; a shape that is not a line stops the test
        // here before it is dereferenced.
        auto* line = dynamic_cast<ULine*>(after.back()[i]);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(*line, again.GetLines()[i]);
    }
}

TEST(ScanViewRegion, ClippedParallelogramEqualsTheNumpyReference)
{
    for (const ClipCase& c : kClipCases) {
        UCoordiConvert convert(c.image.Core());
        // The clip image has a converter of its own, because its lines and depths are laid out
        // differently from those of the drawn image.
        UCoordiConvert clip(c.clip.Core());
        FixedRange range(c.ls, c.le, c.ds, c.de);
        UParallelogramScanViewRegion p;
        p.Setup(&convert, &range, &clip);
        const std::vector<double> ref = ClippedReference(c);
        ASSERT_GE(ref.size(), 2u) << c.label;
        ASSERT_EQ(ref[0], 1) << c.label;
        ASSERT_EQ(std::size_t(ref[1]), p.GetLines().size()) << c.label;
        // ClippedReference appends the handle points after the lines; they are not compared here.
        ExpectLines(p.GetLines(), ref, 2, c.label);
    }
}

TEST(ScanViewRegion, ClippingChangesTheOutlineOnlyWhereTheClipCuts)
{
    // The clipped outline differs from the whole frame; the frame's top is
    // cut to the clip's line range, and the clip's own edges close it.
    const ClipCase& c = kClipCases[0];
    UCoordiConvert convert(c.image.Core());
    UCoordiConvert clip(c.clip.Core());
    FixedRange range(c.ls, c.le, c.ds, c.de);
    UParallelogramScanViewRegion whole, cut;
    whole.Setup(&convert, &range, nullptr);
    cut.Setup(&convert, &range, &clip);
    ASSERT_EQ(whole.GetLines().size(), 4u);
    ASSERT_EQ(cut.GetLines().size(), 5u);
    const ULine& top = whole.GetLines()[0];
    const ULine& cutTop = cut.GetLines()[0];
    // The cut top keeps its height and loses length at both ends, so the clip's line range lies
    // inside the frame's on either side.
    EXPECT_EQ(cutTop.GetStart().GetY(), top.GetStart().GetY());
    EXPECT_GT(cutTop.GetStart().GetX(), top.GetStart().GetX());
    EXPECT_LT(cutTop.GetEnd().GetX(), top.GetEnd().GetX());
}

TEST(ScanViewRegion, TrapezoidClipIsClosedByChordsThatFollowItsDepth)
{
    // Where a trapezoidal clip image's shallow depth crosses the frame, the
    // outline follows that depth: a run of chained chords whose ends all lie
    // on it (within a pixel's worth of sample points), left to right.
    const ClipCase& c = kClipCases[6];
    ASSERT_EQ(c.clip.g.shape, 2) << c.label;
    UCoordiConvert convert(c.image.Core());
    UCoordiConvert clip(c.clip.Core());
    FixedRange range(c.ls, c.le, c.ds, c.de);
    UParallelogramScanViewRegion p;
    p.Setup(&convert, &range, &clip);
    // The two depth limits may come in either order, so the smaller one is taken as the shallow
    // edge.
    const double shallow = std::min(c.clip.g.p0, c.clip.g.p1);
    // Scale times gap is the number of pixels per sample point, so this is 1.5 pixels expressed in
    // sample points. At 20 pixels per mm and a gap of 0.1 mm, a point covers 2 pixels and the
    // tolerance is 0.75 points.
    const double tolerance = 1.5 / (convert.Scale() * c.clip.g.gap);
    // Leads a pixel back through the drawn image's converter to a physical position, and from
    // there through the clip's converter to the clip's own depth. The line that comes with it is
    // not needed.
    const auto depthOf = [&](const UPoint& q) {
        double x = 0, y = 0, line = 0, point = 0;
        convert.PixelDisplayCoordiToPysDisplayCoordi(q.GetX(), q.GetY(), x, y);
        clip.PysDisplayCoordiToSampleCoordi(x, y, line, point);
        return point;
    };
    std::vector<ULine> chords;
    // Both ends have to lie on the shallow depth. Sides that merely start or end there are left
    // out, so the chords remain in outline order.
    for (const ULine& l : p.GetLines())
        if (std::abs(depthOf(l.GetStart()) - shallow) <= tolerance && std::abs(depthOf(l.GetEnd()) - shallow) <= tolerance)
            chords.push_back(l);
    ASSERT_GE(chords.size(), 4u) << c.label;
    for (std::size_t i = 0; i < chords.size(); ++i) {
        EXPECT_LT(chords[i].GetStart().GetX(), chords[i].GetEnd().GetX()) << c.label << " chord " << i;
        // The first chord has no predecessor to be joined to.
        if (i > 0) {
            EXPECT_EQ(chords[i].GetStart(), chords[i - 1].GetEnd()) << c.label << " chord " << i;
        }
    }
    // The same geometry seen as a linear clip is closed by one straight edge.
    ClipGeometry linear = c.clip;
    // Changes a copy, so the shared clip case stays a trapezium for the other tests.
    linear.g.shape = 1;
    UCoordiConvert linearClip(linear.Core());
    UParallelogramScanViewRegion q;
    q.Setup(&convert, &range, &linearClip);
    EXPECT_LT(q.GetLines().size(), p.GetLines().size()) << c.label;
}

TEST(MultiLineSegment, OneStyleRunsOnAcrossItsChords)
{
    // Two chords of 5 points each with 4 drawn, 4 left out: a style that
    // started again on the second chord would draw its first 4 points.
    UMultiLineSegment chain;
    chain.AddLine(ULine(0, 0, 4, 0));
    chain.AddLine(ULine(5, 0, 9, 0));
    CollectingExport dashed;
    // The arguments are 4 points drawn, 4 left out and a width of 1. Run on over x = 0 to 9, this
    // draws 0 to 3, leaves out 4 to 7 and draws 8 and 9.
    chain.SetCoordinate(&dashed, 4, 4, 1);
    std::set<int> xs;
    for (const auto& [x, y] : dashed.points)
        xs.insert(x);
    for (int x : {0, 1, 2, 3, 8, 9})
        EXPECT_EQ(xs.count(x), 1u) << x;
    // Points 5 and 6 are the telling ones: they open the second chord, and a style begun afresh
    // there would draw them.
    for (int x : {4, 5, 6})
        EXPECT_EQ(xs.count(x), 0u) << x;

    // A wide pen widens every chord.
    CollectingExport wide;
    // One drawn and none left out is a solid line. A width of 3 adds the rows y = -1 and y = 1
    // beside the chord's own row 0.
    chain.SetCoordinate(&wide, 1, 0, 3);
    std::set<std::pair<int, int>> rows;
    for (const auto& p : wide.points)
        rows.insert(p);
    // These are the two ends of each chord, so widening has to reach the joint at 4 and 5 as well
    // as the outer ends.
    for (int x : {0, 4, 5, 9})
        EXPECT_TRUE(rows.count({x, 1}) == 1 && rows.count({x, -1}) == 1) << x;
}
