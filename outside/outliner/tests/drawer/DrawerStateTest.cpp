// The drawer base's state machine driven by scripted input, its observers
// and cursor shapes, the cursors it makes for the view, and the library's
// holders.

#include "DrawerShapeInfo.h"
#include "IOutlinerEventHandler.h"
#include "NullOutlinerHost.h"
#include "RecordingPointExport.h"
#include "UDrawerObserver.h"
#include "UMeasCursorShapeMng.h"
#include "UObserverFactoryFetcher.h"
#include "UObserverFactoryImp.h"
#include "UOutliner.h"
#include "UOutlinerInterface.h"
#include "UOutlinerInterfaceMng.h"
#include "UOutlinerCursorStrategy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Notes every event as a short word.
class RecordingHandler : public IOutlinerEventHandler
{
public:
    // Grows until a test clears it, so a test that checks single steps must empty it between them.
    std::vector<std::string> vecEvents;
    // The number of the state becomes part of the word. In these tests status1 comes with a fixed
    // point that is not the last, status2 just before the finish, status3 with Suspend and status4
    // with Resume.
    void OnNotifyOutlinerStatus(UOutliner*, SHAPEDRAW_STATE state) override
    {
        vecEvents.push_back("status" + std::to_string(int(state)));
    }
    void OnOutlinerFinished(UOutliner*) override { vecEvents.push_back("finished"); }
    void OnOutlinerCancelled(UOutliner*, CANCEL_STATE state) override
    {
        vecEvents.push_back("cancelled" + std::to_string(int(state)));
    }
    void OnShapeUpdated(UOutliner*) override { vecEvents.push_back("updated"); }
    void OnShapeUpdatedTempResult(UOutliner*) override { vecEvents.push_back("temp"); }
};

// A drawer of three points (an angle, say) that notes its hooks.
class ThreePointDrawer : public UOutliner
{
public:
    // Three points give the states 0 to 2, one for the point being placed in each.
    explicit ThreePointDrawer(IOutlinerEventHandler* p_handler) : UOutliner(p_handler, 3) {}
    std::vector<std::string> vecHooks;

protected:
    // Notes the state and the point as the hook receives them, for example "set1:3,4", so that one
    // comparison checks the order, the states and the positions together.
    void OnPointSet(int n_state, const UPoint& point) override
    {
        vecHooks.push_back("set" + std::to_string(n_state) + ":" + std::to_string(point.GetX()) + "," +
                           std::to_string(point.GetY()));
    }
    // The number noted is the state gone back to, not the one left.
    void OnStepBack(int n_state) override { vecHooks.push_back("back" + std::to_string(n_state)); }
};

// One input together with what must hold right after it: whether it was used, the state, whether
// the shape is complete, and the events that this input alone raised.
struct Step
{
    enum Input
    {
        Move,
        Left,
        Right,
        Double
    } eInput;
    int x, y;
    bool bUsed;
    int nState;
    bool bFinished;
    std::vector<std::string> vecEvents;
};

// With a canvas region the drawer keeps its points inside it; each step's
// point, when given, is the one the drawer then holds.
void RunScript(const char* name, const std::vector<Step>& script, const URect& canvas = URect(),
               const std::vector<UPoint>& held = {})
{
    SCOPED_TRACE(name);
    RecordingHandler handler;
    ThreePointDrawer drawer(&handler);
    if (!canvas.IsEmpty())
        drawer.SetCanvasRegion(canvas);
    // Starting may raise events of its own. They are cleared here so that the first step is
    // compared only with what it caused.
    drawer.SetToFirstState();
    handler.vecEvents.clear();
    int i = 0;
    for (const Step& step : script)
    {
        // The counter moves on here already, so the index of the current step is i - 1 in the rest
        // of the loop.
        SCOPED_TRACE(i++);
        bool used = false;
        switch (step.eInput)
        {
        case Step::Move:
            used = drawer.OnMouseMove(step.x, step.y);
            break;
        case Step::Left:
            used = drawer.OnMouseLBDown(step.x, step.y);
            break;
        case Step::Right:
            used = drawer.OnMouseRBDown(step.x, step.y);
            break;
        case Step::Double:
            used = drawer.OnMouseLBDoubleDown(step.x, step.y);
            break;
        }
        // Whether the input was used is what the view goes by, so it is checked even where nothing
        // else changes, as with the double click.
        EXPECT_EQ(step.bUsed, used);
        EXPECT_EQ(step.nState, drawer.GetCurState());
        EXPECT_EQ(step.bFinished, drawer.IsFinished());
        EXPECT_EQ(step.vecEvents, handler.vecEvents);
        // The list of held points may be shorter than the script or empty; the steps beyond its
        // end are not checked for their point.
        if (size_t(i - 1) < held.size())
        {
            EXPECT_EQ(held[size_t(i - 1)], drawer.GetPoints().back());
        }
        handler.vecEvents.clear();
    }
}
} // namespace

