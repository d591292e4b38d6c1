// The shadow's page switching with a scripted switcher: the pages and the
// "ban" pictures beside the current one, swipes that complete or fall
// back, the switch and open hooks, the dialogs that stop a slide and open
// the touch image again, the paging requests, the waiting picture and the
// switchers' hand-over.

#include "UAnimationProcessorForPageSwitch.h"
#include "UGLWidgetForImage.h"
#include "UGLWidgetForSynMainScreen.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UPageSwitchAnimationMng.h"
#include "UPageSwitcherAutoOpenInterrupt.h"
#include "UShadowAnimation.h"
#include "UShadowPageSwitcher.h"

#include "FileTestSupport.h"
#include "MappedDrives.h"
#include "ScopedAssertRecorder.h"
#include "SkinPngFile.h"
#include "TouchPadTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kPsWidth = 800;
constexpr int kPsHeight = 480;
constexpr int kPsInterval = 20000;   // microseconds per slide tick
constexpr int kPsOpenWait = 500000;  // microseconds before the image opens
constexpr int kPsSweep = 500;

// What the scripted switcher was asked to do, kept beyond its deletion.
struct PsLog
{
    std::vector<int> switches;
    int opens = 0;
    int exits = 0;
    int deleted = 0;
};

class PsSwitcher : public UShadowPageSwitcher
{
public:
    PsSwitcher(PsLog& log, UImage* previous, UImage* current, UImage* next)
        : m_Log(log), m_pPrevious(previous), m_pCurrent(current), m_pNext(next)
    {
    }
    ~PsSwitcher() override { ++m_Log.deleted; }
    void GetImages(UImage** previous, UImage** current, UImage** next) override
    {
        *previous = m_pPrevious;
        *current = m_pCurrent;
        *next = m_pNext;
    }
    void OnSwitchPage(int direction) override
    {
        m_Log.switches.push_back(direction);
        if (updateOnSwitch)
            Update();
    }
    void OnOpenCurImage() override { ++m_Log.opens; }
    void OnExitShadow() override { ++m_Log.exits; }
    using UShadowPageSwitcher::StartSwith;

    // The client refreshes the pages as soon as it switched.
    bool updateOnSwitch = false;

private:
    PsLog& m_Log;
    UImage* m_pPrevious;
    UImage* m_pCurrent;
    UImage* m_pNext;
};

// A switcher that keeps the demonstration pictures of the base.
class PsDemoSwitcher : public UShadowPageSwitcher
{
public:
    void OnSwitchPage(int) override {}
    void OnOpenCurImage() override {}
    void OnExitShadow() override {}
};

UImage PsPicture(unsigned tag)
{
    std::vector<unsigned> words(16, 0xFF000000u | tag);
    return UImage(4, 4, words.data(), 4);
}

class PageSwitchTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        keys.Set("TOUCHPAD_SHADOW_EXT_WIDTH", std::to_string(kPsWidth).c_str());
        keys.Set("TOUCHPAD_SHADOW_EXT_HEIGHT", std::to_string(kPsHeight).c_str());
        keys.Set("SHADOW_OPEN_FILE_WATING_TIME", std::to_string(kPsOpenWait).c_str());
        keys.Set("Animation_Acceleration", "10");
        keys.Set("Animation_Sweep_Threshold", std::to_string(kPsSweep).c_str());
        keys.Set("Animation_Interval", std::to_string(kPsInterval).c_str());
        keys.Set("TPPageMoveTriggeredMinOffset", "10");
        keys.Set("IMAGE_STANDARD_AREA_X", "10");
        keys.Set("IMAGE_STANDARD_AREA_Y", "20");
        keys.Set("IMAGE_STANDARD_AREA_WIDTH", "300");
        keys.Set("IMAGE_STANDARD_AREA_HEIGHT", "200");
        UShadowAnimation::ResetForTesting();
        UShadowPageSwitcher::ResetForTesting();
        UIconLib::Instance()->ResetForTesting();
        WriteSkinPng(icons / "ban.png", std::vector<uint32_t>(4, 0xFFFF0000u), 2, 2, false);
        UIconLib::Instance()->AddIconFilesDir(icons.Path().c_str());
        RudevUrudev::s_nOpenedDialogNumber = 0;
        RudevUrudev::s_bIsAnimating = false;
        RudevUrudev::s_nCurrentAnimationNumber = 0;
        manager = std::make_unique<UPageSwitchAnimationMng>(nullptr);
        auto* mirror = new UGLWidgetForSynMainScreen(Layer6(), 0, 0, 0, kPsWidth, kPsHeight);
        mirror->Show();
        UShadowAnimation::SetSyncWidget(mirror);
    }
    void TearDown() override
    {
        manager.reset();
        UShadowAnimation::ResetForTesting();
        UShadowPageSwitcher::ResetForTesting();
        UIconLib::Instance()->ResetForTesting();
        RudevUrudev::s_nOpenedDialogNumber = 0;
        RudevUrudev::s_bIsAnimating = false;
        TouchPadScene::TearDown();
    }

    UGraphObject* Layer6() { return touchScreen->GetLayer(static_cast<ScreenLayerType>(6)); }
    UWidget* Mirror() { return UShadowAnimation::GetSyncWidget(); }
    PsSwitcher* Install(UImage* previous, UImage* current, UImage* next)
    {
        auto* switcher = new PsSwitcher(log, previous, current, next);
        EXPECT_EQ(manager->GetSwitcher(), switcher);
        return switcher;
    }
    // A sideways drag from x 400 by the given steps, the last one's speed.
    void Drag(const std::vector<int>& steps, float speed)
    {
        UGestureInfo first = touchtest::Gesture::First(400, 60);
        manager->DoGesture(&first);
        short x = 400;
        for (int step : steps)
        {
            UGestureInfo move = touchtest::Gesture::Move(x, 60, static_cast<short>(x + step), 60).Speeds(speed, 0);
            manager->DoGesture(&move);
            x = static_cast<short>(x + step);
        }
    }
    void Lift()
    {
        UGestureInfo last = touchtest::Gesture::Last(0, 60);
        manager->DoGesture(&last);
    }
    void RunToRest()
    {
        for (int i = 0; i < 2000 && manager->GetProcessor()->IsAnimating(); ++i)
            Ticks(1, kPsInterval);
        ASSERT_FALSE(manager->GetProcessor()->IsAnimating());
    }
    int X(UWidget* w) { return w->GetPosi()->GetX(); }
    int Y(UWidget* w) { return w->GetPosi()->GetY(); }
    void Post(int message, short wParam = 0, long long lParam = 0)
    {
        sender.SendSyncMessage(UPageSwitchAnimationMng::ID_PAGE_SWITCH_MANAGER, message, wParam, lParam);
    }

    ScopedTempDir icons;
    UObject sender{nullptr, 0};
    PsLog log;
    UImage previousPicture = PsPicture(1);
    UImage currentPicture = PsPicture(2);
    UImage nextPicture = PsPicture(3);
    touchtest::PublishRecorder published{UPageSwitchAnimationMng::MSG_TOUCH_IMAGE_OPENED,
                                         UPageSwitchAnimationMng::MSG_TOUCH_IMAGE_EXITED};
    std::unique_ptr<UPageSwitchAnimationMng> manager;
};
} // namespace

// With only a current picture both sides show "ban": a drag either way
// stops 300 pixels in and falls back (the critical offset is larger); no
// switch, and the image is opened again after the wait.
TEST_F(PageSwitchTest, OnlyACurrentPictureStopsAtTheBan)
{
    ScopedAssertRecorder asserts;
    Install(nullptr, &currentPicture, nullptr);
    EXPECT_EQ(manager->GetProcessor()->GetCriticalOffset(), kPsWidth / 2);
    for (int sign : {-1, 1})
    {
        SCOPED_TRACE(sign);
        Drag({sign * 20, sign * 200, sign * 200}, 2000);
        UWidget* current = manager->GetCurWidget();
        ASSERT_NE(current, nullptr);
        EXPECT_NE(current, Mirror());
        ASSERT_NE(manager->GetPreWidget(), nullptr);
        ASSERT_NE(manager->GetNextWidget(), nullptr);
        EXPECT_EQ(manager->GetBanWidget(), nullptr);
        EXPECT_EQ(manager->GetProcessor()->GetOffset(), sign * 300);
        EXPECT_EQ(X(current), sign * 300);
        UWidget* ban = sign < 0 ? manager->GetNextWidget() : manager->GetPreWidget();
        EXPECT_EQ(X(ban), sign * 300 - sign * kPsWidth);
        EXPECT_TRUE(RudevUrudev::s_bIsAnimating);
        Lift();
        RunToRest();
        EXPECT_EQ(manager->GetProcessor()->GetOffset(), 0);
        EXPECT_EQ(X(current), 0);
        EXPECT_FALSE(RudevUrudev::s_bIsAnimating);
        EXPECT_FALSE(UShadowAnimation::GetCanBeOperate());
        Ticks(1, kPsOpenWait);
        EXPECT_EQ(log.opens, sign < 0 ? 1 : 2);
        EXPECT_EQ(manager->GetCurWidget(), nullptr);
        EXPECT_TRUE(UShadowAnimation::GetCanBeOperate());
    }
    EXPECT_TRUE(log.switches.empty());
    EXPECT_EQ(asserts.Count(), 0u) << asserts.Reported().front();
}

