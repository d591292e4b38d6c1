// Task trees: states derived from children, progress by steps and weights,
// the transitions of one node, and publishing.

#include "TaskTestSupport.h"
#include "UTaskObjectPrivate.h"
#include "UTaskState.h"

#include <atomic>
#include <memory>
#include <thread>

namespace
{
// P stands for paused; pausing has no short name here. G is canceling and C is canceled, which are
// easy to mix up in the tables below.
constexpr ENUM_UTASK_STATE W = UTASK_WAITING, A = UTASK_ACTIVE, S = UTASK_SUCCESS, F = UTASK_FAILED,
                           P = UTASK_PAUSED, G = UTASK_CANCELING, C = UTASK_CANCELED;

// Writes the state field alone. No transition runs, and m_pCurState keeps the object of the
// earlier state, so a test that goes on to send reports must set that object too.
void Force(UTaskObject* t, ENUM_UTASK_STATE s) { UTaskObjectPrivate::Of(t)->m_eState = s; }

// A pretreated top task with one leaf per given state.
struct Tree
{
    // The tree is held through top alone. The kids are plain pointers used to reach the children
    // and are not deleted here.
    std::unique_ptr<ScriptedTask> top;
    std::vector<ScriptedTask*> kids;
    Tree(std::initializer_list<ENUM_UTASK_STATE> states, bool independent, ENUM_UTASK_STATE own = UTASK_WAITING,
         EventLog* log = nullptr)
    {
        top = std::make_unique<ScriptedTask>(nullptr, "top", log);
        top->SetChildIndependence(independent);
        int i = 0;
        for (ENUM_UTASK_STATE s : states)
        {
            auto* k = new ScriptedTask(top.get(), "k" + std::to_string(i++), log);
            // A weight of 0 asks for an equal share, so each of n children weighs 1/n.
            top->AddChild(k, static_cast<int>(states.size()), 0);
            kids.push_back(k);
            (void)s;
        }
        // The states are forced after Pretreat, and the own state of top last, so that neither
        // joining nor preparing the tree can change them again.
        top->Pretreat();
        i = 0;
        for (ENUM_UTASK_STATE s : states)
            Force(kids[i++], s);
        Force(top.get(), own);
    }
    ENUM_UTASK_STATE Derived() { return UTaskObjectPrivate::Of(top.get())->GetStateFormChild(); }
};
} // namespace

using TaskStateTest = TaskTest;

// The rules of the derived state, applied in order.
TEST_F(TaskStateTest, StateDerivedFromChildren)
{
    // A row is read by dropping children first. For independent {F, S, C} the canceled child goes,
    // then the failed one because a success remains, and {S} gives S. Independent {F, P} stays F,
    // because nothing waiting, active or successful is left to outweigh the failure. With
    // dependent children the bad outcome shows through: {S, C} gives C and {F, S} gives F, where
    // independent ones give S for both.
    struct Case
    {
        std::initializer_list<ENUM_UTASK_STATE> children;
        ENUM_UTASK_STATE independent;
        ENUM_UTASK_STATE dependent;
    } cases[] = {
        // exactly canceled / exactly failed
        {{C}, C, C},
        {{C, C}, C, C},
        {{F}, F, F},
        {{F, F}, F, F},
        // canceled among others: dropped when independent
        {{S, C}, S, C},
        {{G, C}, P, G},  // own state (paused) when independent: F = canceling only
        {{A, C}, A, C},
        {{W, C}, A, C},
        {{F, C}, F, C},
        {{F, S, C}, S, C},
        {{P, C}, P, C},
        // failed among others
        {{F, W}, A, F},
        {{F, A}, A, F},
        {{F, S}, S, F},
        {{F, P}, F, F},
        {{F, G}, F, F},
        // waiting or active
        {{W}, A, A},
        {{A, S}, A, A},
        {{W, P}, A, A},
        {{A, G}, A, A},
        // exactly success
        {{S}, S, S},
        {{S, S}, S, S},
        // otherwise the node's own state
        {{S, P}, P, P},
        {{P}, P, P},
        {{G}, P, P},
        {{S, G}, P, P},
    };
    for (const Case& c : cases)
    {
        // The node's own state is paused in both trees. P therefore marks the rows where the
        // children decide nothing and the fallback applies, such as {S, G}.
        Tree ind(c.children, true, P);
        Tree dep(c.children, false, P);
        EXPECT_EQ(ind.Derived(), c.independent) << "independent case " << (&c - cases);
        EXPECT_EQ(dep.Derived(), c.dependent) << "dependent case " << (&c - cases);
    }
    // A node without children has nothing to derive from and answers with its own state.
    ScriptedTask leaf(nullptr, "leaf");
    Force(&leaf, F);
    EXPECT_EQ(UTaskObjectPrivate::Of(&leaf)->GetStateFormChild(), F);
}

