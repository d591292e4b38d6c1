/*
 * Builds small object trees under a TestScreen and checks what a graph object keeps, announces and
 * passes on: geometry, visibility, stacking, cursors, drag events, edit mode, focus index, paint
 * delegates and speech assistants. Views given the fixture's log write "name:event" entries into
 * it, so a test clears the log after its set-up, makes one change and compares what was written.
 * Misuses are caught by a ScopedAssertRecorder, which gives back the text of each failed
 * condition. Ownership is tested with small helper classes that raise a flag owned by the test
 * when they are destroyed.
 */
#include "GraphObjectTestSupport.h"
#include "KernelTestSupport.h"
#include "NullCursorDevice.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "UDragData.h"
#include "UAbstractSpeechApplicationAssistant.h"
#include "UAbstractUIDelegate.h"
#include "UMessage.h"
#include "UStringArray.h"
#include "UGraphGroup.h"
#include "UUIManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Notes the target of each paint in a list that the test owns, so that list must live as long as
// painting goes on. The flag may be null when the test does not watch the delegate's end.
class CountingDelegate : public UAbstractUIDelegate
{
public:
    CountingDelegate(std::vector<UGraphObject*>* painted, bool* deleted) : m_pPainted(painted), m_pDeleted(deleted) {}
    ~CountingDelegate() override
    {
        if (m_pDeleted != nullptr)
            *m_pDeleted = true;
    }
    void Paint(UPainter*, UGraphObject* target) override { m_pPainted->push_back(target); }

private:
    std::vector<UGraphObject*>* m_pPainted;
    bool* m_pDeleted;
};

// Differs from TestView in its type number alone, which lets a delegate registered for type 7
// reach it and no plain view.
class TypedView : public TestView
{
public:
    using TestView::TestView;
    int GetType() const override { return 7; }
};

class GraphObjectTest : public MainTaskTest
{
protected:
    // Regions take their rectangles from a pool.
    ScopedClipRectPool pool{4096};
    // Views hold a pointer to this list. As a fixture member it outlives the screens built in a
    // test body, so entries written while a tree is torn down still have a place to go.
    std::vector<std::string> log;

    // Looks for the whole entry anywhere in the log and says nothing of order or number. Tests
    // that depend on those compare the full list instead.
    bool Logged(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
};

// The right and bottom edges are exclusive: left plus width and top plus height. An object at 110
// that is 30 wide ends at 140.
bool RectEq(const URect& r, int l, int t, int rr, int b)
{
    return r.Left() == l && r.Top() == t && r.Right() == rr && r.Bottom() == b;
}
} // namespace

TEST_F(GraphObjectTest, PositionsAreTakenRelativeToTheParentAndStoredAbsolute)
{
    TestScreen screen;
    auto* outer = new TestView(&screen, "outer", 100, 50, 200, 100, &log);
    auto* inner = new TestView(outer, "inner", 10, 20, 30, 40, &log);

    // The constructor took (10, 20) as an offset from the parent at (100, 50), so the stored
    // position is (110, 70).
    EXPECT_EQ(inner->GetPosi()->GetX(), 110);
    EXPECT_EQ(inner->GetPosi()->GetY(), 70);
    EXPECT_TRUE(RectEq(inner->GetBoundRect(), 110, 70, 140, 110));
    EXPECT_EQ(inner->GetWidth(), 30);
    EXPECT_EQ(inner->GetHeight(), 40);
    UPoint rel;
    inner->GetRelativePosi(rel);
    EXPECT_EQ(rel, UPoint(10, 20));
    // Objects start hidden; geometry is valid before anything is shown.
    EXPECT_FALSE(inner->IsVisible());

    // Moving the parent carries the child along, keeping its offset.
    outer->SetPosi(0, 0);
    // The parent moved by (-100, -50), so the child goes from (110, 70) to (10, 20).
    EXPECT_EQ(*inner->GetPosi(), UPoint(10, 20));
    EXPECT_TRUE(RectEq(inner->GetBoundRect(), 10, 20, 40, 60));
    // The setters take parent coordinates as well. With the parent now at (0, 0) the offset and
    // the absolute position are the same numbers.
    inner->SetPosiX(5);
    inner->SetPosiY(6);
    EXPECT_EQ(*inner->GetPosi(), UPoint(5, 6));
}