// With a previous and a next picture, a fast swipe to the left completes
// at the backward end: the switch hook gets 1 (the next page) and the open
// hook runs once the wait has passed, not before.
TEST_F(PageSwitchTest, FastLeftSwipeSwitchesToTheNextPage)
{
    Install(&previousPicture, UShadowPageSwitcher::GetPhyImagePtr(), &nextPicture);
    Drag({-20, -40, -40}, 2000);
    EXPECT_EQ(manager->GetCurWidget(), Mirror());
    ASSERT_NE(manager->GetNextWidget(), nullptr);
    EXPECT_EQ(manager->GetBanWidget(), nullptr);
    EXPECT_EQ(manager->GetDirection(), UPageSwitchAnimationMng::NextOnStage);
    EXPECT_EQ(X(manager->GetNextWidget()), -100 + kPsWidth);
    // The previous page waits out of sight.
    EXPECT_EQ(Y(manager->GetPreWidget()), -kPsHeight);
    EXPECT_FALSE(manager->GetPreWidget()->IsVisible());
    Lift();
    RunToRest();
    EXPECT_EQ(manager->GetProcessor()->GetOffset(), -kPsWidth);
    EXPECT_EQ(log.switches, std::vector<int>{1});
    EXPECT_EQ(X(Mirror()), -kPsWidth);
    EXPECT_EQ(X(manager->GetNextWidget()), 0);
    EXPECT_TRUE(manager->GetAutoOpenInterrupt()->BeRegistered());
    Ticks(1, kPsOpenWait - 1000);
    EXPECT_EQ(log.opens, 0);
    Ticks(1, 1000);
    EXPECT_EQ(log.opens, 1);
    // The mirror is back in place; the snapshots are gone.
    EXPECT_EQ(X(Mirror()), 0);
    EXPECT_TRUE(Mirror()->IsVisible());
    EXPECT_EQ(manager->GetNextWidget(), nullptr);
}

// A slow short swipe falls back; a swipe to the right completes at the
// forward end and switches to the previous page.
TEST_F(PageSwitchTest, SwipesFallBackOrSwitchBack)
{
    Install(&previousPicture, &currentPicture, &nextPicture);
    Drag({30, 30}, 10);
    Lift();
    RunToRest();
    EXPECT_EQ(manager->GetProcessor()->GetOffset(), 0);
    Ticks(1, kPsOpenWait);
    Drag({30, 30}, 2000);
    EXPECT_EQ(manager->GetDirection(), UPageSwitchAnimationMng::PrevOnStage);
    EXPECT_EQ(X(manager->GetPreWidget()), 60 - kPsWidth);
    Lift();
    RunToRest();
    EXPECT_EQ(log.switches, std::vector<int>{-1});
}

