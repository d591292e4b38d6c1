/*
 * Tests how a finder turns an image's shape code and scan range into drawn dots, and how its
 * manager keeps, redraws or drops it. The fixture supplies the screen, the image ids and the
 * parameter pack. A test builds a finder or manager, triggers Update or OnChange, then reads the
 * pattern's pixels, the captured assertions or the number of outline lists. Expected outlines come
 * from a numpy script that is given the same geometry, so the numbers passed to it must stay in
 * step with the fixture's. Counters and logs are taken just before the step under test, because
 * building a finder or manager may already change them.
 */
#include "GraphLayerFixture.h"
#include "OutlineReference.h"
#include "U2DImageArea.h"
#include "U2DScanViewRegionDecorateBuilder.h"
#include "UArcScanViewRegion.h"
#include "UBCoreParamTransform.h"
#include "UCoordiConvert.h"
#include "UParallelogramScanViewRegion.h"
#include "USRCtsScanPhysicalRange.h"
#include "UScanViewFinder.h"
#include "UScanViewFinderManagerFinegrain.h"
#include "USinglePtn.h"
#include "UTrapeziaScanViewRegion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <utility>

namespace {

using Decorate = UScanViewRegionDecorate;

struct ScanViewFinderTest : GraphLayerTest {
    // The default active value of 0 gives the inactive decoration, which the outline test relies
    // on when it expects kInactive as the pen colour.
    std::unique_ptr<UScanViewFinder> MakeFinder(const std::string& name = "SampleFramePosi", int active = 0)
    {
        return std::make_unique<UScanViewFinder>(screen.get(), 0, 0, first, new USRCtsScanPhysicalRange(first),
                                                 new UBCoreParamTransform(), name, active,
                                                 new U2DScanViewRegionDecorateBuilder(), nullptr);
    }
};

// A manager whose finder can be hidden and that counts the questions.
class CountingManager : public UScanViewFinderManagerFinegrain {
public:
    using UScanViewFinderManagerFinegrain::UScanViewFinderManagerFinegrain;
    void GetFinderInfo(bool& show, std::string& name, bool& active) override
    {
        // The base answers first, so name and active are its real values. The override of show has
        // to follow, or the base could overwrite it.
        UScanViewFinderManagerFinegrain::GetFinderInfo(show, name, active);
        show = shown;
        ++asked;
    }
    bool shown = true;
    // CreateFinder may ask as well, so a test sets this back to 0 before the change it wants to
    // measure.
    int asked = 0;
};

// The dots of a pattern in screen pixels.
std::vector<std::pair<int, int>> Dots(UBitPattern* p)
{
    std::vector<std::pair<int, int>> dots;
    for (int i = 0; i < p->Length(); ++i) {
        UPoint d;
        p->GetDataPos(i, d);
        // GetDataPos counts from the pattern's own corner. With the pattern at (100, 50), a dot at
        // (3, 4) becomes screen pixel (103, 54), which can be compared with the reference.
        dots.emplace_back(p->GetPosi()->GetX() + d.GetX(), p->GetPosi()->GetY() + d.GetY());
    }
    return dots;
}

} // namespace

TEST_F(ScanViewFinderTest, ImageShapesPickTheirRegions)
{
    auto finder = MakeFinder();
    // Codes 2, 3 and 4 share the trapezium region, type 3. Codes 5 and -1 lie just outside the two
    // ends of the known range 0 to 4.
    const struct {
        int shape;
        int type; // -1: none
    } cases[] = {{0, 0}, {1, 1}, {2, 3}, {3, 3}, {4, 3}, {5, -1}, {-1, -1}};
    for (const auto& c : cases) {
        // Created anew for each case, so that a report from one shape is not counted for the next.
        ScopedCaptureLog log;
        // CreateRegion hands over a raw pointer; the unique_ptr deletes the region at the end of
        // the pass.
        std::unique_ptr<UScanViewRegion> region(finder->CreateRegion(c.shape, first));
        if (c.type < 0) {
            EXPECT_EQ(region, nullptr) << c.shape;
            EXPECT_EQ(log.AssertCount("false"), 1) << c.shape;
        } else {
            ASSERT_NE(region, nullptr) << c.shape;
            EXPECT_EQ(region->GetType(), c.type) << c.shape;
            EXPECT_EQ(log.AssertCount(), 0) << c.shape;
        }
    }
}

