// The automatic trace drawer: an outline that follows the edge of the host's
// grey image from click to click, closes itself near its start or on a
// double click and measures its axes; without an image it is the free-hand
// trace.

#include "IOutlinerEventHandler.h"
#include "KeenTraceDrawerShapeInfo.h"
#include "LiveWireEngine.h"
#include "NullOutlinerHost.h"
#include "UDrawerKeenTrace.h"
#include "UOutlinerInterface.h"
#include "UOutlinerInterfaceMng.h"
#include "UPersistKeenTrace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// The image's first pixel lies on the canvas region's corner.
const URect kCanvas(10, 20, 130, 140);
// The image-to-screen shift has to equal the left and top of kCanvas, because the tests turn disc
// coordinates into mouse positions with it. Image pixel (95, 60) is screen point (105, 80).
constexpr int kOriginX = 10;
constexpr int kOriginY = 20;
// A dark disc of radius 35 at (60, 60) of a bright 120 x 120 image.
constexpr double kDiscX = 60;
constexpr double kDiscY = 60;
// The rim runs from 25 to 95 on both axes, which leaves room inside the 120 pixels for a cursor
// path two pixels further out.
constexpr double kDiscR = 35;

// One time value behind a reference, so that a test can write it and the tracer can read it. It
// outlives a test, which is why SetUp sets it again.
double& ClockNow()
{
    static double now = 0.0;
    return now;
}
// A plain function, as its address is what the engine is given for a clock. It reads the value
// that Round advances.
double ReadClock()
{
    return ClockNow();
}

// Hands out a pointer into its own pixels, so it has to outlive the drawers that trace on it. The
// tests declare it before their drawers, and locals are destroyed in reverse order.
class DiscHost : public meas_test::NullOutlinerHost
{
public:
    explicit DiscHost(bool b_image) : m_bImage(b_image)
    {
        m_pixels.resize(120 * 120);
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x)
            {
                const double u = (x - kDiscX) / kDiscR;
                const double v = (y - kDiscY) / kDiscR;
                // The rim itself counts as dark: on the row y = 60, x = 95 gives u = 1 and the
                // value 40, while x = 96 gives 200.
                m_pixels[size_t(y * 120 + x)] = u * u + v * v <= 1.0 ? 40 : 200;
            }
    }
    const uint8_t* GetGrayImageData(const UGUID& img, int& n_width, int& n_height) override
    {
        // Noted before the check for an image, so a blank host records the question too.
        asked = img;
        if (!m_bImage)
            return nullptr;
        n_width = 120;
        n_height = 120;
        return m_pixels.data();
    }

    UGUID asked{0};

private:
    bool m_bImage;
    std::vector<uint8_t> m_pixels;
};

// The drawers hold the address of the fixture's one object. A test that loops resets the counts by
// assigning a fresh object to it, which leaves that address valid.
class KeenTraceEvents : public IOutlinerEventHandler
{
public:
    int nFinished = 0;
    int nUpdated = 0;
    int nCancelled = 0;
    void OnOutlinerFinished(UOutliner*) override { ++nFinished; }
    void OnShapeUpdated(UOutliner*) override { ++nUpdated; }
    void OnOutlinerCancelled(UOutliner*, CANCEL_STATE) override { ++nCancelled; }
};

class KeenTraceDrawerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The engine is reached through static functions, so what one test left in it would
        // otherwise be there for the next.
        LiveWireEngine::ResetForTesting();
        ClockNow() = 1000.0;
        LiveWireEngine::SetClockForTesting(&ReadClock);
        // A host that is still registered would change what the drawers trace on. A fatal failure
        // here skips the test body, but TearDown still runs.
        ASSERT_EQ(UOutlinerInterfaceMng::GetInstance()->GetInterface(), nullptr);
    }
    void TearDown() override
    {
        // The hosts are locals of the test bodies and are gone by now, so the manager must not
        // keep pointing at one.
        UOutlinerInterfaceMng::GetInstance()->RegisterInterface(nullptr);
        LiveWireEngine::ResetForTesting();
    }
    // Gives a drawer ready for its first click, with the region and the closed contour set before
    // it enters its first state. It reports to the fixture's events, which outlive it.
    std::unique_ptr<UDrawerKeenTrace> Make(bool b_long, bool b_short)
    {
        auto p_drawer = std::make_unique<UDrawerKeenTrace>(&events, m_img, b_long, b_short);
        p_drawer->SetCanvasRegion(kCanvas);
        p_drawer->SetClosedContour(true);
        p_drawer->SetToFirstState();
        return p_drawer;
    }
    // A click on the disc's right edge, then the cursor round it two pixels
    // outside, up to the angle a1 (radians) or until the drawer finishes.
    static void Round(UDrawerKeenTrace& drawer, double a1)
    {
        // The start is (105, 80) on the screen, exactly on the rim, though the moves that follow
        // run outside it.
        const int x0 = int(kDiscX + kDiscR) + kOriginX;
        const int y0 = int(kDiscY) + kOriginY;
        drawer.OnMouseMove(x0, y0);
        drawer.OnMouseLBDown(x0, y0);
        // One step of 1/37 radian at radius 37 is one pixel of arc, so a full turn takes about 232
        // moves. The finish is checked before each move, so a drawer that has closed itself gets
        // no more of them.
        for (double a = 0.0; a <= a1 && !drawer.IsFinished(); a += 1.0 / 37)
        {
            // The clock stands still unless it is moved here, so without this step all the moves
            // would happen at the same instant.
            ClockNow() += 20;
            drawer.OnMouseMove(int(std::lround(kDiscX + 37 * std::cos(a))) + kOriginX,
                               int(std::lround(kDiscY + 37 * std::sin(a))) + kOriginY);
        }
    }
    // Returns a copy, which stays as it was when the drawer traces on or is cleared. A drawer
    // without a trace gives an empty list.
    static std::vector<UPoint> Outline(const UDrawerKeenTrace& drawer)
    {
        const UErose* p_trace = drawer.GetEroseData();
        if (p_trace == nullptr)
            return {};
        return std::vector<UPoint>(p_trace->GetPoints(), p_trace->GetPoints() + p_trace->GetPointNum());
    }
    // The largest distance of an outline point from the disc's rim.
    static double OffRim(const std::vector<UPoint>& outline)
    {
        // Distances inside and outside the rim count alike: screen point (107, 80) lies 37 from
        // the centre and gives 2. An empty outline gives 0, which passes any upper limit.
        double worst = 0.0;
        for (const UPoint& p : outline)
            worst = std::max(worst, std::fabs(std::hypot(p.GetX() - kOriginX - kDiscX, p.GetY() - kOriginY - kDiscY) - kDiscR));
        return worst;
    }

    UGUID m_img{"0A1B2C3D-0000-4000-8000-00000000A177"};
    KeenTraceEvents events;
};
} // namespace

TEST_F(KeenTraceDrawerTest, TheOutlineFollowsTheEdgeAndClosesItselfNearItsStart)
{
    DiscHost host(true);
    UOutlinerInterfaceMng::GetInstance()->RegisterInterface(&host);
    struct Case
    {
        bool bLong;
        bool bShort;
    };
    for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}})
    {
        // Shows the pair as one number: 3 for both axes, 2 for the long one alone, 1 for the short
        // one alone.
        SCOPED_TRACE(c.bLong * 2 + c.bShort);
        events = KeenTraceEvents();
        std::unique_ptr<UDrawerKeenTrace> drawer = Make(c.bLong, c.bShort);
        // The extra 0.3 radian carries the cursor about 11 pixels past the start, so it passes the
        // start even if the outline does not close on the way there.
        Round(*drawer, 2 * M_PI + 0.3);
        EXPECT_TRUE(host.asked == m_img) << "the image under the drawer is loaded";
        ASSERT_TRUE(drawer->IsFinished()) << "closed near the start without a click";
        EXPECT_EQ(events.nFinished, 1);
        EXPECT_FALSE(drawer->IsFollowingEdges()) << "the shared tracer is given back";
        const std::vector<UPoint> outline = Outline(*drawer);
        // The rim is about 220 pixels long, so this only rules out an outline of a few points.
        ASSERT_GT(outline.size(), 60u);
        EXPECT_EQ(outline.front(), outline.back()) << "a closed outline";
        EXPECT_LE(OffRim(outline), 3.0) << "on the edge, not on the cursor's path 2 pixels out";

        // The caller owns the returned record, here and in the other tests.
        std::unique_ptr<DrawerShapeInfo> info(drawer->GetDrawerShapeInfo());
        auto* p_record = dynamic_cast<KeenTraceDrawerShapeInfo*>(info.get());
        ASSERT_NE(p_record, nullptr);
        ASSERT_NE(p_record->m_pTrace, nullptr);
        // The disc's area is about 3848, and the 8 percent allow an error of about 308.
        EXPECT_NEAR(double(p_record->m_pTrace->Area()), M_PI * kDiscR * kDiscR, 0.08 * M_PI * kDiscR * kDiscR);
        // Each axis only when asked for: a diameter of the disc.
        EXPECT_EQ(p_record->m_firstLine.IsEmpty(), !c.bLong);
        EXPECT_EQ(p_record->m_secondLine.IsEmpty(), !c.bShort);
        if (c.bLong)
        {
            EXPECT_NEAR(p_record->m_firstLine.Length(), 2 * kDiscR, 4.0);
        }
        if (c.bShort)
        {
            EXPECT_NEAR(p_record->m_secondLine.Length(), 2 * kDiscR, 4.0);
        }
        // Holds for an axis that was not asked for as well: both are then empty.
        EXPECT_EQ(p_record->m_firstLine, drawer->GetFirstLine());
    }
}

