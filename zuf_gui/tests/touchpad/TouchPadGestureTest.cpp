// Touches on touch-panel buttons, on the stepped clock: outside edit mode a
// touch is a press of the push button; in edit mode the swipe time decides
// between an edit drag and an ordinary gesture, and list mode hands the
// touch to the page. The long-press button repeats its notice on the time
// ticks, which the tests publish by hand.

#include "ULongPressTouchPadButton.h"
#include "UTouchPadButton.h"

#include "UIntChecker.h"
#include "UTimeRep.h"

#include "TouchPadTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using touchtest::Gesture;
using touchtest::SendGesture;

constexpr int kTgReqFingerDown = 0x10020CB;
constexpr int kTgReqListGesture = 0x1001102;

bool TgAnyInterruptRegistered()
{
    UTimeRep left{};
    return UIntChecker::GetMinIntTime(left);
}

class TouchPadGestureTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        page = new touchtest::TouchPadTestPage(TouchAppLayer(), 0, 0, 0, 200, 120);
        page->Show();
        button = new UTouchPadButton(page, 0, 20, 20, 40, 30);
        button->Show();
    }

    // Lets the swipe time (200 microseconds by default) pass.
    void SwipeTimePasses() { Ticks(1, button->GetSwipeTime()); }
    // The gesture records the page received as ordinary gestures, by flags.
    std::vector<int> PageGestureFlags() const { return page->GestureFlags(); }

    touchtest::TouchPadTestPage* page = nullptr;
    UTouchPadButton* button = nullptr;
};

// Outside edit mode a touch presses and releases the push button; no swipe
// interrupt is ever armed.
TEST_F(TouchPadGestureTest, OutsideEditModeATouchIsAPress)
{
    SendGesture(*button, Gesture::First(30, 30));
    EXPECT_FALSE(TgAnyInterruptRegistered());
    EXPECT_TRUE(button->IsSink());
    SendGesture(*button, Gesture::Move(30, 30, 60, 30));
    SwipeTimePasses();
    SendGesture(*button, Gesture::Last(60, 30));
    EXPECT_FALSE(button->IsSink());
    EXPECT_FALSE(TgAnyInterruptRegistered());
    EXPECT_EQ(*button->GetPosi(), UPoint(20, 20));
    EXPECT_TRUE(page->EventsOf(kTgReqFingerDown).empty());
    EXPECT_EQ(PageGestureFlags(), (std::vector<int>{5, 4, 6}));
}

// Held for the swipe time the touch becomes an edit drag: the page hears
// of the finger, the button follows the finger, and no move reaches the
// page as a gesture.
TEST_F(TouchPadGestureTest, HeldForTheSwipeTimeTheTouchDrags)
{
    button->SetEditing(true);
    SendGesture(*button, Gesture::First(30, 30));
    EXPECT_TRUE(TgAnyInterruptRegistered());
    EXPECT_TRUE(button->IsSink());
    EXPECT_TRUE(page->EventsOf(kTgReqFingerDown).empty());
    SwipeTimePasses();
    ASSERT_EQ(page->EventsOf(kTgReqFingerDown).size(), 1u);
    EXPECT_EQ(page->EventsOf(kTgReqFingerDown)[0].lParam, reinterpret_cast<long long>(button));
    EXPECT_EQ(button->GetCurTapPoint(), UPoint(30, 30));

    SendGesture(*button, Gesture::Move(30, 30, 45, 34));
    EXPECT_EQ(button->GetEditHomeParent(), page);
    EXPECT_EQ(button->Parent(), touchScreen->GetTopmostLayer());
    EXPECT_EQ(*button->GetPosi(), UPoint(35, 24));
    SendGesture(*button, Gesture::Move(45, 34, 40, 40));
    EXPECT_EQ(*button->GetPosi(), UPoint(30, 30));
    // A cancelled move does not drag.
    SendGesture(*button, Gesture::Move(40, 40, 90, 90).Cancel());
    EXPECT_EQ(*button->GetPosi(), UPoint(30, 30));
    EXPECT_EQ(button->GetEditOrigX(), 20);
    EXPECT_EQ(button->GetEditOrigY(), 20);
    SendGesture(*button, Gesture::Last(40, 40));
    EXPECT_FALSE(button->IsSink());
    EXPECT_TRUE(PageGestureFlags().empty());
}