TEST_F(GraphObjectTest, OnlyScreensMayHangUnderAnObjectThatIsNotDrawn)
{
    // An ordinary object that is not a graph object, so using it as a parent breaks the rule under
    // test.
    UObject plain(nullptr, 0);
    ScopedAssertRecorder asserts;
    {
        TestView view(&plain, "v", 0, 0, 1, 1, nullptr);
        ASSERT_EQ(asserts.Count(), 1u);
        // The expected text is the condition as it is spelled in the checked code, spaces
        // included. The constructor accepts three screen ids while ResetParent further down names
        // one, so the two strings are not interchangeable.
        EXPECT_EQ(asserts.Reported()[0], "parent ? (parent->IsGraphObject() || Id_Screen == GetId()||Id_SecondScreen == "
                                          "GetId() || Id_ThirdScreen == GetId()) : true");
    }
    asserts.Clear();
    {
        TestView screenLike(&plain, "s", 0, 0, 1, 1, nullptr);
        // Building the view has already reported once; dropping that leaves the report of
        // ResetParent alone in the list.
        asserts.Clear();
        // Id_Screen is taken through the id map by the first owner; test
        // the rule on reparenting with an ordinary id instead.
        screenLike.ResetParent(&plain);
        EXPECT_EQ(asserts.Reported(),
                  (std::vector<std::string>{"parent ? (parent->IsGraphObject() || Id_Screen==GetId()) : true"}));
    }
}

TEST_F(GraphObjectTest, NoChangeMeansNoHideShowOrResizeNotice)
{
    // The actions are plain function pointers, so the lambdas in the table can not capture
    // anything and get the view as their argument.
    struct Case
    {
        const char* name;
        void (*act)(TestView*);
    };
    // The numbers repeat the geometry given to the view in the loop: position (10, 10), size 20 x
    // 30. Change one and the other must follow, or the case becomes a real change.
    const Case cases[] = {
        {"SetPosi to where it is", [](TestView* v) { v->SetPosi(10, 10); }},
        {"SetPosiX to where it is", [](TestView* v) { v->SetPosiX(10); }},
        {"MoveBy (0, 0)", [](TestView* v) { v->MoveBy(UPoint(0, 0)); }},
        {"SetWidth to the width", [](TestView* v) { v->SetWidth(20); }},
        {"SetHeight to the height", [](TestView* v) { v->SetHeight(30); }},
        {"PopToTop on the topmost", [](TestView* v) { v->PopToTop(); }},
        {"Hide twice", [](TestView* v) { v->Hide(); }},
    };
    for (const Case& c : cases)
    {
        TestScreen screen;
        // Without a shown screen the view could not be shown either, and an empty log would prove
        // nothing.
        screen.Show();
        // A second sibling made first lies below the view, so that being topmost means something
        // for the PopToTop case.
        auto* bottom = new TestView(&screen, "bottom", 0, 0, 5, 5, nullptr);
        auto* view = new TestView(&screen, "v", 10, 10, 20, 30, &log);
        (void)bottom;
        view->Show();
        // This case needs a first hide before the log is cleared, so that its action is the second
        // one. It is picked by its name, which must match the table.
        if (std::string(c.name) == "Hide twice")
            view->Hide();
        log.clear();
        c.act(view);
        EXPECT_TRUE(log.empty()) << c.name;
    }
}

TEST_F(GraphObjectTest, MovingAShownObjectRepaintsOldAndNewArea)
{
    TestScreen screen;
    screen.Show();
    auto* view = new TestView(&screen, "v", 10, 10, 20, 20, &log);
    auto* child = new TestView(view, "c", 2, 2, 4, 4, &log);
    view->Show();
    child->Show();
    // Showing the objects has marked areas already; emptied here, the region holds what the move
    // adds.
    screen.GetSysDirtyRegion()->Empty();
    log.clear();

    view->MoveBy(UPoint(100, 0));

    EXPECT_EQ(log.front(), "v:hide");
    EXPECT_TRUE(Logged("v:show"));
    // The child stood at 10 + 2 = 12 and moved by 100 with its parent: 112 to 116 across,
    // unchanged down.
    EXPECT_TRUE(RectEq(child->GetBoundRect(), 112, 12, 116, 16));
    const URegion* dirty = screen.GetSysDirtyRegion();
    EXPECT_TRUE(dirty->PtInRegion(10, 10));   // the old place
    // The new area is 110 to 130 by 10 to 30, so (129, 29) is its last pixel.
    EXPECT_TRUE(dirty->PtInRegion(129, 29));  // the new place
    // A dirty area kept as one enclosing rectangle, 10 to 130, would contain this point; the
    // region must keep the two places apart.
    EXPECT_FALSE(dirty->PtInRegion(60, 20));  // between them
    EXPECT_EQ(view->GetSysDirtyRegion(), screen.GetSysDirtyRegion());

    log.clear();
    view->SetWidth(50);
    // A resize hides the object, shows it again with its children and gives the size notice last.
    // The child gets a show notice but no hide notice of its own.
    EXPECT_EQ(log, (std::vector<std::string>{"v:hide", "v:show", "c:show", "v:size"}));
    EXPECT_EQ(view->GetWidth(), 50);
}

