// The shadow's pull-in and push-out slides: how far and how fast a pull
// must go, what blocks it, what entering and leaving announce and log,
// and the touch-animation token given back.

#include "ShadowActionTestSupport.h"

#include "CaptureLogOutput.h"

#include "UAnimationProcessorForShadow.h"
#include "UCascadingShadowData.h"
#include "UGLWidgetForSynMainScreen.h"
#include "UShadowAnimation.h"
#include "UShadowEnterAnimation.h"
#include "UShadowExitAnimation.h"
#include "UTouchPadShadowAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Publishes touch gestures as messages to an entering and a leaving slide, then checks the mirror
// widget's place, the shadow mode, the messages sent and the log. A gesture is a first touch, two
// moves and a last touch, after which the loop's clock is stepped until the slide rests. The
// slides share process-wide state: the animating flag (the token), the mirror, the shadow mode and
// the count of open dialogs. A test that pulls afresh after entering has to exit the shadow and
// reset that state itself, and the push tests need a completed pull first.
constexpr int kSweep = 800;

class ShadowSlideTest : public shadowtest::ShadowScene
{
protected:
    void SetUp() override
    {
        ShadowScene::SetUp();
        m_Keys.Set("Animation_Acceleration", "40");
        m_Keys.Set("Animation_Interval", "10000");
        m_Keys.Set("Animation_Sweep_Threshold", std::to_string(kSweep).c_str());
        // With 0 the first pixel of a drag already starts the slide, which Drag relies on.
        m_Keys.Set("TPPageMoveTriggeredMinOffset", "0");
        // The standard area becomes (20, 30, 620, 430) and the expanded one (0, 10, 900, 460). No
        // edge is the same in both, so a test can tell which was read.
        m_Keys.Set("IMAGE_STANDARD_AREA_X", "20");
        m_Keys.Set("IMAGE_STANDARD_AREA_Y", "30");
        m_Keys.Set("IMAGE_STANDARD_AREA_WIDTH", "600");
        m_Keys.Set("IMAGE_STANDARD_AREA_HEIGHT", "400");
        m_Keys.Set("EXPAND_IMAGE_AREA_X", "0");
        m_Keys.Set("EXPAND_IMAGE_AREA_Y", "10");
        m_Keys.Set("EXPAND_IMAGE_AREA_WIDTH", "900");
        m_Keys.Set("EXPAND_IMAGE_AREA_HEIGHT", "450");
        UShadowAnimation::ResetForTesting();
        RudevUrudev::SetCurrentAnimationNumber(0);
        // The entry ids 60 and 61 mark the assistant's data, so that a test can tell it from data
        // arriving later by message.
        assistant.Reset(ShadowData({60, 61}, -1, 0, {}));
        Manager()->SetActionAssistant(&assistant);
        // Made after the keys are set. A test that changes TPPageMoveTriggeredMinOffset makes a
        // new slide, so that it starts out with the new value.
        enter = std::make_unique<UShadowEnterAnimation>(nullptr);
        exit = std::make_unique<UShadowExitAnimation>(nullptr);
    }
    void TearDown() override
    {
        // The slides go before the base takes down the screen and the creators they work with.
        enter.reset();
        exit.reset();
        UShadowAnimation::ResetForTesting();
        // The dialog count is process-wide and one test ends with it at 1, which would block the
        // pulls of later tests.
        RudevUrudev::SetOpenedDialogNumber(0);
        ShadowScene::TearDown();
    }

    static UTouchPadShadowActionManager* Manager() { return UTouchPadShadowActionManager::Instance(); }
    static UWidget* Mirror() { return UShadowAnimation::GetSyncWidget(); }