TEST_F(TaskStateTest, ProgressBySteps)
{
    ScriptedTask t(nullptr, "t");
    t.Pretreat();
    // With four steps in total, each counted report adds 1/4. The -1 passed as percent gives no
    // figure, which is why the step count is used.
    t.SetTotalStep(4);
    t.NotifyProgress(A, nullptr, -1, nullptr);
    EXPECT_EQ(t.GetState(), A);
    std::vector<double> seen{t.GetPercent()};
    t.NotifyProgress(A, nullptr, -1, nullptr);
    seen.push_back(t.GetPercent());
    t.NotifyProgress(A, nullptr, -1, nullptr);
    seen.push_back(t.GetPercent());
    // The first report only wakes the waiting node; the next three count.
    t.NotifyProgress(A, nullptr, -1, nullptr);
    seen.push_back(t.GetPercent());
    EXPECT_EQ(seen, (std::vector<double>{0, 0.25, 0.5, 0.75}));
    // Three steps are counted when the total rises to 5. Success then sets the current step to the
    // total and the percent to 1, regardless of the steps not reported.
    t.SetTotalStep(5);
    t.NotifyProgress(S, nullptr, -1, "done");
    EXPECT_EQ(t.GetState(), S);
    EXPECT_EQ(t.GetCurStep(), 5);
    EXPECT_EQ(t.GetPercent(), 1.0);
    EXPECT_STREQ(t.GetHelpTip(), "done");

    ScriptedTask u(nullptr, "u");
    u.Pretreat();
    u.NotifyProgress(A, nullptr, -1, nullptr);
    // u has no total number of steps, so progress follows the explicit percent, and a later report
    // without a figure leaves 0.3 in place.
    u.NotifyProgress(A, nullptr, 0.3, nullptr);
    EXPECT_DOUBLE_EQ(u.GetPercent(), 0.3);
    u.NotifyProgress(A, nullptr, -1, nullptr);
    EXPECT_DOUBLE_EQ(u.GetPercent(), 0.3);

    // A task that was not pretreated refuses reports: the call returns 0 and the state stays
    // waiting.
    ScriptedTask early(nullptr, "early");
    EXPECT_EQ(early.NotifyProgress(A, nullptr, 0.5, nullptr), 0);
    EXPECT_EQ(early.GetState(), W);
}

TEST_F(TaskStateTest, ProgressByWeights)
{
    ScriptedTask top(nullptr, "top");
    auto* a = new ScriptedTask(&top, "a");
    auto* b = new ScriptedTask(&top, "b");
    auto* c = new ScriptedTask(&top, "c");
    top.AddChild(a, 3, 0);
    // b gets a weight of its own, while a and c take 1/3 each. The shares need not add up to 1.
    top.AddChild(b, 3, 0.5);
    top.AddChild(c, 3, 0);
    EXPECT_TRUE(b->ResetPercent(0));
    EXPECT_TRUE(b->ResetPercent(0.5));
    // top has no parent in which it could carry a weight, so the change is refused.
    EXPECT_FALSE(top.ResetPercent(1));
    top.Pretreat();
    Force(&top, A);
    // Force changed only the state field. The matching state object is put in place as well, so
    // that reports from below meet a parent that is really in progress.
    UTaskObjectPrivate::Of(&top)->m_pCurState = UTaskObjectPrivate::Of(&top)->StateObject(UTASK_MODE_PROCESS);
    a->NotifyProgress(A, nullptr, -1, nullptr);
    // The first report from a merely wakes it; this one brings 0.6 of a third, which is 0.2. When
    // b finishes it adds its full 0.5, for 0.7 in total.
    a->NotifyProgress(A, nullptr, 0.6, nullptr);
    EXPECT_NEAR(top.GetPercent(), 0.6 / 3, 1e-12);
    b->NotifyProgress(A, nullptr, -1, nullptr);
    b->NotifyProgress(S, nullptr, -1, nullptr);
    EXPECT_NEAR(top.GetPercent(), 0.2 + 0.5, 1e-12);
    // c is still waiting, so the success of b does not finish the parent.
    EXPECT_EQ(top.GetState(), A);
    // Recomputed from the records at any time.
    top.UpdateTreeProgress();
    EXPECT_NEAR(top.GetPercent(), 0.2 + 0.5, 1e-12);
}