TEST_F(KeenTraceDrawerTest, ADoubleClickClosesTheOutlineWhereverTheCursorIs)
{
    DiscHost host(true);
    UOutlinerInterfaceMng::GetInstance()->RegisterInterface(&host);
    std::unique_ptr<UDrawerKeenTrace> drawer = Make(true, true);
    // Half a turn leaves the cursor at the far side of the disc, some 70 pixels from the start,
    // where nothing closes by nearness.
    Round(*drawer, M_PI);
    ASSERT_FALSE(drawer->IsFinished());
    ASSERT_TRUE(drawer->IsFollowingEdges());
    const size_t n_half = Outline(*drawer).size();
    ASSERT_GT(n_half, 20u);
    EXPECT_NE(Outline(*drawer).front(), Outline(*drawer).back()) << "open while tracing";
    // The click before the double click anchors the outline; the double
    // click closes it.
    const int x = int(kDiscX - kDiscR) + kOriginX;
    const int y = int(kDiscY) + kOriginY;
    drawer->OnMouseLBDown(x, y);
    EXPECT_FALSE(drawer->IsFinished()) << "a click in the outline anchors it";
    EXPECT_TRUE(drawer->OnMouseLBDoubleDown(x, y));
    ASSERT_TRUE(drawer->IsFinished());
    EXPECT_EQ(events.nFinished, 1);
    const std::vector<UPoint> outline = Outline(*drawer);
    // Closing adds the way back from the anchor to the start, so the outline must grow beyond the
    // half that was traced.
    EXPECT_GT(outline.size(), n_half);
    EXPECT_EQ(outline.front(), outline.back());
    // A finished outline takes no second double click.
    EXPECT_FALSE(drawer->OnMouseLBDoubleDown(x, y));
    EXPECT_EQ(events.nFinished, 1);
}

TEST_F(KeenTraceDrawerTest, WithoutAnImageItIsTheFreeHandTrace)
{
    DiscHost blank(false);
    // No host at all and a host that returns no image have to lead to the same free-hand
    // behaviour.
    for (bool b_host : {false, true})
    {
        SCOPED_TRACE(b_host);
        UOutlinerInterfaceMng::GetInstance()->RegisterInterface(b_host ? &blank : nullptr);
        events = KeenTraceEvents();
        std::unique_ptr<UDrawerKeenTrace> drawer = Make(true, true);
        drawer->OnMouseMove(30, 40);
        drawer->OnMouseLBDown(30, 40);
        EXPECT_FALSE(drawer->IsFollowingEdges());
        for (const UPoint& p : {UPoint(60, 40), UPoint(60, 70), UPoint(30, 70)})
            drawer->OnMouseMove(p.GetX(), p.GetY());
        EXPECT_FALSE(drawer->OnMouseLBDoubleDown(30, 70)) << "nothing to close by a double click";
        EXPECT_FALSE(drawer->IsFinished());
        // Here a single click finishes. It falls on the last traced point and adds no second copy
        // of it; the start is repeated at the end, which makes five points out of four.
        drawer->OnMouseLBDown(30, 70);
        ASSERT_TRUE(drawer->IsFinished());
        EXPECT_EQ(Outline(*drawer),
                  (std::vector<UPoint>{UPoint(30, 40), UPoint(60, 40), UPoint(60, 70), UPoint(30, 70), UPoint(30, 40)}));
        std::unique_ptr<DrawerShapeInfo> info(drawer->GetDrawerShapeInfo());
        auto* p_record = dynamic_cast<KeenTraceDrawerShapeInfo*>(info.get());
        ASSERT_NE(p_record, nullptr);
        EXPECT_TRUE(p_record->m_firstLine.IsEmpty()) << "no axes without the tracer";
    }
}