TEST(DrawerStateTest, ScriptedInputThroughTheStates)
{
    using S = Step;
    // In state 0 a move raises only "temp", since there is no shape yet; later moves raise
    // "updated". The first two clicks each go one state further. The third comes where the last
    // move was, so no further "updated" is raised, and the state stays 2 once the shape is
    // finished.
    RunScript("placed and finished",
        {{S::Move, 10, 10, true, 0, false, {"temp"}},
         {S::Left, 10, 10, true, 1, false, {"status1", "updated"}},
         {S::Move, 30, 10, true, 1, false, {"updated"}},
         {S::Left, 30, 10, true, 2, false, {"status1", "updated"}},
         {S::Move, 30, 40, true, 2, false, {"updated"}},
         {S::Double, 30, 40, false, 2, false, {}},
         // Fixed where the move left it: the shape is as last updated.
         {S::Left, 30, 40, true, 2, true, {"status2", "finished"}},
         // A complete shape takes no more input.
         {S::Move, 99, 99, false, 2, true, {}},
         {S::Left, 99, 99, false, 2, true, {}},
         {S::Right, 99, 99, false, 2, true, {}}});
    // Two clicks lead to state 2 and two right clicks back to 0, each with an update. The third
    // has no state left to go back to: it reports the cancellation, but counts as used and leaves
    // the drawer in state 0.
    RunScript("right clicks step back, then past the first state",
        {{S::Left, 5, 5, true, 1, false, {"status1", "updated"}},
         {S::Left, 6, 6, true, 2, false, {"status1", "updated"}},
         {S::Right, 0, 0, true, 1, false, {"updated"}},
         {S::Right, 0, 0, true, 0, false, {"updated"}},
         {S::Right, 0, 0, true, 0, false, {"cancelled1"}},
         // Still usable after the owner heard of it.
         {S::Move, 7, 8, true, 0, false, {"temp"}}});
    // A last point fixed where no move put it, or outside the canvas and
    // kept inside, changes the shape: it is updated before it finishes, so
    // that its results are those of the shape drawn.
    RunScript("the last point fixed elsewhere than the moves left it",
        {{S::Left, 10, 10, true, 1, false, {"status1", "updated"}},
         {S::Left, 30, 10, true, 2, false, {"status1", "updated"}},
         {S::Move, 40, 50, true, 2, false, {"updated"}},
         {S::Left, 60, 50, true, 2, true, {"updated", "status2", "finished"}}});
    // The canvas ends before column 100, so 140 and 180 both become 99. The click thus fixes the
    // point where the move left it, and no "updated" comes before the finish.
    RunScript("the last point clicked beyond the canvas",
        {{S::Left, 10, 10, true, 1, false, {"status1", "updated"}},
         {S::Left, 30, 10, true, 2, false, {"status1", "updated"}},
         // A move beyond the canvas stays at its edge; a click beyond it
         // there changes nothing more.
         {S::Move, 140, 50, true, 2, false, {"updated"}},
         {S::Left, 180, 50, true, 2, true, {"status2", "finished"}}},
        URect(0, 0, 100, 100), {UPoint(10, 10), UPoint(30, 10), UPoint(99, 50), UPoint(99, 50)});
    // The move leaves the point at (90, 40) and the click is kept at (99, 60). These differ, so
    // the shape has to be updated once more before it is reported as finished.
    RunScript("the last point clicked beyond the canvas after a move inside",
        {{S::Left, 10, 10, true, 1, false, {"status1", "updated"}},
         {S::Left, 30, 10, true, 2, false, {"status1", "updated"}},
         {S::Move, 90, 40, true, 2, false, {"updated"}},
         {S::Left, 180, 60, true, 2, true, {"updated", "status2", "finished"}}},
        URect(0, 0, 100, 100), {UPoint(10, 10), UPoint(30, 10), UPoint(90, 40), UPoint(99, 60)});
}

