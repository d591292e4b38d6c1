/*
 * Runs mouse and gesture messages through small trees of graphic objects and checks which object
 * takes each one, what it returns and in what order objects are told. A test builds a screen below
 * the fixture's root, adds views that note their calls in a shared log, clears the log, sends
 * messages and compares the notes. Two randomised tests check the hit test against slower but
 * simpler answers: a brute-force search and a walk over the whole tree. The later tests put a view
 * into a moving state and follow its position, the cursor and the mouse resource. Because set-up
 * calls are noted as well, the order of clearing and sending matters throughout.
 */
#include "MouseTreeSupport.h"

#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedLayoutKeys.h"
#include "UGraphGroup.h"
#include "UGestureInfo.h"
#include "UGraphObjectGestureMovingState.h"
#include "UGraphObjectNormalState.h"
#include "UMouseResApplicant.h"
#include "UResManager.h"
#include "UObjectUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace
{
// The members are constructed before SetUp runs and destroyed after TearDown. Screens declared in
// a test body are gone by the time TearDown runs, so the root outlives them.
class MouseDispatch : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        // Made here and not in a member initialiser, so that the base's SetUp has already run when
        // the first object is constructed.
        m_pRoot = std::make_unique<UObject>(nullptr, 0);
    }
    void TearDown() override
    {
        // The root is destroyed before the base tears down, the reverse of SetUp; its destructor
        // still runs in the environment it was created in.
        m_pRoot.reset();
        MainTaskTest::TearDown();
    }

    // Declared first, so among the fixture's own members it is constructed first and destroyed
    // last.
    ScopedClipRectPool pool{8192};
    // Collects reported assertion texts for the tests to read. A test that provokes a report
    // clears or inspects the recorder itself; the others end by expecting a count of zero.
    ScopedAssertRecorder asserts;
    // Views are handed a pointer to this vector and append entries of the form "name:event", such
    // as "h:out". One vector for several objects is what makes the order between them visible.
    std::vector<std::string> log;
    // Where the message manager would be: the screen's parent.
    std::unique_ptr<UObject> m_pRoot;
};

// Notes every publication of a taken mouse message.
class TakenListener : public UObject
{
public:
    // Subscribes on construction, so what was published during a test's set-up is not noted if the
    // listener is created after it.
    TakenListener() : UObject(nullptr, 0) { SubscribeMessage(PUB_MOUSE_MSG_TAKEN); }
    void HandleSubscribedMessage(UMessage* msg) override
    {
        // LParam carries the address of the taken message as an integer. The id is copied out at
        // once and the pointer is not kept, since the message is a local of the sending test.
        const auto* taken = reinterpret_cast<const UMessage*>(static_cast<intptr_t>(msg->LParam));
        ids.push_back(taken->Message);
    }
    std::vector<int> ids;
};

// Every graphic object of a subtree, the root excluded.
void CollectGraph(UGraphObject* root, std::vector<UGraphObject*>& out)
{
    UObjectData* child = root->FirstChild();
    // The loop below runs its body before testing, so an object without children has to be turned
    // away here.
    if (child == nullptr)
        return;
    UObjectData* first = child;
    // Siblings form a ring: Next() of the last child is the first one again, so the loop ends on
    // returning to the start and not on null.
    do
    {
        auto* object = static_cast<UObject*>(child);
        if (object->IsGraphObject())
        {
            // A parent is listed before its descendants. An object that is not graphic is skipped
            // together with whatever lies below it.
            out.push_back(static_cast<UGraphObject*>(object));
            CollectGraph(static_cast<UGraphObject*>(object), out);
        }
        child = child->Next();
    } while (child != first);
}

// Brute force: of every shown object that is not mouse transparent and whose
// clip region holds the point, the one painted last; the screen when none.
UGraphObject* ObjectUnder(UGraphObject* screen, short x, short y)
{
    std::vector<UGraphObject*> all;
    CollectGraph(screen, all);
    UGraphObject* best = nullptr;
    for (UGraphObject* object : all)
    {
        // The clip region is used and not the bound rectangle, so the part of a child that its
        // parent cuts off does not count as hit.
        if (!object->IsVisible() || object->GetMouseTransparent() || !object->GetClipRegion().PtInRegion(x, y))
            continue;
        // Keeps the candidate painted later, so the answer rests on the paint order and not on the
        // order in which CollectGraph listed the objects.
        if (best == nullptr || ZOrder_LessThan(best, object, screen))
            best = object;
    }
    return best != nullptr ? best : screen;
}

// The normal state of an object that may take the right button itself.
class RightButtonState : public UGraphObjectNormalState
{
public:
    // The owner is kept a second time as a MouseView, because Note() is needed here. The flag
    // becomes the return value of both button handlers.
    RightButtonState(MouseView* owner, bool takes) : UGraphObjectNormalState(owner), m_pView(owner), m_bTakes(takes) {}
    bool MouseRBDown(UMessage*) override
    {
        m_pView->Note("rbdown");
        // False means the state did not use the press. With the layout switch on, the object then
        // turns the message into a left press; true keeps it a right press.
        return m_bTakes;
    }
    bool MouseRBUp(UMessage*) override
    {
        m_pView->Note("rbup");
        return m_bTakes;
    }

private:
    MouseView* m_pView;
    bool m_bTakes;
};

// The mouse resource manager of the tests: the kernel's arbitration.
class TestMouseManager : public UResManager
{
public:
    // Tests declare the manager before the screen, so it is destroyed after the screen and the
    // views that may still hold the resource.
    TestMouseManager() : UResManager(nullptr, ID_MOUSE_RES_MANAGER) {}
    // Tells whether somebody has the mouse resource, which lets a test see a moving state capture
    // it and give it back.
    bool Holding() const { return HasUser(); }
};

// Moves its owner by every movement, as the real-time moving state does.
class OwnerMovingState : public UGraphObjectMovingState
{
public:
    using UGraphObjectMovingState::UGraphObjectMovingState;
    // The rectangle is read from the owner afresh, so each movement is cut from where the last one
    // left it, not from where moving began.
    const URect& GetRect() const override { return mContext->GetBoundRect(); }
    // The cursor is shifted by the same amount as the owner. The amount is the one left after
    // cutting to the bounds, so the cursor keeps its place relative to the object.
    void MoveBy(int dx, int dy) override { UGraphObjectGestureMovingState::MoveOwnerAndCursor(mContext, dx, dy); }
};

// Value-initialised first, so Handled starts out false; a test that wants a handled gesture sets
// it afterwards.
UGestureInfo Gesture(int flags, short fromX, short fromY, short toX, short toY)
{
    UGestureInfo info{};
    info.Flags = flags;
    info.PrevX = fromX;
    info.PrevY = fromY;
    info.CurX = toX;
    info.CurY = toY;
    return info;
}

