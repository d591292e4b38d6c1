// The application object's framework screen: creating, keeping and
// re-creating it with its display buffer, the messages that ask for it, the
// refusal of sizes its 16-bit fields cannot hold, and the UI centre as the
// message manager's outside source.

#include "ZufScreenTestSupport.h"

#include "UUICenter.h"
#include "UUiQueue.h"
#include "UVelmoraZufView.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using namespace zufscreen_test;

// A pass handles what its mailbox holds first: enough passes to reach the
// UI queue whatever the other cases left.
constexpr int kPasses = 50;

bool AllZero(const std::uint32_t* pixels, std::size_t count)
{
    return std::all_of(pixels, pixels + count, [](std::uint32_t p) { return p == 0; });
}

TEST(AppScreenTest, SameSizeKeepsTheScreenAndAnotherSizeMakesItAgainInOrder)
{
    NoScreen();
    NotingNotifier notifier;
    UScreen* first = ScreenOfSize(320, 200);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(dynamic_cast<UVelmoraZufView*>(first), nullptr);
    EXPECT_EQ(UObject::GetDestObj(kScreenId), first);
    EXPECT_EQ(first->Parent(), static_cast<UObjectData*>(ZufScreenTestApp::Application()));
    // The refresh came after the layers and before the screen was shown.
    ASSERT_EQ(notifier.seen.size(), 1u);
    EXPECT_TRUE(notifier.seen[0].layers);
    EXPECT_FALSE(notifier.seen[0].shown);
    EXPECT_TRUE(first->IsVisible());
    std::uint32_t* buffer = RudevUrudev::GetDisplayBuff();
    ASSERT_NE(buffer, nullptr);

    // The same size: nothing happens, nothing is sent.
    EXPECT_EQ(ScreenOfSize(320, 200), first);
    EXPECT_EQ(RudevUrudev::GetDisplayBuff(), buffer);
    EXPECT_EQ(notifier.seen.size(), 1u);

    // Another size: a new screen over a zeroed buffer of the new size, with
    // the three messages again in their order.
    UScreen* second = ScreenOfSize(64, 48);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetWidth(), 64);
    EXPECT_EQ(second->GetHeight(), 48);
    ASSERT_NE(RudevUrudev::GetDisplayBuff(), nullptr);
    EXPECT_TRUE(AllZero(RudevUrudev::GetDisplayBuff(), 64 * 48));
    ASSERT_EQ(notifier.seen.size(), 2u);
    EXPECT_TRUE(notifier.seen[1].layers);
    EXPECT_FALSE(notifier.seen[1].shown);
    EXPECT_TRUE(second->IsVisible());
    EXPECT_EQ(UObject::GetDestObj(kScreenId), second);
}

TEST(AppScreenTest, MessagesAskForTheScreenAndWhetherOneExists)
{
    NoScreen();
    EXPECT_EQ(Send(kAppId, UVelmoraAppBase::MSG_HAS_SCREEN, 0), 0);
    EXPECT_EQ(RudevUrudev::GetDisplayBuff(), nullptr);
    EXPECT_FALSE(UObject::IsObjectExistent(kScreenId));

    Send(kAppId, UVelmoraAppBase::MSG_CREATE_SCREEN, 0x04000300);
    UScreen* screen = ZufScreenTestApp::Application()->GetScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetWidth(), 1024);
    EXPECT_EQ(screen->GetHeight(), 768);
    EXPECT_EQ(Send(kAppId, UVelmoraAppBase::MSG_HAS_SCREEN, 0), 1);
}

TEST(AppScreenTest, SidesTheScreenCannotHoldAreRefused)
{
    UScreen* screen = ScreenOfSize(100, 80);
    ASSERT_NE(screen, nullptr);
    std::uint32_t* buffer = RudevUrudev::GetDisplayBuff();
    const struct
    {
        int width;
        int height;
    } refused[] = {{0, 80}, {100, 0}, {-5, 80}, {32768, 80}, {100, 40000}, {70000, 70000}};
    for (const auto& size : refused)
    {
        ZufScreenTestApp::Application()->CreateScreen(size.width, size.height);
        EXPECT_EQ(ZufScreenTestApp::Application()->GetScreen(), screen) << size.width << " x " << size.height;
        EXPECT_EQ(RudevUrudev::GetDisplayBuff(), buffer);
    }
    // Through the message the sides are 16-bit: 0 in either half is refused.
    Send(kAppId, UVelmoraAppBase::MSG_CREATE_SCREEN, 0x00000300);
    EXPECT_EQ(ZufScreenTestApp::Application()->GetScreen(), screen);
}

TEST(AppScreenTest, DeletingTheScreensLeavesNoScreenBufferOrDevice)
{
    UScreen* screen = ScreenOfSize(90, 70);
    ASSERT_NE(screen, nullptr);
    NoScreen();
    EXPECT_EQ(ZufScreenTestApp::Application()->GetScreen(), nullptr);
    EXPECT_EQ(RudevUrudev::GetDisplayBuff(), nullptr);
    EXPECT_FALSE(UObject::IsObjectExistent(kScreenId));
    EXPECT_EQ(RudevUrudev::GetScreen(), nullptr);
    EXPECT_EQ(Send(kAppId, UVelmoraAppBase::MSG_HAS_SCREEN, 0), 0);
}

TEST(AppScreenTest, TheUiCentreIsTheOutsideSourceUntilItIsCleared)
{
    auto* centre = dynamic_cast<UUICenter*>(UObject::GetDestObj(UUICenter::Id_UICenter));
    ASSERT_NE(centre, nullptr);
    UUiQueue::Clear();
    // Without an outside source the manager's passes leave the event queued.
    Send(kAppId, UVelmoraAppBase::MSG_INSTALL_UI_CENTER, 0);
    UUiQueue::PutUi2(0x7A01, 1, 2);
    for (int pass = 0; pass < kPasses; ++pass)
        ZufScreenTestApp::Application()->Run();
    EXPECT_EQ(UUiQueue::GetUi2QueueLen(), 1);
    UUiCenterBase* source = centre;
    Send(kAppId, UVelmoraAppBase::MSG_INSTALL_UI_CENTER, static_cast<long long>(reinterpret_cast<intptr_t>(source)));
    for (int pass = 0; pass < kPasses && UUiQueue::GetUi2QueueLen() > 0; ++pass)
        ZufScreenTestApp::Application()->Run();
    EXPECT_EQ(UUiQueue::GetUi2QueueLen(), 0);
    UUiQueue::Clear();
}
} // namespace