TEST_F(GraphObjectTest, ZOrderChangesHideAndShowOnlyShownObjects)
{
    TestScreen screen;
    screen.Show();
    auto* a = new TestView(&screen, "a", 0, 0, 5, 5, &log);
    auto* b = new TestView(&screen, "b", 0, 0, 5, 5, &log);
    // The object made last is the first sibling, which is the top of the stack.
    ASSERT_TRUE(b->IsFirstSibling());

    a->PopToTop(); // hidden: only reorders
    EXPECT_TRUE(a->IsFirstSibling());
    EXPECT_TRUE(log.empty());
    a->PushToBottom();
    EXPECT_TRUE(a->IsLastSibling());
    EXPECT_TRUE(log.empty());
    a->PushToBottom(); // already there
    EXPECT_TRUE(log.empty());

    // The object is at the bottom here, so the PopToTop that follows is a real change and must be
    // announced.
    a->Show();
    log.clear();
    a->PopToTop();
    EXPECT_EQ(log, (std::vector<std::string>{"a:hide", "a:show"}));
    EXPECT_TRUE(a->IsFirstSibling());
    EXPECT_TRUE(a->IsVisible());
}

TEST_F(GraphObjectTest, ShowNeedsAShownParentAndPermission)
{
    TestScreen screen;
    screen.Show();
    auto* parent = new TestView(&screen, "p", 0, 0, 50, 50, &log);
    auto* child = new TestView(parent, "c", 0, 0, 5, 5, &log);

    // A show under a hidden parent has no effect at the time; the object has to be shown again or
    // come up with its parent.
    child->Show(); // parent hidden
    EXPECT_FALSE(child->IsVisible());

    // Showing the parent shows the children that may be shown.
    child->SetCanBeVisible(false);
    // Showing the parent walks down to its children, but one without permission is left out, and
    // so is its own Show call below.
    parent->Show();
    EXPECT_FALSE(child->IsVisible());
    child->Show();
    EXPECT_FALSE(child->IsVisible());

    child->SetCanBeVisible(true);
    child->Show();
    EXPECT_TRUE(child->IsVisible());
    EXPECT_TRUE(child->IsVisuallyVisible());
    // All origins are 0, so the child covers 0 to 5 on both axes: x = 2 is inside, x = 7 is past
    // the right edge though still within the parent.
    EXPECT_TRUE(child->CanReceiveMouseMove(2, 2));
    EXPECT_FALSE(child->CanReceiveMouseMove(7, 2));

    // Hiding the parent hides the subtree without the child's own hide.
    log.clear();
    parent->Hide();
    EXPECT_EQ(log, (std::vector<std::string>{"p:hide"}));
    EXPECT_FALSE(child->IsVisible());
    // The child was given no hide notice, yet its clip region and shape must be emptied with the
    // parent's, or it would still count as covering screen area.
    EXPECT_TRUE(child->GetClipRegion().IsEmpty());
    EXPECT_TRUE(child->GetShapeRect().IsEmpty());
}

TEST_F(GraphObjectTest, ChildRequestsAnswerShownAndDisabled)
{
    TestScreen screen;
    auto* parent = new TestView(&screen, "p", 0, 0, 50, 50, nullptr);
    auto* child = new TestView(parent, "c", 0, 0, 5, 5, nullptr);
    auto* grandchild = new TestView(child, "g", 0, 0, 5, 5, nullptr);

    // The answer is 0 while the parent is hidden, and turns to 1 once the screen and the parent
    // are both shown.
    EXPECT_EQ(child->RequestToParent(REQ_PARENT_VISIBLE, 0), 0);
    screen.Show();
    parent->Show();
    EXPECT_EQ(child->RequestToParent(REQ_PARENT_VISIBLE, 0), 1);

    EXPECT_FALSE(grandchild->IsDisabled());
    parent->SetUsable(false);
    // The children were never disabled themselves. They answer from their ancestors, so enabling
    // the parent again is enough to bring the whole subtree back.
    EXPECT_TRUE(child->IsDisabled());
    EXPECT_TRUE(grandchild->IsDisabled());
    EXPECT_EQ(grandchild->RequestToParent(REQ_PARENT_DISABLED, 0), 1);
    parent->SetUsable(true);
    EXPECT_FALSE(grandchild->IsDisabled());

    // An unknown request goes up to the screen.
    EXPECT_EQ(grandchild->GetScreen(), &screen);
}