    void Touch(short wParam, const UGestureInfo& info)
    {
        // The message carries the gesture's address as a number, so it has to point at something
        // that lives until Publish returns.
        UGestureInfo copy = info;
        Publish(UShadowAnimation::MSG_TOUCH_GESTURE, wParam, reinterpret_cast<intptr_t>(&copy));
    }
    // The moves of a drag from y0 by the distance: a first pixel starts the
    // slide (which forgets the speed of its first move), the rest at the
    // speed.
    void Drag(short wParam, short y0, int distance, float speed)
    {
        // The distance counts from y0 and includes the first pixel. A drag of -300 from 400
        // touches at 400, moves to 399 and then to 100, the second move with a negative speed.
        const int sign = distance < 0 ? -1 : 1;
        const auto y1 = static_cast<short>(y0 + sign);
        const auto y2 = static_cast<short>(y0 + distance);
        Touch(wParam, touchtest::Gesture::First(100, y0));
        Touch(wParam, touchtest::Gesture::Move(100, y0, 100, y1).Speeds(0, speed));
        Touch(wParam, touchtest::Gesture::Move(100, y1, 100, y2).Speeds(0, sign * speed));
    }
    // A pull of the distance down the touch panel at the speed, to rest.
    void Pull(short distance, float speed)
    {
        Drag(UShadowEnterAnimation::PullGesture, 0, distance, speed);
        Touch(UShadowEnterAnimation::PullGesture, touchtest::Gesture::Last(100, distance));
        RunToRest(*enter);
    }
    void Push(short distance, float speed)
    {
        Drag(UShadowExitAnimation::PushGesture, 400, -distance, speed);
        Touch(UShadowExitAnimation::PushGesture, touchtest::Gesture::Last(100, static_cast<short>(400 - distance)));
        RunToRest(*exit);
    }
    void RunToRest(UShadowAnimation& slide)
    {
        // After the finger lifts, the clock does the rest. The limit of 500 steps of 10 ms, five
        // seconds, keeps a slide that never rests from hanging the test.
        for (int i = 0; i < 500 && slide.GetProcessor()->IsAnimating(); ++i)
            Advance(10000);
        ASSERT_FALSE(slide.GetProcessor()->IsAnimating());
    }
    void EnterShadowByPull()
    {
        // 300 is past the critical distance of 270, so the pull completes even at speed 0.
        Pull(300, 0);
        ASSERT_TRUE(UShadowAnimation::IsShadowMode());
    }

    // The displays the mirror's copy of the main screen works on.
    animtest::ScopedMemoryDisplays displays{640, 480, kTouchW, kTouchH};
    std::unique_ptr<UShadowEnterAnimation> enter;
    std::unique_ptr<UShadowExitAnimation> exit;
};

// The critical distance is 270 on this panel. 269 falls back even at speed 5000, 271 completes
// even at 0, and at exactly 270 the speed decides: 799 falls back, 800 completes.
TEST_F(ShadowSlideTest, APullCompletesPastTheCriticalDistanceOrAtTheSweepSpeedExactlyOnIt)
{
    struct Case
    {
        short distance;
        float speed;
        bool enters;
    };
    const Case cases[] = {
        {269, 5000, false}, // short of the critical distance, whatever the speed
        {270, kSweep - 1, false},
        {270, kSweep, true},
        {271, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.distance << " at " << c.speed);
        touchtest::PublishRecorder published({UShadowEnterAnimation::MSG_SHADOW_ENTERED,
                                              UShadowEnterAnimation::MSG_SHADOW_ENTERED_2});
        ScopedCaptureLog log;
        Drag(UShadowEnterAnimation::PullGesture, 0, c.distance, c.speed);
        EXPECT_TRUE(RudevUrudev::GetIsAnimating()) << "taken at the first event";
        ASSERT_NE(Mirror(), nullptr);
        // The mirror comes in from above with its lower edge at the finger: a drag of 269 puts its
        // top at 269 - 480 = -211.
        EXPECT_EQ(RelativeY(Mirror()), c.distance - kTouchH) << "follows the finger";
        EXPECT_TRUE(Mirror()->IsVisible());
        Touch(UShadowEnterAnimation::PullGesture, touchtest::Gesture::Last(100, c.distance));
        RunToRest(*enter);

        EXPECT_FALSE(RudevUrudev::GetIsAnimating()) << "given back";
        EXPECT_FALSE(enter->IsGestureActive());
        EXPECT_EQ(UShadowAnimation::IsShadowMode(), c.enters);
        const std::vector<CapturedLine> states = log.LinesOf("zuvavir.state");
        if (c.enters)
        {
            ASSERT_NE(Mirror(), nullptr);
            EXPECT_EQ(RelativeY(Mirror()), 0);
            EXPECT_NE(Manager()->GetShadowAction(), nullptr);
            ASSERT_EQ(published.published.size(), 2u);
            EXPECT_EQ(published.published[0].message, UShadowEnterAnimation::MSG_SHADOW_ENTERED);
            EXPECT_EQ(published.published[1].message, UShadowEnterAnimation::MSG_SHADOW_ENTERED_2);
            ASSERT_EQ(states.size(), 1u);
            EXPECT_EQ(states[0].text, "Touchpad Shadow Mode Enter");
        }
        else
        {
            EXPECT_EQ(Mirror(), nullptr) << "the mirror of a slide that fell back goes";
            EXPECT_EQ(Manager()->GetShadowAction(), nullptr);
            EXPECT_TRUE(published.published.empty());
            EXPECT_TRUE(states.empty());
        }
        // A completed case would otherwise leave the shadow up, and the next case's pull would be
        // dropped.
        Manager()->ExitShadow();
        UShadowAnimation::ResetForTesting();
    }
}

