// One run pass of a tree: starting, ending, yielding, pausing for a
// better-ranked tree, cancel requests.

#include "TaskTestSupport.h"
#include "UPublicTaskObject.h"
#include "UTaskObjectPrivate.h"

#include <memory>

using TaskPassTest = TaskTest;

TEST_F(TaskPassTest, StopSwitchMakesEveryPassReturnAtOnce)
{
    EventLog log;
    ScriptedTask t(nullptr, "t", &log);
    t.Pretreat();
    UTaskObject::SetStopImmediately(true);
    t.Pass();
    // The switch belongs to the class, not to t, so it is turned off again before the checks and
    // does not hold back passes that follow.
    UTaskObject::SetStopImmediately(false);
    EXPECT_TRUE(log.Events().empty());
    EXPECT_EQ(t.GetState(), UTASK_WAITING);
}

TEST_F(TaskPassTest, APassYieldsWhileAChildStaysStarted)
{
    EventLog log;
    ScriptedTask top(nullptr, "top", &log);
    auto* a = new ScriptedTask(&top, "a", &log);
    auto* b = new ScriptedTask(&top, "b", &log);
    auto* c = new ScriptedTask(&top, "c", &log);
    // passesStarted keeps b in the started state for one pass. The first pass of top therefore
    // ends a, runs b and returns there, so c is not reached and top stays started. The second pass
    // goes on from b without starting top or a again.
    b->passesStarted = 1;
    top.AddChild(a, 3, 0);
    top.AddChild(b, 3, 0);
    top.AddChild(c, 3, 0);
    top.Pretreat();
    top.Pass();
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"start:top", "start:a", "end:a", "pass:b"}));
    EXPECT_TRUE(top.CheckRunState(UTASK_RUN_STARTED));
    log.Clear();
    top.Pass();
    // b was started by its first pass: this one ends it.
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"end:b", "start:c", "end:c", "end:top", "wait:top"}));
    EXPECT_TRUE(top.CheckRunState(UTASK_RUN_ENDED));
}

TEST_F(TaskPassTest, StartFalseKeepsTheNodeNotStartedButActive)
{
    EventLog log;
    ScriptedTask top(nullptr, "top", &log);
    auto* a = new ScriptedTask(&top, "a", &log);
    top.AddChild(a, 1, 0);
    // A false start result stops the pass at top: its start hook has run, but the run state stays
    // not started and child a is not reached. The task state still moves to active, so the two
    // states have to be read separately.
    top.startResult = false;
    top.Pretreat();
    top.Pass();
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"start:top", "wait:top"}));
    EXPECT_TRUE(top.CheckRunState(UTASK_RUN_NOT_STARTED));
    EXPECT_EQ(top.GetState(), UTASK_ACTIVE);
}

TEST_F(TaskPassTest, BetterRankedTreePausesTheStartedNodes)
{
    UTaskMng::GetInstance()->Init(true);
    ScriptedTask urgent(nullptr, "urgent");
    auto* u1 = new ScriptedTask(&urgent, "u1");
    urgent.AddChild(u1, 1, 0);
    u1->SetTaskPriority(UTASK_PRIORITY_HIGHEST);
    UTaskMngTestAccess::PushWork(&urgent);

    EventLog log;
    ScriptedTask top(nullptr, "top", &log);
    auto* a = new ScriptedTask(&top, "a", &log);
    auto* b = new ScriptedTask(&top, "b", &log);
    top.AddChild(a, 2, 0);
    top.AddChild(b, 2, 0);
    top.Pretreat();
    top.Pass();
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"start:top"}));
    EXPECT_EQ(top.GetState(), UTASK_PAUSED);
    EXPECT_EQ(a->GetState(), UTASK_WAITING); // not started, no public task: not paused
    EXPECT_TRUE(top.CheckRunState(UTASK_RUN_STARTED));
    // With urgent out of the manager nothing outranks top any more. The next pass resumes from the
    // started state, so start:top is not logged a second time.
    UTaskMngTestAccess::RemoveWork(&urgent);
    log.Clear();
    top.Pass();
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"start:a", "end:a", "start:b", "end:b", "end:top", "wait:top"}));
    EXPECT_FALSE(UTaskMng::GetInstance()->HigherTaskPriority(&top));
}

TEST_F(TaskPassTest, CancelRequestsInPasses)
{
    // A waiting node with a request is canceled by its first check.
    {
        EventLog log;
        ScriptedTask t(nullptr, "t", &log);
        t.Pretreat();
        // The flag is set directly because Canceling() would cancel a waiting node on the spot,
        // and the check inside the pass would not be seen.
        UTaskObjectPrivate::Of(&t)->m_bCancelRequested = true;
        t.Pass();
        EXPECT_EQ(t.GetState(), UTASK_CANCELED);
        EXPECT_EQ(log.Events(), (std::vector<std::string>{"canceled:t"}));
    }
    // An active one becomes canceling and stays so until AskCancel agrees.
    {
        EventLog log;
        ScriptedTask top(nullptr, "top", &log);
        auto* a = new ScriptedTask(&top, "a", &log);
        // Five started passes outlast the four made here, so top reaches canceled through the
        // request and not by finishing its child.
        a->passesStarted = 5;
        top.AddChild(a, 1, 0);
        top.Pretreat();
        top.Pass();
        EXPECT_EQ(top.GetState(), UTASK_ACTIVE);
        // On an active node Canceling() just records the request. The next pass turns the state to
        // canceling, and the pass after that leaves it there because askCancel is still false.
        EXPECT_TRUE(top.Canceling());
        EXPECT_EQ(top.GetState(), UTASK_ACTIVE);
        EXPECT_TRUE(top.IsCanceling());
        top.Pass();
        EXPECT_EQ(top.GetState(), UTASK_CANCELING);
        top.Pass();
        EXPECT_EQ(top.GetState(), UTASK_CANCELING);
        top.askCancel = true;
        top.Pass();
        EXPECT_EQ(top.GetState(), UTASK_CANCELED);
        EXPECT_EQ(a->GetState(), UTASK_CANCELED);
    }
}

TEST_F(TaskPassTest, NodesThatMayNotRun)
{
    EventLog log;
    ScriptedTask t(nullptr, "t", &log);
    t.canRun = false;
    t.Pretreat();
    UTaskObjectPrivate::Of(&t)->m_bCancelRequested = true;
    UTaskObjectPrivate::Of(&t)->ChangeState(UTASK_ACTIVE, nullptr, -1, nullptr);
    // The request is taken back before the pass, so canRun decides alone: the active node gets its
    // wait hook and no start.
    UTaskObjectPrivate::Of(&t)->m_bCancelRequested = false;
    t.Pass();
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"wait:t"}));

    // A public task whose parent refuses returns at once.
    ScriptedTask parent(nullptr, "parent", &log);
    parent.canRun = false;
    struct OpenPublic : UPublicTaskObject
    {
        using UPublicTaskObject::UPublicTaskObject;
        void Pass() { Run(nullptr); }
    } shared(nullptr, UDefaultInfoHandlerStartegy::m_pStrategy);
    shared.AddParent(&parent);
    log.Clear();
    // shared does not go through Pretreat in this test, so the flag is set by hand.
    UTaskObjectPrivate::Of(&shared)->m_bPretreated = true;
    shared.Pass();
    EXPECT_EQ(shared.GetState(), UTASK_WAITING);
    EXPECT_TRUE(log.Events().empty());
}