TEST_F(ScanViewFinderTest, DecoratorsFollowNameAndState)
{
    // The width column rests on this value: plain names expect 3, the local enhance names twice
    // that, 6.
    layout.Set("MARK_LINE_WIDTH", "3");
    enum Kind { Dragging, Sizing, Inactive };
    // The name picks the kind and the doubling of the width, while a false active flag turns each
    // kind into Inactive. Posi and Rotate both drag. BLocalImgEnhance_Freeze stays inactive even
    // when active is true, and samplefrMEposi shows that a name differing in letter case alone is
    // not recognised.
    const struct {
        const char* name;
        bool active;
        Kind kind;
        unsigned colour;
        int width;
    } cases[] = {
        {"SampleFramePosi", true, Dragging, kActive, 3},
        {"SampleFramePosi", false, Inactive, kInactive, 3},
        {"SampleFrameSize", true, Sizing, kActive, 3},
        {"SampleFrameSize", false, Inactive, kInactive, 3},
        {"SampleFrameRotate", true, Dragging, kActive, 3},
        {"SampleFrameRotate", false, Inactive, kInactive, 3},
        {"SampleFramePosiLocalEnhance", true, Dragging, kActive, 6},
        {"SampleFramePosiLocalEnhance", false, Inactive, kInactive, 6},
        {"SampleFrameSizeLocalEnhance", true, Sizing, kActive, 6},
        {"SampleFrameSizeLocalEnhance", false, Inactive, kInactive, 6},
        {"BLocalImgEnhance_Freeze", true, Inactive, kInactive, 6},
        {"BLocalImgEnhance_Freeze", false, Inactive, kInactive, 6},
        {"samplefrMEposi", true, Inactive, kInactive, 3},
        {"", true, Inactive, kInactive, 3},
    };
    U2DScanViewRegionDecorateBuilder builder;
    for (const auto& c : cases) {
        // Nothing is drawn here; kind, colour and width are read straight from the built object,
        // so the region, range and converters are passed as null.
        std::unique_ptr<Decorate::UDecorator> d(
            builder.Build(c.name, c.active, nullptr, nullptr, nullptr, nullptr, nullptr));
        const std::string label = std::string(c.name) + (c.active ? " active" : " inactive");
        ASSERT_NE(d, nullptr) << label;
        const bool kindMatches = c.kind == Dragging   ? dynamic_cast<Decorate::UDragging*>(d.get()) != nullptr
                                 : c.kind == Sizing   ? dynamic_cast<Decorate::USizing*>(d.get()) != nullptr
                                                      : dynamic_cast<Decorate::UInactive*>(d.get()) != nullptr;
        EXPECT_TRUE(kindMatches) << label;
        EXPECT_EQ(unsigned(d->GetColour()), c.colour) << label;
        EXPECT_EQ(d->GetLineWidth(), c.width) << label;
    }
}

TEST_F(ScanViewFinderTest, InactiveOutlineLiesOnTheReferenceTrapezium)
{
    auto finder = MakeFinder();
    // Update computes the region and draws it into the pattern; the pen colour, the region and the
    // dots are read after it.
    finder->Update();
    USinglePtn* pattern = finder->GetGraphic();
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->PenColor(), kInactive);
    ASSERT_NE(dynamic_cast<UTrapeziaScanViewRegion*>(finder->GetRegion()), nullptr);

    // The same geometry in the reference's keys: the back end's image 0.
    const OutlineGeometry g = {"image 0", 2, 200, 40, 0, 0, 0.6, 0.1, 0, 20, 30, 400, 400, false, false, 1, 0, 0,
                               0, 0, 600};
    std::vector<double> ref;
    // The four numbers are first line, last line, near depth and far depth in mm. They must equal
    // the range the fixture holds for this image, or the two outlines drift apart.
    ASSERT_TRUE(RunNumpyScript(OutlineScript(), {"region", g.Keys(), "-10", "12", "5", "40"}, ref));
    ASSERT_GE(ref.size(), 3u);
    ASSERT_EQ(ref[0], 3);
    // Points into ref, so ref must not grow or be reassigned while the segments are in use.
    std::vector<const double*> segments;
    for (std::size_t at = 3; at + 4 <= ref.size(); at += 4)
        segments.push_back(&ref[at]);
    // The header is the type, the count of top chords and the count of bottom chords; four numbers
    // per segment follow. The extra 2 are the left and right sides. With 4 top and 4 bottom
    // chords, ref holds 3 + 4 * 10 = 43 numbers, giving 10 segments.
    ASSERT_EQ(segments.size(), 2 + std::size_t(ref[1] + ref[2]));

    const std::vector<std::pair<int, int>> dots = Dots(pattern);
    // Without a minimum, an empty pattern would pass the loop over the dots unchecked.
    ASSERT_GT(dots.size(), 100u);
    // Every dot lies on the outline; every chord's ends and middle are drawn
    // (the 1-on-1-off style may leave out one pixel next to them).
    for (const auto& [x, y] : dots) {
        double nearest = 1e9;
        for (const double* s : segments)
            nearest = std::fmin(nearest, DistanceToSegment(x, y, s));
        EXPECT_LE(nearest, 1.0) << x << "," << y;
    }
    // The opposite direction of the loop above, which could not notice a chord that was never
    // drawn.
    for (const double* s : segments)
        for (double t : {0.0, 0.5, 1.0}) {
            const double px = s[0] + t * (s[2] - s[0]), py = s[1] + t * (s[3] - s[1]);
            double nearest = 1e9;
            for (const auto& [x, y] : dots)
                nearest = std::fmin(nearest, std::hypot(x - px, y - py));
            // A diagonal neighbour is about 1.41 pixels away, so 1.5 still accepts a point whose
            // own pixel the style skipped.
            EXPECT_LE(nearest, 1.5) << px << "," << py;
        }
}

