// What a widget tells its parent about mouse buttons, keys, focus and
// gestures, as scripts of events with the requests and mail expected in
// order; the buddy widget and followers.

#include "UCursor.h"
#include "UFollowWidgetDisplayData.h"
#include "UGestureInfo.h"
#include "UGraphObjectEmulationMovingState.h"
#include "UGraphObjectNormalState.h"
#include "UMouseMessages.h"
#include "UMouseResApplicant.h"
#include "UWidget.h"

#include "IdRecorder.h"
#include "KernelTestSupport.h"
#include "RecordingParentWidget.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedScreenSizes.h"
#include "ScreenTestSupport.h"
#include "ShownScreenTest.h"
#include "WidgetMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Script = std::vector<std::string>;

// A widget that notes what reaches its own handlers.
class WidgetInputProbe : public UWidget
{
public:
    WidgetInputProbe(UObject* parent, int id, short x, short y, short w = 50, short h = 20) : UWidget(parent, id, x, y, w, h)
    {
    }
    void MouseLBDown(UMessage* msg) override
    {
        ++m_Downs;
        UWidget::MouseLBDown(msg);
    }
    void OnCharInput(unsigned long code, int modifiers) override
    {
        m_Chars.push_back(static_cast<int>(code));
        m_Modifiers.push_back(modifiers);
    }
    void TPGesture(UMessage* msg) override
    {
        const auto* info = reinterpret_cast<const UGestureInfo*>(static_cast<intptr_t>(msg->LParam));
        m_OwnGestures.push_back(info->Flags);
        UWidget::TPGesture(msg);
    }
    void InvalidateRegion(const URegion* r) override
    {
        ++m_Repaints;
        UWidget::InvalidateRegion(r);
    }
    int m_Downs = 0;
    int m_Repaints = 0;
    std::vector<int> m_Chars;
    std::vector<int> m_Modifiers;
    std::vector<int> m_OwnGestures;
};

class WidgetInputTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_pParent = ShowScreenWithParent(m_pScreen);
    }
    void TearDown() override
    {
        m_pScreen.reset();
        MainTaskTest::TearDown();
    }

    WidgetInputProbe* Probe(short x, short y, bool focusable = true, int id = 0)
    {
        auto* probe = new WidgetInputProbe(m_pParent, id, x, y);
        probe->InitFocusIndex(m_NextFocusIndex++);
        probe->SetFocusEnable(focusable);
        probe->Show();
        return probe;
    }
    void PointAt(short x, short y) { m_pScreen->GetCursor()->SetPosi(x, y); }
    // The parent's events of the probe (mail delivered first), then none.
    Script Take()
    {
        m_pParent->DeliverMail();
        Script s = m_pParent->Script();
        m_pParent->Clear();
        return s;
    }

    ScopedClipRectPool m_Pool{8192};
    std::unique_ptr<TestMainScreen> m_pScreen;
    RecordingParentWidget* m_pParent = nullptr;
    int m_NextFocusIndex = 0;
};
} // namespace

