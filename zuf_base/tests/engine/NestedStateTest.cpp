/*
 * Runs a small tree of nested states through starts, events and state changes and compares the
 * exact order of the calls they receive. Traced wraps a state class so that its calls append lines
 * to one shared trace and then run an action the test hung on them. Machine holds the trace, the
 * tree and a TraceContext, and Start puts it in a state with an empty trace. Events raised while a
 * handler or a change is running are queued and delivered later through OnDelayedEvent, which the
 * order of the lines makes visible.
 */
#include "UNestedRootState.h"
#include "UNestedState.h"
#include "UNestedStateContext.h"

#include "CaptureLogOutput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Trace = std::vector<std::string>;

// Exposes the event entry points a real machine's owner would wrap.
class TraceContext : public UNestedStateContext
{
public:
    using UNestedStateContext::HandleEvent;

    // Posts from inside a handler and notes what the context answered.
    void Post(Trace& trace, int msgId)
    {
        // False means the event was not handed over yet. The line is added after the call, so an
        // event delivered at once would put its own lines before this one.
        const bool atOnce = HandleEvent(msgId, 0, 0);
        trace.push_back("post " + std::to_string(msgId) + (atOnce ? " delivered" : " queued"));
    }
};

// Records every call into a shared trace; tests hang actions on it.
template <class Base>
class Traced : public Base
{
public:
    template <class... Args>
    Traced(Trace* trace, std::string name, Args&&... args)
        : Base(std::forward<Args>(args)...), mTrace(trace), mName(std::move(name))
    {
    }
    // This body runs before the base destructor, so a parent's line comes before the lines of the
    // children destroyed with it.
    ~Traced() override { mTrace->push_back("destroy " + mName); }

    bool OnEvent(UNestedStateContext* context, UMessage* msg) override
    {
        mTrace->push_back("event " + mName + " " + std::to_string(msg->Message));
        // A copy, since the message may be a local of the sender. The delayed handler writes to
        // the same field, so it holds whichever event came last.
        lastEvent = *msg;
        if (whenEvent)
            whenEvent(static_cast<TraceContext*>(context), msg);
        // The answer is read after the action, so an action may still change it. A set value
        // replaces the base class's handler, which is then not called.
        return handles ? *handles : Base::OnEvent(context, msg);
    }
    bool OnDelayedEvent(UNestedStateContext* context, UMessage* msg) override
    {
        mTrace->push_back("delayed " + mName + " " + std::to_string(msg->Message));
        lastEvent = *msg;
        if (whenDelayed)
            whenDelayed(static_cast<TraceContext*>(context), msg);
        return delayedAnswer ? *delayedAnswer : Base::OnDelayedEvent(context, msg);
    }
    void OnEntry(UNestedStateContext* context) override
    {
        mTrace->push_back("entry " + mName);
        if (whenEntry)
            whenEntry(static_cast<TraceContext*>(context));
    }
    void OnExit(UNestedStateContext* context) override
    {
        mTrace->push_back("exit " + mName);
        if (whenExit)
            whenExit(static_cast<TraceContext*>(context));
    }

    std::optional<bool> handles;       // none: the base class's answer
    std::optional<bool> delayedAnswer; // none: the base class's answer
    std::function<void(TraceContext*, UMessage*)> whenEvent;
    std::function<void(TraceContext*, UMessage*)> whenDelayed;
    std::function<void(TraceContext*)> whenEntry;
    std::function<void(TraceContext*)> whenExit;
    UMessage lastEvent{};

private:
    Trace* mTrace;
    std::string mName;
};

// A state that handles nothing unless a test says so.
class PlainState : public UNestedState
{
public:
    using UNestedState::UNestedState;
    // False sends the event on to the parent, so without a set answer an event climbs from the
    // current state to the root.
    bool OnEvent(UNestedStateContext*, UMessage*) override { return false; }
};

using State = Traced<PlainState>;
using Root = Traced<UNestedRootState>;

enum : int
{
    kRoot = 0,
    kA = 1,
    kB = 2,
    kA1 = 11,
    kA1x = 111,
};