// A finger that moves before the swipe time is an ordinary gesture: the
// page gets the held-back touch and the moves, the button stays, and the
// interrupt that falls due later does nothing.
TEST_F(TouchPadGestureTest, MovedBeforeTheSwipeTimeTheTouchIsAGesture)
{
    button->SetEditing(true);
    SendGesture(*button, Gesture::First(30, 30));
    SendGesture(*button, Gesture::Move(30, 30, 50, 30));
    SwipeTimePasses();
    SendGesture(*button, Gesture::Move(50, 30, 70, 30));
    SendGesture(*button, Gesture::Last(70, 30));
    EXPECT_EQ(PageGestureFlags(), (std::vector<int>{5, 4, 4, 6}));
    EXPECT_TRUE(page->EventsOf(kTgReqFingerDown).empty());
    EXPECT_EQ(*button->GetPosi(), UPoint(20, 20));
    EXPECT_EQ(button->Parent(), page);
    EXPECT_EQ(button->GetEditHomeParent(), nullptr);
}

// Lifted before the swipe time the touch is an ordinary release, and the
// swipe interrupt is disarmed with it.
TEST_F(TouchPadGestureTest, LiftedBeforeTheSwipeTimeTheTouchIsARelease)
{
    button->SetEditing(true);
    SendGesture(*button, Gesture::First(30, 30));
    SendGesture(*button, Gesture::Last(30, 30));
    EXPECT_FALSE(TgAnyInterruptRegistered());
    SwipeTimePasses();
    EXPECT_TRUE(page->EventsOf(kTgReqFingerDown).empty());
    EXPECT_EQ(PageGestureFlags(), (std::vector<int>{6}));
    // The next touch starts afresh.
    SendGesture(*button, Gesture::First(30, 30));
    SwipeTimePasses();
    EXPECT_EQ(page->EventsOf(kTgReqFingerDown).size(), 1u);
}

// In edit mode a record that does not concern the button is ignored.
TEST_F(TouchPadGestureTest, ForeignRecordsAreIgnoredInEditMode)
{
    button->SetEditing(true);
    SendGesture(*button, Gesture::First(30, 30).NotOwn());
    EXPECT_FALSE(TgAnyInterruptRegistered());
    EXPECT_FALSE(button->IsSink());
    SendGesture(*button, Gesture::Last(30, 30).NotOwn());
    EXPECT_TRUE(page->m_Events.empty());
}

// In list mode the held touch and every later record go to the page with
// the button; the button itself never moves or captures.
TEST_F(TouchPadGestureTest, ListModeHandsTheTouchToThePage)
{
    page->m_PassOn = false;
    button->SetEditMode(TouchpadEditMode_List);
    button->SetEditing(true);
    SendGesture(*button, Gesture::First(30, 30));
    SwipeTimePasses();
    SendGesture(*button, Gesture::Move(30, 30, 60, 30));
    SendGesture(*button, Gesture::Last(60, 30));
    const std::vector<RecordingParentWidget::Event> lists = page->EventsOf(kTgReqListGesture);
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(*button->GetPosi(), UPoint(20, 20));
    EXPECT_EQ(button->GetEditHomeParent(), nullptr);
    EXPECT_TRUE(PageGestureFlags().empty());

    button->ProcessMoveButton(30, 5);
    button->StartEditButton();
    EXPECT_EQ(*button->GetPosi(), UPoint(20, 20));
    EXPECT_EQ(button->GetEditHomeParent(), nullptr);
    EXPECT_EQ(button->Parent(), page);
}

// The list request carries the record and the button.
TEST_F(TouchPadGestureTest, ListRequestCarriesTheRecordAndTheButton)
{
    button->SetEditMode(TouchpadEditMode_List);
    button->SetEditing(true);
    SendGesture(*button, Gesture::First(25, 25));
    SwipeTimePasses();
    SendGesture(*button, Gesture::Move(25, 25, 35, 25));
    SendGesture(*button, Gesture::Last(35, 25));
    const auto& lists = page->listGestures;
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0].gesture.Flags, 5);
    EXPECT_EQ(lists[0].gesture.CurX, 25);
    EXPECT_EQ(lists[1].gesture.Flags, 4);
    EXPECT_EQ(lists[1].gesture.CurX, 35);
    EXPECT_EQ(lists[2].gesture.Flags, 6);
    for (const auto& l : lists)
        EXPECT_EQ(l.button, button);
}

class LongPressTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        page = new RecordingParentWidget(TouchAppLayer(), 0, 0, 0, 200, 120);
        page->Show();
        button = new ULongPressTouchPadButton(page, 0, 20, 20, 40, 30);
        button->Show();
    }

    void Press()
    {
        UMessage down = WidgetMessages::Mouse(0x1001035, 30, 30);
        button->MouseLBDown(&down);
    }
    void Release()
    {
        UMessage up = WidgetMessages::Mouse(0x1001036, 30, 30);
        button->MouseLBUp(&up);
    }
    void LongPress()
    {
        UMessage held = WidgetMessages::Mouse(0x100103E, 30, 30);
        button->MouseLBLongPress(&held);
    }
    // Publishes n time ticks of the given tens of milliseconds.
    void PublishTicks(int n, long long units)
    {
        for (int i = 0; i < n; ++i)
            page->PublishMessage(0x1000002, 0, units);
    }
    // The long-press notices the page has been mailed so far.
    size_t Notices()
    {
        page->DeliverMail();
        size_t n = 0;
        for (const RecordingParentWidget::Event& e : page->EventsOf(0x1002004))
            n += e.lParam == ULongPressTouchPadButton::kLongPressNotice ? 1 : 0;
        return n;
    }

    RecordingParentWidget* page = nullptr;
    ULongPressTouchPadButton* button = nullptr;
};

// The press is noticed once at once, also when it never becomes a long
// press; ticks before the long press count nothing.
TEST_F(LongPressTest, PressIsNoticedOnceAtOnce)
{
    Press();
    EXPECT_EQ(Notices(), 1u);
    EXPECT_EQ(SoundRequests(), std::vector<long long>{0});
    PublishTicks(20, 10);
    EXPECT_EQ(Notices(), 1u);
    Release();
    EXPECT_EQ(Notices(), 1u);
}

// With the period 0 (or none) every tick of a held, repeating button
// repeats the notice; with 50 one notice per half second of ticks.
TEST_F(LongPressTest, RepetitionFollowsTheLongPressTime)
{
    struct Case
    {
        const char* period;
        int ticks;
        long long units;
        size_t repeats;
    } const cases[] = {
        {nullptr, 4, 10, 4},
        {"0", 3, 1, 3},
        {"50", 4, 10, 0},
        {"50", 5, 10, 1},
        {"50", 11, 10, 2},
        {"50", 2, 25, 1},
        {"50", 3, 20, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.period ? c.period : "none") << " " << c.ticks << "x" << c.units);
        if (c.period != nullptr)
            keys.Set("TOUCHPAD_LONG_PRESS_TIME", c.period);
        page->Clear();
        delete button;
        button = new ULongPressTouchPadButton(page, 0, 20, 20, 40, 30);
        Press();
        LongPress();
        EXPECT_TRUE(button->IsRepeating());
        EXPECT_EQ(button->GetHeldTime(), 0);
        PublishTicks(c.ticks, c.units);
        EXPECT_EQ(Notices(), 1u + c.repeats);
    }
}

// Ticks while the button is not pressed do not add to the held time.
TEST_F(LongPressTest, TicksWhileNotPressedDoNotCount)
{
    keys.Set("TOUCHPAD_LONG_PRESS_TIME", "50");
    Press();
    LongPress();
    PublishTicks(3, 10);
    EXPECT_EQ(button->GetHeldTime(), 30);
    Release();
    PublishTicks(5, 10);
    EXPECT_EQ(button->GetHeldTime(), 30);
    EXPECT_EQ(Notices(), 1u);
    Press();
    EXPECT_EQ(Notices(), 2u);
    PublishTicks(2, 10);
    EXPECT_EQ(Notices(), 3u);
    EXPECT_EQ(button->GetHeldTime(), 0);
}

// A touch lifted from the button ends the repetition.
TEST_F(LongPressTest, LiftedTouchEndsTheRepetition)
{
    SendGesture(*button, Gesture::First(30, 30));
    ASSERT_TRUE(button->IsSink());
    LongPress();
    PublishTicks(2, 10);
    EXPECT_EQ(Notices(), 2u);
    SendGesture(*button, Gesture::Last(30, 30));
    EXPECT_FALSE(button->IsRepeating());
    SendGesture(*button, Gesture::First(30, 30));
    PublishTicks(3, 10);
    EXPECT_EQ(Notices(), 2u);
}
} // namespace
