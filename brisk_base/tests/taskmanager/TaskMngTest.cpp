// The manager, with its two threads and without them.

#include "BoundedWait.h"
#include "RudevUrudev.h"
#include "OSFunctions.h"
#include "TaskTestSupport.h"
#include "UTaskMessage.h"
#include "UTaskNotifyer.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
// A tree of a top task and one child of the given priority; the child's
// start is logged under the tree's name.
ScriptedTask* MakeTree(const std::string& name, ENUM_UTASK_PRIORITY priority, EventLog* log,
                       const std::string& type = "TOP")
{
    auto* top = new ScriptedTask(nullptr, name, log);
    top->SetTaskType(type);
    auto* child = new ScriptedTask(top, name + "c", log);
    top->AddChild(child, 1, 0);
    child->SetTaskPriority(priority);
    return top;
}

// A leaf top whose start waits at the gate.
ScriptedTask* Blocker(Gate& gate, EventLog* log)
{
    auto* t = new ScriptedTask(nullptr, "blocker", log);
    t->onStart = [&gate](ScriptedTask&) { gate.Pass(); };
    return t;
}

void Succeed(ScriptedTask& t) { t.NotifyProgress(UTASK_SUCCESS, nullptr, -1, nullptr); }

class CountingMessage : public UTaskMessage
{
public:
    explicit CountingMessage(std::atomic<int>* n) : m_pCount(n) {}
    void operator()() override { ++*m_pCount; }

private:
    std::atomic<int>* m_pCount;
};

std::vector<std::string> Starts(const std::vector<std::string>& events)
{
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.rfind("start:", 0) == 0 || e.rfind("pass:", 0) == 0)
            out.push_back(e);
    return out;
}

// Polls the power-off handshake as the host does, bounded.
void PowerOff(bool graceful)
{
    synctest::WaitUntil([&] { return UTaskMng::GetInstance()->NotifyPowerOff(graceful); }, "power-off");
}
} // namespace

class TaskMngTest : public TaskTest
{
protected:
    void SetUp() override
    {
        TaskTest::SetUp();
        m_SavedMain = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    }
    void TearDown() override
    {
        TaskTest::TearDown();
        RudevUrudev::SetMainTaskThreadID(m_SavedMain);
    }
    uint32_t m_SavedMain = 0;
};

TEST_F(TaskMngTest, WithoutThreadsOnePassRunsOnTheCaller)
{
    EventLog log;
    UTaskMng* mng = UTaskMng::GetInstance();
    mng->Init(false);
    auto* t = new ScriptedTask(nullptr, "t", &log);
    t->SetTaskType("TOP");
    t->WithRecord();
    t->onEnd = Succeed;
    const int id = t->GetTaskID();
    EXPECT_TRUE(mng->RegisterTask(t, *UDefaultInfoHandlerStartegy::m_pStrategy));
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"start:t", "end:t", "wait:t"}));
    // Released by the sweep; its copy is kept (show layer 1).
    EXPECT_EQ(mng->RegisteredTreeCount(), 0u);
    EXPECT_EQ(mng->GetSuccessfulInfoIds(), std::vector<int>{id});
    EXPECT_FALSE(mng->HasJob());
    EXPECT_TRUE(mng->NotifyPowerOff(true)); // no threads
    EXPECT_FALSE(mng->IsTaskAutoRetry(id));
}

TEST_F(TaskMngTest, RefusedRegistrations)
{
    UTaskMng* mng = UTaskMng::GetInstance();
    mng->Init(false);
    ScopedAssertRecord asserts;
    EXPECT_FALSE(mng->RegisterTask(nullptr, *UDefaultInfoHandlerStartegy::m_pStrategy));
    EXPECT_EQ(asserts.Seen(), std::vector<std::string>{"p_obj"});
    const int before = UTaskObject::GetTaskObjectCount();
    mng->SetAcceptTask(false);
    EXPECT_FALSE(mng->RegisterTask(new ScriptedTask(nullptr, "t"), *UDefaultInfoHandlerStartegy::m_pStrategy));
    EXPECT_EQ(UTaskObject::GetTaskObjectCount(), before);
    EXPECT_FALSE(mng->IsAcceptTask());
    mng->SetCineStorage(true);
    EXPECT_TRUE(mng->IsCineStorage());
}