// A dialog opening during a slide stops it at the nearest rest position,
// exits the touch image and allows leaving the shadow; the last dialog
// closing opens the touch image again, one still open does not.
TEST_F(PageSwitchTest, DialogsStopTheSlideAndReopenTheImage)
{
    Install(&previousPicture, UShadowPageSwitcher::GetPhyImagePtr(), &nextPicture);
    Drag({-20, -40}, 100);
    ASSERT_TRUE(manager->IsShadowBegun());
    published.published.clear();
    sender.PublishMessage(UPageSwitchAnimationMng::MSG_DIALOG_OPENS, 0, 0);
    EXPECT_FALSE(manager->GetProcessor()->IsAnimating());
    EXPECT_EQ(manager->GetProcessor()->GetOffset(), 0);
    EXPECT_FALSE(manager->GetAutoOpenInterrupt()->BeRegistered());
    EXPECT_TRUE(UShadowAnimation::GetCanBeOperate());
    EXPECT_FALSE(RudevUrudev::s_bIsAnimating);
    EXPECT_FALSE(manager->IsShadowBegun());
    EXPECT_EQ(manager->GetNextWidget(), nullptr);
    EXPECT_EQ(X(Mirror()), -800);
    EXPECT_FALSE(Mirror()->IsVisible());
    EXPECT_EQ(published.LParamsOf(UPageSwitchAnimationMng::MSG_TOUCH_IMAGE_EXITED).size(), 1u);

    RudevUrudev::s_nOpenedDialogNumber = 1;
    sender.PublishMessage(UPageSwitchAnimationMng::MSG_DIALOG_CLOSED, 0, 0);
    EXPECT_TRUE(published.LParamsOf(UPageSwitchAnimationMng::MSG_TOUCH_IMAGE_OPENED).empty());
    RudevUrudev::s_nOpenedDialogNumber = 0;
    sender.PublishMessage(UPageSwitchAnimationMng::MSG_DIALOG_CLOSED, 0, 0);
    EXPECT_EQ(published.LParamsOf(UPageSwitchAnimationMng::MSG_TOUCH_IMAGE_OPENED).size(), 1u);
    EXPECT_EQ(X(Mirror()), 0);
    EXPECT_TRUE(Mirror()->IsVisible());
    EXPECT_TRUE(manager->IsShadowBegun());
    // Opened already: a second opening publishes nothing.
    Post(UPageSwitchAnimationMng::MSG_OPEN_TOUCH_IMAGE);
    EXPECT_EQ(published.LParamsOf(UPageSwitchAnimationMng::MSG_TOUCH_IMAGE_OPENED).size(), 1u);
}

// Paging requests: -1 and 1 run the slide to the previous and the next
// page; 0 is reported and does nothing; nothing while stopped or when the
// switcher has no picture; the messages that must not come are reported.
TEST_F(PageSwitchTest, PagingRequests)
{
    ScopedAssertRecorder asserts;
    PsSwitcher* empty = Install(nullptr, nullptr, nullptr);
    Post(UPageSwitchAnimationMng::MSG_PAGING, 1);
    EXPECT_FALSE(manager->GetProcessor()->IsAnimating());
    (void)empty;
    Install(&previousPicture, &currentPicture, &nextPicture);
    EXPECT_EQ(log.deleted, 1);

    Post(UPageSwitchAnimationMng::MSG_PAGING, 0);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"0"});
    EXPECT_FALSE(manager->GetProcessor()->IsAnimating());
    EXPECT_EQ(manager->GetCurWidget(), nullptr);

    Post(UPageSwitchAnimationMng::MSG_PAGING, 1);
    EXPECT_TRUE(manager->GetProcessor()->IsAnimating());
    RunToRest();
    Post(UPageSwitchAnimationMng::MSG_PAGING, -1);
    RunToRest();
    EXPECT_EQ(log.switches, (std::vector<int>{1, -1}));

    manager->StopSwitch();
    Post(UPageSwitchAnimationMng::MSG_PAGING, 1);
    EXPECT_FALSE(manager->GetProcessor()->IsAnimating());
    Post(0x10010F0);
    Post(0x10010F2);
    EXPECT_EQ(asserts.Count(), 3u);
}

// The waiting picture covers the shadow and stops swipes; a second stop
// changes nothing, and none comes while a dialog is open. StartSwith
// takes it away.
TEST_F(PageSwitchTest, WaitingPicture)
{
    PsSwitcher* switcher = Install(&previousPicture, &currentPicture, &nextPicture);
    RudevUrudev::s_nOpenedDialogNumber = 1;
    switcher->StopSwitch();
    EXPECT_EQ(manager->GetWaitingWidget(), nullptr);
    RudevUrudev::s_nOpenedDialogNumber = 0;

    switcher->StopSwitch();
    UWidget* waiting = manager->GetWaitingWidget();
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(manager->IsStopped());
    EXPECT_TRUE(waiting->IsVisible());
    EXPECT_EQ(waiting->GetWidth(), kPsWidth);
    EXPECT_STREQ(waiting->GetPasteImgName(), "TouchPanel_Image_WaitingOpenFile");
    EXPECT_EQ(touchScreen->repaints, 1);
    switcher->StopSwitch();
    EXPECT_EQ(manager->GetWaitingWidget(), waiting);
    EXPECT_EQ(touchScreen->repaints, 1);

    Drag({-40, -40}, 2000);
    EXPECT_EQ(manager->GetCurWidget(), nullptr);
    EXPECT_FALSE(RudevUrudev::s_bIsAnimating);

    switcher->StartSwith();
    EXPECT_EQ(manager->GetWaitingWidget(), nullptr);
    EXPECT_FALSE(manager->IsStopped());
}