TEST(DrawerStateTest, StatesPointsAndHooks)
{
    RecordingHandler handler;
    ThreePointDrawer drawer(&handler);
    EXPECT_EQ(0, drawer.GetFirstState());
    EXPECT_EQ(2, drawer.GetLastState());
    // A click needs no move before it: it places the point of state 0 itself and goes on to state
    // 1.
    drawer.OnMouseLBDown(1, 2);
    EXPECT_TRUE(drawer.IsPrevStateFirstState());
    EXPECT_FALSE(drawer.IsFinishing());
    drawer.OnMouseMove(3, 4);
    drawer.OnMouseLBDown(3, 4);
    EXPECT_TRUE(drawer.IsFinishing());
    drawer.OnMouseMove(5, 6);
    EXPECT_EQ((std::vector<UPoint>{UPoint(1, 2), UPoint(3, 4), UPoint(5, 6)}), drawer.GetPoints());
    // A click calls the hook twice: for the point it fixes, and for the next point, which starts
    // at the same place. The click at (1, 2) gives set0:1,2 and set1:1,2; a move calls it once,
    // for the point in hand.
    EXPECT_EQ((std::vector<std::string>{"set0:1,2", "set1:1,2", "set1:3,4", "set1:3,4", "set2:3,4", "set2:5,6"}),
              drawer.vecHooks);

    // Each call hands out a new record with the points so far.
    std::unique_ptr<DrawerShapeInfo> first(drawer.GetDrawerShapeInfo());
    std::unique_ptr<DrawerShapeInfo> second(drawer.GetDrawerShapeInfo());
    ASSERT_NE(first.get(), second.get());
    EXPECT_EQ(drawer.GetPoints(), first->m_vecPoints);

    drawer.vecHooks.clear();
    // Stepping back from state 2 drops the third point, and the second one, (3, 4), is in hand
    // again. Only the step-back hook runs: no point is set anew.
    EXPECT_TRUE(drawer.BackToLastState());
    EXPECT_EQ((std::vector<UPoint>{UPoint(1, 2), UPoint(3, 4)}), drawer.GetPoints());
    EXPECT_EQ(std::vector<std::string>{"back1"}, drawer.vecHooks);

    drawer.SetToFirstState();
    EXPECT_EQ(0, drawer.GetCurState());
    // The first state holds one point already, the one that follows the cursor, so the list is not
    // empty after a start.
    EXPECT_EQ(1u, drawer.GetPoints().size());
    EXPECT_FALSE(drawer.BackToLastState());
}

TEST(DrawerStateTest, SuspendedDrawersIgnoreInputAndFinishedOnesCanBeTakenUpAgain)
{
    RecordingHandler handler;
    ThreePointDrawer drawer(&handler);
    drawer.Suspend();
    EXPECT_TRUE(drawer.IsSuspended());
    EXPECT_FALSE(drawer.OnMouseLBDown(1, 1));
    EXPECT_FALSE(drawer.OnMouseMove(1, 1));
    drawer.Resume();
    // The click and the move in between were refused and left no event; only the pause and its end
    // are reported.
    EXPECT_EQ((std::vector<std::string>{"status3", "status4"}), handler.vecEvents);
    for (int x : {1, 2, 3})
        EXPECT_TRUE(drawer.OnMouseLBDown(x, x));
    ASSERT_TRUE(drawer.IsFinished());

    // A finished drawer goes back to its last state with the last point at the place given, so
    // that moves take effect again. Without this call it would refuse them.
    drawer.ReActive(40, 50);
    EXPECT_FALSE(drawer.IsFinished());
    EXPECT_EQ(drawer.GetLastState(), drawer.GetCurState());
    EXPECT_EQ(UPoint(40, 50), drawer.GetPoints().back());
    EXPECT_TRUE(drawer.OnMouseMove(41, 51));
    EXPECT_EQ(UPoint(41, 51), drawer.GetPoints().back());
}

TEST(DrawerStateTest, TheCursorStaysInsideTheCanvasRegion)
{
    ThreePointDrawer drawer(nullptr);
    int x = -5;
    int y = 900;
    // Both coordinates are corrected in place. An empty region sets no limits, so the values pass
    // through as they are.
    drawer.CorrectCursorPos(x, y);
    EXPECT_EQ(-5, x); // no region yet
    // The right and bottom edges are not part of the region: valid columns are 10 to 109 and valid
    // rows 20 to 219. So 110 becomes 109 and 900 becomes 219, while column 10 stays.
    drawer.SetCanvasRegion(URect(10, 20, 110, 220));
    struct
    {
        int x, y, ex, ey;
    } cases[] = {{-5, 900, 10, 219}, {50, 60, 50, 60}, {110, 20, 109, 20}, {10, 19, 10, 20}};
    for (const auto& c : cases)
    {
        // Copies, because the call overwrites its arguments and the case is still needed for the
        // comparison.
        int cx = c.x;
        int cy = c.y;
        drawer.CorrectCursorPos(cx, cy);
        EXPECT_EQ(c.ex, cx);
        EXPECT_EQ(c.ey, cy);
    }
    // Input goes through the same correction, and no handler is no fault.
    drawer.OnMouseMove(500, 0);
    EXPECT_EQ(UPoint(109, 20), drawer.GetPoints().back());
}