TEST_F(WidgetInputTest, PressesReleasesDoubleClicksAndLongPresses)
{
    using namespace WidgetMessages;
    WidgetInputProbe* w = Probe(10, 10);
    WidgetInputProbe* fixed = Probe(100, 10, false);
    ScopedAssertRecorder asserts;

    // A press inside a focusable widget without the focus asks for it and
    // gets it.
    PointAt(20, 15);
    UMessage press = Mouse(MSG_MOUSE_LB_DOWN, 20, 15);
    w->MouseLBDown(&press);
    EXPECT_EQ(Take(), (Script{"R 0x1002007", "R 0x100201F", "R 0x100209C"}));
    EXPECT_TRUE(w->IsFocusActive());

    // Pressing the widget that holds the focus asks for nothing.
    w->MouseLBDown(&press);
    EXPECT_EQ(Take(), (Script{"R 0x1002007", "R 0x100209D"}));

    // The cursor decides, not the press: outside the bound rectangle (right
    // and bottom edges excluded) nothing moves the focus.
    fixed->SetFocusEnable(true);
    Take();
    for (auto [x, y] : {std::pair<short, short>{150, 15}, {100, 30}, {99, 15}})
    {
        PointAt(x, y);
        UMessage inside = Mouse(MSG_MOUSE_LB_DOWN, 110, 15);
        fixed->MouseLBDown(&inside);
        EXPECT_EQ(Take(), (Script{"R 0x1002007", "R 0x100209D"})) << x << "," << y;
        EXPECT_FALSE(fixed->IsFocusActive());
    }
    // A widget that cannot take the focus.
    fixed->SetFocusEnable(false);
    PointAt(110, 15);
    UMessage onFixed = Mouse(MSG_MOUSE_LB_DOWN, 110, 15);
    fixed->MouseLBDown(&onFixed);
    EXPECT_EQ(Take(), (Script{"R 0x1002007", "R 0x100209D"}));

    UMessage release = Mouse(MSG_MOUSE_LB_UP, 20, 15);
    w->MouseLBUp(&release);
    EXPECT_EQ(Take(), (Script{"R 0x1002053", "R 0x100209E"}));

    // A double click is a second press, then its own report.
    UMessage dbl = Mouse(MSG_MOUSE_LB_DOUBLE_CLICK, 20, 15);
    PointAt(20, 15);
    w->MouseLBDoubleClick(&dbl);
    EXPECT_EQ(Take(), (Script{"R 0x1002007", "R 0x100209D", "R 0x100207E"}));

    UMessage rb = Mouse(MSG_MOUSE_RB_UP, 20, 15);
    w->MouseRBUp(&rb);
    EXPECT_EQ(Take(), (Script{"R 0x1002080"}));

    UMessage longPress = Mouse(MSG_MOUSE_LB_LONG_PRESS, 20, 15);
    w->MouseLBLongPress(&longPress);
    EXPECT_EQ(Take(), (Script{"R 0x1002099"}));

    // Every report names the widget.
    UMessage again = Mouse(MSG_MOUSE_LB_UP, 20, 15);
    w->MouseLBUp(&again);
    ASSERT_EQ(m_pParent->m_Events.size(), 2u);
    EXPECT_EQ(m_pParent->m_Events[0].lParam, reinterpret_cast<long long>(w));
    EXPECT_EQ(m_pParent->m_Events[1].lParam, reinterpret_cast<long long>(w));
    EXPECT_EQ(m_pParent->m_Events[1].wParam, 0);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{});
}

TEST_F(WidgetInputTest, EnteringAndLeavingMail)
{
    WidgetInputProbe* w = Probe(10, 10);
    UMessage in = WidgetMessages::Make(MSG_MOUSE_MOVE, 7, MakeMouseLParam(12, 13));
    w->OnMouseIn(&in);
    w->OnMouseOut();
    m_pParent->DeliverMail();
    ASSERT_EQ(m_pParent->Script(), (Script{"M 0x1002008", "M 0x1002009"}));
    EXPECT_EQ(m_pParent->m_Events[0].wParam, 7);
    EXPECT_EQ(m_pParent->m_Events[0].lParam, MakeMouseLParam(12, 13));
    EXPECT_EQ(m_pParent->m_Events[1].lParam, 0);
}

TEST_F(WidgetInputTest, TabWithEachModifierAndTheArrows)
{
    using namespace WidgetMessages;
    WidgetInputProbe* w = Probe(10, 10);
    ASSERT_TRUE(w->RequestFocus());
    m_pParent->m_PassOn = false; // the focus stays where it is
    Take();
    struct Case
    {
        unsigned code, modifiers;
        Script expected;
    } cases[] = {
        {9, 0, {"R 0x100201D"}},
        {9, kShift, {"R 0x100201E"}},
        {9, kAlt, {}},
        {9, kCtrl, {}},
        {9, kShift | kCtrl, {}},
        {147, 0, {"R 0x1002020"}},
        {153, kShift, {"R 0x1002021"}},
        {144, 0, {"R 0x1002022"}},
        {145, kCtrl, {"R 0x1002023"}},
    };
    for (const Case& c : cases)
    {
        UMessage key = Key(c.code, c.modifiers);
        w->ProcessCharMsg(&key);
        EXPECT_EQ(Take(), c.expected) << c.code << " " << c.modifiers;
    }
    // Tab and the arrows are taken even when they ask for nothing.
    EXPECT_TRUE(w->m_Chars.empty());
}

