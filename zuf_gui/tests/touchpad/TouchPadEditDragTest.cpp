// The edit drag of touch-panel buttons with the animation framework on
// displays in memory: the page turns every 300 ms while a button is held
// past an edge, a drop on a button of the same size lets that one glide
// into the dragged button's home, any other drop glides the dragged button
// home, edit gestures wait while an end animation runs, and a button
// dragged twice comes home twice.

#include "UTouchPadButton.h"

#include "UAbstractAnimation.h"
#include "UAbstractClipAbleMoveAnimationAction.h"
#include "UAnimationLifeCycleManager.h"

#include "TouchPadTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using touchtest::Gesture;
using touchtest::SendGesture;

constexpr int kTdReqDropTarget = 0x10020A5;
constexpr int kTdReqEndClip = 0x10020A7;
constexpr int kTdReqListPlaced = 0x10020A8;
constexpr int kTdReqFingerDown = 0x10020CB;
constexpr int kTdReqNextPage = 0x10010E7;
constexpr int kTdReqPreviousPage = 0x10010E8;
constexpr int kTdPageTurnUs = 300000;

// A button whose end of the drop does what the page's buttons do: the
// dragged button goes back into its home parent, and a partner of the same
// size (which glided into the dragged button's home) trades places with it.
class TdPageButton : public UTouchPadButton
{
public:
    using UTouchPadButton::UTouchPadButton;

    void EndEditButton() override
    {
        ++ends;
        partnerAtEnd = GetAnimatedPartner();
        UTouchPadButton* partner = GetAnimatedPartner();
        const bool exchange =
            partner != nullptr && partner->GetWidth() == GetWidth() && partner->GetHeight() == GetHeight();
        UPoint partnerPlace;
        if (exchange)
            partner->GetRelativePosi(partnerPlace);
        RestoreBeforeEdit();
        if (exchange)
        {
            partner->SetPosi(static_cast<short>(GetEditOrigX()), static_cast<short>(GetEditOrigY()));
            SetPosi(partnerPlace.GetX(), partnerPlace.GetY());
        }
    }

    int ends = 0;
    UTouchPadButton* partnerAtEnd = nullptr;
};

UPoint TdRelative(const UGraphObject& object)
{
    UPoint at;
    object.GetRelativePosi(at);
    return at;
}

// The page (0, 0, 200 x 120) on the touch panel's application layer and,
// inside it at x 20, the panel that holds the buttons (160 x 120); the
// touch-panel image starts at x 20 ("TOUCHPAD_IMAGE_OFF_X").
class TouchPadEditDragTest : public touchtest::TouchPadAnimationScene
{
protected:
    void SetUp() override
    {
        TouchPadAnimationScene::SetUp();
        keys.Set("TOUCHPAD_IMAGE_OFF_X", "20");
        page = new RecordingParentWidget(TouchAppLayer(), 0, 0, 0, 200, 120);
        page->Show();
        home = new RecordingParentWidget(page, 0, 20, 0, 160, 120);
        home->Show();
        dragged = Button(10, 10, 40, 30);
    }

    TdPageButton* Button(short x, short y, short w, short h)
    {
        auto* button = new TdPageButton(home, 0, x, y, w, h);
        button->SetEditing(true);
        button->Show();
        return button;
    }
    // A touch held on the button for the swipe time, then moved by each
    // step in turn; the finger stays down.
    void Drag(UTouchPadButton* button, const std::vector<UPoint>& steps)
    {
        m_Finger = UPoint(static_cast<short>(button->GetPosi()->GetX() + 5),
                          static_cast<short>(button->GetPosi()->GetY() + 5));
        SendGesture(*button, Gesture::First(m_Finger.GetX(), m_Finger.GetY()));
        Ticks(1, button->GetSwipeTime());
        for (const UPoint& d : steps)
        {
            const UPoint to(static_cast<short>(m_Finger.GetX() + d.GetX()),
                            static_cast<short>(m_Finger.GetY() + d.GetY()));
            SendGesture(*button, Gesture::Move(m_Finger.GetX(), m_Finger.GetY(), to.GetX(), to.GetY()));
            m_Finger = to;
        }
    }
    void Lift(UTouchPadButton* button) { SendGesture(*button, Gesture::Last(m_Finger.GetX(), m_Finger.GetY())); }
    size_t PageRequests(int message) const { return page->EventsOf(message).size(); }
    UAbstractClipAbleMoveAnimationAction* EndAction(UTouchPadButton* button) const
    {
        return dynamic_cast<UAbstractClipAbleMoveAnimationAction*>(button->GetRunningAnimationAction());
    }
    // The end animation runs to its finish.
    void EndAnimationRuns() { Ticks(kAnimationSteps + 1); }