// root > A > A1 > A1x and root > B, with a context for it.
struct Machine
{
    // Members are initialised in the order they are declared, so a exists before a1 takes it as
    // parent, and a1 before a1x. The new states belong to their parents: destroying the root
    // destroys those below it.
    Machine()
        : root(std::make_unique<Root>(&trace, "root", kRoot)), a(new State(&trace, "A", root.get(), kA)),
          b(new State(&trace, "B", root.get(), kB)), a1(new State(&trace, "A1", a, kA1)),
          a1x(new State(&trace, "A1x", a1, kA1x))
    {
    }

    State* ById(int id) { return static_cast<State*>(root->GetState(id)); }

    void Start(int id)
    {
        // InitState records the entries of the whole chain; clearing them lets a test compare just
        // what happens afterwards.
        context.InitState(root->GetState(id));
        trace.clear();
    }

    Trace trace; // first, so that it outlives the states that write to it
    std::unique_ptr<Root> root;
    State* a;
    State* b;
    State* a1;
    State* a1x;
    TraceContext context;
};
} // namespace

TEST(NestedStateTest, InitEntersTheChainFromTheRootDownButNoDefaultChild)
{
    Machine m;
    m.a1->SetDefaultChildState(kA1x);
    m.context.InitState(m.a1);
    EXPECT_EQ(m.trace, (Trace{"entry root", "entry A", "entry A1"}));
    EXPECT_EQ(m.context.GetCurState(), m.a1);
    EXPECT_STREQ(m.context.GetClassName(), "UNestedStateContext");
}

TEST(NestedStateTest, ChangeStateExitsInnermostFirstAndEntersOutermostFirst)
{
    const struct
    {
        const char* name;
        int start;
        // Exits start from the context's current state, whichever state is asked. Called on B
        // while A1 is current, a change to B still exits A1 and A.
        int calledOn; // the state whose ChangeState is called
        int target;
        // A default child is followed for one level: a change to A goes on to A1, but A1's own
        // default A1x is not entered.
        std::vector<std::pair<int, int>> defaults; // state, default child
        // Unless the target is the current state, states shared by the old and the new chain are
        // neither left nor entered: from A1 to B the root stays, and from A1x to A just A1x and A1
        // are left.
        Trace expected;
        int current;
    } cases[] = {
        {"A1 to B", kA1, kA1, kB, {}, {"exit A1", "exit A", "entry B"}, kB},
        {"A1 to A1", kA1, kA1, kA1, {}, {"exit A1", "entry A1"}, kA1},
        // A change to the current state re-enters the state it is called on.
        {"to the current state, called on A", kA1, kA, kA1, {}, {"exit A", "entry A"}, kA1},
        {"to an ancestor", kA1x, kA1x, kA, {}, {"exit A1x", "exit A1"}, kA},
        {"to the root", kA1, kA1, kRoot, {}, {"exit A1", "exit A"}, kRoot},
        {"to a descendant", kA, kA, kA1x, {}, {"entry A1", "entry A1x"}, kA1x},
        {"across the tree", kB, kB, kA1x, {}, {"exit B", "entry A", "entry A1", "entry A1x"}, kA1x},
        {"called on another state", kA1, kB, kB, {}, {"exit A1", "exit A", "entry B"}, kB},
        {"one level of default child", kB, kB, kA, {{kA, kA1}, {kA1, kA1x}},
         {"exit B", "entry A", "entry A1"}, kA1},
        {"default child of the root", kA1, kA1, kRoot, {{kRoot, kB}}, {"exit A1", "exit A", "entry B"}, kB},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Machine fresh; // a new machine and context for each case
        for (const auto& [state, child] : c.defaults)
            fresh.root->GetState(state)->SetDefaultChildState(child);
        fresh.Start(c.start);
        ScopedCaptureLog log;
        fresh.root->GetState(c.calledOn)->ChangeState(&fresh.context, c.target);
        EXPECT_EQ(fresh.trace, c.expected);
        EXPECT_EQ(fresh.context.GetCurState(), fresh.root->GetState(c.current));
        EXPECT_EQ(log.AssertCount(), 0);
    }
}