TEST_F(WidgetInputTest, PrintableKeysWithAndWithoutAFocusedChild)
{
    using namespace WidgetMessages;
    WidgetInputProbe* outer = Probe(10, 10);
    outer->SetCanBeFocusTerminal(true);
    ASSERT_TRUE(outer->RequestFocus());
    Take();
    ScopedAssertRecorder asserts;

    // Printable characters and the framework's symbol characters (8 is
    // one) reach the character handler; the keys the base does not take
    // (Enter, Home, End, page keys, clear) and other codes do not.
    for (unsigned code : {unsigned('a'), unsigned('Z'), unsigned(' '), unsigned('~'), 13u, 150u, 151u, 148u, 149u,
                          152u, 8u, 10u, 127u})
    {
        UMessage key = Key(code, kShift);
        outer->ProcessCharMsg(&key);
    }
    EXPECT_EQ(outer->m_Chars, (std::vector<int>{'a', 'Z', ' ', '~', 8}));
    EXPECT_EQ(outer->m_Modifiers, (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(Take(), Script{}) << "unprinted keys go to the graphic object, which asks nobody";

    // With a focused child the child gets the key and the widget nothing.
    auto* inner = new WidgetInputProbe(outer, 0, 5, 5, 20, 10);
    inner->InitFocusIndex(0);
    inner->SetFocusEnable(true);
    inner->Show();
    ASSERT_TRUE(inner->RequestFocus());
    ASSERT_EQ(outer->GetFocus(), inner);
    outer->m_Chars.clear();
    UMessage key = Key('q');
    outer->ProcessCharMsg(&key);
    EXPECT_TRUE(outer->m_Chars.empty());
    EXPECT_EQ(inner->m_Chars, std::vector<int>{'q'});
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{});

    // A widget without the focus reports the key all the same.
    WidgetInputProbe* idle = Probe(200, 10);
    UMessage late = Key('x');
    idle->ProcessCharMsg(&late);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"IsFocusActive()"});
}

TEST_F(WidgetInputTest, FocusReportsAndTheInputPeersReachedById)
{
    IdRecorder ime(ID_IME_MANAGER);
    IdRecorder keyboard(ID_SCREEN_KEYBOARD);
    WidgetInputProbe* w = Probe(10, 10);
    ASSERT_TRUE(w->RequestFocus());
    Take();

    // Losing the focus tells the input-method manager; the keyboard hears
    // only from a widget that does not close it by itself.
    w->LoseFocus();
    EXPECT_EQ(ime.Messages(), std::vector<int>{MSG_IME_FOCUS_LOST});
    EXPECT_TRUE(keyboard.m_Received.empty());

    w->SetAutoClosetSoftKeyBoard(false);
    w->ReceiveFocus(REQ_CAPTURE_FOCUS);
    EXPECT_EQ(Take(), (Script{"R 0x100209C"}));
    w->LoseFocus();
    EXPECT_EQ(ime.Messages(), (std::vector<int>{MSG_IME_FOCUS_LOST, MSG_IME_FOCUS_LOST}));
    ASSERT_EQ(keyboard.Messages(), std::vector<int>{MSG_SCREEN_KEYBOARD_FOCUS_LOST});
    EXPECT_EQ(keyboard.m_Received[0].lParam, reinterpret_cast<long long>(w));

    // The broken preconditions are reported and the call goes on.
    ScopedAssertRecorder asserts;
    w->LoseFocus();
    w->SetUsable(false);
    w->ReceiveFocus(REQ_CAPTURE_FOCUS);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"IsFocusActive()", "!IsDisabled()"}));
}