TEST_F(ScanViewFinderTest, ShapeOutsideTheKnownOnesDropsTheRegionAndKeepsThePattern)
{
    auto finder = MakeFinder();
    finder->Update();
    const auto before = Dots(finder->GetGraphic());
    // Two empty patterns would compare equal and prove nothing about the old drawing being kept.
    ASSERT_FALSE(before.empty());
    const std::size_t lists = RegionListCount();
    // The finder reads the shape again on each Update, so changing the pack after the first one is
    // enough to reach the unknown case.
    pack.mCoordiConvertParam.mnBImgShape = 7;
    ScopedCaptureLog log;
    finder->Update();
    EXPECT_EQ(log.AssertCount("false"), 1);
    EXPECT_EQ(finder->GetRegion(), nullptr);
    EXPECT_EQ(Dots(finder->GetGraphic()), before);
    // A drawn outline adds a list, so an unchanged count shows that the failed update drew
    // nothing.
    EXPECT_EQ(RegionListCount(), lists);
}

TEST_F(ScanViewFinderTest, UnknownImageGetsAnEmptyPattern)
{
    UScanViewFinder finder(screen.get(), 0, 0, UGUID(0), new USRCtsScanPhysicalRange(UGUID(0)),
                           new UBCoreParamTransform(), "SampleFramePosi", 0, new U2DScanViewRegionDecorateBuilder(),
                           nullptr);
    EXPECT_EQ(finder.GetGraphic()->GetWidth(), 0);
    EXPECT_EQ(finder.GetGraphic()->GetHeight(), 0);
    // Without an entry the geometry is empty: the update draws without
    // undefined conversions (the sanitiser's watch) and keeps the finder.
    {
        ScopedCaptureLog log;
        finder.Update();
    }
    EXPECT_NE(finder.GetGraphic(), nullptr);
    // The counterpart with a known image: its pattern takes the 400 x 400 window that the outline
    // test also gives the reference.
    auto sized = MakeFinder();
    EXPECT_EQ(sized->GetGraphic()->GetWidth(), 400);
    EXPECT_EQ(sized->GetGraphic()->GetHeight(), 400);
}

TEST_F(ScanViewFinderTest, ManagersFollowTheChangeTable)
{
    using R = UChangeRecord;
    // Record 4714 makes the manager ask GetFinderInfo and then redraw or drop the finder. Record
    // 4737 and the force flag redraw without asking. Hence the last row keeps its finder although
    // shown is false, and force together with 4737 gives one update, not two.
    const struct {
        const char* label;
        std::vector<UChangeRecord> changes;
        bool force;
        bool shown; // what GetFinderInfo answers
        bool exists;
        int updates; // finder updates (each draws one outline)
        int asked;
    } rows[] = {
        {"nothing", {}, false, true, true, 0, 0},
        {"forced", {}, true, true, true, 1, 0},
        {"finder changed", {R{4714, 1}}, false, true, true, 1, 1},
        {"geometry changed", {R{4737, 0}}, false, true, true, 1, 0},
        {"other change", {R{4693, 1}, R{4710, 3}}, false, true, true, 0, 0},
        {"hidden", {R{4714, 0}}, false, false, false, 0, 1},
        {"geometry of a hidden finder", {R{4737, 0}}, true, false, true, 1, 0},
    };
    for (const auto& row : rows) {
        // A fresh area and manager per row keep a finder dropped in one row from affecting the
        // next. The manager holds pointers into the area, so it is declared second and destroyed
        // first.
        U2DImageArea area(screen.get(), first);
        CountingManager manager(&area, &area.GetImage());
        manager.CreateFinder();
        ASSERT_NE(manager.GetFinder(), nullptr) << row.label;
        manager.shown = row.shown;
        manager.asked = 0;
        // Taken after CreateFinder, so that an outline drawn while creating the finder is not
        // counted as an update.
        const std::size_t lists = RegionListCount();
        // The records for the second image are there in each row and must be ignored; otherwise
        // the row "nothing" would show an update and a question.
        manager.OnChange(row.force, UChangeSet{{first, row.changes}, {second, {R{4714, 1}, R{4737, 1}}}});
        EXPECT_EQ(manager.GetFinder() != nullptr, row.exists) << row.label;
        EXPECT_EQ(RegionListCount() - lists, std::size_t(row.updates)) << row.label;
        EXPECT_EQ(manager.asked, row.asked) << row.label;
    }
}