TEST(NestedStateTest, AnUnhandledEventWalksUpAndEndsAtTheRoot)
{
    const struct
    {
        const char* name;
        std::optional<bool> a1Handles;
        std::optional<bool> aHandles;
        Trace expected;
    } cases[] = {
        {"handled where it arrives", true, std::nullopt, {"event A1 5"}},
        {"handled by the parent", false, true, {"event A1 5", "event A 5"}},
        {"handled by nobody", false, false, {"event A1 5", "event A 5", "event root 5"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Machine m;
        m.Start(kA1);
        m.a1->handles = c.a1Handles;
        m.a->handles = c.aHandles;
        // Delivered at once counts as true, handled or not.
        EXPECT_TRUE(m.context.HandleEvent(5, 0, 0));
        EXPECT_EQ(m.trace, c.expected);
    }
}

TEST(NestedStateTest, AnEventWithoutACurrentStateIsNotDelivered)
{
    Machine m;
    UMessage msg = MakeMessage(nullptr, 0, 5, 0, 0);
    EXPECT_FALSE(m.context.HandleEvent(&msg));
    EXPECT_FALSE(m.context.HandleEvent(6, 0, 0));
    EXPECT_TRUE(m.trace.empty());
}

TEST(NestedStateTest, TheNumericFormBuildsAZeroedMessageWithASignExtendedLParam)
{
    Machine m;
    m.Start(kA1);
    m.a1->handles = true;
    EXPECT_TRUE(m.context.HandleEvent(0x1234, -2, -5));
    const UMessage& got = m.a1->lastEvent;
    EXPECT_EQ(got.Message, 0x1234);
    EXPECT_EQ(got.WParam, -2);
    // The int argument must widen with its sign: filling the upper half with zeros would give
    // 4294967291.
    EXPECT_EQ(got.LParam, -5LL);
    EXPECT_EQ(got.Sender, nullptr);
    EXPECT_EQ(got.Receiver, 0);
    EXPECT_EQ(got.Count, 0);
    EXPECT_EQ(got.Result, 0);
}

TEST(NestedStateTest, AnEventPostedFromAHandlerWaitsForTheHandlerToReturn)
{
    const struct
    {
        const char* name;
        // The answer of OnDelayedEvent. False passes the event to the parent, so with false from
        // both A1 and A it ends at the root.
        std::optional<bool> a1Delayed;
        std::optional<bool> aDelayed;
        Trace expected;
    } cases[] = {
        // The default delayed handler takes the event and drops it.
        {"dropped by default", std::nullopt, false,
         {"event A1 5", "post 6 queued", "handler done", "delayed A1 6"}},
        {"handled where it arrives", true, false,
         {"event A1 5", "post 6 queued", "handler done", "delayed A1 6"}},
        {"passed up", false, true,
         {"event A1 5", "post 6 queued", "handler done", "delayed A1 6", "delayed A 6"}},
        {"passed to the root", false, false,
         {"event A1 5", "post 6 queued", "handler done", "delayed A1 6", "delayed A 6", "delayed root 6"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Machine m;
        m.Start(kA1);
        m.a1->handles = true;
        m.a1->delayedAnswer = c.a1Delayed;
        m.a->delayedAnswer = c.aDelayed;
        m.a1->whenEvent = [&m](TraceContext* context, UMessage*) {
            context->Post(m.trace, 6);
            m.trace.push_back("handler done");
        };
        // The queue is emptied before this call returns, so the delayed lines are already in the
        // trace. The queued 6 arrives through OnDelayedEvent and not as a second "event" line.
        EXPECT_TRUE(m.context.HandleEvent(5, 0, 0));
        EXPECT_EQ(m.trace, c.expected);
        // Once delivered, the queue is empty and events go through at once.
        m.trace.clear();
        m.a1->whenEvent = nullptr;
        EXPECT_TRUE(m.context.HandleEvent(7, 0, 0));
        EXPECT_EQ(m.trace, (Trace{"event A1 7"}));
    }
}

TEST(NestedStateTest, TheQueueHoldsCopiesOfThePostedMessages)
{
    Machine m;
    m.Start(kA1);
    m.a1->handles = true;
    m.a1->delayedAnswer = true;
    m.a1->whenEvent = [](TraceContext* context, UMessage*) {
        // A local of the handler, gone by the time the delayed handler runs, so the queue cannot
        // rely on a pointer to it. The changes below would otherwise show as message 0 with LParam
        // 0.
        UMessage posted = MakeMessage(nullptr, 3, 6, 1, 77);
        EXPECT_FALSE(context->HandleEvent(&posted));
        posted.LParam = 0; // the queued copy keeps what was posted
        posted.Message = 0;
    };
    m.context.HandleEvent(5, 0, 0);
    EXPECT_EQ(m.trace, (Trace{"event A1 5", "delayed A1 6"}));
    EXPECT_EQ(m.a1->lastEvent.LParam, 77);
    EXPECT_EQ(m.a1->lastEvent.ReceiverId(), 3);
}

TEST(NestedStateTest, AChangeInsideAHandlerRunsAtOnceAndItsEventsFollowInOrder)
{
    Machine m;
    m.Start(kA1);
    m.a1->handles = true;
    m.a1->whenEvent = [&m](TraceContext* context, UMessage*) {
        m.a1->ChangeState(context, kB);
        m.trace.push_back("handler done");
    };
    // A is left before B is entered, so 8 is posted before 7 and must be delivered first. Both go
    // to B, the current state by the time the queue is read, though A posted one of them.
    m.a->whenExit = [&m](TraceContext* context) { context->Post(m.trace, 8); };
    m.b->whenEntry = [&m](TraceContext* context) { context->Post(m.trace, 7); };
    m.b->delayedAnswer = true;
    // A delayed handler's own post joins the pass that is running.
    m.b->whenDelayed = [&m](TraceContext* context, UMessage* msg) {
        // Posting for 8 alone keeps the pass finite. 9 lands behind 7, which was already waiting,
        // so B sees 8, 7, 9.
        if (msg->Message == 8)
            context->Post(m.trace, 9);
    };
    EXPECT_TRUE(m.context.HandleEvent(5, 0, 0));
    EXPECT_EQ(m.trace, (Trace{"event A1 5", "exit A1", "exit A", "post 8 queued", "entry B", "post 7 queued",
                              "handler done", "delayed B 8", "post 9 queued", "delayed B 7", "delayed B 9"}));
    EXPECT_EQ(m.context.GetCurState(), m.b);
}

TEST(NestedStateTest, EventsRaisedByAChangeOutsideAHandlerFollowTheChange)
{
    Machine m;
    m.Start(kB);
    // No handler is running here, yet the change holds its events back by itself until A1, the
    // final state, is entered. ChangeState then delivers them before it returns, so the trace is
    // complete without another event.
    m.b->whenExit = [&m](TraceContext* context) { context->Post(m.trace, 8); };
    m.a->whenEntry = [&m](TraceContext* context) { context->Post(m.trace, 9); };
    m.a1->delayedAnswer = true;
    m.b->ChangeState(&m.context, kA1);
    EXPECT_EQ(m.trace, (Trace{"exit B", "post 8 queued", "entry A", "post 9 queued", "entry A1", "delayed A1 8",
                              "delayed A1 9"}));
}

TEST(NestedStateTest, AFailedChangeIsReportedAndLeavesTheMachineAsItWas)
{
    Machine m;
    ScopedCaptureLog log;
    // No current state yet.
    m.a->ChangeState(&m.context, kB);
    m.a->ChangeState(nullptr, kB);
    EXPECT_EQ(log.AssertCount("context && context->mState"), 2);
    EXPECT_TRUE(m.trace.empty());

    m.Start(kA1);
    // No state has the id 99. The target is looked up before anything is exited, so the empty
    // trace shows that A1 was never left.
    m.a1->ChangeState(&m.context, 99);
    EXPECT_EQ(log.AssertCount("context && new_state"), 1);
    EXPECT_TRUE(m.trace.empty());
    EXPECT_EQ(m.context.GetCurState(), m.a1);
    // The shield came down again: the next event is delivered at once.
    EXPECT_TRUE(m.context.HandleEvent(5, 0, 0));
    EXPECT_EQ(m.trace, (Trace{"event A1 5", "event A 5", "event root 5"}));
    EXPECT_EQ(log.AssertCount(), 3);
}

TEST(NestedStateTest, AFailedChangeInsideAHandlerStillDeliversTheQueuedEvents)
{
    Machine m;
    m.Start(kA1);
    m.a1->handles = true;
    m.a1->delayedAnswer = true;
    m.a1->whenEvent = [&m](TraceContext* context, UMessage* msg) {
        if (msg->Message != 5)
            return;
        context->Post(m.trace, 6);
        // The refused change must neither deliver nor drop the queue: 6 waits until the handler
        // returns and then goes to A1, which is still current.
        m.a1->ChangeState(context, 99);
        m.trace.push_back("handler done");
    };
    ScopedCaptureLog log;
    m.context.HandleEvent(5, 0, 0);
    EXPECT_EQ(m.trace, (Trace{"event A1 5", "post 6 queued", "handler done", "delayed A1 6"}));
    EXPECT_EQ(log.AssertCount("context && new_state"), 1);
}

TEST(NestedStateTest, InitStateRefusesNullAndReportsASecondStart)
{
    Machine m;
    ScopedCaptureLog log;
    m.context.InitState(nullptr);
    EXPECT_EQ(log.AssertCount("new_state"), 1);
    EXPECT_EQ(m.context.GetCurState(), nullptr);
    EXPECT_TRUE(m.trace.empty());

    m.context.InitState(m.b);
    EXPECT_EQ(log.AssertCount(), 1);
    // The second start is reported but carried out: the root and A are entered, and the trace has
    // no exit for B.
    m.context.InitState(m.a);
    EXPECT_EQ(log.AssertCount("mState == NULL"), 1);
    EXPECT_EQ(m.trace, (Trace{"entry root", "entry B", "entry root", "entry A"}));
    EXPECT_EQ(m.context.GetCurState(), m.a);
}

TEST(NestedStateTest, TheRootKnowsEveryIdAndTheLaterOfTwoRegistrations)
{
    Machine m;
    for (int id : {kRoot, kA, kB, kA1, kA1x})
        EXPECT_EQ(m.root->GetState(id)->GetStateId(), id);
    EXPECT_EQ(m.root->GetState(kRoot), m.root.get());
    // Every state reaches the table through its parents.
    EXPECT_EQ(m.a1x->GetState(kB), m.b);
    EXPECT_EQ(m.a1x->GetState(42), nullptr);

    // Owned by its parent B from here on. It takes over the id in the root's table, while the
    // first A1 stays in the tree.
    auto* twin = new State(&m.trace, "twin", m.b, kA1);
    EXPECT_EQ(m.root->GetState(kA1), twin);
    EXPECT_EQ(m.a->GetState(kA1), twin);

    EXPECT_TRUE(m.a1x->IsState(kA1x));
    EXPECT_TRUE(m.a1x->IsState(kA));
    EXPECT_TRUE(m.a1x->IsState(kRoot));
    EXPECT_FALSE(m.a1x->IsState(kB));
    EXPECT_FALSE(m.a->IsState(kA1));
}

TEST(NestedStateTest, DestroyingAStateRemovesItsSubtreeFromTheTreeAndTheTable)
{
    Machine m;
    m.a->SetDefaultChildState(kA1);
    // B is current, so the context holds no pointer into the subtree that is about to go.
    m.Start(kB);
    delete m.a1;
    EXPECT_EQ(m.trace, (Trace{"destroy A1", "destroy A1x"}));
    EXPECT_EQ(m.root->GetState(kA1), nullptr);
    EXPECT_EQ(m.root->GetState(kA1x), nullptr);
    EXPECT_TRUE(m.a->IsState(kA));

    // The default child went with it, so a change to A enters A alone.
    ScopedCaptureLog log;
    m.trace.clear();
    m.b->ChangeState(&m.context, kA);
    EXPECT_EQ(m.trace, (Trace{"exit B", "entry A"}));
    EXPECT_EQ(m.context.GetCurState(), m.a);
    EXPECT_EQ(log.AssertCount(), 0);

    m.trace.clear();
    // The root's line comes first, then its children in the order they were made; A1 is not listed
    // because it is already gone.
    m.root.reset();
    EXPECT_EQ(m.trace, (Trace{"destroy root", "destroy A", "destroy B"}));
}

TEST(NestedStateTest, ADefaultChildThatIsGoneIsReported)
{
    Machine m;
    // The default child is not a child of A, so removing it leaves A's choice.
    m.a->SetDefaultChildState(kA1x);
    m.Start(kB);
    delete m.a1;
    m.trace.clear();
    ScopedCaptureLog log;
    // The change to A itself succeeds; the lookup of the default id then finds nothing, which is
    // reported once, and A stays current.
    m.b->ChangeState(&m.context, kA);
    EXPECT_EQ(log.AssertCount("new_state"), 1);
    EXPECT_EQ(m.trace, (Trace{"exit B", "entry A"}));
    EXPECT_EQ(m.context.GetCurState(), m.a);
}