TEST_F(GraphObjectTest, ScreenLookupsWithoutAScreenReportAndGiveNothing)
{
    UObject plain(nullptr, 0);
    ScopedAssertRecorder asserts;
    TestView orphan(nullptr, "o", 0, 0, 5, 5, nullptr);

    // These lookups treat a missing screen as an ordinary case and answer null or false without a
    // report; the calls after the count check report it.
    EXPECT_EQ(orphan.GetScreen(), nullptr);
    EXPECT_EQ(orphan.GetDevice(), nullptr);
    EXPECT_EQ(orphan.GetScreenRegion(), nullptr);
    EXPECT_EQ(orphan.GetHabitat(), nullptr);
    EXPECT_FALSE(orphan.RepaintSystem());
    EXPECT_EQ(asserts.Count(), 0u);

    EXPECT_EQ(orphan.GetCursor(), nullptr);
    EXPECT_EQ(orphan.GetPatternManager(), nullptr);
    orphan.ForcibleRepaintSystem();
    orphan.SetHabitat(&orphan);
    // One report per call, in call order: cursor, pattern manager, forced repaint, habitat. The
    // third condition is spelled the other way round, which tells it from its neighbours.
    EXPECT_EQ(asserts.Reported(),
              (std::vector<std::string>{"p_screen!=NULL", "p_screen!=NULL", "NULL!=p_screen", "p_screen!=NULL"}));
}

TEST_F(GraphObjectTest, ScreenLookupsGoToTheScreen)
{
    TestScreen screen;
    screen.SetCursor(new UCursor(new NullCursorDevice, 800, 600));
    // The group stands between view and screen, so each lookup has to climb more than one level.
    auto* group = new UGraphGroup(&screen, 0, 0, 0);
    auto* view = new TestView(group, "v", 0, 0, 5, 5, nullptr);

    EXPECT_EQ(view->GetCursor(), screen.GetCursor());
    EXPECT_TRUE(view->RepaintSystem());
    view->ForcibleRepaintSystem();
    EXPECT_EQ(screen.forcedRepaints, 1);

    view->SetHabitat(view);
    EXPECT_EQ(screen.GetHabitat(), view);
    // A visible cursor type is loaded first, so that the change to the blank one can be seen.
    screen.GetCursor()->LoadStrategy(IDU_CROSS, 0);
    // Leaving for no object blanks the cursor.
    view->SetHabitat(nullptr);
    EXPECT_EQ(screen.GetHabitat(), nullptr);
    EXPECT_EQ(screen.GetCursor()->GetType(), IDU_BLANK);
}

TEST_F(GraphObjectTest, NullCursorStrategyIsReportedAndChangesNothing)
{
    TestScreen screen;
    screen.SetCursor(new UCursor(new NullCursorDevice, 800, 600));
    auto* view = new TestView(&screen, "v", 0, 0, 5, 5, nullptr);
    bool firstDeleted = false;
    auto* first = new NotingCursorStrategy(IDU_HAND, &firstDeleted);
    // With the mouse over the view, setting a strategy switches the screen's cursor at once.
    view->SetHasMouse(true);
    view->SetCursorType(first);
    EXPECT_EQ(first->owner, view);
    EXPECT_EQ(screen.GetCursor()->GetType(), IDU_HAND);

    ScopedAssertRecorder asserts;
    view->SetCursorType(static_cast<UCursorStrategy*>(nullptr));
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"strategy"}));
    EXPECT_FALSE(firstDeleted);
    // A refused null leaves type, source and strategy as they were, so the toggle below still
    // loads the hand and adds no report.
    EXPECT_EQ(view->GetCursorType(), IDU_HAND);
    EXPECT_EQ(view->GetCursorSource(), int(IDU_USER_DEF));
    view->ToggleCursor();
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(screen.GetCursor()->GetType(), IDU_HAND);

    // A real switch drops the old strategy after the cursor took the new one.
    bool secondDeleted = false;
    view->SetCursorType(new NotingCursorStrategy(IDU_MOVE, &secondDeleted));
    EXPECT_TRUE(firstDeleted);
    EXPECT_EQ(screen.GetCursor()->GetType(), IDU_MOVE);
    view->SetHasMouse(false);
    view->SetCursorType(IDU_CROSS);
    EXPECT_EQ(view->GetCursorType(), IDU_CROSS);
    delete view;
    // Whatever built-in type was set in between, a strategy the view was given is gone at the
    // latest when the view is destroyed.
    EXPECT_TRUE(secondDeleted);
}

