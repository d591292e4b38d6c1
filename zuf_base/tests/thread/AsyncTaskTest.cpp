#include "OSMessagePipe.h"
#include "RudevUrudev.h"
#include "ThreadTestSupport.h"
#include "UAsyncTaskCtrl.h"
#include "UConditionTask.h"
#include "UMessage.h"
#include "UNormalTask.h"
#include "UTimerTask.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

// The timer tasks' sleeps, noted instead of slept.
SharedLog* g_Sleeps = nullptr;
void NoteSleep(unsigned ms)
{
    g_Sleeps->Add("sleep " + std::to_string(ms));
    std::this_thread::yield();
}

// Each test starts with a new pool and leaves none behind.
class AsyncTaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UAsyncTaskCtrl::Release();
        g_Sleeps = &log;
        UTimerTask::SetSleepFunction(&NoteSleep);
    }
    void TearDown() override
    {
        UAsyncTaskCtrl::Release();
        UTimerTask::SetSleepFunction(nullptr);
        g_Sleeps = nullptr;
    }

    SharedLog log;
};

// Notes each run with the thread it ran on; the runs listed in holdRuns
// (counted from 1) wait at the gate. Stops noting after many runs so that
// a task spinning until it is stopped cannot fill the memory.
template <class Base>
class Probe : public Base
{
public:
    template <class... Args>
    Probe(SharedLog& log, Args... args) : Base(args...), m_Log(log)
    {
    }
    ~Probe() override { this->Exit(); }

    TestGate gate;
    std::vector<int> holdRuns;
    std::atomic<int> runs{0};
    std::atomic<uint32_t> lastTid{0};
    std::atomic<bool> returned{false};

    using UAsyncTask::NoticeResult;

protected:
    void TaskProc() override
    {
        const int run = ++runs;
        lastTid = static_cast<uint32_t>(gettid());
        if (m_Log.Size() < 1000)
            m_Log.Add("run");
        for (int r : holdRuns)
            if (r == run)
                gate.Pass();
        returned = true;
    }

private:
    SharedLog& m_Log;
};

using NormalProbe = Probe<UNormalTask>;
using TimerProbe = Probe<UTimerTask>;
using ConditionProbe = Probe<UConditionTask>;

