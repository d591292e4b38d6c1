#include "AnimationTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLayoutKeys.h"
#include "UAbstractClipUnableMoveAnimationAction.h"
#include "UAnimationAccelerateSportStrategy.h"
#include "UAnimationActionCreatorFactory.h"
#include "UAnimationCircuitSpeedSportStrategy.h"
#include "UAnimationLifeCycleManager.h"
#include "UImageChangeAnimationAction.h"
#include "UImageChangeAnimationActionBridge.h"
#include "UImageChangeAnimationSystem.h"
#include "UMovePosiAnimationAction.h"
#include "UMovePosiAnimationSystem.h"
#include "UMovePosiForTouchPadAnimationSystem.h"
#include "UTopMoveInOrOutAnimationSystem.h"
#include "UVariantAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
constexpr int kRunTime = 250000;
constexpr int kInterval = 50000;

// A touch-panel device that reports nine active surfaces, one more than a
// device holds.
class NineSurfaceDevice : public MemoryDisplayDevice
{
public:
    using MemoryDisplayDevice::MemoryDisplayDevice;
    int GetActiveSurfaceCount() override { return 9; }
    void GetActiveSurfaceList(int* out, int max) override
    {
        for (int i = 0; i < std::min(max, 9); ++i)
            out[i] = 100 + i;
    }
};

UAbstractClipUnableMoveAnimationAction* EdgeAction(UVariantAnimation* animation)
{
    return animation != nullptr
               ? dynamic_cast<UAbstractClipUnableMoveAnimationAction*>(animation->GetAnimationAction())
               : nullptr;
}

class AnimationSystemTest : public animtest::AnimationScene
{
protected:
    void SetUp() override
    {
        AnimationScene::SetUp();
        keys.Set("ANIMATION_SYSTEM_RUN_TIME", "250000");
        keys.Set("ANIMATION_SYSTEM_RUN_TIME_INTERVAL", "50000");
        widget = new animtest::PatternView(mainScreen.get(), 40, 20, 200, 30, animtest::WidgetPixel);
        widget->Show();
    }
    void TearDown() override
    {
        UAnimationLifeCycleManager::ResetForTesting();
        UAnimationActionCreatorFactory::ResetForTesting();
        AnimationScene::TearDown();
    }

    ScopedLayoutKeys keys;
    animtest::PatternView* widget = nullptr;
};
} // namespace

// The run time and interval come from the layout keys.
TEST_F(AnimationSystemTest, RunTimeFromTheLayout)
{
    UTopMoveInOrOutAnimationSystem system(widget);
    EXPECT_EQ(system.GetTotalTime(), kRunTime);
    EXPECT_EQ(system.GetTimingInterval(), kInterval);
    EXPECT_EQ(system.GetSurfaceHandle(), -1);
}

// A hide called after 3 of the show's 5 ticks starts with the part the show
// revealed still visible and lasts that part of the run time; it ends with
// the widget hidden, announced as the hide's end.
TEST_F(AnimationSystemTest, HideGoesOnFromTheShownExtent)
{
    UTopMoveInOrOutAnimationSystem system(widget);
    system.AnimShow();
    UAbstractClipUnableMoveAnimationAction* show = EdgeAction(system.GetShowAnimation());
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->GetTotalTime(), kRunTime);
    EXPECT_EQ(show->GetVerticalStartOffset(), 0);
    EXPECT_NE(dynamic_cast<UAnimationAccelerateSportStrategy*>(show->GetAnimationSportStrategy()), nullptr);
    Ticks(3);
    // What the accelerating law has covered of the 30 px after 3 ticks.
    UAnimationAccelerateSportStrategy law;
    law.SetSportDistance(30);
    law.SetSportTime(kRunTime);
    const int reached = law.GetHasSportDistance(3 * kInterval);
    ASSERT_GT(reached, 0);
    EXPECT_EQ(show->GetMovedExtentY(), reached);

    std::vector<AnimationSystemFinishType> seen;
    finishes->onFinish = [&](long long p) { seen.push_back(system.CheckFinishMsg(p)); };
    system.AnimHide();
    EXPECT_EQ(system.GetShowAnimation(), nullptr);
    UAbstractClipUnableMoveAnimationAction* hide = EdgeAction(system.GetHideAnimation());
    ASSERT_NE(hide, nullptr);
    const int expectedTotal = static_cast<int>(static_cast<double>(reached) * kRunTime / 30);
    EXPECT_EQ(hide->GetTotalTime(), expectedTotal);
    EXPECT_EQ(hide->GetVerticalStartOffset(), 30 - reached);
    EXPECT_EQ(hide->GetAnimationSportStrategy()->GetSportDistance(), reached);
    Ticks((expectedTotal + kInterval - 1) / kInterval);
    EXPECT_FALSE(hide->IsRunning());
    EXPECT_FALSE(widget->IsVisible());
    // The replaced show's deletion announced the show; the hide's end the
    // hide.
    EXPECT_EQ(seen, (std::vector<AnimationSystemFinishType>{SHOW_ANIMATION_FINISH, HIDE_ANIMATION_FINISH}));
    EXPECT_EQ(system.CheckFinishMsg(12345), NO_ANIMATION_FINISH);
}