TEST_F(GraphObjectTest, ToggleCursorPicksBySource)
{
    // Static storage lets the lambda below name the array without a capture, which it needs to
    // turn into a function pointer.
    static const short bitmap[] = {0, 0, 0, 0, 0, 0, 0, 0};
    struct Case
    {
        const char* name;
        void (*set)(UGraphObject*);
        bool disable;
        CursorList expected;
    };
    const Case cases[] = {
        {"a built-in type", [](UGraphObject* v) { v->SetCursorType(IDU_WAIT); }, false, IDU_WAIT},
        {"disabled shows the arrow", [](UGraphObject* v) { v->SetCursorType(IDU_WAIT); }, true, IDU_ARROW},
        {"type 16 is a bitmap source without a bitmap: the cursor stays",
         [](UGraphObject* v) { v->SetCursorType(CursorList(16)); }, false, IDU_CROSS},
        {"a bitmap", [](UGraphObject* v) { v->SetCursorType(bitmap); }, false, IDU_USER_DEF},
    };
    for (const Case& c : cases)
    {
        TestScreen screen;
        screen.SetCursor(new UCursor(new NullCursorDevice, 800, 600));
        // The cross is what the cursor shows when nothing was loaded; no case that loads a cursor
        // expects it.
        screen.GetCursor()->LoadStrategy(IDU_CROSS, 0);
        auto* view = new TestView(&screen, "v", 0, 0, 5, 5, nullptr);
        c.set(view);
        view->SetUsable(!c.disable);
        // Made after the set-up steps, so that the count covers the toggle alone.
        ScopedAssertRecorder asserts;
        view->ToggleCursor();
        EXPECT_EQ(screen.GetCursor()->GetType(), c.expected) << c.name;
        // The expected cross doubles as the mark of the case where the toggle fails, the one that
        // must report.
        EXPECT_EQ(asserts.Count(), c.expected == IDU_CROSS ? 1u : 0u) << c.name;
    }
}

TEST_F(GraphObjectTest, MouseKeyFlagsAreOwnedCopies)
{
    TestScreen screen;
    auto* view = new TestView(&screen, "v", 0, 0, 5, 5, nullptr);
    std::string left = "select", right = "menu";
    view->SetMouseKeyFlags(left.c_str(), right.c_str());
    // Overwrites the caller's text with as many characters; a view that had kept the caller's
    // pointer would now read the x's.
    left = "xxxxxx";
    EXPECT_STREQ(view->GetLeftKeyFlag(), "select");
    EXPECT_STREQ(view->GetRightKeyFlag(), "menu");
    view->SetMouseKeyFlags(nullptr, "b");
    // A null flag is kept as null, not turned into an empty string.
    EXPECT_EQ(view->GetLeftKeyFlag(), nullptr);
}

TEST_F(GraphObjectTest, EditModeFollowsPermissionAndFlags)
{
    struct Case
    {
        bool editable;
        bool allowed;
        bool editingAfterEnter;
    };
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases)
    {
        // The log is shared by all the rounds, and the counts below are per round.
        log.clear();
        TestScreen screen;
        screen.allowEdit = c.allowed;
        auto* view = new TestView(&screen, "v", 0, 0, 5, 5, &log);
        view->SetEditable(c.editable);
        view->EnterEditMode();
        EXPECT_EQ(view->IsEditing(), c.editingAfterEnter);
        EXPECT_EQ(Logged("v:enteredit"), c.editingAfterEnter);
        view->EnterEditMode(); // no second notice
        view->ExitEditMode();
        EXPECT_FALSE(view->IsEditing());
        EXPECT_EQ(std::count(log.begin(), log.end(), "v:enteredit"), c.editingAfterEnter ? 1 : 0);
        // Leaving is announced just to a view that had entered; for the refused cases both notices
        // stay away.
        EXPECT_EQ(Logged("v:exitedit"), c.editingAfterEnter);
    }
}