TEST_F(TaskMngTest, EqualCreateTimesAreMovedOnBySeconds)
{
    UTaskMng* mng = UTaskMng::GetInstance();
    mng->Init(false);
    auto* a = new ScriptedTask(nullptr, "a");
    auto* b = new ScriptedTask(nullptr, "b");
    a->passesStarted = 10;
    b->passesStarted = 10;
    const UDateTime at = a->GetCreateTime();
    // Both made within the same cached second of the system timer.
    ASSERT_EQ(b->GetCreateTime(), at);
    mng->RegisterTask(a, *UDefaultInfoHandlerStartegy::m_pStrategy);
    mng->RegisterTask(b, *UDefaultInfoHandlerStartegy::m_pStrategy);
    EXPECT_EQ(a->GetCreateTime(), at);
    EXPECT_EQ(b->GetCreateTime(), at.AddSeconds(1));
    EXPECT_EQ(mng->RegisteredTreeCount(), 2u);
}

TEST_F(TaskMngTest, TreesRunByPriorityThenByLastRun)
{
    EventLog log;
    Gate gate;
    UTaskMng* mng = UTaskMng::GetInstance();
    mng->Init(true);
    ASSERT_TRUE(mng->RegisterTask(Blocker(gate, &log), *UDefaultInfoHandlerStartegy::m_pStrategy));
    gate.AwaitArrivals(1);
    mng->RegisterTask(MakeTree("low", UTASK_PRIORITY_BELOW_NORMAL, &log), *UDefaultInfoHandlerStartegy::m_pStrategy);
    mng->RegisterTask(MakeTree("high", UTASK_PRIORITY_HIGHEST, &log), *UDefaultInfoHandlerStartegy::m_pStrategy);
    // Two equal trees that each need three passes take turns.
    for (const char* name : {"p", "q"})
    {
        auto* t = new ScriptedTask(nullptr, name, &log);
        auto* c = new ScriptedTask(t, std::string(name) + "c", &log);
        c->passesStarted = 2;
        t->AddChild(c, 1, 0);
        mng->RegisterTask(t, *UDefaultInfoHandlerStartegy::m_pStrategy);
    }
    synctest::WaitUntil([] { return UTaskMngTestAccess::WorkListSize() == 4 && !UTaskMng::GetInstance()->HasPretreatment(); },
                        "four trees queued");
    EXPECT_TRUE(mng->HasJob());
    gate.Open();
    PowerOff(true);
    std::vector<std::string> order;
    for (const auto& e : log.Events())
        if (e.rfind("start:", 0) == 0 || e.rfind("pass:", 0) == 0 || e == "end:pc" || e == "end:qc")
            order.push_back(e);
    EXPECT_EQ(order, (std::vector<std::string>{"start:blocker", "start:high", "start:highc", "start:p", "pass:pc",
                                               "start:q", "pass:qc", "pass:pc", "pass:qc", "end:pc", "end:qc",
                                               "start:low", "start:lowc"}));
}

TEST_F(TaskMngTest, SuccessfulNodesOnTheShowLayerAreReleasedWithKeptCopies)
{
    EventLog log;
    RecordingObserver obs;
    UTaskMng* mng = UTaskMng::GetInstance();
    mng->Init(true);
    UTaskStateNotify::GetInstance()->Register(&obs);
    auto* top = new ScriptedTask(nullptr, "top", &log);
    top->SetTaskType("TWO");
    std::vector<int> ids;
    for (const char* name : {"a", "b"})
    {
        auto* c = new ScriptedTask(top, name, &log);
        c->WithRecord();
        c->onEnd = Succeed;
        top->AddChild(c, 2, 0);
        ids.push_back(c->GetTaskID());
    }
    ASSERT_TRUE(mng->RegisterTask(top, *UDefaultInfoHandlerStartegy::m_pStrategy));
    synctest::WaitUntil([] { return UTaskMng::GetInstance()->RegisteredTreeCount() == 0; }, "tree released");
    std::vector<int> kept = mng->GetSuccessfulInfoIds();
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, ids); // the top task's type shows layer 2: no copy of it
    PowerOff(true);

    // Cancelling a kept copy publishes it once as canceled and drops it.
    const size_t before = obs.StatesOf(ids[0]).size();
    mng->CancelTask(ids[0]);
    const auto states = obs.StatesOf(ids[0]);
    ASSERT_EQ(states.size(), before + 1);
    EXPECT_EQ(states.back(), UTASK_CANCELED);
    EXPECT_EQ(mng->GetSuccessfulInfoIds(), std::vector<int>{ids[1]});
}

