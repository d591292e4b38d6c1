// The full-screen picture view on a 1024 x 768 main screen with the real
// mouse and focus resource managers: where the image is shown and at what
// size, that the shown pixels are the image's, and that the mouse is
// captured once per show and the focus held while shown.

#include "UAbstractFullScreen.h"
#include "UFocusResManager.h"
#include "UGraphObjectCapture.h"
#include "UImage.h"
#include "UMessage.h"
#include "UMouseResApplicant.h"
#include "UMouseResManager.h"
#include "UPictureUIDel.h"
#include "UUIManager.h"
#include "ResUserInfo.h"

#include "ScopedAssertRecorder.h"
#include "ScopedBaseStartUpState.h"
#include "TouchPadTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr short kFsScreenW = 1024, kFsScreenH = 768;
constexpr int kFsFocusProbe = 0x2000731;

// Counts its mouse captures and the messages the focus manager hands it.
class CountingFullScreen : public UAbstractFullScreen
{
public:
    using UAbstractFullScreen::UAbstractFullScreen;

    void HandleMessage(UMessage* msg) override
    {
        if (msg->Message == kFsFocusProbe)
            ++focusProbes;
        else
            UAbstractFullScreen::HandleMessage(msg);
    }

    int captures = 0;
    int focusProbes = 0;

protected:
    void CaptureMouse() override
    {
        ++captures;
        UAbstractFullScreen::CaptureMouse();
    }
};

// An opaque picture of seeded random pixels.
UImage FsRandomPicture(int w, int h, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<unsigned> pixels(static_cast<size_t>(w) * h);
    for (unsigned& p : pixels)
        p = 0xFF000000u | (rng() & 0xFFFFFFu);
    return UImage(w, h, pixels.data(), w);
}

class FullScreenTest : public animtest::AnimationClockTest
{
protected:
    void SetUp() override
    {
        animtest::AnimationClockTest::SetUp();
        state = std::make_unique<ScopedBaseStartUpState>();
        screen = std::make_unique<touchtest::TouchPadTestScreen>(touchtest::TouchPadTestScreen::MainScreen, kFsScreenW,
                                                                 kFsScreenH);
        mouse = std::make_unique<UMouseResManager>(nullptr, screen.get(), UMouseResManager::Id_MainMouseResManager);
        focus = std::make_unique<UFocusResManager>(nullptr, UAbstractFullScreen::Id_FocusResManager);
        // The screen's own free capture, the weakest, as at start-up.
        screenMouse = std::make_unique<UMouseResApplicant>(screen.get(), UMouseResManager::Id_MainMouseResManager);
        screenMouse->CaptureMouseRes(true, true, PRIORITY_LOWEST, true, nullptr, false, nullptr, 0, nullptr);
        // Pictures (type 16) paint through their delegate.
        UUIManager::Instance()->ResetForTesting();
        UUIManager::Instance()->RegisterUIDelegate(16, new UPictureUIDel);
    }
    void TearDown() override
    {
        UUIManager::Instance()->ResetForTesting();
        screenMouse.reset();
        focus.reset();
        mouse.reset();
        screen.reset();
        state.reset();
        animtest::AnimationClockTest::TearDown();
    }

    UGraphObject* AppLayer() { return screen->GetLayer(Layer_App); }
    // What the view shows, painted as the screen paints it.
    static std::unique_ptr<UImage> Shown(UGraphObject* view)
    {
        return std::unique_ptr<UImage>(UGraphObjectCapture(view).SaveImg(IMG_RGB_OPAQUE, true, false));
    }
    // Whether the part of `shown` at (x, y) equals the whole of `image`.
    static int DifferingPixels(const UImage& shown, int x, int y, const UImage& image)
    {
        int differing = 0;
        for (int r = 0; r < image.Height(); ++r)
            for (int c = 0; c < image.Width(); ++c)
                differing += *shown.GetAddr(x + c, y + r) != *image.GetAddr(c, r);
        return differing;
    }
    long long SendFocusProbe()
    {
        UObject sender(nullptr, 0);
        return sender.SendSyncMessage(UAbstractFullScreen::Id_FocusResManager, kFsFocusProbe, 0, 0);
    }

    ScopedClipRectPool pools{65536};
    std::unique_ptr<ScopedBaseStartUpState> state;
    std::unique_ptr<touchtest::TouchPadTestScreen> screen;
    std::unique_ptr<UMouseResManager> mouse;
    std::unique_ptr<UFocusResManager> focus;
    std::unique_ptr<UMouseResApplicant> screenMouse;
};
} // namespace

TEST_F(FullScreenTest, ASmallerImageIsShownCentredAtItsOwnSize)
{
    UImage picture = FsRandomPicture(640, 480, 11);
    auto* view = new CountingFullScreen(AppLayer(), 0, &picture, kFsScreenW, kFsScreenH);
    ASSERT_NE(view->GetInnerPicture(), nullptr);
    EXPECT_EQ(*view->GetInnerPicture()->GetPosi(), UPoint(192, 144));
    EXPECT_EQ(view->GetInnerPicture()->GetWidth(), 640);
    EXPECT_EQ(view->GetInnerPicture()->GetHeight(), 480);
    EXPECT_EQ(view->GetZoomedImage(), nullptr);
    // Not copied: the inner picture shows the caller's pixels.
    EXPECT_EQ(view->GetInnerPicture()->GetPicData(), static_cast<const UImage&>(picture).Data());
    view->Show();
    std::unique_ptr<UImage> shown = Shown(view);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->Width(), kFsScreenW);
    ASSERT_EQ(shown->Height(), kFsScreenH);
    EXPECT_EQ(DifferingPixels(*shown, 192, 144, picture), 0);
    delete view;
}