// A second show restarts from the beginning: no hide to go on from.
TEST_F(AnimationSystemTest, ShowTwiceRestarts)
{
    UTopMoveInOrOutAnimationSystem system(widget);
    system.AnimShow();
    Ticks(2);
    system.AnimShow();
    UAbstractClipUnableMoveAnimationAction* show = EdgeAction(system.GetShowAnimation());
    EXPECT_EQ(show->GetVerticalStartOffset(), 0);
    EXPECT_EQ(show->GetTotalTime(), kRunTime);
    Ticks(5);
    EXPECT_TRUE(widget->IsVisible());
}

// A hide of a widget that is not visible, with no show running, builds
// nothing.
TEST_F(AnimationSystemTest, HideOfAnInvisibleWidget)
{
    UTopMoveInOrOutAnimationSystem system(widget);
    widget->Hide();
    system.AnimHide();
    EXPECT_EQ(system.GetHideAnimation(), nullptr);
    EXPECT_EQ(system.GetShowAnimation(), nullptr);
}

// A widget of no height has no part to go on from: the hide takes the whole
// run time from offset 0.
TEST_F(AnimationSystemTest, WidgetOfSizeZero)
{
    ScopedAssertRecorder asserts;
    auto* flat = new animtest::PatternView(mainScreen.get(), 10, 90, 50, 0, animtest::WidgetPixel);
    flat->Show();
    UTopMoveInOrOutAnimationSystem system(flat);
    system.AnimShow();
    Ticks(2);
    system.AnimHide();
    UAbstractClipUnableMoveAnimationAction* hide = EdgeAction(system.GetHideAnimation());
    ASSERT_NE(hide, nullptr);
    EXPECT_EQ(hide->GetTotalTime(), kRunTime);
    EXPECT_EQ(hide->GetVerticalStartOffset(), 0);
    Ticks(6);
}

// While a move runs, its end point is the running action's, whatever was
// set since; forcing the finish puts the widget there at once and announces
// the show's end; a move to where the widget already is does nothing.
TEST_F(AnimationSystemTest, PositionMove)
{
    testing::internal::CaptureStdout();
    UMovePosiAnimationSystem system(widget);
    system.SetClipRect(URect(0, 0, kMainW, kMainH));
    system.SetStartAndEndPoint(UPoint(40, 20), UPoint(140, 60));
    system.AnimShow();
    Ticks(2);
    EXPECT_TRUE(system.IsRuning());
    system.SetStartAndEndPoint(UPoint(40, 20), UPoint(0, 0));
    EXPECT_EQ(system.GetEndPoint(), UPoint(140, 60));

    std::vector<AnimationSystemFinishType> seen;
    finishes->onFinish = [&](long long p) { seen.push_back(system.CheckFinishMsg(p)); };
    system.ForceFinishAnimation();
    EXPECT_EQ(seen, std::vector<AnimationSystemFinishType>{SHOW_ANIMATION_FINISH});
    EXPECT_EQ(*widget->GetPosi(), UPoint(140, 60));
    EXPECT_TRUE(widget->IsVisible());
    EXPECT_FALSE(system.IsRuning());
    EXPECT_EQ(system.GetEndPoint(), UPoint(0, 0));
    system.ForceFinishAnimation();

    system.SetStartAndEndPoint(UPoint(140, 60), UPoint(140, 60));
    system.AnimShow();
    EXPECT_EQ(system.GetShowAnimation(), nullptr);
    // With a law of its own the system moves all the same, and hands the law
    // to the move.
    auto* circuit = new UAnimationCircuitSpeedSportStrategy;
    circuit->SetSportCircuitPoint(100, 40);
    system.SetAnimationSportStrategy(circuit);
    system.AnimShow();
    ASSERT_NE(system.GetShowAnimation(), nullptr);
    auto* move = static_cast<UMovePosiAnimationAction*>(system.GetShowAnimation()->GetAnimationAction());
    EXPECT_EQ(move->GetAnimationSportStrategy(), circuit);
    EXPECT_EQ(system.GetAnimationSportStrategy(), nullptr);
    Ticks(2);
    // A move started while another runs goes on from its current point.
    const UPoint reached = move->GetCurrentPoint();
    system.SetStartAndEndPoint(UPoint(0, 0), UPoint(40, 20));
    system.AnimShow();
    move = static_cast<UMovePosiAnimationAction*>(system.GetShowAnimation()->GetAnimationAction());
    EXPECT_EQ(move->GetStartPoint(), reached);
    Ticks(6);
    EXPECT_EQ(*widget->GetPosi(), UPoint(40, 20));
    testing::internal::GetCapturedStdout();
}