TEST_F(TaskMngTest, TheHundredthFailedTaskStopsRegistrationsAndPostsTheNotice)
{
    std::atomic<int> posted{0};
    UTaskMng* mng = UTaskMng::GetInstance();
    mng->Init(true);
    mng->RegisterLimitNotify(new CountingMessage(&posted));
    auto fail = [](ScriptedTask& s) { s.NotifyProgress(UTASK_FAILED, "no", -1, nullptr); };
    // Failed trees of a type that is not shown do not count.
    for (int i = 0; i < 100; ++i)
    {
        auto* other = new ScriptedTask(nullptr, "o");
        other->SetTaskType("UNSHOWN");
        other->WithRecord();
        other->onStart = fail;
        ASSERT_TRUE(mng->RegisterTask(other, *UDefaultInfoHandlerStartegy::m_pStrategy));
    }
    for (int i = 0; i < 100; ++i)
    {
        auto* t = new ScriptedTask(nullptr, "f");
        t->SetTaskType("TOP");
        t->WithRecord();
        t->onStart = fail;
        ASSERT_TRUE(mng->RegisterTask(t, *UDefaultInfoHandlerStartegy::m_pStrategy));
    }
    synctest::WaitUntil([] { return UTaskMng::GetInstance()->GetRecord().GetFailedTask().size() == 200; },
                        "200 failures recorded");
    EXPECT_TRUE(mng->HasFailedJob());
    const int before = UTaskObject::GetTaskObjectCount();
    EXPECT_FALSE(mng->RegisterTask(new ScriptedTask(nullptr, "late"), *UDefaultInfoHandlerStartegy::m_pStrategy));
    EXPECT_EQ(posted.load(), 1);
    EXPECT_EQ(UTaskObject::GetTaskObjectCount(), before);
    PowerOff(false);
}

TEST_F(TaskMngTest, GracefulPowerOffPretreatsEverythingQueuedFirst)
{
    EventLog log;
    Gate gate;
    UTaskMng* mng = UTaskMng::GetInstance();
    mng->Init(true);
    mng->RegisterTask(Blocker(gate, &log), *UDefaultInfoHandlerStartegy::m_pStrategy);
    gate.AwaitArrivals(1);
    mng->RegisterTask(MakeTree("x", UTASK_PRIORITY_BELOW_NORMAL, &log), *UDefaultInfoHandlerStartegy::m_pStrategy);
    synctest::WaitUntil([] { return UTaskMngTestAccess::WorkListSize() == 1; }, "tree queued");
    EXPECT_FALSE(mng->NotifyPowerOff(true));
    EXPECT_FALSE(mng->IsAcceptTask());
    EXPECT_FALSE(mng->NotifyPowerOff(true)); // queues nothing more
    gate.Open();
    PowerOff(true);
    // The queued tree ran: the marker of priority Lowest ranks after it.
    EXPECT_EQ(Starts(log.Events()), (std::vector<std::string>{"start:blocker", "start:x", "start:xc"}));
}

TEST_F(TaskMngTest, ImmediatePowerOffAndForcedShutDownStopAfterThePassInProgress)
{
    for (bool forced : {false, true})
    {
        UTaskMng::ResetForTesting();
        EventLog log;
        Gate gate;
        UTaskMng* mng = UTaskMng::GetInstance();
        mng->Init(true);
        mng->RegisterTask(Blocker(gate, &log), *UDefaultInfoHandlerStartegy::m_pStrategy);
        gate.AwaitArrivals(1);
        auto* waiting = MakeTree("y", UTASK_PRIORITY_HIGHEST, &log);
        mng->RegisterTask(waiting, *UDefaultInfoHandlerStartegy::m_pStrategy);
        synctest::WaitUntil([] { return UTaskMngTestAccess::WorkListSize() == 1; }, "tree queued");
        if (forced)
        {
            // The pass in progress ends only once the shutdown's marker
            // waits beside the queued tree: opened sooner, the work thread
            // could take the tree before the shutdown is asked.
            std::thread opener([&gate] {
                synctest::WaitUntil([] { return UTaskMngTestAccess::WorkListSize() == 2; }, "shutdown queued");
                gate.Open();
            });
            mng->ForceShutDown();
            opener.join();
        }
        else
        {
            EXPECT_FALSE(mng->NotifyPowerOff(false));
            gate.Open();
            PowerOff(false);
        }
        EXPECT_EQ(Starts(log.Events()), (std::vector<std::string>{"start:blocker"})) << forced;
        EXPECT_EQ(mng->RegisteredTreeCount(), 2u);
        UTaskMng::ResetForTesting(); // deletes the trees that never ran
    }
}