// The message stores the address of the record, not a copy. The caller must keep the record alive
// until the message has been dispatched.
UMessage GestureMsg(UGestureInfo* info)
{
    UMessage msg{};
    msg.Message = 0x10010D0;
    msg.LParam = static_cast<long long>(reinterpret_cast<intptr_t>(info));
    return msg;
}

// The views are tried first, and WideView counts as one of them. Groups have no name of their own
// and share "group", which is why the log comparison has to leave them out.
std::string NameOf(UGraphObject* object)
{
    if (auto* view = dynamic_cast<MouseView*>(object))
        return view->Name();
    return object->IsScreen() ? "screen" : "group";
}
} // namespace

// --- hit test, entering and leaving ----------------------------------------------------------

TEST_F(MouseDispatch, EveryMoveReachesTheDeepestTopmostObjectUnderTheCursorAndOnlyIt)
{
    // Fixed seeds let a failing run be repeated, and the trace names the seed. The engine's
    // numbers are fixed by the standard, but the distribution's are not, so another standard
    // library may build other trees.
    for (unsigned seed : {1u, 2u, 3u, 4u})
    {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
        MouseScreen screen(m_pRoot.get(), &log);
        screen.Show();

        // About fifty overlapping views, areaed groups, groups without area
        // and mouse-transparent views, nested up to four deep.
        std::vector<UGraphObject*> containers{&screen};
        // Leaves the screen out, so a random pick from it never hides or restacks the screen
        // itself.
        std::vector<UGraphObject*> objects;
        // Runs parallel to containers: depth[p] belongs to containers[p]. Both must grow together.
        std::vector<int> depth{0};
        for (int i = 0; i < 50; ++i)
        {
            const size_t p = static_cast<size_t>(pick(0, static_cast<int>(containers.size()) - 1));
            UGraphObject* parent = containers[p];
            // Ten equally likely kinds: 0 is a group without area, 1 a group with one, 2 a
            // mouse-transparent view, and 3 to 9 are plain views, about seven in ten.
            const int kind = pick(0, 9);
            const auto x = static_cast<short>(pick(-40, 400));
            const auto y = static_cast<short>(pick(-40, 300));
            const auto w = static_cast<short>(pick(10, 300));
            const auto h = static_cast<short>(pick(10, 250));
            UGraphObject* object;
            if (kind == 0)
                object = new UGraphGroup(parent, 0, x, y);
            else if (kind == 1)
                object = new UGraphGroup(parent, 0, x, y, w, h);
            else
            {
                object = new MouseView(parent, "v" + std::to_string(i), x, y, w, h, &log);
                if (kind == 2)
                    object->InitMouseTransparent(true);
            }
            objects.push_back(object);
            // An object whose parent has depth 4 is still created but not offered as a parent,
            // which ends the nesting there.
            if (depth[p] < 4)
            {
                containers.push_back(object);
                depth.push_back(depth[p] + 1);
            }
        }
        for (UGraphObject* object : objects)
            object->Show();
        // Collected once, after the tree is complete. The steps below hide, restack and change
        // transparency but neither create nor delete objects, so the pointers stay good.
        std::vector<UGraphObject*> all{&screen};
        CollectGraph(&screen, all);

        // Checks the whole tree, so a second object that wrongly believes it has the mouse is
        // found too. An ASSERT inside a lambda leaves just the lambda; stopping the test needs
        // ASSERT_NO_FATAL_FAILURE at the call.
        auto checkHolder = [&](UGraphObject* expected) {
            for (UGraphObject* object : all)
                ASSERT_EQ(object->GetHasMouse(), object == expected) << NameOf(object) << " vs " << NameOf(expected);
            ASSERT_EQ(screen.GetHabitat(), expected);
        };

        // Nobody is expected to hold the mouse before the first step, so that step asks for an
        // enter without a leave.
        UGraphObject* holder = nullptr;
        for (int step = 0; step < 1500; ++step)
        {
            const auto x = static_cast<short>(pick(0, 799));
            const auto y = static_cast<short>(pick(0, 599));
            // Steps 9, 19, 29 and so on change the tree instead of moving to the new point. The
            // point is drawn all the same.
            if (step % 10 == 9)
            {
                // Change the tree under the cursor; the move at the cursor
                // that follows settles who holds the mouse.
                UGraphObject* target = objects[static_cast<size_t>(pick(0, 49))];
                switch (pick(0, 2))
                {
                case 0: target->IsVisible() ? target->Hide() : target->Show(); break;
                case 1: target->SetMouseTransparent(!target->GetMouseTransparent()); break;
                default: target->PopToTop(); break;
                }
                // Moves to where the cursor already is, so that just the change in the tree can
                // alter the holder.
                screen.Move(screen.GetCursor()->GetPosiX(), screen.GetCursor()->GetPosiY());
                // The expected holder is worked out again by brute force, because the next
                // ordinary step compares against it.
                holder = ObjectUnder(&screen, screen.GetCursor()->GetPosiX(), screen.GetCursor()->GetPosiY());
                checkHolder(holder);
                // The calls made by the change and by the settling move are not compared here, and
                // would otherwise spoil the next step's log.
                log.clear();
                continue;
            }
            const MOUSE_DEAL_RESULT r = screen.Move(x, y);
            // Worked out from the tree alone, without asking who had the mouse before.
            UGraphObject* expected = ObjectUnder(&screen, x, y);
            ASSERT_NO_FATAL_FAILURE(checkHolder(expected)) << "step " << step << " at " << x << "," << y;
            if (expected == &screen)
                EXPECT_EQ(r, MOUSE_DEALT_BY_DISPATCHER);
            else
                EXPECT_EQ(r, expected == holder ? MOUSE_MOVE_INSIDE : MOUSE_ENTERED);
            // One enter for the new holder and one leave for the old one.
            std::vector<std::string> want;
            if (expected != holder)
            {
                want.push_back(NameOf(expected) + ":in");
                if (holder != nullptr)
                    want.push_back(NameOf(holder) + ":out");
            }
            // Groups write nothing to the log, so an enter or leave of a group can't be expected
            // there. With a move from a group to v7, want holds "v7:in" and "group:out", and just
            // "v7:in" is compared.
            std::vector<std::string> got;
            for (const std::string& entry : log)
                if (entry.rfind("group", 0) != 0)
                    got.push_back(entry);
            for (auto& entry : want)
                if (entry.rfind("group", 0) == 0)
                    entry.clear();
            // Removes the entries blanked just above; left in, the empty strings would make the
            // vectors differ in length.
            want.erase(std::remove(want.begin(), want.end(), std::string()), want.end());
            // Both sides are sorted because the order of enter and leave depends on which of the
            // two objects lies higher. This test checks the set of calls; the tests further down
            // check their order.
            std::sort(got.begin(), got.end());
            std::sort(want.begin(), want.end());
            ASSERT_EQ(got, want) << "step " << step;
            log.clear();
            holder = expected;
        }
        EXPECT_EQ(asserts.Count(), 0u) << (asserts.Count() ? asserts.Reported()[0] : "");
        // Cleared so that a report under one seed does not fail the following seeds as well.
        asserts.Clear();
    }
}