TEST_F(TaskStateTest, CanceledWeightIsSpreadOverTheRemainingChildren)
{
    Tree t({A, A, A, W}, true, A);
    auto* top = t.top.get();
    UTaskObjectPrivate::Of(top)->m_pCurState = UTaskObjectPrivate::Of(top)->StateObject(UTASK_MODE_PROCESS);
    // Without this the children would still hold the state object from before Force, and a waiting
    // node takes its first active report as a wake-up and not as progress.
    for (auto* k : t.kids)
        UTaskObjectPrivate::Of(k)->m_pCurState = UTaskObjectPrivate::Of(k)->StateObject(UTASK_MODE_PROCESS);
    t.kids[0]->NotifyProgress(A, nullptr, 0.5, nullptr);
    t.kids[1]->NotifyProgress(A, nullptr, 1.0, nullptr);
    // Before this report each child weighs 0.25. The canceled quarter is split three ways, 0.25 +
    // 0.25/3 = 1/3, so the sum becomes 0.5/3 + 1/3 = 0.5, with the waiting child adding nothing.
    t.kids[2]->NotifyProgress(C, nullptr, -1, nullptr);
    EXPECT_EQ(t.kids[2]->GetState(), C);
    // 0.25 of weight is shared by three: each weighs 1/3.
    EXPECT_NEAR(top->GetPercent(), (0.5 + 1.0) / 3, 1e-12);
    EXPECT_EQ(top->GetState(), A);
    // A recomputation keeps the same sum: the weight is not spread twice.
    top->UpdateTreeProgress();
    EXPECT_NEAR(top->GetPercent(), (0.5 + 1.0) / 3, 1e-12);
}

// A child canceled while its parent rests: every recomputation of the tree
// reads the same percent, never above 1, and a finished tree reads 1.
TEST_F(TaskStateTest, RecomputedProgressStaysWithinOneWithCanceledChildren)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<ENUM_UTASK_STATE, double>> children; // state and percent
        std::vector<double> weights;                                // empty: 1 / count each
        double expected;
        ENUM_UTASK_STATE derived;
    };
    const Case cases[] = {
        {"finished and canceled", {{S, 1.0}, {C, 0.0}}, {}, 1.0, S},
        {"half done and canceled", {{A, 0.5}, {C, 0.0}}, {}, 0.5, A},
        // The canceled third goes half to each: 0.5 x 1 + 0.5 x 0.5.
        {"three with one canceled", {{S, 1.0}, {A, 0.5}, {C, 0.0}}, {}, 0.75, A},
        {"two canceled", {{C, 0.0}, {S, 1.0}, {C, 0.0}}, {}, 1.0, S},
        // Weights the caller gave add up to more than 1.
        {"heavy weights, finished", {{S, 1.0}, {S, 1.0}}, {0.75, 0.75}, 1.0, S},
        // ... or to less: a finished tree is still wholly done.
        {"light weights, finished", {{S, 1.0}, {C, 0.0}, {S, 1.0}}, {0.25, 0.25, 0.25}, 1.0, S},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScriptedTask top(nullptr, "top");
        top.SetChildIndependence(true);
        std::vector<ScriptedTask*> kids;
        for (size_t i = 0; i < c.children.size(); ++i)
        {
            kids.push_back(new ScriptedTask(&top, "k" + std::to_string(i)));
            top.AddChild(kids.back(), static_cast<int>(c.children.size()), 0);
        }
        // Rows without weights skip this loop and keep the equal shares from AddChild.
        for (size_t i = 0; i < c.weights.size(); ++i)
            ASSERT_TRUE(kids[i]->ResetPercent(c.weights[i]));
        top.Pretreat();
        for (size_t i = 0; i < kids.size(); ++i)
        {
            const auto [state, percent] = c.children[i];
            if (state == C)
            {
                // Canceled through the tree, while the parent waits.
                kids[i]->SetTaskPorp(true, false, false);
                ASSERT_TRUE(kids[i]->Canceling());
                ASSERT_EQ(kids[i]->GetState(), C);
                continue;
            }
            // The other children get their state and percent directly, without reports, so the
            // figure checked below comes from the recomputation alone.
            Force(kids[i], state);
            UTaskObjectPrivate::Of(kids[i])->m_dPercent = percent;
        }
        // The rounds repeat because an error would build up: if the canceled share were handed out
        // again on each call, the percent would drift upwards. In the light-weight row the shares
        // after spreading are 0.375 each, 0.75 together, yet the finished tree has to read 1.
        for (int round = 0; round < 5; ++round)
        {
            top.UpdateTreeProgress();
            EXPECT_NEAR(top.GetPercent(), c.expected, 1e-12) << "round " << round;
            EXPECT_GE(top.GetPercent(), 0.0) << "round " << round;
            EXPECT_LE(top.GetPercent(), 1.0) << "round " << round;
            // The recomputation also refreshes the state of the parent from its children, not just
            // its percent.
            EXPECT_EQ(top.GetState(), c.derived) << "round " << round;
        }
    }
}