TEST_F(ScanViewFinderTest, AHiddenFinderComesBackOnTheNextFinderChange)
{
    U2DImageArea area(screen.get(), first);
    CountingManager manager(&area, &area.GetImage());
    manager.CreateFinder();
    manager.shown = false;
    manager.OnChange(false, UChangeSet{{first, {UChangeRecord{4714, 0}}}});
    ASSERT_EQ(manager.GetFinder(), nullptr);
    // A geometry change alone does not bring the finder back, since it does not ask whether to
    // show it. The 4714 record below does.
    manager.OnChange(false, UChangeSet{{first, {UChangeRecord{4737, 0}}}});
    EXPECT_EQ(manager.GetFinder(), nullptr);
    manager.shown = true;
    manager.OnChange(false, UChangeSet{{first, {UChangeRecord{4714, 1}}}});
    ASSERT_NE(manager.GetFinder(), nullptr);
    EXPECT_NE(manager.GetFinder()->GetGraphic(), nullptr);
}

TEST_F(ScanViewFinderTest, SizeHandlesSitAtTheEndsOfTheFramesPartsInsideTheClipImage)
{
    // index into the clip cases (those drawn on the screen), the handle
    // count the reference must give
    const struct {
        // Index 2 is left out of the table, as it is not among the cases drawn on the screen.
        std::size_t at;
        std::size_t handles;
    } cases[] = {{0, 2}, {1, 4}, {3, 0}, {4, 2}, {5, 4}, {6, 5}, {7, 4}, {8, 4}, {9, 4}};
    for (const auto& row : cases) {
        const ClipCase& c = kClipCases[row.at];
        UCoordiConvert convert(c.image.Core());
        UCoordiConvert clip(c.clip.Core());
        FixedRange range(c.ls, c.le, c.ds, c.de);
        UParallelogramScanViewRegion region;
        // Deleting a pattern takes it off its screen.
        const auto owned = std::make_unique<USinglePtn>(screen.get(), -1, kActive, 0, 0, 1000, 700, 0, 0);
        USinglePtn* pattern = owned.get();
        region.Setup(&convert, &range, &clip);
        Decorate::USizing sizing(pattern, &region, &range, &convert, &clip, int(kActive));
        // With a line one pixel wide, the outline itself does not fill the points three pixels
        // diagonally off a corner, which are the ones hasSquare looks for.
        sizing.SetLineWidth(1);
        sizing.Draw();

        const std::vector<double> ref = ClippedReference(c);
        ASSERT_GE(ref.size(), 3 + 4 * std::size_t(ref[1])) << c.label;
        // The handle count follows the type, the line count and four numbers per line. With 5
        // lines it sits at index 22, the first handle is at 23 and 24, and 2 handles make 27
        // numbers in total.
        const std::size_t at = 2 + 4 * std::size_t(ref[1]);
        ASSERT_EQ(std::size_t(ref[at]), row.handles) << c.label;
        ASSERT_EQ(ref.size(), at + 1 + 2 * row.handles) << c.label;
        std::set<std::pair<int, int>> dots;
        for (const auto& d : Dots(pattern))
            dots.insert(d);
        // A handle is recognised by the corners of a square seven pixels across. One centred on
        // (100, 50) needs dots at (97, 47), (103, 47), (97, 53) and (103, 53); a single missing
        // one means no handle.
        const auto hasSquare = [&](int x, int y) {
            for (const auto& [dx, dy] : {std::pair{-3, -3}, std::pair{3, -3}, std::pair{-3, 3}, std::pair{3, 3}})
                if (dots.count({x + dx, y + dy}) == 0)
                    return false;
            return true;
        };
        for (std::size_t h = 0; h < row.handles; ++h) {
            const int x = int(ref[at + 1 + 2 * h]), y = int(ref[at + 2 + 2 * h]);
            EXPECT_TRUE(hasSquare(x, y)) << c.label << " handle " << x << "," << y;
        }
        // Where the clip cuts the frame no handle marks its hidden corners.
        if (row.handles < 4) {
            const UScanViewRegion::ScanCorners s = UScanViewRegion::CornersOf(convert, range);
            UPoint corners[4];
            UScanViewRegion::CornerPixels(convert, s, corners);
            for (const UPoint& p : corners)
                EXPECT_FALSE(hasSquare(p.GetX(), p.GetY())) << c.label << " corner " << p.GetX() << "," << p.GetY();
        }
    }
}