TEST_F(WidgetInputTest, ButtonsRepeatOnTheBuddyOnce)
{
    using namespace WidgetMessages;
    WidgetInputProbe* a = Probe(10, 10, false, 0x2101);
    WidgetInputProbe* b = Probe(100, 10, false, 0x2102);
    a->SetBuddyWidget(b);
    ASSERT_EQ(b->GetBuddyWidget(), a);
    Take();
    UMessage press = Mouse(MSG_MOUSE_LB_DOWN, 20, 15);
    PointAt(20, 15);
    a->MouseLBDown(&press);
    EXPECT_EQ(a->m_Downs, 1);
    EXPECT_EQ(b->m_Downs, 1);
    EXPECT_FALSE(a->IsNotified());
    EXPECT_FALSE(b->IsNotified());
    // Both report, the pressed widget first.
    std::vector<int> senders;
    for (const auto& e : m_pParent->m_Events)
        senders.push_back(e.childId);
    EXPECT_EQ(senders, (std::vector<int>{0x2101, 0x2101, 0x2102, 0x2102}));

    a->SetNeedSyncWithBuddy(false);
    a->MouseLBDown(&press);
    EXPECT_EQ(b->m_Downs, 1) << "no synchronisation asked";
    b->MouseLBDown(&press);
    EXPECT_EQ(a->m_Downs, 3) << "the other side still synchronises";

    // Clearing one side leaves the other.
    a->SetBuddyWidget(nullptr);
    EXPECT_EQ(a->GetBuddyWidget(), nullptr);
    EXPECT_EQ(b->GetBuddyWidget(), a);
}

TEST_F(WidgetInputTest, PanGesturesByDirectionLimit)
{
    using namespace WidgetMessages;
    // limit, the first move's point from a start at (50, 50), whether the
    // widget takes the pan itself.
    struct Case
    {
        UPanDirectionLimit limit;
        short x, y;
        bool own;
    } cases[] = {
        {Pan_Horizontal, 80, 60, true},  {Pan_Horizontal, 60, 80, false}, {Pan_Horizontal, 50, 51, false},
        {Pan_Vertical, 60, 80, true},    {Pan_Vertical, 50, 90, true},    {Pan_Vertical, 80, 60, false},
        {Pan_Horizontal, 70, 70, true}, // 45 degrees is horizontal
        {Pan_Any, 60, 80, true},         {Pan_Any, 80, 60, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.limit) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
        WidgetInputProbe* w = Probe(10, 10);
        w->SetPanDirectionLimit(c.limit);
        Take();
        UGestureInfo begin = Gesture(kBegin | kPan, 50, 50, 50, 50);
        UGestureInfo first = Gesture(kPan, 50, 50, c.x, c.y);
        UGestureInfo still = Gesture(kPan, c.x, c.y, c.x, c.y);
        UGestureInfo second = Gesture(kPan, c.x, c.y, static_cast<short>(c.x + 3), static_cast<short>(c.y + 3));
        UGestureInfo end = Gesture(kEnd | kPan, c.x, c.y, c.x, c.y);
        for (UGestureInfo* g : {&begin, &first, &still, &second, &end})
        {
            UMessage msg = GestureMsg(*g);
            w->ProcessGesture(&msg);
        }
        if (c.limit == Pan_Any)
        {
            // Every record, the begin and the still one included, is the
            // widget's own, and each is passed on after it.
            EXPECT_EQ(w->m_OwnGestures.size(), 5u);
            EXPECT_EQ(Take().size(), 5u);
        }
        else if (c.own)
        {
            // A begin made at the start point, then the moves and the end.
            EXPECT_EQ(w->m_OwnGestures, (std::vector<int>{kBegin | kPan, kPan, kPan, kEnd | kPan}));
            EXPECT_EQ(Take().size(), 4u) << "the graphic object's handling passes each on";
        }
        else
        {
            EXPECT_TRUE(w->m_OwnGestures.empty());
            const auto& events = m_pParent->m_Events;
            ASSERT_EQ(events.size(), 4u);
            const auto* made = reinterpret_cast<const UGestureInfo*>(static_cast<intptr_t>(events[0].lParam));
            EXPECT_NE(made, &first);
            EXPECT_EQ(reinterpret_cast<const UGestureInfo*>(static_cast<intptr_t>(events[1].lParam)), &first);
            EXPECT_EQ(reinterpret_cast<const UGestureInfo*>(static_cast<intptr_t>(events[2].lParam)), &second);
            EXPECT_EQ(reinterpret_cast<const UGestureInfo*>(static_cast<intptr_t>(events[3].lParam)), &end);
            EXPECT_EQ(Take(), (Script{"R 0x100103D", "R 0x100103D", "R 0x100103D", "R 0x100103D"}));
        }
        EXPECT_FALSE(w->GetPanDirectionConfirmed());
        delete w;
    }
}