TEST_F(ShadowSlideTest, TheMirrorCopiesTheImageAreaCutToItsWidthAndLogsTheSlide)
{
    ScopedCaptureLog log;
    // The slide was made before this change, so the area is read later than its construction.
    m_Keys.Set("IMAGE_STANDARD_AREA_WIDTH", "900");
    Pull(300, 0);
    auto* mirror = dynamic_cast<UGLWidgetForSynMainScreen*>(Mirror());
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->Parent(), ShadowLayer());
    EXPECT_EQ(Rect(mirror), URect(0, 0, kTouchW, kTouchH));
    // The width is cut from 900 to the panel's 800, giving a right edge of 820. The height of 400
    // fits into 480 and stays, giving 430.
    EXPECT_EQ(mirror->GetSynRect(), URect(20, 30, 20 + kTouchW, 430));
    EXPECT_EQ(Manager()->GetShadowGLWidget(), mirror);
    std::vector<std::string> lines;
    for (const CapturedLine& l : log.LinesOf("zuvavir.zuf.gui"))
        lines.push_back(l.text);
    // Both lines report mode 0 although the pull completes, because the closing line is written
    // before the mode changes.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "-------UShadowEnterAnimation::BeforeGestureBegin------- mIsShadowMode: 0",
                         "-------UShadowEnterAnimation::AfterAnimationEnd------- mIsShadowMode: 0"}));
}

TEST_F(ShadowSlideTest, TheExpandedImageModeIgnoresPullsAndAnUnknownModeReadsTheExpandedArea)
{
    Publish(UShadowEnterAnimation::MSG_IMAGE_MODE, 0, 1);
    Pull(300, 0);
    EXPECT_EQ(Mirror(), nullptr);
    EXPECT_FALSE(RudevUrudev::GetIsAnimating());

    Publish(UShadowEnterAnimation::MSG_IMAGE_MODE, 0, 0);
    EXPECT_EQ(enter->GetSyncArea(), URect(20, 30, 620, 430));
    Publish(UShadowEnterAnimation::MSG_IMAGE_MODE, 0, 2);
    // The unknown mode 2 is reported by a check and still gets an area. Its width stays 900, so
    // the cut to the panel's width is not part of GetSyncArea.
    EXPECT_EQ(enter->GetSyncArea(), URect(0, 10, 900, 460));
    EXPECT_EQ(Checks(), (std::vector<std::string>{"Image_Expand_Type == mImageModeType"}));
}

TEST_F(ShadowSlideTest, AnOpenDialogBlocksAPullAndStopsOneUnderWay)
{
    RudevUrudev::SetOpenedDialogNumber(1);
    Pull(300, 0);
    EXPECT_EQ(Mirror(), nullptr);
    EXPECT_FALSE(RudevUrudev::GetIsAnimating());
    RudevUrudev::SetOpenedDialogNumber(0);

    Touch(UShadowEnterAnimation::PullGesture, touchtest::Gesture::First(100, 0));
    Touch(UShadowEnterAnimation::PullGesture, touchtest::Gesture::Move(100, 0, 100, 100).Speeds(0, 10));
    ASSERT_NE(Mirror(), nullptr);
    RudevUrudev::SetOpenedDialogNumber(1);
    // At 200 the pull is still short of 270, so stopping it means falling back. No clock step
    // follows, so the mirror must be gone within this call.
    Touch(UShadowEnterAnimation::PullGesture, touchtest::Gesture::Move(100, 100, 100, 200).Speeds(0, 10));
    EXPECT_EQ(Mirror(), nullptr) << "stopped at once back at the origin";
    EXPECT_FALSE(RudevUrudev::GetIsAnimating());
    EXPECT_FALSE(enter->GetProcessor()->IsAnimating());
}