// Leaving the shadow stops a slide under way and tells the switcher; the
// mirror the shadow deleted first is let go, not followed. A switcher that
// goes while installed leaves the manager without one.
TEST_F(PageSwitchTest, ShadowLeftDuringASlide)
{
    PsSwitcher* switcher = Install(&previousPicture, UShadowPageSwitcher::GetPhyImagePtr(), &nextPicture);
    Drag({-20, -40}, 100);
    ASSERT_EQ(manager->GetCurWidget(), Mirror());
    delete Mirror();
    UShadowAnimation::SetSyncWidget(nullptr);
    sender.PublishMessage(UPageSwitchAnimationMng::MSG_SHADOW_LEFT, 0, 0);
    EXPECT_EQ(log.exits, 1);
    EXPECT_FALSE(RudevUrudev::s_bIsAnimating);
    EXPECT_EQ(manager->GetCurWidget(), nullptr);
    Ticks(1, kPsOpenWait);
    EXPECT_EQ(log.opens, 1);
    EXPECT_EQ(manager->GetNextWidget(), nullptr);

    delete switcher;
    EXPECT_EQ(manager->GetSwitcher(), nullptr);
    ScopedAssertRecorder asserts;
    sender.PublishMessage(UPageSwitchAnimationMng::MSG_SHADOW_LEFT, 0, 0);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"m_pSwithcer"});
}

// The base switcher offers the demonstration pictures "C:\1.png" to
// "C:\3.png", read once; the marker of the live picture stays the same.
TEST_F(PageSwitchTest, DemonstrationPicturesThroughTheDriveMapping)
{
    MappedDrives drives;
    const std::string folder = drives.Map('C');
    for (int i = 1; i <= 3; ++i)
        WriteSkinPng(folder + "/" + std::to_string(i) + ".png", std::vector<uint32_t>(6, 0xFF000000u | i * 0x10), 3,
                     2, false);
    auto* demo = new PsDemoSwitcher;
    UImage* pictures[3] = {};
    demo->GetImages(&pictures[0], &pictures[1], &pictures[2]);
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_NE(pictures[i], nullptr);
        EXPECT_EQ(pictures[i]->Width(), 3);
        EXPECT_EQ(*pictures[i]->GetAddr(1, 1), 0xFF000000u | (i + 1) * 0x10);
    }
    UImage* again[3] = {};
    demo->GetImages(&again[0], &again[1], &again[2]);
    EXPECT_EQ(again[1], pictures[1]);
    EXPECT_EQ(UShadowPageSwitcher::GetPhyImagePtr(), UShadowPageSwitcher::GetPhyImagePtr());
    EXPECT_EQ(manager->GetSwitcher(), demo);
}

// Update puts a fresh slide at rest where it starts: new processor, pages
// built, the open scheduled, the token free. A switcher may ask for it from
// inside its switch hook, while the slide that called it ends.
TEST_F(PageSwitchTest, UpdateFromTheSwitchHook)
{
    PsSwitcher* switcher = Install(&previousPicture, &currentPicture, &nextPicture);
    // The old slide is marked: a fresh one may be allocated at the address
    // the old one had, so only its state shows that it is new.
    manager->GetProcessor()->SetCriticalOffset(123);
    switcher->Update();
    ASSERT_NE(manager->GetProcessor(), nullptr);
    EXPECT_EQ(manager->GetProcessor()->GetCriticalOffset(), 400);
    ASSERT_NE(manager->GetCurWidget(), nullptr);
    EXPECT_EQ(X(manager->GetCurWidget()), 0);
    EXPECT_TRUE(manager->GetAutoOpenInterrupt()->BeRegistered());
    EXPECT_FALSE(RudevUrudev::s_bIsAnimating);
    EXPECT_TRUE(log.switches.empty());
    Ticks(1, kPsOpenWait);
    EXPECT_EQ(log.opens, 1);

    switcher->updateOnSwitch = true;
    Drag({-20, -40}, 2000);
    Lift();
    RunToRest();
    EXPECT_EQ(log.switches, std::vector<int>{1});
    EXPECT_EQ(manager->GetProcessor()->GetOffset(), 0);
    EXPECT_EQ(X(manager->GetCurWidget()), 0);
    Ticks(1, kPsOpenWait);
    EXPECT_EQ(log.opens, 2);
}