// Takes a move anywhere in its bound rectangle, even outside its parent.
class WideView : public MouseView
{
public:
    using MouseView::MouseView;
    // Works together with CanReceiveMouseMove: this tells the dispatch that missing the clip
    // region doesn't settle the matter, and the other then gives the answer.
    bool HitTestBeyondClipRegion() const override { return true; }
    bool CanReceiveMouseMove(short x, short y) override { return GetBoundRect().PtInRect(x, y); }
};

TEST_F(MouseDispatch, AMovePassesByAreasItMissesButReachesHoldersAndWideHitTestsThere)
{
    MouseScreen screen(m_pRoot.get(), &log);
    screen.Show();
    // Parks the cursor in a corner that no view covers, so showing the views does not hand one of
    // them the mouse.
    screen.Move(790, 590);
    // Bottom to top: q, then p holding h, then wide's parent far from wide.
    auto* q = new MouseView(&screen, "q", 200, 200, 200, 200, &log);
    // Child positions are relative to the parent: h at 10,10 in p covers 310 to 330 on the screen,
    // so the point 315,315 hits it. The same point lies in q as well, but p is above q.
    auto* p = new MouseView(&screen, "p", 300, 300, 100, 100, &log);
    auto* h = new MouseView(p, "h", 10, 10, 20, 20, &log);
    auto* frame = new MouseView(&screen, "frame", 0, 0, 100, 100, &log);
    // Starts at 500 in a parent that is 100 wide, so nothing of it is left after clipping, while
    // its bound rectangle still covers 500 to 550.
    auto* wide = new WideView(frame, "wide", 500, 0, 50, 50, &log);
    for (MouseView* view : std::initializer_list<MouseView*>{q, p, h, frame, wide})
        view->Show();
    ASSERT_TRUE(wide->GetClipRegion().IsEmpty()); // cut to its parent's area

    log.clear();
    EXPECT_EQ(screen.Move(315, 315), MOUSE_ENTERED);
    EXPECT_TRUE(h->GetHasMouse());
    log.clear();
    // Outside p: h leaves where the walk meets it, before q is entered.
    EXPECT_EQ(screen.Move(210, 210), MOUSE_ENTERED);
    EXPECT_EQ(log, (std::vector<std::string>{"h:out", "q:in"}));
    EXPECT_EQ(screen.GetHabitat(), q);
    log.clear();
    // Outside frame, inside the wide view's own test.
    EXPECT_EQ(screen.Move(520, 20), MOUSE_ENTERED);
    EXPECT_EQ(log, (std::vector<std::string>{"wide:in", "q:out"}));
    // A second move inside the wide view must count as staying, although its clip region is empty.
    EXPECT_EQ(screen.Move(530, 30), MOUSE_MOVE_INSIDE);
    EXPECT_EQ(screen.GetHabitat(), wide);
    log.clear();
    EXPECT_EQ(screen.Move(700, 500), MOUSE_DEALT_BY_DISPATCHER);
    EXPECT_EQ(log, (std::vector<std::string>{"wide:out", "screen:in"}));
    EXPECT_EQ(asserts.Count(), 0u);
}

// A screen that offers every move to every object of its tree in input
// order, missed areas included: what the dispatch must match call for call.
class FullWalkScreen : public MouseScreen
{
public:
    using MouseScreen::MouseScreen;
    MOUSE_DEAL_RESULT DispatchMouseMsg(UMessage* msg) override
    {
        // The reverse walk starts with what lies on top and reaches the screen last, so the screen
        // serves as the end mark.
        for (ZOrder_Reverse_Iterator it = RBegin(); *it != this; ++it)
        {
            auto* object = static_cast<UObject*>(*it);
            if (!object->IsGraphObject())
                continue;
            const MOUSE_DEAL_RESULT r = static_cast<UGraphObject*>(object)->ProcessMouseMsg(msg, false);
            // A leave doesn't end the walk. The habitat is cleared and the search goes on, because
            // another object further down may still take the same move.
            if (r == MOUSE_LEFT)
                SetHabitat(nullptr);
            else if (r != MOUSE_NOT_TAKEN)
                return r;
        }
        // Nothing below took the message, so the screen handles it itself as the dispatching
        // object, which the second argument says.
        return ProcessMouseMsg(msg, true);
    }
};