    RecordingParentWidget* page = nullptr;
    RecordingParentWidget* home = nullptr;
    TdPageButton* dragged = nullptr;
    URect clip{0, 0, kTouchW, kTouchH};

private:
    UPoint m_Finger;
};

// Past the right edge the page turns forward every 300 ms, back inside it
// stops, past the left edge it turns back, and lifting the finger stops it.
TEST_F(TouchPadEditDragTest, PageTurnsEveryThreeHundredMillisecondsPastAnEdge)
{
    const auto wait = [&](int periods) { Ticks(3 * periods, kTdPageTurnUs / 3); };
    Drag(dragged, {UPoint(60, 0), UPoint(55, 0)});
    ASSERT_EQ(dragged->GetPosi()->GetX(), 145);
    EXPECT_EQ(dragged->Parent(), touchScreen->GetTopmostLayer());
    wait(1);
    EXPECT_EQ(PageRequests(kTdReqNextPage), 1u);
    wait(2);
    EXPECT_EQ(PageRequests(kTdReqNextPage), 3u);

    // 140 is still inside: the page keeps still.
    SendGesture(*dragged, Gesture::Move(0, 0, -5, 0));
    ASSERT_EQ(dragged->GetPosi()->GetX(), 140);
    wait(3);
    EXPECT_EQ(PageRequests(kTdReqNextPage), 3u);
    EXPECT_EQ(PageRequests(kTdReqPreviousPage), 0u);

    SendGesture(*dragged, Gesture::Move(0, 0, -121, 0));
    ASSERT_EQ(dragged->GetPosi()->GetX(), 19);
    wait(2);
    EXPECT_EQ(PageRequests(kTdReqPreviousPage), 2u);

    Lift(dragged);
    wait(3);
    EXPECT_EQ(PageRequests(kTdReqPreviousPage), 2u);
    EXPECT_EQ(PageRequests(kTdReqNextPage), 3u);
}