TEST_F(FullScreenTest, ALargerImageIsStretchedToTheView)
{
    // 2000 x 500: left half one colour, right half another.
    std::vector<unsigned> pixels(2000 * 500);
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 2000; ++x)
            pixels[static_cast<size_t>(y) * 2000 + x] = x < 1000 ? 0xFFC02010u : 0xFF1040A0u;
    UImage picture(2000, 500, pixels.data(), 2000);
    auto* view = new CountingFullScreen(AppLayer(), 0, &picture, kFsScreenW, kFsScreenH);
    ASSERT_NE(view->GetInnerPicture(), nullptr);
    ASSERT_NE(view->GetZoomedImage(), nullptr);
    EXPECT_EQ(*view->GetInnerPicture()->GetPosi(), UPoint(0, 0));
    EXPECT_EQ(view->GetZoomedImage()->Width(), kFsScreenW);
    EXPECT_EQ(view->GetZoomedImage()->Height(), kFsScreenH);
    EXPECT_EQ(view->GetInnerPicture()->GetPicData(), view->GetZoomedImage()->Data());
    view->Show();
    std::unique_ptr<UImage> shown = Shown(view);
    ASSERT_NE(shown, nullptr);
    // Flat areas keep their colour through the filter; the edge lands in
    // the middle of the view.
    EXPECT_EQ(DifferingPixels(*shown, 0, 0, *view->GetZoomedImage()), 0);
    EXPECT_EQ(*shown->GetAddr(100, 700) & 0xFFFFFFu, 0xC02010u);
    EXPECT_EQ(*shown->GetAddr(900, 20) & 0xFFFFFFu, 0x1040A0u);

    // Only one axis too large is enough to stretch: 900 x 800.
    UImage tall = FsRandomPicture(900, 800, 3);
    view->ChangeDestImage(&tall);
    ASSERT_NE(view->GetZoomedImage(), nullptr);
    EXPECT_EQ(view->GetZoomedImage()->Width(), kFsScreenW);
    EXPECT_EQ(view->GetZoomedImage()->Height(), kFsScreenH);
    EXPECT_EQ(*view->GetInnerPicture()->GetPosi(), UPoint(0, 0));
    delete view;
}

TEST_F(FullScreenTest, ChangingTheImageCentresTheNewOne)
{
    UImage first = FsRandomPicture(300, 200, 5);
    UImage second = FsRandomPicture(100, 50, 6);
    // A view of its own place and size: the image is centred in the view.
    auto* view = new CountingFullScreen(AppLayer(), 0, &first, 20, 30, 500, 400);
    EXPECT_EQ(*view->GetInnerPicture()->GetPosi(), UPoint(20 + 100, 30 + 100));
    view->Show();
    view->ChangeDestImage(&second);
    ASSERT_NE(view->GetInnerPicture(), nullptr);
    EXPECT_EQ(*view->GetInnerPicture()->GetPosi(), UPoint(20 + 200, 30 + 175));
    EXPECT_TRUE(view->GetInnerPicture()->IsVisible());
    std::unique_ptr<UImage> shown = Shown(view);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(DifferingPixels(*shown, 200, 175, second), 0);
    // A null image: reported, and nothing is shown.
    {
        ScopedAssertRecorder asserts;
        view->ChangeDestImage(nullptr);
        EXPECT_EQ(asserts.Count(), 1u);
    }
    EXPECT_EQ(view->GetInnerPicture(), nullptr);
    delete view;
}

TEST_F(FullScreenTest, TheMouseIsCapturedOncePerShowAndTheFocusHeldWhileShown)
{
    UImage picture = FsRandomPicture(64, 64, 9);
    auto* view = new CountingFullScreen(AppLayer(), 0, &picture, kFsScreenW, kFsScreenH);
    EXPECT_FALSE(view->GetMouseTransparent());
    // Whether the mouse is free for a capture weaker than the view's (its
    // applicant gets it at once), asked of the real manager.
    UObject other(nullptr, 0);
    auto mouseFreeForWeaker = [&] {
        UMouseResApplicant probe(&other, UMouseResManager::Id_MainMouseResManager);
        const bool at_once = probe.CaptureMouseRes(true, true, PRIORITY_LOW, true, nullptr, false, nullptr, 0,
                                                   nullptr) == SHORTLY;
        probe.ReleaseRes();
        return at_once;
    };
    SendFocusProbe();
    EXPECT_EQ(view->focusProbes, 0);
    EXPECT_TRUE(mouseFreeForWeaker());

    view->Show();
    view->Show();
    EXPECT_EQ(view->captures, 1);
    EXPECT_TRUE(view->IsVisible());
    EXPECT_FALSE(mouseFreeForWeaker());
    SendFocusProbe();
    EXPECT_EQ(view->focusProbes, 1);

    // One hide gives both back.
    view->Hide();
    EXPECT_FALSE(view->IsVisible());
    EXPECT_TRUE(mouseFreeForWeaker());
    SendFocusProbe();
    EXPECT_EQ(view->focusProbes, 1);

    // A new show captures again; the destructor gives everything back.
    view->Show();
    EXPECT_EQ(view->captures, 2);
    EXPECT_FALSE(mouseFreeForWeaker());
    SendFocusProbe();
    EXPECT_EQ(view->focusProbes, 2);
    delete view;
    EXPECT_TRUE(mouseFreeForWeaker());
}