TEST_F(WidgetInputTest, PanDirectionOfAFirstMove)
{
    struct Case
    {
        short dx, dy;
        UPanDirectionLimit direction;
    } cases[] = {
        {0, 0, Pan_Vertical}, {0, 5, Pan_Vertical},    {0, -5, Pan_Vertical},    {5, 0, Pan_Horizontal},
        {5, 5, Pan_Horizontal}, {-5, 6, Pan_Vertical}, {-6, -5, Pan_Horizontal}, {1, -2, Pan_Vertical},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(UWidget::CalculatePanDirection(UPoint(100, 100), UPoint(100 + c.dx, 100 + c.dy)), c.direction)
            << c.dx << "," << c.dy;
    }
}

TEST_F(WidgetInputTest, AWidgetMovedByPanStaysInItsMovingScope)
{
    using namespace WidgetMessages;
    ScopedScreenSizes sizes(300, 200);
    IdRecorder mouseManager(ID_MOUSE_RES_MANAGER, 1); // every capture is granted at once
    ScopedAssertRecorder asserts;
    WidgetInputProbe* w = Probe(10, 10);
    w->SetMovedByPanGesture(true);
    EXPECT_EQ(w->GetMovingScope(), URect(0, 0, 300, 200));
    Take();

    UGestureInfo begin = Gesture(kBegin | kPan, 20, 15, 20, 15);
    UGestureInfo step = Gesture(kPan, 20, 15, 120, 35);
    UGestureInfo far = Gesture(kPan, 120, 35, 620, 535);
    UGestureInfo handled = Gesture(kPan, 620, 535, 600, 500);
    handled.Handled = true;
    UGestureInfo end = Gesture(kEnd | kPan, 600, 500, 600, 500);
    UMessage beginMsg = GestureMsg(begin);
    w->TPGesture(&beginMsg);
    EXPECT_NE(dynamic_cast<UGraphObjectEmulationMovingState*>(w->GetGraphObjectState()), nullptr);
    for (UGestureInfo* g : {&step, &far, &handled})
    {
        UMessage msg = GestureMsg(*g);
        w->TPGesture(&msg);
    }
    EXPECT_EQ(*w->GetPosi(), UPoint(10, 10)) << "the outline moves, the widget waits";
    UMessage endMsg = GestureMsg(end);
    w->TPGesture(&endMsg);
    EXPECT_NE(dynamic_cast<UGraphObjectNormalState*>(w->GetGraphObjectState()), nullptr);
    // 100 right and 20 down, then as far as the 300 x 200 scope lets a
    // 50 x 20 widget go.
    EXPECT_EQ(*w->GetPosi(), UPoint(250, 180));
    EXPECT_EQ(Take(), Script{}) << "a moved widget passes no pan on";

    // A child's pans move it too.
    auto* child = new WidgetInputProbe(w, 0, 0, 0, 10, 10);
    child->Show();
    UGestureInfo begin2 = Gesture(kBegin | kPan, 255, 185, 255, 185);
    UGestureInfo back = Gesture(kPan, 255, 185, 155, 85);
    UGestureInfo end2 = Gesture(kEnd | kPan, 155, 85, 155, 85);
    for (UGestureInfo* g : {&begin2, &back, &end2})
    {
        UMessage msg = GestureMsg(*g);
        child->TPGesture(&msg);
    }
    EXPECT_EQ(*w->GetPosi(), UPoint(150, 80));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{});
}

TEST_F(WidgetInputTest, GestureSenseRegion)
{
    WidgetInputProbe* w = Probe(100, 100); // 100..150 x 100..120 on the screen
    struct Case
    {
        short x, y;
        bool before, after;
    } cases[] = {
        {100, 100, true, true}, {149, 119, true, true}, {90, 100, false, true},  {89, 100, false, false},
        {159, 110, false, true}, {160, 110, false, false}, {120, 90, false, true}, {120, 129, false, true},
        {120, 130, false, false},
    };
    for (bool sensed : {false, true})
    {
        if (sensed)
            w->SetGestureSenseRegion(-10, 10, -10, 10);
        for (const Case& c : cases)
        {
            UGestureInfo g = WidgetMessages::Gesture(WidgetMessages::kBegin, c.x, c.y, c.x, c.y);
            EXPECT_EQ(w->CanProcessGesture(&g), sensed ? c.after : c.before) << c.x << "," << c.y << " " << sensed;
        }
    }
    // Hidden or mouse-transparent widgets take none.
    UGestureInfo g = WidgetMessages::Gesture(WidgetMessages::kBegin, 120, 110, 120, 110);
    w->InitMouseTransparent(true);
    EXPECT_FALSE(w->CanProcessGesture(&g));
    w->InitMouseTransparent(false);
    w->Hide();
    EXPECT_FALSE(w->CanProcessGesture(&g));
}