std::string CommOf(uint32_t tid)
{
    std::ifstream comm("/proc/self/task/" + std::to_string(tid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

void ExitBounded(UAsyncTask& task)
{
    auto exited = std::async(std::launch::async, [&task] { task.Exit(); });
    synctest::Finish(exited, "Exit of a task");
}
} // namespace

TEST_F(AsyncTaskTest, ANormalTaskRunsOnceOnAPoolThreadAndASecondStartWhileItRunsIsIgnored)
{
    NormalProbe task(log);
    task.holdRuns = {1};
    task.Excute();
    task.gate.AwaitWaiting(1);
    task.Excute();
    EXPECT_NE(task.lastTid.load(), static_cast<uint32_t>(gettid()));
    EXPECT_EQ(CommOf(task.lastTid), "UAsyncTaskCtrl");
    task.gate.Open();
    ExitBounded(task);
    EXPECT_EQ(task.runs.load(), 1);

    // Once it has left its thread, a start runs it again.
    task.Excute();
    ExitBounded(task);
    EXPECT_EQ(task.runs.load(), 2);
}

TEST_F(AsyncTaskTest, ATimerTaskSleepsItsPeriodInStepsOfFiftyBetweenRuns)
{
    struct Case
    {
        int period;
        Log betweenRuns;
    };
    const Case cases[] = {
        {120, {"sleep 50", "sleep 50", "sleep 20"}},
        {30, {"sleep 30"}},
        {100, {"sleep 50", "sleep 50"}},
        {0, {}},
    };
    for (const Case& c : cases)
    {
        SharedLog own;
        g_Sleeps = &own;
        {
            TimerProbe task(own, c.period);
            task.Excute();
            synctest::WaitUntil([&task] { return task.runs >= 2; }, "two runs");
            ExitBounded(task);
        }
        Log expected;
        for (int run = 0; run < 2; ++run)
        {
            expected.insert(expected.end(), c.betweenRuns.begin(), c.betweenRuns.end());
            expected.push_back("run");
        }
        Log seen = own.Entries();
        ASSERT_GE(seen.size(), expected.size());
        seen.resize(expected.size());
        EXPECT_EQ(seen, expected) << "period " << c.period;
        g_Sleeps = &log;
    }
}

TEST_F(AsyncTaskTest, ExitOfATimerTaskDuringARunReturnsAfterThatRunAndSleepsNoMore)
{
    TimerProbe task(log, 120);
    task.holdRuns = {1};
    task.Excute();
    task.gate.AwaitWaiting(1);
    auto exited = std::async(std::launch::async, [&task] {
        task.Exit();
        return task.returned.load();
    });
    EXPECT_TRUE(synctest::StillBlocked(exited));
    task.gate.Open();
    EXPECT_TRUE(synctest::Finish(exited, "Exit")) << "Exit returned before the run";
    EXPECT_EQ(log.Entries(), (Log{"sleep 50", "sleep 50", "sleep 20", "run"}));
}

TEST_F(AsyncTaskTest, TriggersOfAConditionTaskWhileItRunsCollapseIntoOneMoreRun)
{
    ConditionProbe task(log);
    task.Exit(); // before any Excute: nothing
    task.holdRuns = {1};
    task.Excute();
    task.gate.AwaitWaiting(1);
    task.Excute();
    task.Excute();
    task.Excute();
    task.gate.Open();
    synctest::WaitUntil([&task] { return task.runs >= 2; }, "the second run");
    // A third run would follow at once; it is given the time to show.
    const auto until = std::chrono::steady_clock::now() + synctest::kStaysBlocked;
    while (task.runs < 3 && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    EXPECT_EQ(task.runs.load(), 2);
    ExitBounded(task);
    EXPECT_EQ(task.runs.load(), 2);
}

TEST_F(AsyncTaskTest, ThePoolGrowsWhenNoThreadIsIdleAndReusesTheFirstThreadLater)
{
    NormalProbe a(log), b(log), c(log);
    for (NormalProbe* t : {&a, &b, &c})
    {
        t->holdRuns = {1};
        t->Excute();
        t->gate.AwaitWaiting(1);
    }
    EXPECT_NE(a.lastTid.load(), b.lastTid.load());
    EXPECT_NE(b.lastTid.load(), c.lastTid.load());
    EXPECT_NE(a.lastTid.load(), c.lastTid.load());
    const uint32_t first = a.lastTid;
    for (NormalProbe* t : {&a, &b, &c})
    {
        t->gate.Open();
        ExitBounded(*t);
    }

    c.Excute();
    ExitBounded(c);
    EXPECT_EQ(c.lastTid.load(), first);
    EXPECT_EQ(CommOf(first), "UAsyncTaskCtrl") << "the pool's threads stay";
}

TEST_F(AsyncTaskTest, ANoticeGoesIntoThePipeAndIsLostWhenThePipeIsFull)
{
    NormalProbe task(log);
    void* const saved = RudevUrudev::GetPipeInfoToMainTask();
    RudevUrudev::SetPipeInfoToMainTask(nullptr);
    task.NoticeResult(0x7300, 1, 2); // no pipe: nothing happens

    void* pipe = OS_Create_Pipe(80, sizeof(UMessage));
    RudevUrudev::SetPipeInfoToMainTask(pipe);
    for (int i = 0; i < 81; ++i)
        task.NoticeResult(0x7300 + i, -i, static_cast<int16_t>(i));
    RudevUrudev::SetPipeInfoToMainTask(saved);

    int received = 0;
    UMessage m{};
    int length = 0;
    while (OS_Receive_From_Pipe(pipe, &m, sizeof m, &length, 0) == 0)
    {
        const UMessage expected = MakeMessage(nullptr, 0, 0x7300 + received, static_cast<short>(received), -received);
        EXPECT_EQ(length, static_cast<int>(sizeof m));
        EXPECT_EQ(std::memcmp(&m, &expected, sizeof m), 0) << "record " << received;
        ++received;
    }
    EXPECT_EQ(received, 80) << "the 81st notice is lost";
    OS_Delete_Pipe(pipe);
}
