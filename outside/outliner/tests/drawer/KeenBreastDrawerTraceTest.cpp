// The lesion outline drawer: tracing, closing, starting over, review,
// re-activation and its stored form.

#include "IOutlinerEventHandler.h"
#include "UKeenBreastDrawerTrace.h"
#include "UPersistErose.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Notes only the finish and the cancellation. The status and update events are left to the base
// class, so the expected lists in these tests stay short.
class NotingHandler : public IOutlinerEventHandler
{
public:
    std::vector<std::string> vecEvents;
    // Whether the drawer was still in edit when it reported its finish.
    bool bInEditAtFinish = true;
    void OnOutlinerFinished(UOutliner* p_drawer) override
    {
        vecEvents.push_back("finished");
        // The drawer is asked during the call itself, since afterwards it could no longer be told
        // which came first. The cast is valid because this handler is only given to drawers of
        // that type. The flag starts as true, so a finish that never came would fail the test too.
        bInEditAtFinish = static_cast<UKeenBreastDrawerTrace*>(p_drawer)->IsInEdit();
    }
    void OnOutlinerCancelled(UOutliner*, CANCEL_STATE) override { vecEvents.push_back("cancelled"); }
};

struct Input
{
    char cKind; // m move, l left click, d double click, r right click
    int x;
    int y;
};

// Inputs for a fresh drawer and its condition after the last of them. vecEvents holds all the
// events of the run, not those of one input.
struct TraceCase
{
    const char* szName;
    std::vector<Input> vecInputs;
    size_t nContour;
    bool bFinished;
    bool bInEdit;
    bool bFirstState;
    std::vector<std::string> vecEvents;
};

// Feeds the inputs in order and drops what the drawer returns; tests that care about the return
// value call the drawer directly. It has to return void, because FAIL() leaves the function with a
// plain return.
void Feed(UKeenBreastDrawerTrace& drawer, const std::vector<Input>& inputs)
{
    for (const Input& in : inputs)
    {
        switch (in.cKind)
        {
        case 'm': drawer.OnMouseMove(in.x, in.y); break;
        case 'l': drawer.OnMouseLBDown(in.x, in.y); break;
        case 'd': drawer.OnMouseLBDoubleDown(in.x, in.y); break;
        case 'r': drawer.OnMouseRBDown(in.x, in.y); break;
        default: FAIL() << in.cKind;
        }
    }
}

// Makes a drawer ready for its first click. The two numbers in the list are the lesion values that
// Save stores with the outline. The handler is passed as a bare pointer and has to outlive the
// drawer.
std::unique_ptr<UKeenBreastDrawerTrace> MakeDrawer(NotingHandler* p_handler, bool b_review = false)
{
    auto drawer = std::make_unique<UKeenBreastDrawerTrace>(p_handler, UGUID(0), std::vector<int>{2, 5}, true,
                                                           false, b_review, 0);
    // Valid points run from (0, 0) to (99, 79), and the middle is (50, 40); the clamping and start
    // position tests rely on these numbers.
    drawer->SetCanvasRegion(URect(0, 0, 100, 80));
    drawer->SetToFirstState();
    return drawer;
}
} // namespace