TEST_F(GraphObjectTest, DragEventsGoUpTheTree)
{
    TestScreen screen;
    auto* group = new UGraphGroup(&screen, 0, 0, 0);
    auto* view = new TestView(group, "v", 0, 0, 5, 5, nullptr);
    view->DragEnter(nullptr, UPoint(3, 4));
    view->DragMove(nullptr, UPoint(5, 6));
    view->DragLeave(nullptr);
    view->DragDrops(nullptr, DROP_COPY);
    EXPECT_EQ(screen.dragRequests,
              (std::vector<int>{REQ_DRAG_ENTER, REQ_DRAG_MOVE, REQ_DRAG_LEAVE, REQ_DRAG_DROPPED}));
    // Four requests but two points: leaving and the drop given with a result carry no position.
    EXPECT_EQ(screen.dragPoints, (std::vector<UPoint>{UPoint(3, 4), UPoint(5, 6)}));

    // The screen's answer is a plain number that becomes a drop result: zero and below mean
    // ignored, 1 a copy and 2 a move.
    const std::pair<long long, UDropResult> drops[] = {
        {0, DROP_IGNORED}, {-5, DROP_IGNORED}, {1, DROP_COPY}, {2, DROP_MOVE}};
    for (const auto& [answer, expected] : drops)
    {
        screen.dropAnswer = answer;
        EXPECT_EQ(view->DragDrops(nullptr, UPoint(1, 1)), expected) << answer;
    }
}

TEST_F(GraphObjectTest, LocatedStatus)
{
    TestScreen screen;
    auto* view = new TestView(&screen, "v", 0, 0, 5, 5, nullptr);
    auto* other = new TestView(&screen, "o", 0, 0, 5, 5, nullptr);
    // The first value marks the drag as located already, the second names an object. A non-zero
    // mark is enough for any view, even with another object named; with zero, the object must be
    // the view itself.
    UDragData located{1, other};
    UDragData mine{0, view};
    UDragData foreign{0, other};
    struct Case
    {
        ULocatedStatus status;
        UDragData* data;
        ULocatedStatus expected;
    };
    const Case cases[] = {
        {LOCATED_TARGET, nullptr, LOCATED_TARGET}, {LOCATED_NONE, nullptr, LOCATED_NONE},
        {LOCATED_NONE, &located, LOCATED_TARGET},  {LOCATED_NONE, &mine, LOCATED_TARGET},
        {LOCATED_TARGET, &foreign, LOCATED_NONE},
    };
    // Without drag data the stored status is the answer. With data the stored one is overruled, as
    // in the last case, where a stored target turns into none.
    for (const Case& c : cases)
    {
        view->SetLocatedStatus(c.status);
        EXPECT_EQ(view->GetLocatedStatus(c.data), c.expected);
    }
}

TEST_F(GraphObjectTest, GroupSpansItsRectAndHidesItsChildren)
{
    TestScreen screen;
    screen.Show();
    auto* host = new TestView(&screen, "h", 10, 10, 100, 100, &log);
    host->Show();
    auto* group = new UGraphGroup(host, 0, 5, 5, 40, 30);
    EXPECT_TRUE(group->IsTransparent());
    EXPECT_FALSE(group->GetMouseTransparent());
    // The group's offset (5, 5) is added to the host's (10, 10), and its size 40 x 30 gives the
    // far corner (55, 45).
    EXPECT_TRUE(RectEq(group->GetBoundRect(), 15, 15, 55, 45));
    // A group built without a rectangle lets the mouse through, unlike the one with a rectangle
    // above. The temporary is gone again at the end of this statement.
    EXPECT_TRUE(UGraphGroup(&screen, 0, 0, 0).GetMouseTransparent());

    auto* child = new TestView(group, "c", 1, 1, 5, 5, &log);
    group->Show();
    child->Show();
    // The group draws nothing, so it has no exposed area of its own even while shown.
    EXPECT_TRUE(group->GetExposedRegion().IsEmpty());
    EXPECT_TRUE(group->IsVisuallyVisible()); // through its child

    // The rectangle is taken as absolute: the group lands on (50, 60) itself, not on that offset
    // from its host. The child goes from (16, 16) to (51, 61).
    group->NewSize(URect(50, 60, 70, 80));
    EXPECT_EQ(*group->GetPosi(), UPoint(50, 60));
    EXPECT_TRUE(RectEq(group->GetBoundRect(), 50, 60, 70, 80));
    EXPECT_EQ(*child->GetPosi(), UPoint(51, 61)); // moved with the group by (35, 45)

    log.clear();
    child->Show();
    group->Hide();
    EXPECT_FALSE(group->IsVisible());
    EXPECT_FALSE(child->IsVisible());
}