TEST_F(TaskMngTest, RunningTaskTypes)
{
    UTaskMng* mng = UTaskMng::GetInstance();
    mng->Init(false);
    EXPECT_EQ(mng->GetRunningTaskType(), "");
    {
        UTaskNotifyer notifyer;
        ASSERT_NE(notifyer.GetFakeTask(), nullptr);
        UPatientTaskInfo info;
        notifyer.SetTaskInfo(info);
        notifyer.NotifyProgress(UTASK_ACTIVE, 0.5, "half");
        EXPECT_TRUE(mng->GetRecord().HasFakeJobRunning());
        EXPECT_EQ(mng->GetRunningTaskType(), "UTASKINFO_FAKE");
        notifyer.NotifyProgress(UTASK_SUCCESS, 1, nullptr);
        EXPECT_EQ(mng->GetRunningTaskType(), "");
    }
}

// While a pass runs, the running type is the tree's type; a send-to tree
// names what its first unfinished child does, as found when the pass began.
TEST_F(TaskMngTest, RunningTypeDuringAPass)
{
    EventLog log;
    UTaskMng* mng = UTaskMng::GetInstance();
    mng->Init(true);
    auto seen = [&log](ScriptedTask& s) { log.Add(s.Name() + ":" + UTaskMng::GetInstance()->GetRunningTaskType()); };
    auto typed = [](ScriptedTask* parent, const char* name, const char* type) {
        auto* task = new ScriptedTask(parent, name);
        task->SetTaskType(type);
        return task;
    };
    auto* plain = typed(nullptr, "plain", "PLAIN");
    plain->onStart = seen;
    plain->onEnd = Succeed;
    auto* send = typed(nullptr, "send", "UTASK_DICOM_SENDTO");
    send->onStart = seen;
    auto* print = typed(send, "print", "UTASK_DICOM_PRINT");
    print->onStart = seen;
    print->onEnd = Succeed;
    auto* store = typed(send, "store", "UTASK_DICOM_STORE");
    // The first pass leaves it started without a start; the next ends it.
    store->passesStarted = 1;
    store->onEnd = [seen](ScriptedTask& s) {
        seen(s);
        Succeed(s);
    };
    send->AddChild(print, 2, 0);
    send->AddChild(store, 2, 0);
    ASSERT_TRUE(mng->RegisterTask(plain, *UDefaultInfoHandlerStartegy::m_pStrategy));
    ASSERT_TRUE(mng->RegisterTask(send, *UDefaultInfoHandlerStartegy::m_pStrategy));
    synctest::WaitUntil([] { return UTaskMng::GetInstance()->RegisteredTreeCount() == 0; }, "trees released");
    PowerOff(true);
    // The trees' own order is the work list's business; each tree's notes
    // come in pass order.
    std::vector<std::string> notes = log.Events();
    ASSERT_EQ(notes.size(), 4u);
    notes.erase(std::find(notes.begin(), notes.end(), "plain:PLAIN"));
    EXPECT_EQ(notes, (std::vector<std::string>{"send:UTASK_DICOM_SENDTO_PRINT", "print:UTASK_DICOM_SENDTO_PRINT",
                                               "store:UTASK_DICOM_SENDTO_STORAGE"}));
    EXPECT_EQ(mng->GetRunningTaskType(), "");
}