// Without a run time in the layout the move has arrived as it starts.
TEST_F(AnimationSystemTest, RunTimeZeroArrivesAtOnce)
{
    keys.Set("ANIMATION_SYSTEM_RUN_TIME", "0");
    testing::internal::CaptureStdout();
    UMovePosiAnimationSystem system(widget);
    system.SetClipRect(URect(0, 0, kMainW, kMainH));
    system.SetStartAndEndPoint(UPoint(40, 20), UPoint(100, 70));
    system.AnimShow();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(*widget->GetPosi(), UPoint(100, 70));
    EXPECT_TRUE(widget->IsVisible());
    EXPECT_FALSE(system.IsRuning());
}

// The touch-panel move goes under the touch panel's top surface; its
// animation belongs to the life-cycle manager, which deletes it once it
// has stopped, when the next one is registered.
TEST_F(AnimationSystemTest, TouchPanelMoveBelongsToTheManager)
{
    animtest::ScopedMemoryDisplays::AddSurface(displays.touch, [](int, int) { return 0xFF101010u; });
    const int top = animtest::ScopedMemoryDisplays::AddSurface(displays.touch, [](int, int) { return 0u; });
    auto* pad = new animtest::PatternView(touchScreen.get(), 10, 10, 60, 20, animtest::WidgetPixel);
    pad->Show();
    UMovePosiForTouchPadAnimationSystem system(pad);
    system.SetClipRect(URect(0, 0, kTouchW, kTouchH));
    system.SetStartAndEndPoint(UPoint(10, 10), UPoint(50, 30));
    system.AnimShow();
    EXPECT_EQ(system.GetSurfaceHandle(), top);
    UVariantAnimation* first = system.GetVariantAnimation();
    UAnimationLifeCycleManager* manager = UAnimationLifeCycleManager::Instance();
    EXPECT_EQ(manager->GetAnimations(), std::vector<UAbstractAnimation*>{first});
    const int repaints = touchScreen->repaints;
    Ticks(5);
    EXPECT_EQ(first->GetState(), UAbstractAnimation::Stopped);
    EXPECT_GT(touchScreen->repaints, repaints);
    EXPECT_TRUE(pad->IsVisible());
    // The touch-panel move shows the widget where it stands.
    EXPECT_EQ(*pad->GetPosi(), UPoint(10, 10));
    system.AnimShow();
    EXPECT_EQ(manager->GetAnimations(), std::vector<UAbstractAnimation*>{system.GetVariantAnimation()});
    EXPECT_NE(system.GetVariantAnimation(), first);
    Ticks(5);
}

// A touch panel with nine active surfaces: the surface look-ups read them
// all and take the ninth.
TEST_F(AnimationSystemTest, NineActiveSurfacesOnTheTouchPanel)
{
    UDisplayDeviceManager::ResetDisplayDevice(1, new NineSurfaceDevice(1, kTouchW, kTouchH));
    auto* pad = new animtest::PatternView(touchScreen.get(), 10, 10, 60, 20, animtest::WidgetPixel);
    pad->Show();
    UImageChangeAnimationSystem images(pad);
    UStringArray names;
    names.insert(UString("AnimNone"));
    images.SetAnimationImage(names);
    images.AnimShow();
    auto* action = static_cast<UImageChangeAnimationAction*>(images.GetShowAnimation()->GetAnimationAction());
    auto* bridge = static_cast<UImageChangeAnimationActionBridge*>(action->GetAnimationActionBridge());
    EXPECT_EQ(bridge->GetSurfaceHandle(), 108);
    images.StopAnimation();
    EXPECT_EQ(images.GetShowAnimation(), nullptr);

    UMovePosiForTouchPadAnimationSystem move(pad);
    move.SetStartAndEndPoint(UPoint(10, 10), UPoint(20, 10));
    move.AnimShow();
    EXPECT_EQ(move.GetSurfaceHandle(), 108);
    Ticks(5);
}

// On the main screen the image change goes on the GUI surface; a single
// system has no hide.
TEST_F(AnimationSystemTest, ImageChangeOnTheMainScreen)
{
    ScopedAssertRecorder asserts;
    UGlobalSurface::GUI = 3;
    UImageChangeAnimationSystem images(widget);
    images.AnimShow();
    auto* action = static_cast<UImageChangeAnimationAction*>(images.GetShowAnimation()->GetAnimationAction());
    EXPECT_EQ(static_cast<UImageChangeAnimationActionBridge*>(action->GetAnimationActionBridge())->GetSurfaceHandle(),
              3);
    asserts.Clear();
    images.AnimHide();
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
}