TEST_F(WidgetInputTest, FollowersAddedTwiceAndUnlinkedByEitherSide)
{
    WidgetInputProbe* lead = Probe(10, 10);
    auto* f1 = new WidgetInputProbe(m_pParent, 0, 100, 10);
    auto* f2 = new WidgetInputProbe(m_pParent, 0, 200, 10);
    lead->AddFollowDisplayWidget(f1);
    lead->AddFollowDisplayWidget(f2);
    lead->AddFollowDisplayWidget(f1);
    lead->AddFollowDisplayWidget(nullptr);
    EXPECT_EQ(f1->GetLeadDisplayWidget(), lead);
    EXPECT_EQ(f2->GetLeadDisplayWidget(), lead);
    // One entry each: a repaint of the lead repaints each follower once.
    lead->Repaint();
    EXPECT_EQ(f1->m_Repaints, 1);
    EXPECT_EQ(f2->m_Repaints, 1);
    lead->DeleteFollowDisplayWidget(f1);
    EXPECT_EQ(f1->GetLeadDisplayWidget(), nullptr);
    lead->Repaint();
    EXPECT_EQ(f1->m_Repaints, 1);
    EXPECT_EQ(f2->m_Repaints, 2);
    // Deleting a follower unlinks it from its lead.
    delete f2;
    lead->Repaint();
    lead->AddFollowDisplayWidget(f1);
    // Deleting the lead unlinks its followers.
    delete lead;
    EXPECT_EQ(f1->GetLeadDisplayWidget(), nullptr);
    const UFollowWidgetDisplayData data = f1->GetFollowWidgetDisplayData();
    EXPECT_STREQ(data.GetFontName().CStr(), "");
    EXPECT_EQ(data.GetFontColor(), 0xFFAAAAAAu);
    EXPECT_EQ(data.GetWidgetState(), UWidget::STATE_NORMAL);
}

TEST_F(WidgetInputTest, OnScreenKeyboardSettingsAreStored)
{
    WidgetInputProbe* w = Probe(10, 10);
    EXPECT_FALSE(w->IsNeedSoftKeyBoard());
    EXPECT_TRUE(w->IsAutoClosetSoftKeyBoard());
    EXPECT_EQ(w->GetNumericSoftKeyBoardLowerLimit(), -1);
    EXPECT_EQ(w->GetNumericSoftKeyBoardUpperLimit(), -1);
    w->SetNeedSoftKeyBoard(true);
    w->SetSoftKeyBoardType(3);
    w->SetNumericSoftKeyBoardLimit(-40, 90);
    w->SetAutoCapsFirstLetter(true);
    w->SetCanReceiveBlankDoubleClick(true);
    EXPECT_TRUE(w->IsNeedSoftKeyBoard());
    EXPECT_EQ(w->GetSoftKeyBoardType(), 3);
    EXPECT_EQ(w->GetNumericSoftKeyBoardLowerLimit(), -40);
    EXPECT_EQ(w->GetNumericSoftKeyBoardUpperLimit(), 90);
    EXPECT_TRUE(w->GetAutoCapsFirstLetter());
    EXPECT_TRUE(w->GetCanReceiveBlankDoubleClick());
    // The hooks of the input controls take nothing in the base.
    EXPECT_FALSE(w->ToTransferFocus(nullptr));
    EXPECT_FALSE(w->OutOfLimit());
    EXPECT_FALSE(w->NeedCapsFirstLetter());
    EXPECT_EQ(w->GetCaretPosi(), -1);
    EXPECT_EQ(w->GetInputText(), nullptr);
    EXPECT_FALSE(w->CanEdit());
    EXPECT_FALSE(w->IsLeafWidget());
    ScopedAssertRecorder asserts;
    w->SetAreaView(nullptr);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"0"});
}