// Two screens get the same tree, the same changes and the same moves. The results, the logs and
// the holders must agree after every step, so an area skipped by the real dispatch must not cost
// or add a single call.
TEST_F(MouseDispatch, MovesMakeTheSameCallsInTheSameOrderAsAWalkOverEveryObject)
{
    for (unsigned seed : {11u, 12u, 13u})
    {
        SCOPED_TRACE(seed);
        std::vector<std::string> fullLog;
        MouseScreen screen(m_pRoot.get(), &log);
        // The second screen needs an id of its own, and it has to be one of the two accepted
        // screen ids; another one is reported when a position is sent.
        FullWalkScreen full(m_pRoot.get(), &fullLog, Id_SecondScreen);
        // The same tree under both: nested views, some wide, some
        // mouse-transparent, groups with and without area, objects that are
        // not drawn among them.
        std::mt19937 random(seed);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
        // Index i names the same object in both trees, with the screens at index 0. Everything
        // below relies on this pairing.
        std::vector<UGraphObject*> ours{&screen}, theirs{&full};
        std::vector<int> depth{0};
        for (int i = 0; i < 60; ++i)
        {
            // The random values are drawn before the loop over the two trees. Drawn inside it,
            // they would differ between the twins.
            const auto p = static_cast<size_t>(pick(0, static_cast<int>(ours.size()) - 1));
            const int kind = pick(0, 9);
            const auto x = static_cast<short>(pick(-40, 300));
            const auto y = static_cast<short>(pick(-40, 250));
            const auto w = static_cast<short>(pick(10, 250));
            const auto h = static_cast<short>(pick(10, 200));
            const std::string name = "v" + std::to_string(i);
            for (auto* tree : {&ours, &theirs})
            {
                // A parent that is already at depth 4 is replaced by the screen, index 0. The
                // depth recorded below follows the same choice: picking a parent of depth 4 gives
                // the new object depth 1.
                UGraphObject* parent = (*tree)[depth[p] < 4 ? p : 0];
                UGraphObject* object;
                if (kind == 0)
                    object = new UGraphGroup(parent, 0, x, y, w, h);
                else if (kind == 1)
                    object = new WideView(parent, name, x, y, w, h, tree == &ours ? &log : &fullLog);
                else
                    object = new MouseView(parent, name, x, y, w, h, tree == &ours ? &log : &fullLog);
                // Called for groups too, but just kind 2, which is a plain view, becomes
                // transparent.
                object->InitMouseTransparent(kind == 2);
                // Objects that are not drawn, among the siblings and below a
                // view: the walk looks into them and offers them nothing.
                if (kind == 3)
                {
                    // One goes beside the new object and one below it, so the walk meets undrawn
                    // objects at both levels.
                    new UObject(parent, 0);
                    new UObject(object, 0);
                }
                tree->push_back(object);
            }
            depth.push_back(depth[depth[p] < 4 ? p : 0] + 1);
        }
        for (size_t i = 0; i < ours.size(); ++i)
        {
            ours[i]->Show();
            theirs[i]->Show();
        }
        for (int step = 0; step < 1500; ++step)
        {
            const auto x = static_cast<short>(pick(0, 599));
            const auto y = static_cast<short>(pick(0, 449));
            // Here the change comes before an ordinary move and the logs are not cleared in
            // between, so the calls caused by the change itself are compared as well.
            if (step % 8 == 7)
            {
                // Starts at 1, so the screens themselves are never changed.
                const auto i = static_cast<size_t>(pick(1, static_cast<int>(ours.size()) - 1));
                const int change = pick(0, 5);
                const auto d = static_cast<short>(pick(-30, 30));
                // Each twin gets the same change. The toggles read the object's own state, which
                // is the same in both trees as long as they have been kept in step.
                for (UGraphObject* target : {ours[i], theirs[i]})
                {
                    switch (change)
                    {
                    case 0: target->IsVisible() ? target->Hide() : target->Show(); break;
                    case 1: target->SetMouseTransparent(!target->GetMouseTransparent()); break;
                    case 2: target->PopToTop(); break;
                    case 3: target->MoveBy(UPoint(d, static_cast<short>(-d))); break;
                    // The width is held at 5 or more, since it can shrink repeatedly: a width of
                    // 12 changed by -30 would be -18 and becomes 5.
                    case 4: target->SetWidth(static_cast<short>(std::max(5, target->GetWidth() + d))); break;
                    default: target->PushToBottom(); break;
                    }
                }
            }
            const MOUSE_DEAL_RESULT r = screen.Move(x, y);
            ASSERT_EQ(full.Move(x, y), r) << "step " << step;
            // Compared unsorted, so the order of the calls counts here, unlike in the brute-force
            // test.
            ASSERT_EQ(log, fullLog) << "step " << step << " at " << x << "," << y;
            for (size_t i = 0; i < ours.size(); ++i)
                ASSERT_EQ(ours[i]->GetHasMouse(), theirs[i]->GetHasMouse()) << "step " << step << " object " << i;
            log.clear();
            fullLog.clear();
        }
    }
    EXPECT_EQ(asserts.Count(), 0u) << (asserts.Count() ? asserts.Reported()[0] : "");
}