// Which button glides where after the drop: a target of the same size
// (not standing at the dragged button's home) glides into that home and
// the two trade places; on anything else the dragged button glides home.
TEST_F(TouchPadEditDragTest, DropExchangesOrGlidesHome)
{
    page->m_Answers[kTdReqEndClip] = reinterpret_cast<long long>(&clip);
    enum Target
    {
        None,
        SameSize,
        OtherSize,
        SameSizeAtHome,
    };
    struct Case
    {
        const char* name;
        Target target;
        bool targetMoves;
        UPoint draggedEnd, targetEnd;
    } const cases[] = {
        {"nothing below", None, false, UPoint(10, 10), UPoint(0, 0)},
        {"same size", SameSize, true, UPoint(80, 10), UPoint(10, 10)},
        {"other size", OtherSize, false, UPoint(10, 10), UPoint(80, 10)},
        {"same size at the home place", SameSizeAtHome, false, UPoint(10, 10), UPoint(10, 10)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        delete dragged;
        dragged = Button(10, 10, 40, 30);
        TdPageButton* target = nullptr;
        if (c.target != None)
            target = c.target == SameSizeAtHome ? Button(10, 10, 40, 30)
                                                : Button(80, 10, 40, c.target == OtherSize ? 40 : 30);
        touchScreen->answers[kTdReqDropTarget] = reinterpret_cast<long long>(target);
        finishes->published.clear();

        Drag(dragged, {UPoint(40, 3), UPoint(30, 2)});
        const UPoint dropped = *dragged->GetPosi();
        Lift(dragged);
        UAbstractClipAbleMoveAnimationAction* action = EndAction(dragged);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(UTouchPadButton::IsEndAnimationRunning());
        EXPECT_EQ(dragged->GetAnimatedPartner(), target);
        UTouchPadButton* moved = c.targetMoves ? target : dragged;
        EXPECT_EQ(moved->GetRegisteredAnimation(), dragged->GetRunningAnimation());
        EXPECT_EQ(action->GetStartPoint(), c.targetMoves ? UPoint(100, 10) : dropped);
        // The dragged button's home, on the screen.
        EXPECT_EQ(action->GetEndPoint(), UPoint(30, 10));
        EXPECT_EQ(action->GetObjectRect().Width(), 40);

        EndAnimationRuns();
        EXPECT_EQ(finishes->CountOf(action), 1);
        EXPECT_FALSE(UTouchPadButton::IsEndAnimationRunning());
        EXPECT_EQ(dragged->GetRunningAnimation(), nullptr);
        EXPECT_EQ(dragged->GetAnimatedPartner(), nullptr);
        EXPECT_EQ(dragged->ends, 1);
        EXPECT_EQ(dragged->partnerAtEnd, target);
        EXPECT_EQ(dragged->Parent(), home);
        EXPECT_EQ(TdRelative(*dragged), c.draggedEnd);
        if (target != nullptr)
        {
            EXPECT_EQ(TdRelative(*target), c.targetEnd);
            EXPECT_TRUE(target->IsVisible());
            delete target;
        }
    }
}

// While an end animation runs no button takes an edit gesture; a finish
// message for another action leaves the animation running but lets the
// buttons go on.
TEST_F(TouchPadEditDragTest, EditGesturesWaitForTheEndAnimation)
{
    page->m_Answers[kTdReqEndClip] = reinterpret_cast<long long>(&clip);
    TdPageButton* other = Button(90, 60, 40, 30);
    Drag(dragged, {UPoint(20, 0)});
    Lift(dragged);
    ASSERT_NE(dragged->GetRunningAnimation(), nullptr);
    home->Clear();

    Drag(other, {UPoint(10, 0)});
    EXPECT_EQ(home->EventsOf(kTdReqFingerDown).size(), 0u);
    EXPECT_EQ(TdRelative(*other), UPoint(90, 60));
    EXPECT_EQ(other->GetEditHomeParent(), nullptr);
    Lift(other);

    page->PublishMessage(0x10000AF, 0, 0x1234);
    EXPECT_FALSE(UTouchPadButton::IsEndAnimationRunning());
    EXPECT_NE(dragged->GetRunningAnimation(), nullptr);
    Drag(other, {});
    EXPECT_EQ(home->EventsOf(kTdReqFingerDown).size(), 1u);
    Lift(other);
    EndAnimationRuns();
    EXPECT_EQ(dragged->ends, 1);
}

// A button dragged a second time records its home again and comes home
// again (it used to keep the first drag's capture and stay where it was
// dropped).
TEST_F(TouchPadEditDragTest, TwoDragsInARowBothEndAtHome)
{
    page->m_Answers[kTdReqEndClip] = reinterpret_cast<long long>(&clip);
    for (int round = 1; round <= 2; ++round)
    {
        SCOPED_TRACE(round);
        Drag(dragged, {UPoint(25, 15)});
        EXPECT_EQ(dragged->GetEditHomeParent(), home);
        EXPECT_EQ(dragged->Parent(), touchScreen->GetTopmostLayer());
        Lift(dragged);
        ASSERT_NE(dragged->GetRunningAnimation(), nullptr);
        EndAnimationRuns();
        EXPECT_EQ(dragged->ends, round);
        EXPECT_EQ(dragged->Parent(), home);
        EXPECT_EQ(TdRelative(*dragged), UPoint(10, 10));
        EXPECT_EQ(dragged->GetEditHomeParent(), nullptr);
    }
    EXPECT_EQ(finishes->published.size(), 2u);
}

// Without a clip rectangle from the page there is no end animation; a
// home panel of the kind "UTouchPadMultiButtonPanel" clips to itself.
TEST_F(TouchPadEditDragTest, EndAnimationNeedsAClipRectangle)
{
    Drag(dragged, {UPoint(25, 15)});
    Lift(dragged);
    EXPECT_EQ(dragged->GetRunningAnimation(), nullptr);
    EXPECT_FALSE(UTouchPadButton::IsEndAnimationRunning());
    EXPECT_EQ(PageRequests(kTdReqEndClip), 1u);

    class MultiButtonPanel : public RecordingParentWidget
    {
    public:
        using RecordingParentWidget::RecordingParentWidget;
        const char* GetClassName() const override { return "UTouchPadMultiButtonPanel"; }
    };
    auto* panel = new MultiButtonPanel(page, 0, 30, 20, 150, 90);
    panel->Show();
    auto* inPanel = new TdPageButton(panel, 0, 5, 5, 40, 30);
    inPanel->SetEditing(true);
    inPanel->Show();
    Drag(inPanel, {UPoint(30, 0)});
    Lift(inPanel);
    ASSERT_NE(inPanel->GetRunningAnimation(), nullptr);
    EXPECT_EQ(PageRequests(kTdReqEndClip), 1u);
    EndAnimationRuns();
    EXPECT_EQ(TdRelative(*inPanel), UPoint(5, 5));
    EXPECT_EQ(inPanel->Parent(), panel);
}

// Without a run time the move arrives as it starts: the drop ends at once
// and nothing waits for a finish.
TEST_F(TouchPadEditDragTest, EndAnimationWithoutARunTimeEndsAtOnce)
{
    keys.Set("ANIMATION_SYSTEM_RUN_TIME", "0");
    page->m_Answers[kTdReqEndClip] = reinterpret_cast<long long>(&clip);
    TdPageButton* target = Button(80, 10, 40, 30);
    touchScreen->answers[kTdReqDropTarget] = reinterpret_cast<long long>(target);
    Drag(dragged, {UPoint(70, 0)});
    Lift(dragged);
    EXPECT_EQ(dragged->ends, 1);
    EXPECT_EQ(dragged->partnerAtEnd, target);
    EXPECT_FALSE(UTouchPadButton::IsEndAnimationRunning());
    EXPECT_EQ(dragged->GetRunningAnimation(), nullptr);
    EXPECT_EQ(TdRelative(*dragged), UPoint(80, 10));
    EXPECT_EQ(TdRelative(*target), UPoint(10, 10));
    EXPECT_EQ(finishes->published.size(), 1u);
}

// In list mode the end of a gesture a child passes on puts a captured
// button back unless the page answers that it placed it.
TEST_F(TouchPadEditDragTest, ListModeEndPutsBackWhatThePageDidNotPlace)
{
    for (long long placed : {0LL, 1LL})
    {
        SCOPED_TRACE(placed);
        page->m_Answers[kTdReqListPlaced] = placed;
        dragged->ProcessMoveButton(30, 0);
        ASSERT_EQ(dragged->GetEditHomeParent(), home);
        dragged->SetEditMode(TouchpadEditMode_List);
        auto* child = new UWidget(dragged, 0, 0, 0, 10, 10);
        UGestureInfo last = Gesture::Last(10, 10);
        child->RequestToParent(0x100103D, reinterpret_cast<long long>(&last));
        ASSERT_EQ(PageRequests(kTdReqListPlaced), static_cast<size_t>(placed + 1));
        EXPECT_EQ(dragged->Parent() == home, placed == 0);
        delete child;
        dragged->SetEditMode(TouchpadEditMode_Free);
        dragged->RestoreBeforeEdit();
        EXPECT_EQ(TdRelative(*dragged), UPoint(10, 10));
    }
}

// A button that goes while its end animation runs does not leave the
// others waiting for it.
TEST_F(TouchPadEditDragTest, ButtonGoneDuringItsEndAnimationReleasesTheOthers)
{
    page->m_Answers[kTdReqEndClip] = reinterpret_cast<long long>(&clip);
    TdPageButton* target = Button(80, 10, 40, 30);
    touchScreen->answers[kTdReqDropTarget] = reinterpret_cast<long long>(target);
    Drag(dragged, {UPoint(70, 0)});
    Lift(dragged);
    ASSERT_TRUE(UTouchPadButton::IsEndAnimationRunning());
    ASSERT_NE(target->GetRegisteredAnimation(), nullptr);
    delete dragged;
    dragged = nullptr;
    EXPECT_FALSE(UTouchPadButton::IsEndAnimationRunning());
    EndAnimationRuns();
    // The partner's end drops the animation it still holds.
    delete target;
    EXPECT_TRUE(UAnimationLifeCycleManager::Instance()->GetAnimations().empty());
}
} // namespace