TEST_F(TaskStateTest, FailureReachesDependentSiblingsAndTheirSubtrees)
{
    ScriptedTask top(nullptr, "top");
    // Dependence is what lets a failure travel; with independent children the siblings would be
    // left to go on.
    top.SetChildIndependence(false);
    auto* a = new ScriptedTask(&top, "a");
    auto* b = new ScriptedTask(&top, "b");
    auto* b1 = new ScriptedTask(b, "b1");
    top.AddChild(a, 2, 0);
    top.AddChild(b, 2, 0);
    b->AddChild(b1, 1, 0);
    top.Pretreat();
    top.Pass(); // top and a become active; a's leaf pass ends it
    // a alone reports the failure. b, its child b1 and top must all take over both the state and
    // the error text, so the message can be read at any node.
    a->NotifyProgress(F, "disk full", 0.4, nullptr);
    for (UTaskObject* t : {static_cast<UTaskObject*>(a), static_cast<UTaskObject*>(b), static_cast<UTaskObject*>(b1),
                           static_cast<UTaskObject*>(&top)})
    {
        EXPECT_EQ(t->GetState(), F);
        EXPECT_STREQ(t->GetErrorInfo(), "disk full");
    }
}

TEST_F(TaskStateTest, SetCoreInfoOnTheSameStateKeepsThePercent)
{
    ScriptedTask t(nullptr, "t");
    t.Pretreat();
    UTaskObjectPrivate* p = UTaskObjectPrivate::Of(&t);
    // ChangeState moves the state and its object together, so m_pCurState below is the one that
    // belongs to a canceled node.
    p->ChangeState(C, nullptr, -1, nullptr);
    p->m_dPercent = 0.7;
    // The state does not change and -1 gives no percent, so the 0.7 written by hand survives. The
    // second call carries a real figure and replaces it with 0.2.
    p->m_pCurState->SetCoreInfo(C, nullptr, -1, nullptr);
    EXPECT_EQ(p->m_dPercent, 0.7);
    p->m_pCurState->SetCoreInfo(C, "e", 0.2, nullptr);
    EXPECT_EQ(p->m_dPercent, 0.2);
    EXPECT_STREQ(t.GetErrorInfo(), "e");
}

TEST_F(TaskStateTest, RetryOfAChildRestartsTheWholeSubtreeWhenAsked)
{
    EventLog log;
    ScriptedTask top(nullptr, "top", &log);
    // With this set on the parent, retrying one child takes the whole tree back to waiting, the
    // siblings and the parent included.
    top.SetRetryAllChild(true);
    // The retry permission is given to top, and a->CanRetry() below is true without a call of this
    // kind on a.
    top.SetTaskPorp(true, false, true);
    auto* a = new ScriptedTask(&top, "a", &log);
    auto* b = new ScriptedTask(&top, "b", &log);
    top.AddChild(a, 2, 0);
    top.AddChild(b, 2, 0);
    top.Pretreat();
    for (UTaskObject* t : {static_cast<UTaskObject*>(&top), static_cast<UTaskObject*>(a),
                           static_cast<UTaskObject*>(b)})
        UTaskObjectPrivate::Of(t)->ChangeState(F, "x", -1, nullptr);
    EXPECT_TRUE(a->CanRetry());
    EXPECT_TRUE(a->Retrying());
    EXPECT_EQ(top.GetState(), W);
    EXPECT_EQ(a->GetState(), W);
    EXPECT_EQ(b->GetState(), W);
    // A retry also clears the old error text, so the "x" does not linger on a node that is waiting
    // again.
    EXPECT_STREQ(b->GetErrorInfo(), "");
    const auto events = log.Events();
    // The retry hook of b runs although only a was asked to retry.
    EXPECT_NE(std::find(events.begin(), events.end(), "retry:b"), events.end());
}