TEST_F(GraphObjectTest, ReparentingGivesAFocusIndexAmongTheNewSiblings)
{
    TestScreen screen;
    auto* from = new TestView(&screen, "f", 0, 0, 50, 50, nullptr);
    auto* to = new TestView(&screen, "t", 0, 0, 50, 50, nullptr);
    for (int i = 0; i < 2; ++i)
        (new TestView(to, "s", 0, 0, 5, 5, nullptr))->SetFocusEnable(true);
    // If this sibling were counted, the expected index below would be 4 instead of 3.
    new TestView(to, "n", 0, 0, 5, 5, nullptr); // not in focus navigation

    struct Case
    {
        bool focusEnabled;
        bool usable;
        int expected;
    };
    // The moved object is already a child when its new siblings are counted.
    const Case cases[] = {{true, true, 3}, {false, true, -1}, {true, false, -1}};
    for (const Case& c : cases)
    {
        auto* moved = new TestView(from, "m", 0, 0, 5, 5, nullptr);
        moved->SetFocusEnable(c.focusEnabled);
        moved->SetUsable(c.usable);
        moved->ResetParent(to);
        EXPECT_EQ(moved->Parent(), to);
        EXPECT_EQ(moved->GetFocusIndex(), c.expected);
        // Removed so that the next round finds the same siblings; left in place, it would raise
        // their number.
        delete moved;
    }
}

TEST_F(GraphObjectTest, ReportedChecksOfSmallSetters)
{
    TestScreen screen;
    auto* view = new TestView(&screen, "v", 0, 0, 5, 5, nullptr);
    ScopedAssertRecorder asserts;
    view->AdjustCaptureMousePriority(4);
    EXPECT_EQ(asserts.Count(), 0u);
    // The range ends at 4. A value beyond it is reported and still stored, as the next check
    // shows.
    view->AdjustCaptureMousePriority(5);
    EXPECT_EQ(view->CaptureMousePriority(), 5);
    view->AdjustCaptureMousePriority(-1);
    // The base class answers with its own name and reports "false", the last entry in the list
    // below.
    EXPECT_STREQ(view->GetWidgetType().CStr(), "UGraphObject");
    EXPECT_EQ(asserts.Reported(),
              (std::vector<std::string>{"pri >= PRIORITY_LOWEST && pri <= PRIORITY_HIGHEST",
                                        "pri >= PRIORITY_LOWEST && pri <= PRIORITY_HIGHEST", "false"}));
}

TEST_F(GraphObjectTest, DestroyingTheHabitatPutsABuiltInCursorBack)
{
    TestScreen screen;
    screen.SetCursor(new UCursor(new NullCursorDevice, 800, 600));
    auto* view = new TestView(&screen, "v", 0, 0, 5, 5, nullptr);
    auto* bystander = new TestView(&screen, "b", 0, 0, 5, 5, nullptr);
    bool deleted = false;
    view->SetCursorType(new NotingCursorStrategy(IDU_HAND, &deleted));
    bystander->SetCursorType(new NotingCursorStrategy(IDU_MOVE, nullptr));
    screen.SetHabitat(view);
    // The cross differs from both strategies and from the arrow, so each later check can tell a
    // change from no change.
    screen.GetCursor()->LoadStrategy(IDU_CROSS, 0);

    delete bystander; // not the habitat: the cursor stays
    EXPECT_EQ(screen.GetCursor()->GetType(), IDU_CROSS);
    delete view;
    EXPECT_TRUE(deleted);
    // The view's strategy dies with it, so the cursor has to move to a built-in one and not go on
    // using the deleted object.
    EXPECT_EQ(screen.GetCursor()->GetType(), IDU_ARROW);
}