TEST_F(KeenTraceDrawerTest, ARightClickGivesTheOutlineUpAndTheNextOneStartsAfresh)
{
    DiscHost host(true);
    UOutlinerInterfaceMng::GetInstance()->RegisterInterface(&host);
    std::unique_ptr<UDrawerKeenTrace> drawer = Make(true, true);
    Round(*drawer, 1.5);
    ASSERT_GT(Outline(*drawer).size(), 10u);
    // The position does not matter: (0, 0) lies outside the canvas region and the outline is still
    // dropped.
    drawer->OnMouseRBDown(0, 0);
    EXPECT_EQ(drawer->GetCurState(), drawer->GetFirstState());
    EXPECT_TRUE(Outline(*drawer).empty());
    EXPECT_FALSE(drawer->IsFollowingEdges());
    EXPECT_EQ(events.nCancelled, 0);
    // Moves before the next click trace nothing; the next outline closes
    // on its own.
    drawer->OnMouseMove(40, 40);
    EXPECT_TRUE(Outline(*drawer).empty());
    // The same drawer traces again, so giving up the first outline must leave the tracer free to
    // be taken once more.
    Round(*drawer, 2 * M_PI + 0.3);
    ASSERT_TRUE(drawer->IsFinished());
    EXPECT_LE(OffRim(Outline(*drawer)), 3.0);
    // Cleared, it is a drawer that never started.
    drawer->ClearShapeInfo();
    EXPECT_TRUE(Outline(*drawer).empty());
    EXPECT_TRUE(drawer->GetFirstLine().IsEmpty());
}

TEST_F(KeenTraceDrawerTest, AShadowTakesTheOutlineAndTheAxesMoved)
{
    DiscHost host(true);
    UOutlinerInterfaceMng::GetInstance()->RegisterInterface(&host);
    std::unique_ptr<UDrawerKeenTrace> source = Make(true, true);
    Round(*source, 2 * M_PI + 0.3);
    ASSERT_TRUE(source->IsFinished());
    // Has no event handler and is given no canvas region, so its outline and axes can only come
    // from the source.
    UDrawerKeenTrace shadow(nullptr, m_img, true, true);
    const UPoint offset(300, -5);
    shadow.Shadow(source.get(), offset);
    const std::vector<UPoint> original = Outline(*source);
    const std::vector<UPoint> moved = Outline(shadow);
    ASSERT_EQ(moved.size(), original.size());
    for (size_t i = 0; i < moved.size(); ++i)
        EXPECT_EQ(moved[i], UPoint(int16_t(original[i].GetX() + 300), int16_t(original[i].GetY() - 5)));
    // Adding the offset to a line moves both of its ends, which is what the shadow's axis has to
    // match.
    ULine expected = source->GetFirstLine();
    expected += offset;
    EXPECT_EQ(shadow.GetFirstLine(), expected);
    EXPECT_FALSE(shadow.GetSecondLine().IsEmpty());
}

TEST_F(KeenTraceDrawerTest, AClosedOutlineReopensWithItsAxesFromItsRecord)
{
    DiscHost host(true);
    UOutlinerInterfaceMng::GetInstance()->RegisterInterface(&host);
    std::unique_ptr<UDrawerKeenTrace> drawn = Make(true, true);
    Round(*drawn, 2 * M_PI + 0.3);
    ASSERT_TRUE(drawn->IsFinished());
    ASSERT_FALSE(drawn->GetFirstLine().IsEmpty());
    // A null pointer asks Save for a new record, which then belongs to the caller.
    UShapePersistObject* p_saved = nullptr;
    ASSERT_TRUE(drawn->Save(p_saved));
    std::unique_ptr<UShapePersistObject> saved(p_saved);
    ASSERT_NE(dynamic_cast<UPersistKeenTrace*>(saved.get()), nullptr);

    // Reopened without an image to follow: the stored outline and axes.
    UOutlinerInterfaceMng::GetInstance()->RegisterInterface(nullptr);
    // With no host registered the axes cannot be measured again, so equal lines below prove that
    // they were read from the record.
    std::unique_ptr<UDrawerKeenTrace> loaded = Make(true, true);
    ASSERT_TRUE(loaded->Load(saved.get()));
    EXPECT_TRUE(loaded->IsFinished());
    EXPECT_FALSE(loaded->IsFollowingEdges());
    EXPECT_EQ(Outline(*loaded), Outline(*drawn));
    EXPECT_EQ(loaded->GetFirstLine(), drawn->GetFirstLine());
    EXPECT_EQ(loaded->GetSecondLine(), drawn->GetSecondLine());
    EXPECT_EQ(loaded->GetPoints(), drawn->GetPoints());
}