TEST_F(TaskStateTest, HubCallsEveryObserverAndNothingForANullRecord)
{
    RecordingObserver one;
    RecordingObserver two;
    ScopedAssertRecord asserts;
    UTaskStateNotify* hub = UTaskStateNotify::GetInstance();
    hub->Register(&one);
    hub->Register(&two);
    // Registering the same observer twice has no further effect: one receives a single record
    // below. A null observer is turned down and reported through the assert.
    hub->Register(&one);
    hub->Register(nullptr);
    EXPECT_EQ(asserts.Seen(), std::vector<std::string>{"NULL!=p_observer"});
    hub->Notify(static_cast<UTaskInfo*>(nullptr));
    EXPECT_TRUE(one.Records().empty());
    UTaskInfo info;
    hub->Notify(&info);
    // List notices travel separately from task records, so the record counts stay at 1 after this
    // call.
    hub->NotifyList(UTASKMNG_BUSY);
    EXPECT_EQ(one.Records().size(), 1u);
    EXPECT_EQ(two.Records().size(), 1u);
    EXPECT_EQ(one.Lists(), std::vector<ENUM_UTASKMNG_STATE>{UTASKMNG_BUSY});
}

// One row per transition of a node.
TEST_F(TaskStateTest, TransitionsOfOneNode)
{
    struct Row
    {
        const char* name;
        ENUM_UTASK_STATE from;
        bool canCancel;
        bool canRetry;
        // The event runs on a node already placed in from. It may be a pass, a report, a request
        // or a check called directly on the private part.
        std::function<void(ScriptedTask&)> event;
        ENUM_UTASK_STATE to;
    };
    // Makes an event that sends one report with the given state, a fixed error text and no
    // percent.
    auto report = [](ENUM_UTASK_STATE s) { return [s](ScriptedTask& t) { t.NotifyProgress(s, "r", -1, nullptr); }; };
    const Row rows[] = {
        {"waiting, pass", W, true, false, [](ScriptedTask& t) { t.startResult = false; t.Pass(); }, A},
        {"paused, pass", P, true, false, [](ScriptedTask& t) { t.startResult = false; t.Pass(); }, A},
        {"waiting, own active", W, true, false, report(A), A},
        {"active, own active", A, true, false, report(A), A},
        {"active, own success", A, true, false, report(S), S},
        {"active, own failed", A, true, false, report(F), F},
        {"active, own canceled", A, true, false, report(C), C},
        {"canceling, own canceled", G, true, false, report(C), C},
        {"waiting, own success ignored", W, true, false, report(S), W},
        {"waiting with can-cancel, cancel", W, true, false, [](ScriptedTask& t) { t.Canceling(); }, C},
        {"waiting without can-cancel, cancel", W, false, false, [](ScriptedTask& t) { t.Canceling(); }, W},
        {"paused with can-cancel, cancel", P, true, false, [](ScriptedTask& t) { t.Canceling(); }, C},
        {"failed, cancel", F, false, false, [](ScriptedTask& t) { t.Canceling(); }, C},
        {"success, cancel", S, false, false, [](ScriptedTask& t) { t.Canceling(); }, C},
        {"active, cancel", A, true, false, [](ScriptedTask& t) { t.Canceling(); }, A},
        {"active with request, check", A, true, false,
         [](ScriptedTask& t) {
             // On an active node the request alone changes nothing, as the row before this one
             // shows. CheckCancel is the step that turns it into canceling.
             t.Canceling();
             UTaskObjectPrivate::Of(&t)->CheckCancel();
         },
         G},
        {"canceling, check, ask true", G, true, false,
         [](ScriptedTask& t) {
             UTaskObjectPrivate::Of(&t)->m_bCancelRequested = true;
             // A canceling node becomes canceled only once the task agrees. Without this line, as
             // in the next row, it stays canceling however the check is called.
             t.askCancel = true;
             UTaskObjectPrivate::Of(&t)->CheckCancel();
         },
         C},
        {"canceling, check, ask false", G, true, false,
         [](ScriptedTask& t) {
             UTaskObjectPrivate::Of(&t)->m_bCancelRequested = true;
             UTaskObjectPrivate::Of(&t)->CheckCancel();
         },
         G},
        {"waiting with request, check", W, true, false,
         [](ScriptedTask& t) {
             UTaskObjectPrivate::Of(&t)->m_bCancelRequested = true;
             UTaskObjectPrivate::Of(&t)->CheckCancel();
         },
         C},
        {"failed with can-retry, retry", F, true, true, [](ScriptedTask& t) { t.Retrying(); }, W},
        {"failed without can-retry, retry", F, true, false, [](ScriptedTask& t) { t.Retrying(); }, F},
        {"retry pending, run check", S, true, false,
         [](ScriptedTask& t) {
             // A pending retry is carried out by the run check. The row starts from success
             // without the retry permission, so the flag alone is enough to send the node back to
             // waiting.
             UTaskObjectPrivate::Of(&t)->m_bRetryPending = true;
             UTaskObjectPrivate::Of(&t)->EnableRun();
         },
         W},
        {"active, core info failed", A, true, false,
         [](ScriptedTask& t) { UTaskObjectPrivate::Of(&t)->m_pCurState->SetCoreInfo(F, "x", -1, nullptr); }, F},
    };
    for (const Row& row : rows)
    {
        ScriptedTask t(nullptr, "t");
        // The flags vary from row to row because they decide the outcome: cancel on a waiting node
        // gives C with the permission and W without it.
        t.SetTaskPorp(row.canCancel, false, row.canRetry);
        t.Pretreat();
        // ChangeState is used here and not Force, so the event is handled by the state object that
        // belongs to from.
        UTaskObjectPrivate::Of(&t)->ChangeState(row.from, nullptr, -1, nullptr);
        // A node that did not reach its starting state would make the result of the row
        // meaningless, so the test stops here.
        ASSERT_EQ(t.GetState(), row.from) << row.name;
        row.event(t);
        EXPECT_EQ(t.GetState(), row.to) << row.name;
    }
}