TEST(DrawerStateTest, TheLibraryObserverDrawsThePolylineWithThePen)
{
    UObserverFactoryImp factory;
    UObserverFactoryFetcher* fetcher = UObserverFactoryFetcher::GetInstance();
    // The fetcher is shared by the whole process. This test expects it empty, and takes its
    // factory out at the end because the factory is a local object.
    ASSERT_EQ(nullptr, fetcher->GetObserverFactory());
    fetcher->RegisterObserverFactory(&factory);

    RecordingPointExport canvas;
    ThreePointDrawer drawer(nullptr);
    UDrawerObserver* observer = fetcher->GetObserverFactory()->CreateDrawerObserver(0, &canvas, nullptr, nullptr);
    ASSERT_NE(nullptr, observer);
    // A kind the factory does not know gives a null pointer, which callers have to check for
    // before they attach it.
    EXPECT_EQ(nullptr, fetcher->GetObserverFactory()->CreateDrawerObserver(7, &canvas, nullptr, nullptr));
    drawer.Attach(observer);
    // Were the observer kept twice, each drawing would come twice and the count of five points
    // below would not hold.
    drawer.Attach(observer); // once is enough

    drawer.SetPenStyle(LINE_SOLID);
    drawer.OnMouseLBDown(0, 0);
    canvas.points.clear();
    // The click has drawn already, so the starts are compared with their number before the move
    // and not with zero.
    const int starts = canvas.starts;
    drawer.OnMouseMove(4, 2);
    // Every drawing is framed by Start and Finish.
    EXPECT_GT(canvas.starts, starts);
    EXPECT_EQ(canvas.starts, canvas.finishes);
    ASSERT_EQ(5u, canvas.points.size()); // max(|dx|, |dy|) + 1 pixels
    EXPECT_EQ(UPoint(0, 0), canvas.points.front());
    EXPECT_EQ(UPoint(4, 2), canvas.points.back());

    // A dash pen leaves pixels out.
    drawer.SetPenStyle(2, 2, 1);
    // The three arguments are the length of a dash, the length of a gap and the width of the pen.
    EXPECT_EQ(2, drawer.GetDotsLen());
    EXPECT_EQ(2, drawer.GetSpaceLen());
    EXPECT_EQ(1, drawer.GetWidth());
    canvas.points.clear();
    drawer.OnMouseMove(20, 0);
    // A solid line from column 0 to 20 would have 21 pixels. With gaps there must be fewer, and
    // the bounds are loose so that they do not depend on where the first dash begins.
    EXPECT_GT(canvas.points.size(), 5u);
    EXPECT_LT(canvas.points.size(), 21u);

    fetcher->RegisterObserverFactory(nullptr);
}

TEST(DrawerStateTest, CursorShapeManagersBelongToTheDrawer)
{
    ThreePointDrawer drawer(nullptr);
    EXPECT_EQ(nullptr, drawer.GetCursorShapeMng());
    drawer.SetCursorShape(3); // nothing to change
    // The drawer takes the manager over and frees it, so the test must not delete it. The
    // arguments are the shape and the size; SetCursorShape below changes the first and keeps the
    // second.
    drawer.SetCursorShapeMng(new UMeasCursorShapeMng(1, 2));
    drawer.SetCursorShape(4);
    EXPECT_EQ(4, drawer.GetCursorShapeMng()->GetShape());
    EXPECT_EQ(2, drawer.GetCursorShapeMng()->GetSize());
    // The one replaced is freed (the leak check would catch it).
    drawer.SetCursorShapeMng(new UMeasCursorShapeMng(0, 0));
    // Handing the drawer the manager it already has must not free it, or the next line would read
    // freed memory.
    drawer.SetCursorShapeMng(drawer.GetCursorShapeMng());
    EXPECT_EQ(0, drawer.GetCursorShapeMng()->GetShape());
}

