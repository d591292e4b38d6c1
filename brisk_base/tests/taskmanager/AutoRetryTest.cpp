// Automatic retry with the system timer on a fake clock and published idle
// and power-off messages.

#include "BoundedWait.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "TaskTestSupport.h"
#include "USysTimer.h"
#include "USystemClock.h"
#include "UTaskAutoRetry.h"

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>

namespace
{
class FakeClock : public USystemClock
{
public:
    bool Now(timespec* now) override
    {
        *now = current;
        return true;
    }
    bool Set(const timespec&) override { return false; }
    timespec current{};
};

// A failing task that counts how often the retry thread asks about it.
class AskedTask : public ScriptedTask
{
public:
    using ScriptedTask::ScriptedTask;
    bool IsTaskAutoRetry() override
    {
        ++asks;
        return autoRetry;
    }
    std::atomic<int> asks{0};
};

class OpenListener : public UTaskAutoRetryListener
{
public:
    using UTaskAutoRetryListener::CheckTask;
};

// Publishes the framework's messages.
class Publisher : public UObject
{
public:
    Publisher() : UObject(nullptr, 0) {}
    void Idle() { PublishMessage(UTaskAutoRetryListener::MSG_IDLE, 0, 0); }
    void PowerOff() { PublishMessage(UTaskAutoRetryListener::MSG_POWER_OFF, 0, 0); }
};
} // namespace