TEST_F(MouseDispatch, EnteringASiblingAboveMakesItTheHabitatAndTheOldObjectLeaves)
{
    MouseScreen screen(m_pRoot.get(), &log);
    screen.Show();
    screen.Move(790, 590); // the cursor starts away from the views
    auto* below = new MouseView(&screen, "below", 0, 0, 100, 100, &log);
    // Covers 50 to 150 and so overlaps the first view from 50 to 100. The move to 60,10 lies in
    // both, and the later sibling has to win.
    auto* above = new MouseView(&screen, "above", 50, 0, 100, 100, &log);
    below->Show();
    above->Show();

    log.clear();
    EXPECT_EQ(screen.Move(10, 10), MOUSE_ENTERED);
    EXPECT_EQ(screen.GetHabitat(), below);
    EXPECT_EQ(screen.Move(20, 10), MOUSE_MOVE_INSIDE);
    EXPECT_EQ(screen.Move(60, 10), MOUSE_ENTERED);
    EXPECT_EQ(screen.GetHabitat(), above);
    EXPECT_TRUE(above->GetHasMouse());
    EXPECT_FALSE(below->GetHasMouse());
    // The new holder is told before the old one when it lies above it, as in both pairs here. The
    // move inside the first view adds no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"below:in", "screen:out", "above:in", "below:out"}));
    log.clear();

    // Nothing under the cursor: the screen takes the move itself.
    EXPECT_EQ(screen.Move(500, 500), MOUSE_DEALT_BY_DISPATCHER);
    EXPECT_EQ(screen.GetHabitat(), &screen);
    // Going back to the screen reverses the order: the view leaves during the walk, and the screen
    // takes the move at the end of it.
    EXPECT_EQ(log, (std::vector<std::string>{"above:out", "screen:in"}));
    // Every move the objects took was reported to the screen as (y << 16) | x.
    ASSERT_FALSE(screen.positions.empty());
    // The y value sits in the upper half: 500 times 65536 plus 500 gives 32768500.
    EXPECT_EQ(screen.positions.back(), (500LL << 16) | 500);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(MouseDispatch, MouseTransparentObjectsLetTheMessageThroughToWhatLiesBelow)
{
    MouseScreen screen(m_pRoot.get(), &log);
    screen.Show();
    screen.Move(790, 590); // the cursor starts away from the views
    auto* below = new MouseView(&screen, "below", 0, 0, 100, 100, &log);
    auto* glass = new MouseView(&screen, "glass", 0, 0, 100, 100, &log);
    glass->InitMouseTransparent(true);
    below->Show();
    glass->Show();

    // Transparency is tested before the message is checked for null, which is why this call adds
    // nothing to the assertion count expected at the end.
    EXPECT_EQ(glass->ProcessMouseMsg(nullptr, true), MOUSE_NOT_TAKEN); // not even looked at
    log.clear();
    EXPECT_EQ(screen.Move(10, 10), MOUSE_ENTERED);
    EXPECT_TRUE(below->GetHasMouse());
    EXPECT_EQ(screen.Send(MSG_MOUSE_LB_DOWN, 10, 10), MOUSE_TAKEN);
    EXPECT_EQ(log, (std::vector<std::string>{"below:in", "screen:out", "below:lbdown"}));
    log.clear();

    // Made opaque to the mouse under the cursor, it takes the mouse at once.
    const int before = screen.reallocations;
    // Counts how often the screen was asked to settle anew who has the mouse. Comparing the
    // counter before and after shows whether a change caused such a request.
    glass->SetMouseTransparent(false);
    EXPECT_GT(screen.reallocations, before);
    EXPECT_TRUE(glass->GetHasMouse());
    EXPECT_FALSE(below->GetHasMouse());
    const int changed = screen.reallocations;
    glass->SetMouseTransparent(false); // unchanged: nothing
    EXPECT_EQ(screen.reallocations, changed);
    // And transparent again, it gives the mouse back.
    glass->SetMouseTransparent(true);
    EXPECT_TRUE(below->GetHasMouse());
    EXPECT_FALSE(glass->GetHasMouse());
    // Each change of the flag gives one enter and one leave, the enter first in both directions.
    // No mouse message was sent in between.
    EXPECT_EQ(log, (std::vector<std::string>{"glass:in", "below:out", "below:in", "glass:out"}));

    // Hidden, or with the cursor elsewhere, a change asks nothing.
    const int settled = screen.reallocations;
    screen.Move(500, 500);
    glass->SetMouseTransparent(false);
    glass->Hide();
    glass->SetMouseTransparent(true);
    EXPECT_EQ(screen.reallocations, settled + 1); // the hide of the holder only
    EXPECT_EQ(asserts.Count(), 0u);
}

// Goes straight to the view's ProcessMouseMsg, so the hit test plays no part; what decides is the
// message id and whether the view has the mouse.
TEST_F(MouseDispatch, ButtonsGoOnlyToTheObjectHoldingTheMouse)
{
    struct Case
    {
        const char* name;
        int id;
        bool holding;
        MOUSE_DEAL_RESULT result;
        const char* handled; // the note of the handler, empty for none
        // Two separate ways of telling others: mailed is the queued mail to the screen, published
        // is what TakenListener receives. The "other button" case is published but not mailed.
        bool mailed;
        bool published;
        // The text of the assertion expected in the recorder, or empty when nothing may be
        // reported.
        const char* report;
    };
    const Case cases[] = {
        {"press without the mouse", MSG_MOUSE_LB_DOWN, false, MOUSE_NOT_TAKEN, "", false, false, ""},
        {"press", MSG_MOUSE_LB_DOWN, true, MOUSE_TAKEN, "lbdown", true, true, ""},
        {"release", MSG_MOUSE_LB_UP, true, MOUSE_TAKEN, "lbup", true, true, ""},
        {"long press", MSG_MOUSE_LB_LONG_PRESS, true, MOUSE_TAKEN, "lblong", true, true, ""},
        // The default state takes a double click as a second press.
        {"double click", MSG_MOUSE_LB_DOUBLE_CLICK, true, MOUSE_TAKEN, "lbdouble,lbdown", true, true, ""},
        {"right press", MSG_MOUSE_RB_DOWN, true, MOUSE_TAKEN, "", true, true, ""},
        {"other button", MSG_MOUSE_BUTTON_OTHER, true, MOUSE_TAKEN, "", false, true, "false"},
        {"other button without the mouse", MSG_MOUSE_BUTTON_OTHER, false, MOUSE_NOT_TAKEN, "", false, false, ""},
        {"answered", MSG_MOUSE_ANSWERED_1, false, MOUSE_TAKEN, "", false, false, ""},
        {"answered too", MSG_MOUSE_ANSWERED_2, false, MOUSE_TAKEN, "", false, false, ""},
        {"unknown", 0x1001037, true, MOUSE_NOT_TAKEN, "", false, false, "false"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> notes;
        // The screen gets no log, so the notes hold the view's calls and nothing else.
        MouseScreen screen(m_pRoot.get(), nullptr);
        screen.Show();
        screen.Move(790, 590);
        auto* view = new MouseView(&screen, "v", 0, 0, 100, 100, &notes);
        view->Show();
        if (c.holding)
            screen.Move(10, 10);
        // Drops the enter note left by the move above and any report from the set-up; the listener
        // is created after that as well.
        notes.clear();
        asserts.Clear();
        TakenListener listener;

        UMessage msg = MakeMouseMsg(c.id, 10, 10);
        EXPECT_EQ(view->ProcessMouseMsg(&msg, false), c.result);
        std::string handled;
        // The view's name is one letter, so cutting two characters removes "v:". The notes
        // "v:lbdouble" and "v:lbdown" become "lbdouble,lbdown".
        for (const std::string& note : notes)
            handled += (handled.empty() ? "" : ",") + note.substr(2);
        EXPECT_EQ(handled, c.handled);
        // Mail waits in a queue until it is delivered; without this call the list would be empty
        // in every case.
        screen.DeliverMail();
        if (c.mailed)
            EXPECT_EQ(screen.mails, (std::vector<std::pair<int, long long>>{{MAIL_MOUSE_BUTTON_TAKEN, c.id}}));
        else
            EXPECT_TRUE(screen.mails.empty());
        EXPECT_EQ(listener.ids, c.published ? std::vector<int>{c.id} : std::vector<int>{});
        EXPECT_EQ(asserts.Reported(), *c.report ? std::vector<std::string>{c.report} : std::vector<std::string>{});
    }
}

TEST_F(MouseDispatch, ANullMessageIsReportedAndTakenByNobody)
{
    MouseScreen screen(m_pRoot.get(), &log);
    screen.Show();
    auto* view = new MouseView(&screen, "v", 0, 0, 100, 100, &log);
    view->Show();
    asserts.Clear();
    log.clear();
    EXPECT_EQ(screen.DispatchMouseMsg(nullptr), MOUSE_NOT_TAKEN);
    EXPECT_EQ(view->ProcessMouseMsg(nullptr, false), MOUSE_NOT_TAKEN);
    EXPECT_EQ(screen.DispatchGestureMsg(nullptr), GESTURE_NOT_TAKEN);
    EXPECT_EQ(view->ProcessGestureMsg(nullptr), GESTURE_NOT_TAKEN);
    // One report for each of the four calls: two on the dispatching side and two on the object
    // itself.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>(4, "msg"));
    EXPECT_TRUE(log.empty());
}

TEST_F(MouseDispatch, AButtonOverAnObjectThatDoesNotHoldTheMouseReachesTheOneThatDoes)
{
    MouseScreen screen(m_pRoot.get(), &log);
    screen.Show();
    screen.Move(790, 590); // the cursor starts away from the views
    auto* a = new MouseView(&screen, "a", 0, 0, 100, 100, &log);
    // Lies where the press will land. The view is shown but never gets the mouse, so the press
    // must pass it by.
    auto* b = new MouseView(&screen, "b", 200, 0, 100, 100, &log);
    a->Show();
    b->Show();
    screen.Move(10, 10);
    log.clear();
    // The press comes without a move first: a still holds the mouse.
    EXPECT_EQ(screen.Send(MSG_MOUSE_LB_DOWN, 210, 10), MOUSE_TAKEN);
    EXPECT_EQ(log, std::vector<std::string>{"a:lbdown"});
    // An object hidden meanwhile takes no button.
    a->SetVisible(false);
    log.clear();
    // The point is still over the hidden view, and no other view is there, so the message falls
    // through to the screen.
    EXPECT_EQ(screen.Send(MSG_MOUSE_LB_UP, 10, 10), MOUSE_DEALT_BY_DISPATCHER);
    EXPECT_TRUE(log.empty());
    a->SetVisible(true);
    // The dispatching object handles what no object below took, as owner,
    // and announces it.
    TakenListener listener;
    screen.Move(500, 500);
    EXPECT_EQ(screen.Send(MSG_MOUSE_LB_UP, 500, 500), MOUSE_DEALT_BY_DISPATCHER);
    // The move before the release is not in the list: taking a move is not published, taking a
    // button is.
    EXPECT_EQ(listener.ids, std::vector<int>{MSG_MOUSE_LB_UP});
    (void)b;
}

TEST_F(MouseDispatch, HidingTheHolderTellsItOnceAndTheObjectBelowTakesTheMouse)
{
    MouseScreen screen(m_pRoot.get(), &log);
    screen.Show();
    screen.Move(790, 590);
    auto* below = new MouseView(&screen, "below", 0, 0, 100, 100, &log);
    auto* top = new MouseView(&screen, "top", 0, 0, 100, 100, &log);
    below->Show();
    top->Show();
    screen.Move(10, 10);
    ASSERT_TRUE(top->GetHasMouse());
    log.clear();

    top->Hide();
    // The view below is told before the hidden one, and each exactly once, although both the
    // hiding and the new search touch the holder.
    EXPECT_EQ(log, (std::vector<std::string>{"below:in", "top:out"}));
    EXPECT_TRUE(below->GetHasMouse());
    EXPECT_FALSE(top->GetHasMouse());
    EXPECT_EQ(screen.GetHabitat(), below);
    log.clear();

    // Deleting the holder: it leaves first (the view's base hides it, after
    // the noting part is gone), and the screen never names a deleted object
    // as the habitat.
    delete below;
    // No "below:out" appears: once the derived part is destroyed, virtual calls made by the base
    // destructor no longer reach the noting override.
    EXPECT_EQ(log, std::vector<std::string>{"screen:in"});
    EXPECT_EQ(screen.GetHabitat(), &screen);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(MouseDispatch, AnotherObjectCapturingTheMouseTakesItFromTheHolder)
{
    MouseScreen screen(m_pRoot.get(), &log);
    screen.Show();
    screen.Move(790, 590);
    auto* view = new MouseView(&screen, "v", 0, 0, 100, 100, &log);
    view->Show();
    screen.Move(10, 10);
    log.clear();

    // Four notices are given directly to the view. It may give up the mouse just when the resource
    // is "MOUSE", the notice is a capture, and the capturing object is not the view itself.
    view->OnResCapturedBy(view, UString("MOUSE")); // its own capture
    EXPECT_TRUE(view->GetHasMouse());
    view->OnResCapturedBy(&screen, UString("KEYS")); // another resource
    EXPECT_TRUE(view->GetHasMouse());
    view->OnResReleasedBy(&screen, UString("MOUSE"));
    EXPECT_TRUE(view->GetHasMouse());

    view->OnResCapturedBy(&screen, UString("MOUSE"));
    EXPECT_FALSE(view->GetHasMouse());
    // The habitat is empty now, not the screen: nobody is looked up as a replacement when the
    // mouse is captured.
    EXPECT_EQ(screen.GetHabitat(), nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"v:out"});
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(MouseDispatch, PositionReportsAndWalkChecksAreReported)
{
    // A screen with an id no screen has, and without a parent.
    MouseScreen screen(nullptr, &log, 0x1001999);
    screen.Show();
    screen.Move(790, 590);
    auto* view = new MouseView(&screen, "v", 0, 0, 100, 100, &log);
    view->Show();
    asserts.Clear();
    EXPECT_EQ(screen.Move(10, 20), MOUSE_ENTERED);
    EXPECT_TRUE(view->GetHasMouse());
    // Reported, and the position still sent.
    EXPECT_EQ(screen.positions.back(), (20LL << 16) | 10);
    const std::vector<std::string>& reported = asserts.Reported();
    // Searched for and not compared as a whole list, because other reports may stand beside it or
    // the same one may come more than once.
    EXPECT_NE(std::find(reported.begin(), reported.end(), "Id_Screen==id||Id_SecondScreen==id"), reported.end());
    // The walk of a root ends nowhere: reported, the walk done all the same.
    EXPECT_NE(std::find(reported.begin(), reported.end(), "r_end != NULL"), reported.end());
}

TEST_F(MouseDispatch, RightButtonAsLeftFollowsTheLayoutSwitch)
{
    struct Case
    {
        const char* key;
        bool stateTakes;
        int id;
        // The id found in the message after the call. The object rewrites the caller's message in
        // place, so the conversion is visible from outside.
        int idAfter;
        const char* notes;
    };
    // With the switch on, "rbdown,lbdown" shows the order: the state is asked first, and the
    // message is converted after it has declined. A state that takes the button keeps the message
    // as it was.
    const Case cases[] = {
        {"1", false, MSG_MOUSE_RB_DOWN, MSG_MOUSE_LB_DOWN, "rbdown,lbdown"},
        {"1", false, MSG_MOUSE_RB_UP, MSG_MOUSE_LB_UP, "rbup,lbup"},
        {"0x10", false, MSG_MOUSE_RB_DOWN, MSG_MOUSE_LB_DOWN, "rbdown,lbdown"},
        {"1", true, MSG_MOUSE_RB_DOWN, MSG_MOUSE_RB_DOWN, "rbdown"},
        {"1", true, MSG_MOUSE_RB_UP, MSG_MOUSE_RB_UP, "rbup"},
        {"0", false, MSG_MOUSE_RB_DOWN, MSG_MOUSE_RB_DOWN, "rbdown"},
        {"", false, MSG_MOUSE_RB_UP, MSG_MOUSE_RB_UP, "rbup"},
        // A double click as left goes straight to the left button; the
        // default left double click is a second press.
        {"1", true, MSG_MOUSE_RB_DOUBLE_CLICK, MSG_MOUSE_LB_DOUBLE_CLICK, "lbdouble,lbdown"},
        // Otherwise it is a second right press.
        {"0", false, MSG_MOUSE_RB_DOUBLE_CLICK, MSG_MOUSE_RB_DOUBLE_CLICK, "rbdown"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.id) + (c.stateTakes ? " taken" : ""));
        // Made anew for each case, so that one case's key does not reach into the next.
        ScopedLayoutKeys keys;
        keys.Set("RBToLB", c.key);
        std::vector<std::string> notes;
        MouseScreen screen(m_pRoot.get(), nullptr);
        screen.Show();
        screen.Move(790, 590);
        auto* view = new MouseView(&screen, "v", 0, 0, 100, 100, &notes);
        // Replaces the state the view started with, before it is shown and before the mouse
        // enters.
        view->ChangeState(new RightButtonState(view, c.stateTakes));
        view->Show();
        screen.Move(10, 10);
        notes.clear();

        UMessage msg = MakeMouseMsg(c.id, 10, 10);
        EXPECT_EQ(view->ProcessMouseMsg(&msg, false), MOUSE_TAKEN);
        EXPECT_EQ(msg.Message, c.idAfter);
        std::string handled;
        for (const std::string& note : notes)
            handled += (handled.empty() ? "" : ",") + note.substr(2);
        EXPECT_EQ(handled, c.notes);
    }
    EXPECT_EQ(asserts.Count(), 0u);
}

// The steps form one sequence and can't be reordered: who gets a record depends on where the last
// beginning was, not on where the touch is now.
TEST_F(MouseDispatch, AGestureGoesToTheObjectItBeganInAndNoOtherUntilItEnds)
{
    MouseScreen screen(m_pRoot.get(), &log);
    screen.Show();
    auto* left = new MouseView(&screen, "left", 0, 0, 100, 100, &log);
    auto* right = new MouseView(&screen, "right", 200, 0, 100, 100, &log);
    // Covers 250 to 270 across and 50 to 70 down on the screen, so the start at 255,55 lies in the
    // child and in its parent alike.
    auto* child = new MouseView(right, "child", 50, 50, 20, 20, &log);
    auto* glass = new MouseView(&screen, "glass", 0, 0, 100, 100, &log);
    glass->InitMouseTransparent(true);
    for (MouseView* view : {left, right, child, glass})
        view->Show();
    log.clear();

    struct Step
    {
        UGestureInfo info;
        GESTURE_DEAL_RESULT result;
        const char* taker; // the noted object, empty for the screen or none
    };
    const Step steps[] = {
        // Begins over nothing but the screen: the screen takes it.
        {Gesture(GESTURE_FLAG_BEGIN, 500, 500, 500, 500), GESTURE_TAKEN, ""},
        // Passing over an object later does not give it the gesture.
        {Gesture(4, 500, 500, 10, 10), GESTURE_TAKEN, ""},
        {Gesture(4, 10, 10, 20, 20), GESTURE_TAKEN, ""},
        {Gesture(GESTURE_FLAG_END, 20, 20, 20, 20), GESTURE_TAKEN, ""},
        // Begins in the left view under the mouse-transparent one.
        {Gesture(GESTURE_FLAG_BEGIN, 10, 10, 10, 10), GESTURE_TAKEN, "left"},
        {Gesture(4, 10, 10, 250, 50), GESTURE_TAKEN, "left"},
        {Gesture(GESTURE_FLAG_END, 250, 50, 250, 50), GESTURE_TAKEN, "left"},
        // The deepest object under the start takes it, its parent not.
        {Gesture(GESTURE_FLAG_BEGIN, 255, 55, 255, 55), GESTURE_TAKEN, "child"},
        {Gesture(4, 255, 55, 5, 5), GESTURE_TAKEN, "child"},
        {Gesture(GESTURE_FLAG_END, 5, 5, 5, 5), GESTURE_TAKEN, "child"},
    };
    for (const Step& step : steps)
    {
        // A copy, because the table is const while the message needs a pointer to a writable
        // record.
        UGestureInfo info = step.info;
        UMessage msg = GestureMsg(&info);
        EXPECT_EQ(screen.DispatchGestureMsg(&msg), step.result);
        const std::string want = *step.taker ? std::string(step.taker) + ":gesture" : std::string();
        // Counting the entries shows that no second object, such as the parent or the transparent
        // view, was told as well. A gesture taken by the screen leaves no entry.
        EXPECT_EQ(log.size(), *step.taker ? 1u : 0u) << "flags " << info.Flags << " from " << info.PrevX;
        if (!log.empty())
        {
            EXPECT_EQ(log[0], want);
        }
        log.clear();
    }
    // Once the end has been handled, neither the last taker nor the screen may still count itself
    // as having the gesture.
    EXPECT_FALSE(child->HasGesture());
    EXPECT_FALSE(screen.HasGesture());

    // Another object took the gesture: moves no longer reach this one.
    UGestureInfo begin = Gesture(GESTURE_FLAG_BEGIN, 10, 10, 10, 10);
    UMessage msg = GestureMsg(&begin);
    left->ProcessGestureMsg(&msg);
    EXPECT_TRUE(left->HasGesture());
    // Tells the view directly that another object has the gesture. Nothing is sent to the other
    // object, so this checks the losing side alone.
    left->GestureResBeCaptured(right);
    UGestureInfo move = Gesture(4, 10, 10, 11, 11);
    msg = GestureMsg(&move);
    EXPECT_EQ(left->ProcessGestureMsg(&msg), GESTURE_NOT_TAKEN);
    // A hidden or mouse-transparent object never begins one.
    EXPECT_EQ(glass->ProcessGestureMsg(&(msg = GestureMsg(&begin))), GESTURE_NOT_TAKEN);
    left->Hide();
    // The message still carries the beginning at 10,10, inside the view; being hidden is what
    // makes it refuse.
    EXPECT_EQ(left->ProcessGestureMsg(&msg), GESTURE_NOT_TAKEN);
    // Checked before the message without a record, since that one does add a report.
    EXPECT_EQ(asserts.Count(), 0u);

    // A message without its record is reported and not taken.
    UMessage empty = GestureMsg(nullptr);
    EXPECT_EQ(right->ProcessGestureMsg(&empty), GESTURE_NOT_TAKEN);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"info"});
}