TEST(KeenBreastDrawerTraceTest, TracesClosesAndStartsOver)
{
    // The click that closes an outline adds its own point first: (10, 10), (20, 10) and the click
    // at (20, 20) make three, just enough. With only two points the click is kept as a point and
    // tracing goes on. A point equal to the one before is left out, so four inputs can give three
    // points. A right click gives the outline up with an event only when nothing has been traced;
    // otherwise it silently clears it.
    const std::vector<TraceCase> cases = {
        {"moves before the first click trace nothing", {{'m', 5, 5}, {'m', 6, 6}}, 0, false, false, true, {}},
        {"a click starts the outline", {{'l', 10, 10}}, 1, false, true, false, {}},
        {"moves add points, a repeated point once",
         {{'l', 10, 10}, {'m', 20, 10}, {'m', 20, 10}, {'m', 20, 20}},
         3,
         false,
         true,
         false,
         {}},
        {"a click closes an outline of three points",
         {{'l', 10, 10}, {'m', 20, 10}, {'l', 20, 20}},
         3,
         true,
         false,
         false,
         {"finished"}},
        {"a click on too short an outline keeps tracing", {{'l', 10, 10}, {'l', 20, 10}}, 2, false, true, false, {}},
        {"a double click closes as a click does",
         {{'l', 10, 10}, {'m', 20, 10}, {'d', 20, 20}},
         3,
         true,
         false,
         false,
         {"finished"}},
        {"a right click while tracing starts over",
         {{'l', 10, 10}, {'m', 20, 10}, {'r', 20, 10}},
         0,
         false,
         false,
         true,
         {}},
        {"a right click before the start gives the outline up", {{'r', 5, 5}}, 0, false, false, true, {"cancelled"}},
        {"points outside the canvas are kept on its edge",
         {{'l', 10, 10}, {'m', 500, 10}, {'m', 500, 500}, {'l', -3, 500}},
         4,
         true,
         false,
         false,
         {"finished"}},
        {"a finished outline takes no more points",
         {{'l', 10, 10}, {'m', 20, 10}, {'l', 20, 20}, {'m', 40, 40}, {'l', 50, 50}},
         3,
         true,
         false,
         false,
         {"finished"}},
    };
    for (const TraceCase& c : cases)
    {
        SCOPED_TRACE(c.szName);
        NotingHandler handler;
        // Each case gets a new handler and a new drawer, so no outline or event carries over from
        // the case before.
        auto drawer = MakeDrawer(&handler);
        Feed(*drawer, c.vecInputs);
        EXPECT_EQ(drawer->GetContour().size(), c.nContour);
        EXPECT_EQ(drawer->IsDrawerFinished(), c.bFinished);
        // There is outline data exactly when the outline is finished; one still being traced has
        // points but no data yet.
        EXPECT_EQ(drawer->HasEroseData(), c.bFinished);
        EXPECT_EQ(drawer->IsInEdit(), c.bInEdit);
        EXPECT_EQ(drawer->IsInFirstState(), c.bFirstState);
        EXPECT_EQ(handler.vecEvents, c.vecEvents);
    }
}

TEST(KeenBreastDrawerTraceTest, ClampedPointsLieOnTheCanvasEdge)
{
    NotingHandler handler;
    auto drawer = MakeDrawer(&handler);
    Feed(*drawer, {{'l', 10, 10}, {'m', 500, 10}, {'m', 500, 500}, {'l', -3, 500}});
    const std::vector<UPoint>& contour = drawer->GetContour();
    // Has to stop the test if it fails, because the lines below index the contour without a check.
    ASSERT_EQ(contour.size(), 4u);
    // Each coordinate is clamped on its own: in (500, 10) only the column changes, to 99, and the
    // row stays 10. In (-3, 500) both do, which gives (0, 79).
    EXPECT_EQ(contour[1].GetX(), 99);
    EXPECT_EQ(contour[1].GetY(), 10);
    EXPECT_EQ(contour[2].GetX(), 99);
    EXPECT_EQ(contour[2].GetY(), 79);
    EXPECT_EQ(contour[3].GetX(), 0);
    EXPECT_EQ(contour[3].GetY(), 79);
}

TEST(KeenBreastDrawerTraceTest, TheOwnerHearsOfTheFinishWhenTheDrawerIsNoLongerInEdit)
{
    NotingHandler handler;
    auto drawer = MakeDrawer(&handler);
    Feed(*drawer, {{'l', 10, 10}, {'m', 20, 10}, {'l', 20, 20}});
    ASSERT_EQ(handler.vecEvents, std::vector<std::string>{"finished"});
    // An owner that reacts to the finish may ask the drawer for its state at once, so the drawer
    // must leave edit before it reports.
    EXPECT_FALSE(handler.bInEditAtFinish);
}

TEST(KeenBreastDrawerTraceTest, AReviewDrawerTakesNoInputButShowsWhatItLoads)
{
    NotingHandler handler;
    auto drawer = MakeDrawer(&handler, true);
    // False tells the caller that the input was not used. The right click is refused too, so it
    // does not even raise a cancellation.
    EXPECT_FALSE(drawer->OnMouseLBDown(10, 10));
    EXPECT_FALSE(drawer->OnMouseMove(20, 10));
    EXPECT_FALSE(drawer->OnMouseRBDown(20, 10));
    EXPECT_TRUE(drawer->GetContour().empty());
    EXPECT_TRUE(handler.vecEvents.empty());

    UPersistErose stored(1, 3);
    // The array of points must be allocated before it is written to, and its length has to match
    // the points filled in below.
    stored.AllocPoints(3);
    stored.m_pScreenPoints[0] = {1, 2};
    stored.m_pScreenPoints[1] = {30, 2};
    stored.m_pScreenPoints[2] = {30, 40};
    // Review shuts out the mouse but not loading, and a loaded outline counts as finished at once.
    // Its first point, (1, 2), then serves as the position.
    ASSERT_TRUE(drawer->Load(&stored));
    EXPECT_TRUE(drawer->IsDrawerFinished());
    EXPECT_EQ(drawer->GetXYPosition().GetX(), 1);
    EXPECT_EQ(drawer->GetXYPosition().GetY(), 2);
}

