// The mouse resource manager inside the real message loop: the loop's time
// ticks hide an idle arrow, and the loop's interrupt checker delivers merged
// moves, both on a stepped clock.

#include "MouseResManagerTestSupport.h"

#include "UMail.h"
#include "UiCentreHostManager.h"

#include <gtest/gtest.h>

namespace
{
class MouseResManagerLoopTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        loop = std::make_unique<UiLoopScope>();
        host = std::make_unique<UiCentreHostManager>();
        screen = std::make_unique<MouseTestScreen>(&log);
        manager = std::make_unique<UMouseResManager>(nullptr, screen.get(), UMouseResManager::Id_MainMouseResManager);
        screen->CaptureMouse();
        context = std::make_unique<MouseContext>(nullptr, 0x2000F01, "holder", &log);
        app = std::make_unique<UMouseResApplicant>(context.get(), UMouseResManager::Id_MainMouseResManager);
    }
    void TearDown() override
    {
        app.reset();
        context.reset();
        manager.reset();
        screen.reset();
        host.reset();
        loop.reset();
        MainTaskTest::TearDown();
    }

    // Passes of the loop, the clock stepping `stepMs` before each.
    void Run(int passes, uint64_t stepMs)
    {
        for (int i = 0; i < passes; ++i)
        {
            loop->Clock().Advance(stepMs);
            ASSERT_TRUE(host->Process());
        }
    }
    void Move(short dx, short dy)
    {
        host->SendSyncMessage(UMouseResManager::Id_MainMouseResManager, MSG_MOUSE_MOVE, 0, MakeMouseLParam(dx, dy));
        // What the screen posted about the move is the loop's to deliver.
        UMail::TheMailBox.Clear();
    }

    EventLog log;
    std::unique_ptr<UiLoopScope> loop;
    std::unique_ptr<UiCentreHostManager> host;
    std::unique_ptr<MouseTestScreen> screen;
    std::unique_ptr<UMouseResManager> manager;
    std::unique_ptr<MouseContext> context;
    std::unique_ptr<UMouseResApplicant> app;
};
} // namespace

TEST_F(MouseResManagerLoopTest, TheLoopsTimeTicksHideAnIdleArrowAfterTwoSeconds)
{
    auto* habitat = new MouseContext(screen.get(), 0x2000F02, "under", &log, 0);
    habitat->SetHasMouse(true);
    screen->SetHabitat(habitat);
    screen->GetCursor()->LoadStrategy(IDU_ARROW, 0);
    Move(1, 1);
    ASSERT_TRUE(screen->GetCursor()->IsShown());
    // Ticks of 100 ms each: 20 of them make 2 seconds, not more.
    Run(20, 100);
    EXPECT_GE(manager->GetIdleTime(), 190);
    EXPECT_LE(manager->GetIdleTime(), 200);
    EXPECT_TRUE(screen->GetCursor()->IsShown());
    Run(2, 100);
    EXPECT_FALSE(screen->GetCursor()->IsShown());
    EXPECT_TRUE(manager->IsCursorHiddenByIdle());
    Move(1, 1);
    EXPECT_TRUE(screen->GetCursor()->IsShown());
}

TEST_F(MouseResManagerLoopTest, TheLoopsInterruptsDeliverMergedMovesEachPeriod)
{
    ASSERT_EQ(app->CaptureMouseRes(false, false, PRIORITY_NORMAL, true, nullptr, false, nullptr, 1000, nullptr),
              SHORTLY);
    host->SendSyncMessage(UMouseResManager::Id_MainMouseResManager, UMouseResManager::MSG_ACCELERATE_ON, 0, 0);
    Move(3, -2);
    Move(4, 5);
    Run(9, 100);
    EXPECT_TRUE(context->inputs.empty());
    Run(2, 100);
    ASSERT_EQ(context->inputs.size(), 1u);
    EXPECT_EQ(XY(context->inputs[0].LParam), "(7,3)");
    Move(-1, -1);
    Run(10, 100);
    ASSERT_EQ(context->inputs.size(), 2u);
    EXPECT_EQ(XY(context->inputs[1].LParam), "(-1,-1)");
}