// The cursor a drawer makes shows the mark of its cursor shape centred on
// the hot point, in its colour or white.
TEST(DrawerStateTest, TheDrawersCursorIsItsMarkAroundTheHotPoint)
{
    ThreePointDrawer drawer(nullptr);
    EXPECT_EQ(drawer.CreateCursorStrategy(-1, true), nullptr);
    struct Case
    {
        const char* szName;
        int nShape; // -1: no cursor-shape manager
        bool bInColour;
        // Offsets from the top left corner of the mark. It is nine pixels across and so reaches
        // four to each side of the hot point: 30 - 4 = 26 and 50 - 4 = 46.
        std::vector<std::pair<int, int>> vecDots; // (x - 26, y - 46)
        uint32_t nColour;
    };
    // The plus (shape 0 and the one without a manager) and the diagonal
    // cross (shape 1), nine pixels across, hot point (30, 50).
    const std::vector<std::pair<int, int>> plus = {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {0, 4}, {1, 4}, {2, 4},
                                                   {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}, {4, 5},
                                                   {4, 6}, {4, 7}, {4, 8}};
    std::vector<std::pair<int, int>> cross;
    for (int i = 0; i < 9; ++i)
    {
        cross.emplace_back(i, i);
        // The two diagonals meet in the middle, at i = 4. Adding that dot twice would make 18
        // instead of 17, and the comparison of the sorted lists would fail.
        if (i != 8 - i)
            cross.emplace_back(8 - i, i);
    }
    const Case cases[] = {
        {"no manager", -1, true, plus, 0xFF3366CCu},
        {"plus in white", 0, false, plus, 0xFFFFFFFFu},
        {"cross", 1, true, cross, 0xFF3366CCu},
        {"unknown shape", 42, true, plus, 0xFF3366CCu},
    };
    // The colour is given without an alpha part; the dots below are expected fully opaque,
    // 0xFF3366CC.
    drawer.ChangeColor(0x3366CC, -1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // Passing null takes the manager away, which is the case without one. A new one belongs to
        // the drawer, as in the test above.
        drawer.SetCursorShapeMng(c.nShape < 0 ? nullptr : new UMeasCursorShapeMng(c.nShape, 1));
        // The strategy belongs to the caller. The cast pointer only looks at it and must not
        // outlive p_made.
        std::unique_ptr<UCursorStrategy> p_made(drawer.CreateCursorStrategy(1, c.bInColour));
        auto* p_strategy = dynamic_cast<UOutlinerCursorStrategy*>(p_made.get());
        ASSERT_NE(p_strategy, nullptr);
        EXPECT_EQ(p_strategy->GetStrategyType(), 1);
        EXPECT_EQ(p_strategy->GetType(), IDU_USER_DEF);
        p_strategy->SetBound(URect(0, 0, 100, 100));
        // The right and bottom edges lie one past the mark: 26 + 9 = 35 and 46 + 9 = 55. The whole
        // mark fits into the bound set before, so the full nine by nine area is expected.
        EXPECT_EQ(p_strategy->LoadCursor(UPoint(30, 50), true), URect(26, 46, 35, 55));
        std::vector<std::pair<int, int>> dots;
        for (int i = 0; i < p_strategy->GetDotCount(); ++i)
        {
            dots.emplace_back(p_strategy->GetDot(i).x - 26, p_strategy->GetDot(i).y - 46);
            EXPECT_EQ(p_strategy->GetDot(i).colour, c.nColour);
        }
        std::vector<std::pair<int, int>> expected = c.vecDots;
        // Only which dots are there matters, not the order they come in. A dot made twice would
        // still show, as sorting keeps duplicates.
        std::sort(expected.begin(), expected.end());
        std::sort(dots.begin(), dots.end());
        EXPECT_EQ(dots, expected);
    }
}

using NoImages = meas_test::NullOutlinerHost;

TEST(DrawerStateTest, TheInterfaceHolderIsEmptyUntilAHostRegisters)
{
    UOutlinerInterfaceMng* mng = UOutlinerInterfaceMng::GetInstance();
    // Holds only if every test that ran before in the same process took its host out again.
    ASSERT_EQ(nullptr, mng->GetInterface());
    NoImages host;
    mng->RegisterInterface(&host);
    EXPECT_EQ(&host, mng->GetInterface());
    // The holder keeps just the address, so the local host has to be withdrawn before it goes out
    // of scope.
    mng->RegisterInterface(nullptr);
    EXPECT_EQ(nullptr, mng->GetInterface());
}