// Needs no fixture, as the function is static and works on plain rectangles. Each axis is cut on
// its own, to the room left on the side of the movement and never to less than none.
TEST(MovingState, MovesAreCutToTheBounds)
{
    struct Case
    {
        URect rect;
        int dx, dy;
        int wantX, wantY;
    };
    const URect bounds(0, 0, 300, 200);
    // For the rectangle from 100,50 to 150,100 there is room for 150 to the right and 100 down,
    // 100 to the left and 50 up, so 500 and -500 are cut to those amounts.
    const Case cases[] = {
        {URect(100, 50, 150, 100), 10, 5, 10, 5},
        {URect(100, 50, 150, 100), 500, 500, 150, 100},
        {URect(100, 50, 150, 100), -500, -500, -100, -50},
        {URect(250, 150, 300, 200), 1, 1, 0, 0},     // on the edge already
        {URect(0, 0, 50, 50), -1, -1, 0, 0},
        {URect(-20, -10, 30, 40), -5, -5, 0, 0},     // outside on that side: stays
        {URect(-20, -10, 30, 40), 5, 5, 5, 5},       // but may move back in
        {URect(280, 190, 320, 220), 5, 5, 0, 0},
        {URect(280, 190, 320, 220), -5, -5, -5, -5},
        {URect(-50, 0, 400, 50), 10, 0, 0, 0},       // wider than the bounds
        {URect(100, 50, 150, 100), 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        // Copies, because ClampToBounds changes both amounts in place.
        int dx = c.dx, dy = c.dy;
        UGraphObjectMovingState::ClampToBounds(c.rect, bounds, dx, dy);
        EXPECT_EQ(dx, c.wantX) << c.rect.Left() << "," << c.rect.Top() << " by " << c.dx;
        EXPECT_EQ(dy, c.wantY) << c.rect.Left() << "," << c.rect.Top() << " by " << c.dy;
    }
}

TEST_F(MouseDispatch, AMovingStateMovesItsOwnerInsideTheBoundsUntilALeftClick)
{
    // Constructed before the screen and therefore destroyed after it; the moving state needs it
    // for capturing and for releasing.
    TestMouseManager manager;
    MouseScreen screen(m_pRoot.get(), &log);
    screen.Show();
    screen.Move(400, 400);
    auto* view = new MouseView(&screen, "v", 100, 50, 50, 50, &log);
    view->Show();
    // The view is 50 by 50 in bounds of 300 by 200, so its corner can go from 0 to 250 across and
    // from 0 to 150 down.
    view->StartMoving(new OwnerMovingState(view, URect(0, 0, 300, 200)));
    EXPECT_TRUE(manager.Holding());
    EXPECT_EQ(asserts.Count(), 0u);
    log.clear();

    struct Step
    {
        short dx, dy;
        short x, y;
    };
    // The first move gives 110,55. The next asks for 500 and gets 140, up to the edge at 250; the
    // fourth asks for -1000 both ways and gets -250 and -55.
    const Step steps[] = {{10, 5, 110, 55}, {500, 0, 250, 55}, {5, 0, 250, 55}, {-1000, -1000, 0, 0}, {0, 0, 0, 0}};
    int moved = 0;
    for (const Step& step : steps)
    {
        // In this state the message carries distances and not a position, so 0,0 means no movement
        // at all.
        UMessage msg = MakeMouseMsg(MSG_MOUSE_MOVE, step.dx, step.dy);
        EXPECT_EQ(view->DispatchMouseMsg(&msg), MOUSE_DEALT_BY_DISPATCHER);
        EXPECT_EQ(*view->GetPosi(), UPoint(step.x, step.y));
        moved = step.x - 100;
    }
    (void)moved;
    // The cursor went with the object: 400 + 150 - 250 across, 400 - 50 up.
    EXPECT_EQ(screen.GetCursor()->GetPosiX(), 400 + 150 - 250);
    EXPECT_EQ(screen.GetCursor()->GetPosiY(), 400 - 50);
    // Every move, the empty one too, was announced.
    EXPECT_EQ(std::count(log.begin(), log.end(), "v:moving"), 5);

    // Left-clicking must do two things: bring back the normal state and let go of the mouse
    // resource.
    UMessage click = MakeMouseMsg(MSG_MOUSE_LB_DOWN, 0, 0);
    view->DispatchMouseMsg(&click);
    EXPECT_NE(dynamic_cast<UGraphObjectNormalState*>(view->GetGraphObjectState()), nullptr);
    EXPECT_FALSE(manager.Holding());
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(MouseDispatch, AMovingStateEndsWhenAnotherObjectCapturesTheMouse)
{
    TestMouseManager manager;
    MouseScreen screen(m_pRoot.get(), &log);
    screen.Show();
    auto* view = new MouseView(&screen, "v", 100, 50, 50, 50, &log);
    view->Show();
    view->StartMoving(new OwnerMovingState(view, URect(0, 0, 300, 200)));
    // The screen makes no real capture here; the view is just told of one. The manager must end up
    // without a user because the moving state gives its own capture back.
    view->OnResCapturedBy(&screen, UString("MOUSE"));
    EXPECT_NE(dynamic_cast<UGraphObjectNormalState*>(view->GetGraphObjectState()), nullptr);
    EXPECT_FALSE(manager.Holding());
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(MouseDispatch, AMovingStateWaitingForTheMouseMovesNothing)
{
    TestMouseManager manager;
    MouseScreen screen(m_pRoot.get(), &log);
    screen.Show();
    auto* view = new MouseView(&screen, "v", 100, 50, 50, 50, &log);
    view->Show();
    // A capture of higher priority holds the mouse.
    UObject other(nullptr, 0);
    // Captures at the highest priority before the view tries, so the view's own request can't be
    // granted at once.
    UMouseResApplicant senior(&other, ID_MOUSE_RES_MANAGER);
    ASSERT_EQ(senior.CaptureMouseRes(false, false, PRIORITY_HIGHEST, false, nullptr, false, nullptr, 0, nullptr),
              SHORTLY);
    view->StartMoving(new OwnerMovingState(view, URect(0, 0, 300, 200)));
    // The state expects its capture to succeed immediately and reports when it does not, but the
    // view enters the moving state all the same.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"SHORTLY==r"});
    log.clear();
    UMessage msg = MakeMouseMsg(MSG_MOUSE_MOVE, 10, 10);
    view->DispatchMouseMsg(&msg);
    EXPECT_EQ(*view->GetPosi(), UPoint(100, 50));
    // The move is still announced to the owner even though the position stays as it was.
    EXPECT_EQ(std::count(log.begin(), log.end(), "v:moving"), 1);
    // No click ends the state in this test, so it is ended by hand while the manager and the other
    // applicant still exist.
    view->EndMoving();
}

TEST_F(MouseDispatch, AGestureMovingStateFollowsTheTouchWhileTheMouseStaysFree)
{
    TestMouseManager manager;
    MouseScreen screen(m_pRoot.get(), &log);
    screen.Show();
    screen.Move(400, 400);
    auto* view = new MouseView(&screen, "v", 100, 50, 50, 50, &log);
    view->Show();
    view->StartMoving(new UGraphObjectGestureMovingState(view, URect(0, 0, 300, 200)));
    EXPECT_FALSE(manager.Holding());
    EXPECT_EQ(asserts.Count(), 0u);

    // A mouse move must leave the object alone in this state, since it follows gestures.
    UMessage move = MakeMouseMsg(MSG_MOUSE_MOVE, 10, 10);
    view->DispatchMouseMsg(&move);
    EXPECT_EQ(*view->GetPosi(), UPoint(100, 50));

    struct Step
    {
        UGestureInfo info;
        bool handled;
        short x, y;
    };
    // The distance is the current point minus the previous one, so 20,10 leads to 120,60. In the
    // last step 900 and -900 are cut to 130 and -60, which gives 250,0.
    const Step steps[] = {
        {Gesture(4, 0, 0, 20, 10), false, 120, 60},
        {Gesture(4, 0, 0, 20, 10), true, 120, 60},   // already handled: nothing
        {Gesture(4, 5, 5, 5, 5), false, 120, 60},    // no movement
        {Gesture(4, 0, 0, 900, -900), false, 250, 0}, // cut to the bounds
    };
    for (const Step& step : steps)
    {
        UGestureInfo info = step.info;
        info.Handled = step.handled;
        UMessage msg = GestureMsg(&info);
        // Taken in each case, even when the record is already handled or contains no movement;
        // whether the object moves is a separate matter.
        EXPECT_EQ(view->DispatchGestureMsg(&msg), GESTURE_TAKEN);
        EXPECT_EQ(*view->GetPosi(), UPoint(step.x, step.y));
    }
    // The sum of the distances after cutting: 20 plus 130 across, 10 minus 60 down. The handled
    // record must not move the cursor either.
    EXPECT_EQ(screen.GetCursor()->GetPosiX(), 400 + 150);
    EXPECT_EQ(screen.GetCursor()->GetPosiY(), 400 - 50);
    view->EndMoving();
    EXPECT_EQ(asserts.Count(), 0u);
}
