#include "CaptureLogOutput.h"
#include "ThreadTestSupport.h"
#include "UThread.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <future>
#include <regex>
#include <string>

namespace
{
// A thread whose body notes what it sees and then waits at a gate.
class ProbeThread : public UThread
{
public:
    TestGate gate;
    std::atomic<uint32_t> seenTid{0};
    std::atomic<uint32_t> seenCurrentId{0};
    std::atomic<int> seenNice{-100};
    std::string seenComm;
    std::atomic<int> runs{0};
    int exitCode = 7;

protected:
    int Run() override
    {
        seenTid = static_cast<uint32_t>(gettid());
        seenCurrentId = GetCurrentThreadId();
        errno = 0;
        seenNice = getpriority(PRIO_PROCESS, 0);
        std::ifstream comm("/proc/self/task/" + std::to_string(gettid()) + "/comm");
        std::getline(comm, seenComm);
        ++runs;
        gate.Pass();
        return exitCode;
    }
};

// Exposes the protected waits.
class WaitableThread : public ProbeThread
{
public:
    using UThread::Terminate;
    using UThread::WaitForTerminated;
};

std::string ThreadCommOf(uint32_t tid)
{
    std::ifstream comm("/proc/self/task/" + std::to_string(tid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

void FinishThread(ProbeThread& t)
{
    t.gate.Open();
    auto ended = std::async(std::launch::async, [&t] { return t.End(); });
    EXPECT_EQ(synctest::Finish(ended, "End of a thread"), 0);
}
} // namespace

TEST(Thread, TheKernelShowsTheFirstFifteenBytesOfTheNameAndTheObjectKeepsThirtyTwo)
{
    struct Case
    {
        std::string given, kernel, kept;
    };
    const std::string longName = "ThreadNameOfMoreThanThirtyTwoBytes-xyz";
    const Case cases[] = {
        {"worker", "worker", "worker"},
        {"exactly15bytes!", "exactly15bytes!", "exactly15bytes!"},
        {longName, longName.substr(0, 15), longName.substr(0, 32)},
    };
    for (const Case& c : cases)
    {
        ProbeThread t;
        ASSERT_TRUE(t.Start(c.given.c_str(), 0));
        t.gate.AwaitWaiting(1);
        EXPECT_EQ(t.seenComm, c.kernel) << "seen by the body";
        EXPECT_EQ(ThreadCommOf(t.GetThreadId()), c.kernel);
        EXPECT_EQ(std::string(t.GetName()), c.kept);
        FinishThread(t);
    }
}

TEST(Thread, TheIdIsTheKernelIdOfTheThreadThatRunsTheBody)
{
    ProbeThread t;
    EXPECT_EQ(t.GetThreadId(), 0u);
    ASSERT_TRUE(t.Start("ids", 0));
    t.gate.AwaitWaiting(1);
    EXPECT_EQ(t.seenTid.load(), t.GetThreadId());
    EXPECT_EQ(t.seenCurrentId.load(), t.GetThreadId());
    EXPECT_NE(t.GetThreadId(), static_cast<uint32_t>(gettid()));
    EXPECT_EQ(UThread::GetCurrentThreadId(), static_cast<uint32_t>(gettid()));
    FinishThread(t);
}

TEST(Thread, PrioritiesBecomeTheNiceValueOfTheThread)
{
    struct Case
    {
        int priority, nice;
    };
    const Case cases[] = {{-15, 19}, {-2, 10}, {-1, 5}, {0, 0}, {1, -5}, {2, -10}, {15, -20}};
    for (const Case& c : cases)
    {
        ProbeThread t;
        EXPECT_EQ(t.SetPriority(c.priority), 0);
        EXPECT_EQ(t.GetPriority(), c.priority);
        ASSERT_TRUE(t.Start("prio", 0));
        t.gate.AwaitWaiting(1);
        EXPECT_EQ(t.seenNice.load(), c.nice) << "priority " << c.priority;
        FinishThread(t);
    }
}

TEST(Thread, AnUnknownPriorityIsReportedAndGivesBelowNormal)
{
    ScopedCaptureLog log;
    ProbeThread t;
    EXPECT_EQ(t.SetPriority(3), 0);
    EXPECT_EQ(log.AssertCount("false"), 1);
    EXPECT_EQ(t.GetPriority(), -1);
    ASSERT_TRUE(t.Start("prio3", 0));
    t.gate.AwaitWaiting(1);
    EXPECT_EQ(t.seenNice.load(), 5);
    FinishThread(t);
}

TEST(Thread, APriorityForARunningThreadIsAppliedAtOnceAndNotStored)
{
    ProbeThread t;
    ASSERT_TRUE(t.Start("prio-live", 0));
    t.gate.AwaitWaiting(1);
    EXPECT_EQ(t.SetPriority(-2), 0);
    errno = 0;
    EXPECT_EQ(getpriority(PRIO_PROCESS, t.GetThreadId()), 10);
    EXPECT_EQ(t.GetPriority(), 0);
    FinishThread(t);
}

TEST(Thread, StartWhileRunningFailsAndLeavesTheFirstThreadAlone)
{
    ProbeThread t;
    ASSERT_TRUE(t.Start("first", 0));
    t.gate.AwaitWaiting(1);
    const uint32_t id = t.GetThreadId();
    EXPECT_TRUE(t.IsRunning());
    EXPECT_FALSE(t.Start("second", 0));
    EXPECT_EQ(t.GetThreadId(), id);
    EXPECT_STREQ(t.GetName(), "first");
    EXPECT_EQ(t.runs.load(), 1);
    FinishThread(t);
    EXPECT_FALSE(t.IsRunning());
    EXPECT_TRUE(t.IsFinish());
}

namespace
{
// Holds the exit of the thread that touched it, after its body returned,
// until the gate opens.
TestGate* g_ExitGate = nullptr;
struct ExitHold
{
    ~ExitHold() { g_ExitGate->Pass(); }
};
thread_local ExitHold t_ExitHold;

class SlowExitThread : public UThread
{
protected:
    int Run() override
    {
        (void)&t_ExitHold;
        return 0;
    }
};
} // namespace

TEST(Thread, StartOfAFinishedThreadJoinsTheOldThreadFirst)
{
    TestGate exitGate;
    g_ExitGate = &exitGate;
    SlowExitThread t;
    ASSERT_TRUE(t.Start("old", 0));
    synctest::WaitUntil([&t] { return t.IsFinish(); }, "the body returned");
    exitGate.AwaitWaiting(1);

    // The old thread has not ended yet: the new start waits for it.
    auto restarted = std::async(std::launch::async, [&t] { return t.Start("new", 0); });
    EXPECT_TRUE(synctest::StillBlocked(restarted));
    exitGate.Open();
    EXPECT_TRUE(synctest::Finish(restarted, "the second start"));
    auto ended = std::async(std::launch::async, [&t] { return t.End(); });
    EXPECT_EQ(synctest::Finish(ended, "End"), 0);
    g_ExitGate = nullptr;
}

namespace
{
// A body that only uses state outside the object, which may be destroyed
// while the body runs.
class GatedThread : public UThread
{
public:
    GatedThread(TestGate& gate, std::atomic<bool>& returned) : m_Gate(gate), m_Returned(returned) {}

protected:
    int Run() override
    {
        // Taken before the object may start to go.
        std::atomic<bool>& returned = m_Returned;
        m_Gate.Pass();
        returned = true;
        return 0;
    }

private:
    TestGate& m_Gate;
    std::atomic<bool>& m_Returned;
};
} // namespace

TEST(Thread, DestroyingARunningThreadWaitsForItAndWarns)
{
    ScopedCaptureLog log;
    TestGate gate;
    std::atomic<bool> returned{false};
    auto* t = new GatedThread(gate, returned);
    ASSERT_TRUE(t->Start("doomed", 0));
    gate.AwaitWaiting(1);
    auto deletion = std::async(std::launch::async, [t, &returned] {
        delete t;
        return returned.load();
    });
    // The body still runs on the object, so the destructor must not return.
    EXPECT_TRUE(synctest::StillBlocked(deletion));
    gate.Open();
    EXPECT_TRUE(synctest::Finish(deletion, "the destructor")) << "the destructor returned before the body";

    int warnings = 0;
    for (const CapturedLine& l : log.LinesOf(UThread::LoggerName))
        warnings += l.level == "Warn" && l.text.find("[name:doomed,") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST(Thread, WaitsWithADeadlineAndTerminateFails)
{
    WaitableThread t;
    ASSERT_TRUE(t.Start("waits", 0));
    t.gate.AwaitWaiting(1);
    EXPECT_EQ(t.WaitForTerminated(0), 2);
    EXPECT_EQ(t.WaitForTerminated(1), 2);
    EXPECT_EQ(t.Terminate(), 1);
    EXPECT_TRUE(t.IsRunning());
    t.gate.Open();
    EXPECT_EQ(t.WaitForTerminated(0xFFFFFFFFu), 0);
    EXPECT_TRUE(t.IsFinish());
    EXPECT_EQ(t.End(), 0);
}

TEST(Thread, WaitsOnAThreadNeverStartedAreReportedAndFail)
{
    ScopedCaptureLog log;
    WaitableThread t;
    EXPECT_FALSE(t.IsFinish());
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(t.End(), 1);
    EXPECT_EQ(t.WaitForTerminated(0), 1);
    EXPECT_EQ(t.Terminate(), 1);
    EXPECT_EQ(log.AssertCount("NULL != tp->m_hThread"), 3);
    int failures = 0;
    for (const CapturedLine& l : log.LinesOf(UThread::LoggerName))
        failures += l.level == "Error" && l.text.find("WaitForTerminated failed {ret:1}") != std::string::npos;
    EXPECT_EQ(failures, 1);
}

TEST(Thread, TheLifeCycleIsLoggedWithFullWidthAddresses)
{
    ScopedCaptureLog log;
    {
        ProbeThread t;
        ASSERT_TRUE(t.Start("logged", 0));
        FinishThread(t);
    }
    std::vector<std::string> texts;
    for (const CapturedLine& l : log.LinesOf(UThread::LoggerName))
        texts.push_back(l.level + " " + l.text);
    ASSERT_EQ(texts.size(), 3u);
    const std::string id = "0x[0-9a-f]{8}", address = "0x[0-9a-f]{16}";
    EXPECT_TRUE(std::regex_match(texts[0], std::regex("Info Thread \\[address:" + address + "\\] construct UThread\\.")))
        << texts[0];
    EXPECT_TRUE(std::regex_match(texts[1], std::regex("Info Thread \\[name:logged,id:" + id + ",address:" + address +
                                                      "\\] Terminate \\{ret:0\\}\\.  wait time: [0-9]+ ms")))
        << texts[1];
    EXPECT_TRUE(std::regex_match(texts[2], std::regex("Info Thread \\[name:logged,id:" + id + ",address:" + address +
                                                      "\\] destruct UThread\\.")))
        << texts[2];
    // The address printed is the whole pointer.
    EXPECT_EQ(texts[0].substr(texts[0].find("0x"), 18), texts[2].substr(texts[2].find("address:0x") + 8, 18));
}

TEST(Thread, TheStackSizeIsKeptUntilTheThreadRuns)
{
    ProbeThread t;
    t.SetStackSize(1 << 20);
    EXPECT_EQ(t.GetStackSize(), 1ul << 20);
    ASSERT_TRUE(t.Start("stack", 0));
    t.gate.AwaitWaiting(1);
    t.SetStackSize(1 << 21);
    EXPECT_EQ(t.GetStackSize(), 1ul << 20);
    FinishThread(t);
    t.SetStackSize(1 << 21);
    EXPECT_EQ(t.GetStackSize(), 1ul << 21);
}