TEST_F(ShadowSlideTest, ASecondPullOverTheShownShadowAndAPullWhileAnotherSlideHoldsTheTokenAreDropped)
{
    EnterShadowByPull();
    UWidget* mirror = Mirror();
    UTouchPadShadowAction* action = Manager()->GetShadowAction();
    Pull(300, 0);
    EXPECT_EQ(Mirror(), mirror);
    EXPECT_EQ(Manager()->GetShadowAction(), action);
    EXPECT_FALSE(RudevUrudev::GetIsAnimating());
    Manager()->ExitShadow();
    UShadowAnimation::ResetForTesting();

    // Another slide runs; a fresh pull animation (no gesture ended yet)
    // ignores the whole gesture, not only its first event.
    enter = std::make_unique<UShadowEnterAnimation>(nullptr);
    // Stands in for a slide that is not one of the fixture's. A pull that never took the token
    // must not give it back when the finger lifts.
    RudevUrudev::SetIsAnimating(true);
    Pull(300, 0);
    EXPECT_EQ(Mirror(), nullptr);
    EXPECT_TRUE(RudevUrudev::GetIsAnimating()) << "still the other slide's";
}

TEST_F(ShadowSlideTest, ATouchThatEndsBeforeTheSlideMovesGivesTheTokenBack)
{
    m_Keys.Set("TPPageMoveTriggeredMinOffset", "20");
    // Made again to start with the offset of 20. The 5 pixels moved below stay under it, so the
    // token is taken without a slide beginning.
    enter = std::make_unique<UShadowEnterAnimation>(nullptr);
    Touch(UShadowEnterAnimation::PullGesture, touchtest::Gesture::First(100, 0));
    Touch(UShadowEnterAnimation::PullGesture, touchtest::Gesture::Move(100, 0, 100, 5).Speeds(0, 10));
    EXPECT_TRUE(RudevUrudev::GetIsAnimating());
    // No slide began, so no animation end will free the token. The last touch has to, or later
    // pulls would be dropped.
    Touch(UShadowEnterAnimation::PullGesture, touchtest::Gesture::Last(100, 5));
    EXPECT_FALSE(RudevUrudev::GetIsAnimating());
    EXPECT_EQ(Mirror(), nullptr);
    Pull(300, 0);
    EXPECT_TRUE(UShadowAnimation::IsShadowMode()) << "the next pull works";
}

TEST_F(ShadowSlideTest, APushFarEnoughLeavesTheShadowAndAShortOneKeepsIt)
{
    EnterShadowByPull();
    touchtest::PublishRecorder published({UShadowExitAnimation::MSG_SHADOW_EXITED,
                                          UShadowExitAnimation::MSG_SHADOW_EXITED_2});
    Push(200, 0);
    EXPECT_TRUE(UShadowAnimation::IsShadowMode());
    EXPECT_EQ(RelativeY(Mirror()), 0) << "fell back into view";
    EXPECT_TRUE(published.published.empty());
    EXPECT_FALSE(RudevUrudev::GetIsAnimating());

    ScopedCaptureLog log;
    // 300 is far enough at speed 10, well below the sweep speed of 800, while the 200 above fell
    // back. The mirror goes up with the finger, to -300.
    Drag(UShadowExitAnimation::PushGesture, 400, -300, 10);
    EXPECT_EQ(RelativeY(Mirror()), -300);
    Touch(UShadowExitAnimation::PushGesture, touchtest::Gesture::Last(100, 100));
    RunToRest(*exit);
    EXPECT_EQ(Mirror(), nullptr);
    EXPECT_EQ(Manager()->GetShadowAction(), nullptr);
    EXPECT_EQ(Manager()->GetShadowGLWidget(), nullptr);
    ASSERT_EQ(published.published.size(), 2u);
    EXPECT_EQ(published.published[0].message, UShadowExitAnimation::MSG_SHADOW_EXITED);
    EXPECT_EQ(published.published[1].message, UShadowExitAnimation::MSG_SHADOW_EXITED_2);
    const std::vector<CapturedLine> states = log.LinesOf("zuvavir.state");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].text, "Touchpad Shadow Mode Exit");
    EXPECT_FALSE(RudevUrudev::GetIsAnimating());
}