TEST_F(TaskMngTest, RetryOfAFailedTreeQueuesItsTopOnce)
{
    EventLog log;
    UTaskMng* mng = UTaskMng::GetInstance();
    mng->Init(false);
    auto* top = new ScriptedTask(nullptr, "top", &log);
    top->SetTaskType("TOP");
    auto* a = new ScriptedTask(top, "a", &log);
    auto* b = new ScriptedTask(top, "b", &log);
    top->AddChild(a, 2, 0);
    top->AddChild(b, 2, 0);
    top->SetTaskPorp(true, false, true);
    a->onStart = [](ScriptedTask& s) { s.NotifyProgress(UTASK_FAILED, "x", -1, nullptr); };
    b->onStart = a->onStart;
    mng->RegisterTask(top, *UDefaultInfoHandlerStartegy::m_pStrategy);
    EXPECT_EQ(a->GetState(), UTASK_FAILED);
    EXPECT_EQ(top->GetState(), UTASK_FAILED);
    ScopedAssertRecord asserts;
    mng->RetryTask(a->GetTaskID());
    EXPECT_EQ(a->GetState(), UTASK_WAITING);
    EXPECT_TRUE(top->CheckRunState(UTASK_RUN_NOT_STARTED));
    mng->RetryTask(b->GetTaskID());
    EXPECT_EQ(b->GetState(), UTASK_WAITING);
    mng->RetryTask(99999);
    EXPECT_EQ(asserts.Seen(), std::vector<std::string>{"p_task_obj"});
    mng->RetryTask(static_cast<UTaskObject*>(nullptr));
}

TEST_F(TaskMngTest, ARetryWhileTheFailedPassIsEndingRunsTheTreeAgainAfterIt)
{
    EventLog log;
    Gate gate;
    UTaskMng* mng = UTaskMng::GetInstance();
    mng->Init(true);
    auto* t = new ScriptedTask(nullptr, "t", &log);
    t->SetTaskType("TOP");
    t->WithRecord();
    t->SetTaskPorp(true, false, true);
    // The first start fails and then holds the pass open at the gate; the
    // second succeeds, and the tree is released.
    auto runs = std::make_shared<int>(0); // touched by the work thread only
    t->onStart = [&gate, runs](ScriptedTask& s) {
        if (++*runs > 1)
        {
            Succeed(s);
            return;
        }
        s.NotifyProgress(UTASK_FAILED, "x", -1, nullptr);
        gate.Pass();
    };
    const int id = t->GetTaskID();
    ASSERT_TRUE(mng->RegisterTask(t, *UDefaultInfoHandlerStartegy::m_pStrategy));
    gate.AwaitArrivals(1);
    ASSERT_TRUE(t->CanRetry());
    mng->RetryTask(id); // the failed pass has not ended yet
    EXPECT_EQ(t->GetState(), UTASK_WAITING);
    gate.Open();
    synctest::WaitUntil([&] { return !UTaskIDCreator::TaskIsExistence(id); }, "retried tree ran and was released");
    EXPECT_EQ(Starts(log.Events()), (std::vector<std::string>{"start:t", "start:t"}));
    EXPECT_EQ(mng->GetSuccessfulInfoIds(), std::vector<int>{id});
    PowerOff(true);
}

TEST_F(TaskMngTest, CancelOfAnActiveTreeIsARequestUntilItsPass)
{
    UTaskMng* mng = UTaskMng::GetInstance();
    mng->Init(false);
    auto* top = new ScriptedTask(nullptr, "top");
    auto* a = new ScriptedTask(top, "a");
    a->passesStarted = 100;
    top->AddChild(a, 1, 0);
    mng->RegisterTask(top, *UDefaultInfoHandlerStartegy::m_pStrategy);
    EXPECT_EQ(top->GetState(), UTASK_ACTIVE);
    mng->CancelTask(top->GetTaskID());
    EXPECT_TRUE(top->IsCanceling());
    EXPECT_EQ(top->GetState(), UTASK_ACTIVE);
    // Two adjacent canceled trees go in one sweep.
    auto* w1 = new ScriptedTask(nullptr, "w1");
    auto* w2 = new ScriptedTask(nullptr, "w2");
    w1->canRun = false;
    w2->canRun = false;
    mng->RegisterTask(w1, *UDefaultInfoHandlerStartegy::m_pStrategy);
    mng->RegisterTask(w2, *UDefaultInfoHandlerStartegy::m_pStrategy);
    const size_t count = mng->RegisteredTreeCount();
    mng->CancelTask(w1->GetTaskID());
    mng->CancelTask(w2->GetTaskID());
    EXPECT_EQ(w1->GetState(), UTASK_CANCELED);
    mng->RegisterTask(new ScriptedTask(nullptr, "z"), *UDefaultInfoHandlerStartegy::m_pStrategy);
    // The sweep of that registration removed both; z ran to its end but did
    // not succeed, so it stays.
    EXPECT_EQ(mng->RegisteredTreeCount(), count - 2 + 1);
}