TEST_F(TaskStateTest, PublishingGoesThroughTheHubWithTheRecord)
{
    RecordingObserver obs;
    UTaskStateNotify::GetInstance()->Register(&obs);
    ScriptedTask t(nullptr, "t");
    // The task needs both a hub to publish to and a record to publish. The two calls come before
    // the first report so that its state is not missed.
    t.Hub(UTaskStateNotify::GetInstance());
    t.WithRecord();
    t.Pretreat();
    t.NotifyProgress(A, nullptr, 0.5, nullptr);
    t.NotifyProgress(F, "bad", -1, nullptr);
    // Records are picked by task id, so those of another task cannot disturb the check.
    const auto states = obs.StatesOf(t.GetTaskID());
    // The next line reads the last element, which is not allowed on an empty vector.
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), F);
    EXPECT_NE(std::find(states.begin(), states.end(), A), states.end());
    // The copy belongs to the caller and holds the latest state and error text, so it can be kept
    // after the task moves on.
    std::unique_ptr<UTaskInfo> copy(t.CloneTaskInfoForUpdate());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTaskState(), F);
    EXPECT_STREQ(copy->GetErrorInfo(), "bad");
    EXPECT_TRUE(copy->GetCanCancel());
}

TEST_F(TaskStateTest, TreeStructureLayersPrioritiesAndChildren)
{
    ScopedAssertRecord asserts;
    ScriptedTask top(nullptr, "top");
    top.SetTaskType("TOP");
    UTaskObject* node = &top;
    std::vector<ScriptedTask*> chain;
    // The layer doubles with each level: the first child gets 2, the fifth 32 and the sixth 64.
    // The sixth reaches the limit, which is recorded by the assert, but its value is still
    // assigned.
    for (int i = 0; i < 6; ++i)
    {
        auto* c = new ScriptedTask(node, "c");
        node->AddChild(c, 1, 0);
        chain.push_back(c);
        node = c;
    }
    EXPECT_EQ(chain[0]->GetLayerInfo(), 2);
    EXPECT_EQ(chain[4]->GetLayerInfo(), 32);
    // The child was given no type of its own and takes it from the tree it joined.
    EXPECT_EQ(chain[0]->GetTaskType(), "TOP");
    EXPECT_EQ(chain[5]->GetLayerInfo(), 64);
    EXPECT_EQ(asserts.Seen(), std::vector<std::string>{"m_eLayerInfo < UTASKLAYER_MAX"});
    EXPECT_EQ(chain[5]->GetTopParent(), &top);

    // Effective priority: a top task ranks by its waiting children.
    ScriptedTask t2(nullptr, "t2");
    auto* x = new ScriptedTask(&t2, "x");
    auto* y = new ScriptedTask(&t2, "y");
    t2.AddChild(x, 2, 0);
    t2.AddChild(y, 2, 0);
    EXPECT_EQ(t2.GetTaskPriority(), UTASK_PRIORITY_NORMAL);
    // Raising one waiting child lifts the rank of the whole tree. It also moves y ahead of x,
    // although x was added first.
    y->SetTaskPriority(UTASK_PRIORITY_HIGHEST);
    EXPECT_EQ(t2.GetTaskPriority(), UTASK_PRIORITY_HIGHEST);
    EXPECT_EQ(t2.GetNextChild(0), y); // re-sorted: higher first
    // Once neither child is waiting, nothing is left to rank by, and the priority falls to the
    // lowest, even though y is still marked highest.
    Force(y, S);
    Force(x, S);
    EXPECT_EQ(t2.GetTaskPriority(), UTASK_PRIORITY_LOWEST);
    // There are two children, so index 2 is one past the end. Both ends of the range answer with
    // null.
    EXPECT_EQ(t2.GetNextChild(2), nullptr);
    EXPECT_EQ(t2.GetNextChild(-1), nullptr);
}