class AutoRetryTest : public TaskTest
{
protected:
    void SetUp() override
    {
        TaskTest::SetUp();
        if (const char* zone = getenv("TZ"))
            m_SavedZone = zone;
        setenv("TZ", "UTC", 1);
        tzset();
        m_SavedMain = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        m_Previous = USystemClock::Install(&m_Clock);
        SetClock(10, 0, 0);
        m_Timer = std::make_unique<USysTimer>(nullptr, USysTimer::SysTimerId);
        UTaskMng::GetInstance()->Init(true);
        m_Listener = std::make_unique<OpenListener>();
        UTaskStateNotify::GetInstance()->Register(m_Listener.get());
    }
    void TearDown() override
    {
        // The retry thread ends first (it calls the manager), then the
        // manager and the hub go, and the listener last.
        m_Publisher.PowerOff();
        synctest::WaitUntil([&] { return !m_Listener->IsRetryThreadRunning(); }, "retry thread ended");
        TaskTest::TearDown();
        m_Listener.reset();
        m_Timer.reset();
        USystemClock::Install(m_Previous);
        USysTimer::ResetForTesting();
        RudevUrudev::SetMainTaskThreadID(m_SavedMain);
        if (m_SavedZone)
            setenv("TZ", m_SavedZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    void SetClock(int h, int m, int s)
    {
        m_Clock.current.tv_sec = 1765965600 + h * 3600 + m * 60 + s - 10 * 3600; // 2025-12-17 10:00:00 UTC at h=10
        if (m_Timer)
            m_Timer->UpdateTime();
    }

    // Registers a failed tree and waits until the listener holds its id.
    AskedTask* FailedTree(const std::string& type = "TOP")
    {
        auto* t = new AskedTask(nullptr, "f");
        t->SetTaskType(type);
        t->WithRecord();
        t->SetTaskPorp(true, false, true);
        // Fails on its first run only, so a retried tree succeeds.
        auto runs = std::make_shared<int>(0);
        t->onStart = [runs](ScriptedTask& s) {
            s.NotifyProgress(++*runs == 1 ? UTASK_FAILED : UTASK_SUCCESS, "x", -1, nullptr);
        };
        const int id = t->GetTaskID();
        EXPECT_TRUE(UTaskMng::GetInstance()->RegisterTask(t, *UDefaultInfoHandlerStartegy::m_pStrategy));
        // The hub tells its observers one after another in no fixed order
        // (the manager's record and the listener), from the manager's thread:
        // the record holding the id says nothing about the listener.
        synctest::WaitUntil([&] { return UTaskMng::GetInstance()->GetRecord().GetFailedTask().count(id) == 1; },
                            "failure recorded");
        synctest::WaitUntil([&] { return m_Listener->FailedIds().count(id) == 1; }, "listener holds the failed id");
        return t;
    }

    // Queues every failed id now and waits until the thread asked about t
    // `asks` times in all: whatever an idle message queued earlier was
    // taken before.
    void Flush(AskedTask* t, int asks)
    {
        m_Listener->CheckTask();
        synctest::WaitUntil([&] { return t->asks.load() >= asks; }, "retry thread asked");
    }

    FakeClock m_Clock;
    USystemClock* m_Previous = nullptr;
    std::unique_ptr<USysTimer> m_Timer;
    std::unique_ptr<OpenListener> m_Listener;
    Publisher m_Publisher;
    std::optional<std::string> m_SavedZone;
    uint32_t m_SavedMain = 0;
};

TEST_F(AutoRetryTest, IdleMessagesQueueFailedIdsOncePerInterval)
{
    AskedTask* t = FailedTree();
    EXPECT_EQ(m_Listener->FailedIds(), std::set<int>{t->GetTaskID()});

    // Interval -1 (as built) and 0: nothing.
    m_Publisher.Idle();
    m_Listener->SetCheckInterval(0);
    SetClock(11, 0, 0);
    m_Publisher.Idle();
    Flush(t, 1);
    EXPECT_EQ(t->asks.load(), 1);

    SetClock(10, 0, 0);
    m_Listener->SetCheckInterval(30);
    SetClock(10, 0, 29);
    m_Publisher.Idle();
    Flush(t, 2);
    EXPECT_EQ(t->asks.load(), 2);
    m_Listener->SetCheckInterval(30); // the same value: the interval goes on
    SetClock(10, 0, 30);
    m_Publisher.Idle();
    Flush(t, 4);
    EXPECT_EQ(t->asks.load(), 4); // one from the idle message, one from the flush

    // Next due 30 seconds after that message.
    SetClock(10, 0, 59);
    m_Publisher.Idle();
    Flush(t, 5);
    EXPECT_EQ(t->asks.load(), 5);

    // The clock set back an hour: the message only restarts the interval.
    SetClock(9, 0, 40);
    m_Publisher.Idle();
    SetClock(9, 1, 9);
    m_Publisher.Idle();
    Flush(t, 6);
    EXPECT_EQ(t->asks.load(), 6);
    SetClock(9, 1, 10);
    m_Publisher.Idle();
    Flush(t, 8);
    EXPECT_EQ(t->asks.load(), 8);
}

TEST_F(AutoRetryTest, AnAutoRetryTaskIsRetriedAndLeavesTheSet)
{
    EventLog log;
    AskedTask* t = FailedTree();
    t->autoRetry = true;
    const int id = t->GetTaskID();
    m_Listener->CheckTask();
    // The retried tree succeeds and is released (t is gone then).
    synctest::WaitUntil([&] { return m_Listener->FailedIds().empty(); }, "retried task left the set");
    synctest::WaitUntil([&] { return !UTaskIDCreator::TaskIsExistence(id); }, "retried tree succeeded and went");
}

TEST_F(AutoRetryTest, OnlyFailuresOnTheShowLayerAreKept)
{
    UTaskInfo info;
    info.SetInfoType("TWO"); // shown on layer 2
    info.SetTaskID(77);
    info.SetTaskState(UTASK_FAILED);
    m_Listener->Update(&info);
    EXPECT_TRUE(m_Listener->FailedIds().empty());
    info.SetLayerInfo(UTASKLAYER_2);
    m_Listener->Update(&info);
    EXPECT_EQ(m_Listener->FailedIds(), std::set<int>{77});
    info.SetTaskState(UTASK_SUCCESS);
    m_Listener->Update(&info);
    EXPECT_TRUE(m_Listener->FailedIds().empty());
    m_Listener->Update(nullptr);
}

TEST_F(AutoRetryTest, PowerOffEndsTheThreadAheadOfQueuedIds)
{
    AskedTask* t = FailedTree();
    m_Listener->SetCheckInterval(30);
    // A power-off while ids wait: the stop mark goes in front of them.
    m_Publisher.PowerOff();
    synctest::WaitUntil([&] { return !m_Listener->IsRetryThreadRunning(); }, "retry thread ended");
    SetClock(12, 0, 0);
    m_Publisher.Idle(); // no longer subscribed
    m_Listener->CheckTask();
    EXPECT_EQ(t->asks.load(), 0);
}