namespace
{
// A tree of one node that stays started for its passes and then succeeds,
// counting its passes outside itself (it is deleted when released) and
// whether the running type was its own in each of them.
class CountedTask : public UTaskObject
{
public:
    CountedTask(const std::string& type, int passes, std::atomic<int>* counted, std::atomic<int>* wrongType)
        : UTaskObject(nullptr, UDefaultInfoHandlerStartegy::m_pStrategy), m_Type(type), m_nLeft(passes),
          m_pCounted(counted), m_pWrongType(wrongType)
    {
        SetTaskType(type);
    }
    void End() override { NotifyProgress(UTASK_SUCCESS, nullptr, -1, nullptr); }

protected:
    void Run(UTaskObject* parent) override
    {
        if (UTaskMng::GetInstance()->GetRunningTaskType() != m_Type)
            m_pWrongType->fetch_add(1);
        m_pCounted->fetch_add(1);
        if (m_nLeft-- > 1)
        {
            SetRunState(UTASK_RUN_STARTED);
            return;
        }
        UTaskObject::Run(parent);
    }

private:
    const std::string m_Type;
    int m_nLeft;
    std::atomic<int>* m_pCounted;
    std::atomic<int>* m_pWrongType;
};
} // namespace

// Two clients register trees of two types at once while a third thread
// reads the manager's state and the work thread runs the passes: every
// tree runs exactly its passes with its own type showing, the state read
// is always one a pass could leave, and every tree is released once.
TEST_F(TaskMngTest, ConcurrentClientsAndReadersSeeEveryPassOfEveryTree)
{
    constexpr int PerClient = 120;
    constexpr int Clients = 2;
    constexpr int Trees = PerClient * Clients;
    UTaskMng* mng = UTaskMng::GetInstance();
    mng->Init(true);
    std::vector<std::atomic<int>> counted(Trees);
    std::vector<int> expected(Trees);
    std::atomic<int> wrongType{0};
    std::vector<int> keptIds; // the trees of show layer 1, whose copies are kept
    std::mutex keptLock;
    std::atomic<bool> done{false};
    std::atomic<int> badReads{0};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (!done.load())
        {
            const std::string type = mng->GetRunningTaskType();
            if (type != "" && type != "TOP" && type != "TWO")
                badReads.fetch_add(1);
            if (mng->RegisteredTreeCount() > static_cast<size_t>(Trees))
                badReads.fetch_add(1);
            reads.fetch_add(1);
            std::this_thread::yield();
        }
    });
    std::vector<std::thread> clients;
    for (int c = 0; c < Clients; ++c)
        clients.emplace_back([&, c] {
            for (int i = 0; i < PerClient; ++i)
            {
                const int n = c * PerClient + i;
                expected[n] = 1 + n % 5;
                const bool top = n % 2 == 0;
                auto* t = new CountedTask(top ? "TOP" : "TWO", expected[n], &counted[n], &wrongType);
                t->SetOutPutInfo(new UTaskInfo(t, t->GetCreateTime()));
                if (top)
                {
                    std::lock_guard<std::mutex> hold(keptLock);
                    keptIds.push_back(t->GetTaskID());
                }
                // Both clients' trees share creation times: registration
                // moves one of each pair on under the task lock.
                ASSERT_TRUE(mng->RegisterTask(t, *UDefaultInfoHandlerStartegy::m_pStrategy));
            }
        });
    for (auto& th : clients)
        th.join();
    synctest::WaitUntil([&] { return mng->RegisteredTreeCount() == 0; }, "every tree released");
    synctest::WaitUntil([&] { return reads.load() > 0; }, "state read");
    done = true;
    reader.join();
    for (int n = 0; n < Trees; ++n)
        EXPECT_EQ(counted[n].load(), expected[n]) << "tree " << n;
    EXPECT_EQ(wrongType.load(), 0);
    EXPECT_EQ(badReads.load(), 0);
    std::vector<int> kept = mng->GetSuccessfulInfoIds();
    std::sort(kept.begin(), kept.end());
    std::sort(keptIds.begin(), keptIds.end());
    EXPECT_EQ(kept, keptIds);
    PowerOff(true);
    EXPECT_EQ(mng->GetRunningTaskType(), "");
    EXPECT_FALSE(mng->HasJob());
}