TEST_F(TaskStateTest, ChildJoiningAPretreatedParentIsPretreatedAtOnce)
{
    EventLog log;
    struct Prep : ScriptedTask
    {
        using ScriptedTask::ScriptedTask;
        EventLog* l = nullptr;
        void Prepare() override { l->Add("prepare"); }
    };
    ScriptedTask top(nullptr, "top");
    // top is pretreated while it has no children, so Prepare on c can only be called by the later
    // AddChild.
    top.Pretreat();
    auto* c = new Prep(&top, "c");
    // The log must be set before AddChild, because joining calls Prepare at once and Prepare uses
    // the pointer.
    c->l = &log;
    top.AddChild(c, 1, 0);
    EXPECT_EQ(log.Events(), std::vector<std::string>{"prepare"});
}

// The tree lock is taken again by the thread holding it: an inner release
// keeps it held, the outer one frees it for the next thread.
TEST(TaskTreeLockTest, NestedTakesKeepTheLockUntilTheOutermostRelease)
{
    int shared = 0;
    int seen = -1;
    std::atomic<bool> started{false};
    // Declared outside the locked block so that it can be joined after the outer guard is gone.
    // Joining inside would hang, since the thread waits for that very lock.
    std::thread other;
    {
        UTaskObjectPrivate::Guard outer(UTaskObjectPrivate::TreeLock());
        {
            UTaskObjectPrivate::Guard inner(UTaskObjectPrivate::TreeLock());
            shared = 1;
        }
        other = std::thread([&] {
            // This flag is atomic because it is read and written without the lock. shared is
            // touched only under the lock, and seen is read after the join.
            started = true;
            UTaskObjectPrivate::Guard hold(UTaskObjectPrivate::TreeLock());
            seen = shared;
        });
        // Waits until the other thread runs, so that it can compete for the lock while the outer
        // guard still holds it.
        while (!started)
            std::this_thread::yield();
        // Written after the inner release but still under the outer guard. If the inner release
        // had freed the lock, the other thread could have read 1; seeing 2 shows that it had to
        // wait.
        shared = 2;
    }
    other.join();
    EXPECT_EQ(seen, 2);
    // Free again on this thread as well.
    UTaskObjectPrivate::Guard again(UTaskObjectPrivate::TreeLock());
}