TEST(KeenBreastDrawerTraceTest, ReActivationStartsANewOutlineAtThePoint)
{
    NotingHandler handler;
    auto drawer = MakeDrawer(&handler);
    Feed(*drawer, {{'l', 10, 10}, {'m', 20, 10}, {'l', 20, 20}});
    ASSERT_TRUE(drawer->IsDrawerFinished());
    // The three old points are dropped, not continued: the new outline holds just the point given
    // and the drawer is in edit again.
    drawer->ReActive(40, 50);
    EXPECT_FALSE(drawer->IsFinished());
    EXPECT_TRUE(drawer->IsInEdit());
    ASSERT_EQ(drawer->GetContour().size(), 1u);
    EXPECT_EQ(drawer->GetContour()[0].GetX(), 40);
    EXPECT_EQ(drawer->GetContour()[0].GetY(), 50);
    // One move and one click bring the new outline to three points, (40, 50), (60, 50) and (60,
    // 70), so the click can close it.
    Feed(*drawer, {{'m', 60, 50}, {'l', 60, 70}});
    EXPECT_TRUE(drawer->IsDrawerFinished());
    EXPECT_EQ(drawer->GetContour().size(), 3u);
}

TEST(KeenBreastDrawerTraceTest, StartPositionIsTheCanvasCentreUntilAnOutlineStarts)
{
    NotingHandler handler;
    auto drawer = MakeDrawer(&handler);
    // Half of the canvas of 100 by 80. Once there is an outline, its first point takes the place
    // of the middle.
    EXPECT_EQ(drawer->GetXYPosition().GetX(), 50);
    EXPECT_EQ(drawer->GetXYPosition().GetY(), 40);
    Feed(*drawer, {{'l', 7, 9}});
    EXPECT_EQ(drawer->GetXYPosition().GetX(), 7);
    EXPECT_EQ(drawer->GetXYPosition().GetY(), 9);
}

TEST(KeenBreastDrawerTraceTest, SavedOutlineLoadsBackWithTheLesionValues)
{
    NotingHandler handler;
    auto drawer = MakeDrawer(&handler);
    UShapePersistObject* p_none = nullptr;
    // Without a finished outline there is nothing to save: the call returns false and leaves the
    // pointer null, so there is nothing to free.
    EXPECT_FALSE(drawer->Save(p_none));
    EXPECT_EQ(p_none, nullptr);

    Feed(*drawer, {{'l', 10, 10}, {'m', 20, 10}, {'m', 25, 15}, {'l', 20, 20}});
    UShapePersistObject* p_saved = nullptr;
    ASSERT_TRUE(drawer->Save(p_saved));
    // Save has made a new object that the caller must free. It stays alive to the end of the test,
    // as it is loaded from further down.
    std::unique_ptr<UShapePersistObject> saved(p_saved);
    auto* p_erose = dynamic_cast<UPersistErose*>(saved.get());
    ASSERT_NE(p_erose, nullptr);
    // The values 2 and 5 come from the list given to the constructor in MakeDrawer, not from the
    // outline.
    EXPECT_EQ(p_erose->GetValue0(), 2);
    EXPECT_EQ(p_erose->GetValue1(), 5);
    ASSERT_EQ(saved->m_nPointNum, 4);

    // A handler of its own keeps the finish of the first drawer apart from whatever loading might
    // raise.
    NotingHandler other_handler;
    auto loaded = MakeDrawer(&other_handler);
    ASSERT_TRUE(loaded->Load(saved.get()));
    EXPECT_TRUE(loaded->IsDrawerFinished());
    EXPECT_FALSE(loaded->IsInEdit());
    // The sizes must agree before the loop, which indexes both contours with the same counter.
    ASSERT_EQ(loaded->GetContour().size(), drawer->GetContour().size());
    for (size_t i = 0; i < drawer->GetContour().size(); ++i)
    {
        EXPECT_EQ(loaded->GetContour()[i].GetX(), drawer->GetContour()[i].GetX());
        EXPECT_EQ(loaded->GetContour()[i].GetY(), drawer->GetContour()[i].GetY());
    }
    // Loading raises no finish of its own.
    EXPECT_TRUE(other_handler.vecEvents.empty());

    // A record without points is refused and changes nothing.
    UPersistErose empty(0, 0);
    // Both refusals happen on a drawer that already holds an outline, so the count of four at the
    // end shows that a failed Load does not clear it first.
    EXPECT_FALSE(loaded->Load(&empty));
    EXPECT_FALSE(loaded->Load(nullptr));
    EXPECT_EQ(loaded->GetContour().size(), 4u);
}