TEST_F(ShadowSlideTest, APushWhileTheShadowMayNotBeLeftOnlyStops)
{
    EnterShadowByPull();
    // A push of 400 is longer than the 300 that leaves the shadow in the test before, so its
    // distance is not what keeps the shadow here.
    UShadowAnimation::SetCanBeOperate(false);
    Push(400, 0);
    EXPECT_TRUE(UShadowAnimation::IsShadowMode());
    EXPECT_EQ(RelativeY(Mirror()), 0);
    EXPECT_FALSE(RudevUrudev::GetIsAnimating());
    // 0x10000E5 does not leave either, but frees the token.
    RudevUrudev::SetIsAnimating(true);
    Publish(UShadowAnimation::MSG_LEAVE_SHADOW, 0, 0);
    EXPECT_TRUE(UShadowAnimation::IsShadowMode());
    EXPECT_FALSE(RudevUrudev::GetIsAnimating());
}

TEST_F(ShadowSlideTest, LeavingAtOnceOnlyForWParamZero)
{
    EnterShadowByPull();
    touchtest::PublishRecorder published({UShadowExitAnimation::MSG_SHADOW_EXITED,
                                          UShadowExitAnimation::MSG_SHADOW_EXITED_2});
    Publish(UShadowAnimation::MSG_LEAVE_SHADOW, 1, 0);
    EXPECT_TRUE(UShadowAnimation::IsShadowMode());
    // With wParam 0 the shadow is gone within the call, without a slide or a clock step.
    Publish(UShadowAnimation::MSG_LEAVE_SHADOW, 0, 0);
    EXPECT_EQ(Mirror(), nullptr);
    EXPECT_EQ(Manager()->GetShadowAction(), nullptr);
    ASSERT_EQ(published.published.size(), 2u);
    EXPECT_EQ(published.published[0].message, UShadowExitAnimation::MSG_SHADOW_EXITED);
    EXPECT_EQ(published.published[1].message, UShadowExitAnimation::MSG_SHADOW_EXITED_2);
}

TEST_F(ShadowSlideTest, ATouchPanelUserChangeStopsASlideUnderWay)
{
    // The finger is not lifted and the clock is not stepped. At 300 the slide is past 270, so
    // stopping it completes the entry, whereas the pull stopped by a dialog was short of 270 and
    // fell back.
    Drag(UShadowEnterAnimation::PullGesture, 0, 300, 10);
    Publish(UShadowAnimation::MSG_TOUCH_USER_CHANGED);
    EXPECT_TRUE(UShadowAnimation::IsShadowMode()) << "past the critical distance it jumps to the end";
    EXPECT_EQ(RelativeY(Mirror()), 0);
    EXPECT_FALSE(RudevUrudev::GetIsAnimating());
    // Not followed while no slide is under way.
    Publish(UShadowAnimation::MSG_TOUCH_USER_CHANGED);
    EXPECT_TRUE(UShadowAnimation::IsShadowMode());
}

TEST_F(ShadowSlideTest, NewShadowDataIsKeptAndRebuildsTheShownShadow)
{
    // The test owns this data. The slide keeps a copy, as the different pointer with the same ids
    // shows.
    std::unique_ptr<UCascadingShadowData> data(ShadowData({80, 81, 82}, -1, 0, {}));
    Publish(UShadowEnterAnimation::MSG_NEW_SHADOW_DATA, 0, reinterpret_cast<intptr_t>(data.get()));
    ASSERT_NE(enter->GetShadowData(), nullptr);
    EXPECT_NE(enter->GetShadowData(), data.get());
    EXPECT_EQ(TitleEntryIds(enter->GetShadowData()), (std::vector<int64_t>{80, 81, 82}));
    EXPECT_EQ(Manager()->GetShadowAction(), nullptr) << "no shadow shown: nothing published";

    EnterShadowByPull();
    // Entering takes the assistant's 60 and 61, not the copy kept from the message. It is
    // publishing again while the shadow is shown that replaces them.
    EXPECT_EQ(TitleEntryIds(Manager()->GetShadowAction()->GetData()), (std::vector<int64_t>{60, 61}));
    Publish(UShadowEnterAnimation::MSG_NEW_SHADOW_DATA, 0, reinterpret_cast<intptr_t>(data.get()));
    EXPECT_EQ(TitleEntryIds(Manager()->GetShadowAction()->GetData()), (std::vector<int64_t>{80, 81, 82}));
    Publish(UShadowEnterAnimation::MSG_NEW_SHADOW_DATA, 0, 0);
    EXPECT_EQ(enter->GetShadowData(), nullptr);
}
} // namespace