TEST_F(GraphObjectTest, PaintUsesTheOwnDelegateElseTheOneOfItsType)
{
    // The manager is shared by the whole process. Declared first, this guard runs last, after the
    // screen is gone, and also when the test returns early.
    struct ResetManager
    {
        ~ResetManager() { UUIManager::Instance()->ResetForTesting(); }
    } reset;
    std::vector<UGraphObject*> painted;
    TestScreen screen;
    auto* view = new TypedView(&screen, "v", 0, 0, 5, 5, nullptr);

    // A null painter is enough throughout, since the counting delegate never touches it.
    view->Paint(nullptr); // no delegate at all: nothing
    EXPECT_EQ(view->GetUIDelegate(), nullptr);

    // The number must equal TypedView's type. No flag is passed, because this delegate is left to
    // the manager and its end is not checked.
    UUIManager::Instance()->RegisterUIDelegate(7, new CountingDelegate(&painted, nullptr));
    view->Paint(nullptr);
    EXPECT_EQ(painted, (std::vector<UGraphObject*>{view}));

    bool firstDeleted = false, secondDeleted = false;
    std::vector<UGraphObject*> own;
    view->SetUserDefUIDelegate(new CountingDelegate(&own, &firstDeleted));
    view->Paint(nullptr);
    EXPECT_EQ(own.size(), 1u);
    // Still one: the view's own delegate replaces the one of its type, it does not paint in
    // addition to it.
    EXPECT_EQ(painted.size(), 1u);
    view->SetUserDefUIDelegate(new CountingDelegate(&own, &secondDeleted));
    EXPECT_TRUE(firstDeleted);
    delete view;
    EXPECT_TRUE(secondDeleted);
}

namespace
{
// Has no commands; it serves to show when the view deletes it. Its flag is written without a check
// and so must not be null.
class NotingAssistant : public UAbstractSpeechApplicationAssistant
{
public:
    explicit NotingAssistant(bool* deleted) : m_pDeleted(deleted) {}
    ~NotingAssistant() override { *m_pDeleted = true; }
    void GatherCommandWordList(UStringArray&) override {}
    bool InquiryCanHandleCommandWord(UString&) override { return false; }
    bool HandleCommandWord(UString&) override { return false; }

private:
    bool* m_pDeleted;
};

// Notes the objects announced with the speech assistant message.
class SpeechListener : public UObject
{
public:
    SpeechListener() : UObject(nullptr, 0) { SubscribeMessage(PUB_SPEECH_ASSISTANT); }
    // The message carries the announcing object's address as a number, which is all the test
    // compares.
    void HandleSubscribedMessage(UMessage* m) override { announced.push_back(m->LParam); }
    std::vector<long long> announced;
};
} // namespace

TEST_F(GraphObjectTest, SpeechAssistantIsAnnouncedOnCloseRefreshAndDestruction)
{
    // Declared before the screen, so it is still subscribed when the view is destroyed.
    SpeechListener listener;
    TestScreen screen;
    auto* view = new TestView(&screen, "v", 0, 0, 5, 5, nullptr);
    // The announced address is that of the UGraphObject part, so the pointer is converted to that
    // type before it becomes a number.
    const long long self = reinterpret_cast<long long>(static_cast<UGraphObject*>(view));

    view->RefreshCommandWordList(); // none set: nothing to announce
    view->CloseSpeechApplicationAssistant();
    EXPECT_TRUE(listener.announced.empty());

    bool firstDeleted = false;
    bool secondDeleted = false;
    view->SetSpeechApplicationAssistant(new NotingAssistant(&firstDeleted));
    view->SetSpeechApplicationAssistant(new NotingAssistant(&secondDeleted));
    EXPECT_TRUE(firstDeleted);
    view->RefreshCommandWordList();
    // Neither setting an assistant nor replacing one announces anything; the single entry comes
    // from the refresh.
    EXPECT_EQ(listener.announced, std::vector<long long>{self});
    view->CloseSpeechApplicationAssistant();
    EXPECT_TRUE(secondDeleted);
    EXPECT_EQ(view->GetSpeechApplicationAssistant(), nullptr);
    EXPECT_EQ(listener.announced.size(), 2u);

    bool thirdDeleted = false;
    view->SetSpeechApplicationAssistant(new NotingAssistant(&thirdDeleted));
    delete view;
    EXPECT_TRUE(thirdDeleted);
    // One entry each for the refresh, the close and the destruction of a view that still had an
    // assistant. The last address belongs to a dead object and may only be compared.
    EXPECT_EQ(listener.announced, (std::vector<long long>{self, self, self}));
}
