// The loop trigger on a real Qt timer: which timer runs, at which interval,
// and that each tick of its own timer makes one pass of the manager.

#include "UZufMsgLoopTrigger.h"

#include "KernelTestSupport.h"
#include "UMsgManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Counts the passes the trigger asks for instead of running the loop.
class CountingManager : public UMsgManager
{
public:
    CountingManager() : UMsgManager(nullptr, 0x1000001, false) {}
    void Run() override { ++m_nRuns; }
    int Runs() const { return m_nRuns; }

private:
    int m_nRuns = 0;
};

// Lets Qt deliver events until `done` holds; false when 5 s pass first.
template <class Done>
bool ProcessUntil(Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done())
    {
        if (clock.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Reaches the protected timer hook, to hand it events of other timers.
class OpenTrigger : public UZufMsgLoopTrigger
{
public:
    using UZufMsgLoopTrigger::timerEvent;
};

class ZufMsgLoopTriggerTest : public MainTaskTest
{
protected:
    static void SetUpTestSuite()
    {
        if (QCoreApplication::instance() == nullptr)
            s_pApp = new QCoreApplication(s_Argc, s_Argv);
    }
    static void TearDownTestSuite()
    {
        delete s_pApp;
        s_pApp = nullptr;
    }
    void SetUp() override
    {
        MainTaskTest::SetUp();
        UMsgManager::ResetForTesting();
    }

    static inline int s_Argc = 1;
    static inline char s_Name[] = "trigger_test";
    static inline char* s_Argv[] = {s_Name, nullptr};
    static inline QCoreApplication* s_pApp = nullptr;
};
} // namespace

TEST_F(ZufMsgLoopTriggerTest, RunKeepsItsTimerAndStopThenRunStartsANewOne)
{
    UZufMsgLoopTrigger trigger;
    EXPECT_EQ(trigger.TimerId(), 0);
    trigger.Run();
    int first = trigger.TimerId();
    EXPECT_NE(first, 0);
    EXPECT_EQ(UZufMsgLoopTrigger::LastInterval(), 0);
    trigger.OnInput();
    EXPECT_EQ(trigger.TimerId(), first);

    trigger.Stop();
    EXPECT_EQ(trigger.TimerId(), 0);
    // 0 ms was also the interval last started; a stopped trigger starts anew.
    trigger.Run();
    EXPECT_NE(trigger.TimerId(), 0);
    EXPECT_EQ(UZufMsgLoopTrigger::LastInterval(), 0);
}

TEST_F(ZufMsgLoopTriggerTest, SuspendingSwitchesTheIntervalOnlyWhenTheWishChanges)
{
    UZufMsgLoopTrigger trigger;
    EXPECT_TRUE(trigger.SetSuspending(true)); // starts a stopped trigger
    int idle = trigger.TimerId();
    EXPECT_NE(idle, 0);
    EXPECT_EQ(UZufMsgLoopTrigger::LastInterval(), 20);
    EXPECT_TRUE(trigger.SetSuspending(true));
    EXPECT_EQ(trigger.TimerId(), idle);

    EXPECT_FALSE(trigger.SetSuspending(false));
    int running = trigger.TimerId();
    EXPECT_NE(running, 0); // Qt may hand the freed id out again
    EXPECT_EQ(UZufMsgLoopTrigger::LastInterval(), 0);
    trigger.Run();
    EXPECT_EQ(trigger.TimerId(), running);
}

TEST_F(ZufMsgLoopTriggerTest, EachTickOfItsTimerRunsOnePass)
{
    CountingManager manager;
    UZufMsgLoopTrigger trigger;
    trigger.SetZufMsgManager(&manager);
    trigger.Run();
    ASSERT_TRUE(ProcessUntil([&] { return manager.Runs() >= 3; }));
    trigger.Stop();
    int seen = manager.Runs();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(manager.Runs(), seen);
}

TEST_F(ZufMsgLoopTriggerTest, TicksOfOtherTimersAndTicksWithoutManagerDoNothing)
{
    CountingManager manager;
    OpenTrigger trigger;
    trigger.Run();
    QTimerEvent own(trigger.TimerId());
    trigger.timerEvent(&own); // no manager yet
    trigger.SetZufMsgManager(&manager);
    QTimerEvent other(trigger.TimerId() + 1000);
    trigger.timerEvent(&other);
    EXPECT_EQ(manager.Runs(), 0);
    trigger.timerEvent(&own);
    EXPECT_EQ(manager.Runs(), 1);
    trigger.Stop();
}

TEST_F(ZufMsgLoopTriggerTest, ADestroyedTriggerTicksNoMore)
{
    CountingManager manager;
    int ticksAfter = 0;
    {
        auto trigger = std::make_unique<UZufMsgLoopTrigger>();
        trigger->SetZufMsgManager(&manager);
        trigger->Run();
        ASSERT_TRUE(ProcessUntil([&] { return manager.Runs() >= 1; }));
        ticksAfter = manager.Runs();
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(manager.Runs(), ticksAfter);
}
