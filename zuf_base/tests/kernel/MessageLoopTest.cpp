/*
 * Drives UMsgManager's loop pass by pass and checks what a pass takes, to whom it delivers and
 * when it wishes to suspend. A pass serves a due interrupt first and then takes no message;
 * otherwise it looks at the mailbox, the first UI queue, the pipe, the idle screen update,
 * deferred deletions, the second UI queue and at last makes a facility message itself. Recorder
 * notes what arrives by each path, and TestManager notes the manager's hooks without blocking.
 * Time stands still unless a test moves g_Tick, which decides about time ticks, or the fixture's
 * clock, which drives interrupts and message timing. Much of the state is process-wide, so the
 * fixture resets it around each test.
 */
#include "CaptureLogOutput.h"
#include "CommonTimerTestAccess.h"
#include "KernelTestSupport.h"
#include "OSMessagePipe.h"
#include "UCommonTimerImp.h"
#include "UDeleteLaterObjectListManager.h"
#include "UInnerMsgLoopInfo.h"
#include "UIntChecker.h"
#include "UInterrupt.h"
#include "UInterruptVectorTable.h"
#include "UMsgManager.h"
#include "USysTimer.h"
#include "UUiCenterBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int F = UMsgManager::MSG_FACILITY;
constexpr int T = UMsgManager::MSG_TIME_TICK;
constexpr int I = UMsgManager::MSG_IDLE;
constexpr int S = UMsgManager::MSG_UPDATE_SCREEN;
constexpr int kManagerId = 0x1000001;
// In decimal this is 16777472, the form in which the slow-message log lines show the receiver.
constexpr int kRecorderId = 0x1000100;

// The loop's millisecond tick, moved by hand.
uint64_t g_Tick = 0;
// SetTickClock is given a plain function, which cannot carry state, so the tick lives in a global
// that SetUp sets back.
uint64_t FakeTick()
{
    return g_Tick;
}

// The stopwatch clock behind the message timing, moved by hand.
class SteppingClock : public UCommonTimerImp
{
public:
    void Now(uint32_t& s, uint32_t& us) override
    {
        // Splits the milliseconds into seconds and the microseconds of the rest: 1250 ms gives s =
        // 1 and us = 250000.
        s = static_cast<uint32_t>(ms / 1000);
        us = static_cast<uint32_t>(ms % 1000) * 1000;
    }
    // Moved inside a handler it makes that message slow; moved between passes it lets interrupts
    // fall due.
    uint64_t ms = 0;
};

// One message as a recorder saw it. The sender is left out, so that whole sequences can be
// compared with literals; for publications it is kept separately in publishedSenders.
struct Seen
{
    int id;
    short wParam;
    long long lParam;
    bool operator==(const Seen& o) const { return id == o.id && wParam == o.wParam && lParam == o.lParam; }
};

std::ostream& operator<<(std::ostream& os, const Seen& s)
{
    // Used by the test framework when a comparison fails. The id is printed in hex as in the
    // tests, and the stream is set back to decimal for the parameters.
    return os << std::hex << "{0x" << s.id << ", " << std::dec << s.wParam << ", " << s.lParam << "}";
}

// Notes what reaches it by each path: publications, synchronous messages
// and messages passed through the tree.
class Recorder : public UObject
{
public:
    Recorder(UObject* parent, int id, std::vector<int> subscriptions = {}) : UObject(parent, id)
    {
        // Subscriptions matter for the published list alone; synchronous messages arrive by id,
        // and tree messages need neither.
        for (int m : subscriptions)
            SubscribeMessage(m);
    }

    void HandleSubscribedMessage(UMessage* m) override
    {
        published.push_back({m->Message, m->WParam, m->LParam});
        publishedSenders.push_back(m->Sender);
        // The screen update with LParam 0 is a question asked while the loop is idle. A Result
        // other than 0 ends the pass there, so the default answer of 0 lets the pass go on.
        if (m->Message == S && m->LParam == 0)
            m->Result = idleScreenAnswer;
        // Runs after the message is noted, so an action that starts an inner loop has its nested
        // messages noted behind the one that caused them.
        if (action)
            action(*m);
    }
    void HandleSyncMessage(UMessage* m) override
    {
        sync.push_back({m->Message, m->WParam, m->LParam});
        if (action)
            action(*m);
    }
    void HandleMessage(UMessage* m) override
    {
        tree.push_back({m->Message, m->WParam, m->LParam});
        // The base class still gets the message: noting it must not change how the tree handles
        // it.
        UObject::HandleMessage(m);
    }

    // Published ids other than the screen update.
    std::vector<int> PublishedIds() const
    {
        // Deliveries are followed by a screen update, which would stand between the ids in the
        // expected sequences of recorders that subscribe to S.
        std::vector<int> ids;
        for (const Seen& s : published)
            if (s.id != S)
                ids.push_back(s.id);
        return ids;
    }
    // With 0 it counts the questions asked while idle, with 1 the updates that follow a delivery.
    // Both stay 0 for a recorder that did not subscribe to S.
    int ScreenUpdates(long long lParam) const
    {
        int n = 0;
        for (const Seen& s : published)
            n += (s.id == S && s.lParam == lParam);
        return n;
    }

    std::vector<Seen> published, sync, tree;
    // Runs parallel to published: entry n is the sender of published[n].
    std::vector<UMail*> publishedSenders;
    long long idleScreenAnswer = 0;
    std::function<void(UMessage&)> action;
};

// A manager that notes its hooks instead of blocking the thread.
class TestManager : public UMsgManager
{
public:
    // The fixed id lets tests reach the manager with SendSyncMessage(kManagerId, ...).
    explicit TestManager(bool suspension = true) : UMsgManager(nullptr, kManagerId, suspension) {}

    // Notes the wish and returns at once. The calls with false are kept too, so the size of wishes
    // tells how many times the hook was called and its last entry what the latest call asked for.
    bool SetSuspending(bool suspend) override
    {
        wishes.push_back(suspend);
        return suspend;
    }
    void ThirdPartyMsgProcessWork() override { ++thirdParty; }
    void ResetSystem() override { ++resets; }
    void NotifyActive() override { ++active; }

    int SuspendWishes() const
    {
        int n = 0;
        // Adds a bool per entry, so this counts the entries that are true.
        for (bool w : wishes)
            n += w;
        return n;
    }

    // ExitInstance deletes the installed centre, but the manager's destructor does not. A test
    // that installs one made with new has to call ExitInstance, and one on the stack must not be
    // installed when ExitInstance runs.
    void InstallUiCenter(UUiCenterBase* centre) { m_pUiCenter = centre; }

    using UMsgManager::CalcSuspendTime;
    using UMsgManager::SetSuspendTime;
    using UMsgManager::SetSysState;

    std::vector<bool> wishes;
    // Goes up in passes that got beyond the interrupts, including those that end without a
    // message; a pass that served an interrupt does not count.
    int thirdParty = 0;
    int resets = 0;
    // Counts the rounds an inner loop begins, also one that serves an interrupt or finds the quit
    // flag set.
    int active = 0;
};

class MessageLoopTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        // The quit flag and the idle run are process-wide: each test starts
        // with the loop of a new process and leaves it so.
        UMsgManager::ResetForTesting();
        g_Tick = 100000;
        UMsgManager::SetTickClock(&FakeTick);
        UCommonTimerTestAccess::Initialize(&clock);
        UIntChecker::Reset();
        UInterruptVectorTable::Reset();
        g_ZuvavirClose = 0;
        g_MsgCount = 0;
    }
    void TearDown() override
    {
        // The main task has to forget the pipe before it is deleted, or it would be left with a
        // pointer to a pipe that is gone.
        RudevUrudev::SetPipeInfoToMainTask(nullptr);
        if (pipe)
            OS_Delete_Pipe(pipe);
        UDeleteLaterObjectListManager::ShutDown();
        USysTimer::ResetForTesting();
        UIntChecker::Reset();
        // The clock is a member of the fixture and dies with it, so the timer must let go of it
        // here.
        UCommonTimerTestAccess::Initialize(nullptr);
        UMsgManager::SetTickClock(nullptr);
        UMsgManager::SetShutDownProc(nullptr);
        g_ZuvavirClose = 0;
        UMsgManager::ResetForTesting();
        MainTaskTest::TearDown();
    }

    // Tests that need the pipe call this first; without it pipe stays null, the main task has none
    // and TearDown has nothing to delete.
    void MakePipe()
    {
        pipe = OS_Create_Pipe(80, sizeof(UMessage));
        RudevUrudev::SetPipeInfoToMainTask(pipe);
    }
    int SendToPipe(int message, short wParam = 0, long long lParam = 0)
    {
        UMessage m = MakeMessage(nullptr, 0, message, wParam, lParam);
        return OS_Send_To_Pipe(pipe, &m, sizeof m, 0);
    }

    // Process returns false once the loop has quit, so this is for a loop that is meant to go on.
    // A failed assertion here leaves this function only; the calling test runs on and is marked as
    // failed.
    void Passes(UMsgManager& mgr, int n)
    {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(mgr.Process());
    }

    SteppingClock clock;
    void* pipe = nullptr;
    // Notes the objects that tests queue for deferred deletion. It outlives
    // the test's own objects, so one still queued when a test stops early is
    // deleted by TearDown while its log is still there.
    Names deleted;
};

// The milliseconds of a slow-message line for the given message and
// receiver, -1 when the line has another form.
int SlowMessageMs(const std::string& text, int msgId, int receiver)
{
    // The time of day starts at -1, outside the ranges checked below, so a value that was not read
    // cannot pass for a valid one.
    int id = 0, ms = 0, to = 0, h = -1, m = -1, sec = -1, used = 0;
    // The %n at the end stores how many characters were read and does not count as a conversion,
    // so a full match returns 6. A width of 5 is enough for 0x7001, which is 28673 in decimal.
    if (std::sscanf(text.c_str(), "Time of processing Msg:%5d is %d ms( SendTo=%d ). ProcessTime=%d:%d:%d%n", &id, &ms,
                    &to, &h, &m, &sec, &used) != 6)
        return -1;
    if (id != msgId || to != receiver || h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec > 59)
        return -1;
    // After the seconds nothing but the line end may follow; a line with the modal wording
    // therefore gives -1.
    if (text.substr(static_cast<size_t>(used)) != "\n")
        return -1;
    return ms;
}

std::vector<int> Repeat(int id, int n)
{
    // Round brackets give n copies of id; braces would make a vector of the two numbers.
    return std::vector<int>(n, id);
}

std::vector<int> Concat(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}
} // namespace

namespace
{
// A UI centre with a queue of ready messages for each of its two questions;
// it notes every question it is asked.
class FakeUiCenter : public UUiCenterBase
{
public:
    // The flag is optional and lets a test find out whether the centre was deleted, and so who
    // owns it.
    explicit FakeUiCenter(std::vector<std::string>* log, bool* deleted = nullptr) : m_pLog(log), m_pDeleted(deleted)
    {
    }
    ~FakeUiCenter() override
    {
        if (m_pDeleted)
            *m_pDeleted = true;
    }
    bool PeekUi1(UMessage* msg) override { return Take(ui1, "ui1", msg); }
    bool PeekUi2(UMessage* msg) override { return Take(ui2, "ui2", msg); }

    std::vector<UMessage> ui1, ui2;

private:
    bool Take(std::vector<UMessage>& queue, const char* name, UMessage* msg)
    {
        // The question is noted before the queue is looked at, so a question that gets no message
        // shows in the log too. On an empty queue msg is left as it was.
        m_pLog->push_back(name);
        if (queue.empty())
            return false;
        *msg = queue.front();
        queue.erase(queue.begin());
        return true;
    }
    std::vector<std::string>* m_pLog;
    bool* m_pDeleted;
};
} // namespace

// --- facility and idle messages --------------------------------------------------------

TEST_F(MessageLoopTest, AnIdleLoopMakesFifteenFacilityMessagesThenAnIdleOneAndSuspendsAfterTheSecond)
{
    TestManager mgr;
    Recorder r(&mgr, kRecorderId, {F, T, I});
    // Passes 1 to 15 make facility messages and pass 16 an idle one; passes 17 to 31 and pass 32
    // repeat this. The second idle message without real work in between brings the wish to
    // suspend.
    Passes(mgr, 32);
    EXPECT_EQ(r.PublishedIds(), Concat({Repeat(F, 15), {I}, Repeat(F, 15), {I}}));
    ASSERT_EQ(mgr.wishes.size(), 32u);
    EXPECT_EQ(mgr.SuspendWishes(), 1);
    EXPECT_TRUE(mgr.wishes.back());
    for (const Seen& s : r.published)
    {
        if (s.id != S)
        {
            EXPECT_EQ(s.lParam, 0) << s;
        }
    }

    // The suspension ended the idle run: the whole sequence starts over.
    r.published.clear();
    Passes(mgr, 32);
    EXPECT_EQ(r.PublishedIds(), Concat({Repeat(F, 15), {I}, Repeat(F, 15), {I}}));
    EXPECT_EQ(mgr.SuspendWishes(), 2);
    EXPECT_EQ(mgr.thirdParty, 64);
}

TEST_F(MessageLoopTest, EveryFacilityPassPublishesTheIdleScreenUpdateBeforeAndTheScreenUpdateAfter)
{
    TestManager mgr;
    Recorder r(&mgr, kRecorderId, {F, S});
    Passes(mgr, 1);
    // The update with LParam 0 comes before the pass makes its own message, the one with LParam 1
    // after that message was delivered.
    EXPECT_EQ(r.published, (std::vector<Seen>{{S, 0, 0}, {F, 0, 0}, {S, 0, 1}}));
    // Facility messages are published by the manager itself.
    for (UMail* sender : r.publishedSenders)
        EXPECT_EQ(sender, static_cast<UMail*>(&mgr));
}

TEST_F(MessageLoopTest, AFacilityMessageMoreThanTenMillisecondsLaterIsATimeTickWithTheElapsedTens)
{
    struct Case
    {
        uint64_t elapsed;
        int id;
        long long lParam;
    };
    // The tick has to advance by more than 10 for a time tick, whose LParam is the elapsed time
    // divided by 10 and cut off: 25 gives 2. Plain facility messages restart the measurement as
    // well: the 11 after the 10 gives 1, where counting on from the earlier message would make 21
    // and give 2.
    const Case cases[] = {{0, F, 0}, {10, F, 0}, {11, T, 1}, {19, T, 1}, {25, T, 2}, {1000, T, 100}, {7, F, 0}};
    TestManager mgr;
    Recorder r(&mgr, kRecorderId, {F, T, I});
    for (const Case& c : cases)
    {
        g_Tick += c.elapsed;
        r.published.clear();
        mgr.Process();
        ASSERT_EQ(r.PublishedIds().size(), 1u);
        EXPECT_EQ(r.PublishedIds()[0], c.id) << "elapsed " << c.elapsed;
        // The recorder does not subscribe to S, so the first entry is the message itself.
        EXPECT_EQ(r.published[0].lParam, c.lParam) << "elapsed " << c.elapsed;
    }
}

TEST_F(MessageLoopTest, TimeTicksCountTowardsTheIdleRun)
{
    TestManager mgr;
    Recorder r(&mgr, kRecorderId, {F, T, I});
    for (int i = 0; i < 10; ++i)
    {
        g_Tick += 30;
        mgr.Process();
    }
    // The tick stands still now: ten time ticks and five facility messages fill the run of 15, and
    // the sixth pass makes the idle message.
    Passes(mgr, 6);
    EXPECT_EQ(r.PublishedIds(), Concat({Repeat(T, 10), Repeat(F, 5), {I}}));
    // A time tick after the idle message starts a new run.
    g_Tick += 30;
    Passes(mgr, 1);
    EXPECT_EQ(r.PublishedIds().back(), T);
}

TEST_F(MessageLoopTest, ARealMessageEndsTheIdleRunButFacilityMessagesDoNot)
{
    TestManager mgr;
    Recorder r(&mgr, kRecorderId, {F, I});
    Passes(mgr, 16); // ... one idle message
    r.PostMessage(kRecorderId, 0x7001, 0, 0);
    Passes(mgr, 1);
    EXPECT_EQ(r.sync.size(), 1u);
    // The real message has set the count back, so this idle message is the first of a new run. The
    // next 16 passes bring the second one, and with it the wish.
    Passes(mgr, 16); // a second idle message, but after a real one
    EXPECT_EQ(mgr.SuspendWishes(), 0);
    Passes(mgr, 16);
    EXPECT_EQ(mgr.SuspendWishes(), 1);
    EXPECT_TRUE(mgr.wishes.back());
}

TEST_F(MessageLoopTest, WithSuspensionDisabledTheLoopNeverWishesToSuspend)
{
    TestManager mgr(false);
    Recorder r(&mgr, kRecorderId, {I});
    Passes(mgr, 100);
    // An idle message comes with each sixteenth pass: 100 passes hold six full runs of 16 and four
    // passes more.
    EXPECT_EQ(r.PublishedIds().size(), 6u);
    EXPECT_EQ(mgr.SuspendWishes(), 0);
}

// --- sources ---------------------------------------------------------------------------

TEST_F(MessageLoopTest, SourcesAreTakenInOrderMailboxThenPipeThenDeferredDeletionThenFacility)
{
    MakePipe();
    TestManager mgr;
    Recorder r(&mgr, kRecorderId, {F, S, 0x7200});
    // The sources are filled in the reverse of the order in which they are served, so the order
    // seen cannot come from the order of filling.
    auto* doomed = new NamedObject(&mgr, 0, "doomed", &deleted);
    doomed->DeleteLater();
    ASSERT_EQ(SendToPipe(0x7200, 3, 44), 0);
    r.PostMessage(kRecorderId, 0x7100, 1, 2);
    r.PostMessage(kRecorderId, 0x7101, 0, 0);

    Passes(mgr, 1);
    EXPECT_EQ(r.sync, (std::vector<Seen>{{0x7100, 1, 2}}));
    EXPECT_EQ(r.ScreenUpdates(0), 0); // nothing was idle
    Passes(mgr, 1);
    EXPECT_EQ(r.sync.back(), (Seen{0x7101, 0, 0}));
    EXPECT_TRUE(deleted.empty());

    // The pipe's record goes to the subscribers of its id.
    Passes(mgr, 1);
    EXPECT_EQ(r.PublishedIds(), (std::vector<int>{0x7200}));
    // The last entry is the screen update that follows the delivery, so the record stands one
    // before it.
    EXPECT_EQ(r.published[r.published.size() - 2], (Seen{0x7200, 3, 44}));
    EXPECT_TRUE(deleted.empty());

    // Nothing else pending: the idle screen update, then the deletion ends
    // the pass without a message.
    Passes(mgr, 1);
    EXPECT_EQ(deleted, (Names{"~doomed"}));
    EXPECT_EQ(r.PublishedIds(), (std::vector<int>{0x7200}));
    // The first three passes found a message before the idle step; the question was asked once, in
    // the pass that deleted the object.
    EXPECT_EQ(r.ScreenUpdates(0), 1);

    Passes(mgr, 1);
    EXPECT_EQ(r.PublishedIds(), (std::vector<int>{0x7200, F}));
    EXPECT_EQ(r.sync.size(), 2u);
    EXPECT_EQ(mgr.thirdParty, 5);
}

TEST_F(MessageLoopTest, TheUiCentresQueuesComeAfterTheMailboxAndAfterTheIdleWork)
{
    MakePipe();
    TestManager mgr;
    Names asked;
    auto* centre = new FakeUiCenter(&asked);
    mgr.InstallUiCenter(centre);
    Recorder r(&mgr, kRecorderId, {F, S, 0x7200});
    // Deliveries go into the same list as the centre's questions, so the list shows which
    // questions came before which message.
    r.action = [&](UMessage& m) {
        if (m.Message != S)
        {
            char text[32];
            std::snprintf(text, sizeof text, "got %x", m.Message);
            asked.push_back(text);
        }
    };
    (new NamedObject(&mgr, 0, "doomed", &deleted))->DeleteLater();
    centre->ui1.push_back(MakeMessage(nullptr, kRecorderId, 0x7011, 0, 0));
    centre->ui2.push_back(MakeMessage(nullptr, kRecorderId, 0x7021, 0, 0));
    ASSERT_EQ(SendToPipe(0x7200), 0);
    r.PostMessage(kRecorderId, 0x7001, 0, 0);

    Passes(mgr, 6);
    // The first queue is asked whenever the mailbox is empty, even when the pipe has a record. The
    // second is reached once pipe and deletions have nothing left. The last entry is the id of the
    // facility message in hex.
    EXPECT_EQ(asked, (Names{"got 7001",                    // mailbox
                            "ui1", "got 7011",             // first UI queue
                            "ui1", "got 7200",             // pipe
                            "ui1",                         // deletion ends the pass
                            "ui1", "ui2", "got 7021",      // second UI queue
                            "ui1", "ui2", "got 1000001"})); // facility
    EXPECT_EQ(deleted, (Names{"~doomed"}));

    // A non-zero answer to the idle screen update keeps the second queue
    // from being asked.
    asked.clear();
    r.idleScreenAnswer = 1;
    Passes(mgr, 1);
    EXPECT_EQ(asked, (Names{"ui1"}));
    // The centre was made with new and the manager's destructor would leave it behind, so
    // ExitInstance has to delete it.
    mgr.ExitInstance();
}

TEST_F(MessageLoopTest, ExitInstanceDeletesTheUiCentreButTheDestructorLeavesItAlone)
{
    Names asked;
    bool deleted = false;
    // This centre lives on the stack and is still there after the inner block, so the flag can be
    // read reliably and would show a delete by the manager's destructor.
    FakeUiCenter kept(&asked, &deleted);
    {
        TestManager mgr;
        mgr.InstallUiCenter(&kept);
    }
    EXPECT_FALSE(deleted);

    TestManager mgr;
    mgr.InstallUiCenter(new FakeUiCenter(&asked, &deleted));
    mgr.ExitInstance();
    EXPECT_TRUE(deleted);
    // The first call has also dropped the pointer: this one deletes nothing, and the pass below
    // asks no centre.
    mgr.ExitInstance(); // nothing left to delete
    Passes(mgr, 1);
    EXPECT_TRUE(asked.empty());
}

TEST_F(MessageLoopTest, ANonZeroAnswerToTheIdleScreenUpdateEndsThePassWithoutAMessage)
{
    TestManager mgr;
    Recorder r(&mgr, kRecorderId, {F, I, S});
    (new NamedObject(&mgr, 0, "doomed", &deleted))->DeleteLater();
    r.idleScreenAnswer = 1;
    // Twenty passes would be enough for an idle message at the sixteenth, but the pass ends before
    // the step that makes facility and idle messages.
    Passes(mgr, 20);
    EXPECT_TRUE(r.PublishedIds().empty());
    EXPECT_TRUE(r.sync.empty());
    EXPECT_TRUE(deleted.empty()); // the deletion step was not reached
    EXPECT_EQ(r.ScreenUpdates(1), 20); // the empty record was still "delivered"

    r.idleScreenAnswer = 0;
    // With the answer back at 0 the first pass gets as far as the deletion, which ends it, and the
    // second makes a facility message.
    Passes(mgr, 2);
    EXPECT_EQ(deleted, (Names{"~doomed"}));
    EXPECT_EQ(r.PublishedIds(), (std::vector<int>{F}));
}

TEST_F(MessageLoopTest, ARunOfCollapsibleMessagesAtTheHeadOfTheMailboxIsDeliveredOnce)
{
    for (int id : {UMsgManager::MSG_CHILD_MAIL, UMsgManager::MSG_COLLAPSIBLE})
    {
        SCOPED_TRACE(id);
        // The mailbox is static, so the second id starts with an empty one.
        UMail::TheMailBox.Clear();
        TestManager mgr;
        Recorder r(&mgr, kRecorderId);
        for (int i = 0; i < 5; ++i)
            r.PostMessage(ID_ALL_OBJ, id, 0, 0);
        r.PostMessage(kRecorderId, 0x7001, 0, 0);
        r.PostMessage(ID_ALL_OBJ, id, 0, 0);

        Passes(mgr, 1);
        EXPECT_EQ(r.tree, (std::vector<Seen>{{id, 0, 0}}));
        // Five equal messages at the head became one delivery. The message 0x7001 and the
        // collapsible one behind it are left: a message of another kind ends the run, so the sixth
        // is not merged with the first five.
        EXPECT_EQ(UMail::TheMailBox.Count(), 2);
        Passes(mgr, 1);
        EXPECT_EQ(r.sync, (std::vector<Seen>{{0x7001, 0, 0}}));
        Passes(mgr, 1);
        EXPECT_EQ(r.tree.size(), 2u);
        EXPECT_TRUE(UMail::TheMailBox.IsEmpty());
    }
}

TEST_F(MessageLoopTest, OtherRepeatedMessagesAreEachDelivered)
{
    TestManager mgr;
    Recorder r(&mgr, kRecorderId);
    // The ids are equal but not collapsible, and the different LParam values show that none was
    // lost or swapped.
    for (int i = 0; i < 3; ++i)
        r.PostMessage(kRecorderId, 0x7001, 0, i);
    Passes(mgr, 3);
    EXPECT_EQ(r.sync, (std::vector<Seen>{{0x7001, 0, 0}, {0x7001, 0, 1}, {0x7001, 0, 2}}));
}

TEST_F(MessageLoopTest, ACollapsibleMessageWithAParameterIsReportedAndStillDelivered)
{
    ScopedCaptureLog capture;
    TestManager mgr;
    Recorder r(&mgr, kRecorderId);
    r.PostMessage(kRecorderId, UMsgManager::MSG_COLLAPSIBLE, 0, 5);
    r.PostMessage(kRecorderId, UMsgManager::MSG_COLLAPSIBLE, 0, 6);
    Passes(mgr, 1);
    // The report names the condition that the message broke; the delivery goes on with the 5 as it
    // was posted.
    EXPECT_EQ(capture.AssertCount("theMsg.LParam == 0"), 1);
    EXPECT_EQ(r.sync, (std::vector<Seen>{{UMsgManager::MSG_COLLAPSIBLE, 0, 5}}));
}

TEST_F(MessageLoopTest, MessagesGoToTheTreeToSubscribersOrToOneObject)
{
    ScopedCaptureLog capture;
    TestManager mgr;
    Recorder r(&mgr, kRecorderId, {0x7300});
    Recorder other(&mgr, 0x1000101);
    // The receiver id chooses the path: ID_ALL_OBJ goes through the tree, ID_MSG_SUBSCRIBER to the
    // subscribers of the message id, and another id to the one object that has it.
    r.PostMessage(ID_ALL_OBJ, 0x7400, 1, 1);
    r.PostMessage(ID_MSG_SUBSCRIBER, 0x7300, 2, 2);
    r.PostMessage(0x1000101, 0x7500, 3, 3);
    r.PostMessage(0x1000F00, 0x7600, 4, 4); // nobody has the id
    Passes(mgr, 4);
    EXPECT_EQ(r.tree, (std::vector<Seen>{{0x7400, 1, 1}}));
    EXPECT_EQ(other.tree, (std::vector<Seen>{{0x7400, 1, 1}}));
    EXPECT_EQ(r.PublishedIds(), (std::vector<int>{0x7300}));
    EXPECT_EQ(r.publishedSenders[0], static_cast<UMail*>(&mgr)); // not the poster
    EXPECT_EQ(other.sync, (std::vector<Seen>{{0x7500, 3, 3}}));
    EXPECT_TRUE(r.sync.empty());
    // A message to an id that nobody has is dropped without a report.
    EXPECT_EQ(capture.AssertCount(), 0);
}

TEST_F(MessageLoopTest, AWholeTreeMessageAlreadyHandledIsReportedAndPassedOn)
{
    ScopedCaptureLog capture;
    TestManager mgr;
    Recorder r(&mgr, kRecorderId);
    UMessage m = MakeMessage(&r, ID_ALL_OBJ, 0x7400, 0, 0);
    m.Count = 1;
    // PostMessage has no parameter for Count, so the prepared message is put straight into the
    // mailbox.
    UMail::TheMailBox.Put(m);
    Passes(mgr, 1);
    EXPECT_EQ(capture.AssertCount("0 == p_msg->Count"), 1);
    EXPECT_EQ(r.tree.size(), 1u);
}

TEST_F(MessageLoopTest, ASystemResetPassesItsOwnMessageThroughTheTreeAndResets)
{
    TestManager mgr;
    Recorder r(&mgr, kRecorderId, {S});
    r.PostMessage(ID_ALL_OBJ, UMsgManager::MSG_SYSTEM_RESET, 0, 0);
    Passes(mgr, 1);
    // The objects see the manager's own reset message and not the one that was posted.
    EXPECT_EQ(r.tree, (std::vector<Seen>{{UMsgManager::MSG_RESET_TREE, 0, 0}}));
    EXPECT_EQ(mgr.resets, 1);
    // The inner delivery and the pass's own each publish a screen update.
    EXPECT_EQ(r.ScreenUpdates(1), 2);
}

// --- the pipe into the main task -------------------------------------------------------

TEST_F(MessageLoopTest, APassTakesOnePipeRecordAndASynchronousRequestDrainsThePipe)
{
    MakePipe();
    TestManager mgr;
    Recorder r(&mgr, kRecorderId, {0x7200, 0x7201, 0x7202});
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(SendToPipe(0x7200 + i, 0, i), 0);
    // One pass takes one record, though three are waiting.
    Passes(mgr, 1);
    EXPECT_EQ(r.PublishedIds(), (std::vector<int>{0x7200}));

    UObject asker(nullptr, 0);
    // The request is handled inside the send: the two remaining records are published before it
    // returns, without another pass.
    asker.SendSyncMessage(kManagerId, UMsgManager::MSG_DRAIN_PIPE, 0, 0);
    EXPECT_EQ(r.PublishedIds(), (std::vector<int>{0x7200, 0x7201, 0x7202}));
    UMessage left{};
    EXPECT_FALSE(mgr.PeekTaskMessage(&left));
}

TEST_F(MessageLoopTest, APipeRecordIsAddressedToTheSubscribersOfItsId)
{
    TestManager mgr;
    UMessage m{};
    EXPECT_FALSE(mgr.PeekTaskMessage(&m)); // no pipe
    MakePipe();
    EXPECT_FALSE(mgr.PeekTaskMessage(&m)); // empty pipe
    // The record carries a receiver id of its own, which is replaced by ID_MSG_SUBSCRIBER when it
    // is taken; the id and both parameters stay as sent.
    UMessage sent = MakeMessage(nullptr, 0x1000300, 0x7200, 9, 99);
    ASSERT_EQ(OS_Send_To_Pipe(pipe, &sent, sizeof sent, 0), 0);
    ASSERT_TRUE(mgr.PeekTaskMessage(&m));
    EXPECT_EQ(m.Message, 0x7200);
    EXPECT_EQ(m.WParam, 9);
    EXPECT_EQ(m.LParam, 99);
    EXPECT_EQ(m.ReceiverId(), ID_MSG_SUBSCRIBER);
}

TEST_F(MessageLoopTest, AShortPipeRecordIsDroppedAndLeavesNothingBehind)
{
    MakePipe();
    TestManager mgr;
    Recorder r(&mgr, kRecorderId, {F, 0x7200});
    // The sender and the 77 are marks: if part of the short record stayed in a message, they would
    // show as a sender that is not null or a WParam that is not 0.
    UMessage partial = MakeMessage(reinterpret_cast<UMail*>(0x1234), 0x1000101, 0x7200, 77, 0);
    ASSERT_EQ(OS_Send_To_Pipe(pipe, &partial, 20, 0), 0);
    UMessage m{};
    EXPECT_FALSE(mgr.PeekTaskMessage(&m));
    EXPECT_EQ(m.Message, 0);
    EXPECT_EQ(m.Sender, nullptr);

    // The same record again, this time met by a whole pass. It is dropped, and the pass goes on to
    // a plain facility message whose WParam is 0 and not 77.
    ASSERT_EQ(OS_Send_To_Pipe(pipe, &partial, 20, 0), 0);
    Passes(mgr, 1);
    EXPECT_EQ(r.PublishedIds(), (std::vector<int>{F}));
    EXPECT_EQ(r.published[0].wParam, 0);
}

// --- synchronous requests ----------------------------------------------------------------

TEST_F(MessageLoopTest, TheSystemStateIsReadAndSetBySynchronousMessages)
{
    TestManager mgr;
    Recorder r(&mgr, kRecorderId, {UMsgManager::MSG_SYS_STATE_CHANGED});
    // WParam chooses the action: 9 returns the state and 4 sets it from LParam. In 0x100000003 the
    // low 32 bits are 3, so the state becomes 3.
    const int Q = UMsgManager::MSG_SYS_STATE;
    EXPECT_EQ(r.SendSyncMessage(kManagerId, Q, 9, 0), 0);
    r.SendSyncMessage(kManagerId, Q, 4, 0x100000003LL); // only the low 32 bits count
    EXPECT_EQ(r.SendSyncMessage(kManagerId, Q, 9, 0), 3);
    EXPECT_EQ(r.published, (std::vector<Seen>{{UMsgManager::MSG_SYS_STATE_CHANGED, 0, 3}}));

    r.SendSyncMessage(kManagerId, Q, 4, 3); // unchanged: nothing published
    r.SendSyncMessage(kManagerId, Q, 5, 8); // neither reads nor sets
    mgr.SetSysState(1);
    EXPECT_EQ(r.SendSyncMessage(kManagerId, Q, 9, 0), 1);
    // The notice carries the old state in WParam and the new one in LParam. SetSysState, called
    // directly, publishes it in the same way as the message.
    EXPECT_EQ(r.published,
              (std::vector<Seen>{{UMsgManager::MSG_SYS_STATE_CHANGED, 0, 3}, {UMsgManager::MSG_SYS_STATE_CHANGED, 3, 1}}));
}

TEST_F(MessageLoopTest, DeletingTheScreensDeletesTheThreeScreenObjectsThatExist)
{
    TestManager mgr;
    Names log;
    // Two of the screen objects exist here and a further one does not, which must do no harm. The
    // object with id 0x1001003 is close to them in number but has to stay.
    new NamedObject(&mgr, 0x1001001, "screen", &log);
    new NamedObject(&mgr, 0x1001030, "third", &log);
    NamedObject keep(nullptr, 0x1001003, "keep", nullptr);
    UObject asker(nullptr, 0);
    asker.SendSyncMessage(kManagerId, UMsgManager::MSG_DELETE_SCREENS, 0, 0);
    EXPECT_EQ(log, (Names{"~screen", "~third"}));
    EXPECT_FALSE(UObject::IsObjectExistent(0x1001001));
    EXPECT_TRUE(UObject::IsObjectExistent(0x1001003));
    EXPECT_FALSE(mgr.HasChildren());
}

TEST_F(MessageLoopTest, ExitInstanceDeletesTheScreensAndLogsTheMessageProfile)
{
    ScopedCaptureLog capture;
    TestManager mgr;
    Names log;
    new NamedObject(&mgr, 0x1001002, "second", &log);
    Recorder r(&mgr, kRecorderId, {F});
    // Each facility message takes 12 ms, which puts all three into the band from 10 to 50 ms and
    // keeps them out of the slow-message log.
    r.action = [&](UMessage& m) {
        if (m.Message == F)
            clock.ms += 12;
    };
    Passes(mgr, 3);
    mgr.ExitInstance();
    EXPECT_EQ(log, (Names{"~second"}));
    auto lines = capture.LinesOf("zuvavir.status.MsgTime");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, "Info");
    EXPECT_EQ(lines[0].text, "MessageProfile: TotalMsgCount=3; Less1MsgCount=0; 1~10MsgCount=0; 10~50MsgCount=3; "
                             "50~100MsgCount=0; Greater100MsgCount=0\n");
}

// --- message timing ------------------------------------------------------------------------

TEST_F(MessageLoopTest, EachMessageIsCountedInItsBandAndSlowOnesAreLogged)
{
    ScopedCaptureLog capture;
    TestManager mgr;
    Recorder r(&mgr, kRecorderId);
    // The durations sit on both sides of the band limits, and a limit belongs to the band above
    // it: 9 counts as 1~10 and 10 as 10~50. From 100 ms on a message is also logged, here the last
    // two.
    const int durations[] = {0, 1, 9, 10, 49, 50, 99, 100, 250};
    int next = 0;
    r.action = [&](UMessage& m) {
        if (m.Message == 0x7001)
            clock.ms += durations[next++];
    };
    for (size_t i = 0; i < std::size(durations); ++i)
        r.PostMessage(kRecorderId, 0x7001, 0, 0);
    // Exactly as many passes as messages, so no facility message gets into the counts.
    Passes(mgr, static_cast<int>(std::size(durations)));

    auto lines = capture.LinesOf("zuvavir.status.MsgTime");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(SlowMessageMs(lines[0].text, 0x7001, kRecorderId), 100) << lines[0].text;
    EXPECT_EQ(SlowMessageMs(lines[1].text, 0x7001, kRecorderId), 250) << lines[1].text;
    EXPECT_EQ(lines[0].level, "Info");

    mgr.ExitInstance();
    lines = capture.LinesOf("zuvavir.status.MsgTime");
    EXPECT_EQ(lines.back().text, "MessageProfile: TotalMsgCount=9; Less1MsgCount=1; 1~10MsgCount=2; "
                                 "10~50MsgCount=2; 50~100MsgCount=2; Greater100MsgCount=2\n");
}

TEST_F(MessageLoopTest, ASlowMessageIsLoggedWithTheSystemTimersTimeOfDay)
{
    ScopedCaptureLog capture;
    TestManager mgr;
    new USysTimer(&mgr, USysTimer::SysTimerId);
    Recorder r(&mgr, kRecorderId);
    char expected[256] = "";
    r.action = [&](UMessage& m) {
        if (m.Message != 0x7001)
            return;
        // The time of day is read after the clock has moved, since the log line is written once
        // the handler is done and so after the move as well.
        clock.ms += 150;
        const UDateTime now = USysTimer::CurrentDateTime();
        std::snprintf(expected, sizeof expected,
                      "Time of processing Msg:28673 is 150 ms( SendTo=16777472 ). ProcessTime=%d:%d:%d\n", now.Hour(),
                      now.Minute(), now.Second());
    };
    r.PostMessage(kRecorderId, 0x7001, 0, 0);
    Passes(mgr, 1);
    auto lines = capture.LinesOf("zuvavir.status.MsgTime");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, expected);
}

// The stopwatch reads the 32-bit millisecond clock: a message during which
// the clock wraps to 0 is timed in full, logged when slow and counted in its
// band.
TEST_F(MessageLoopTest, AMessageDuringWhichTheClockWrapsIsTimedInFull)
{
    // The clock holds 32 bits, so after 4294967295 comes 0.
    constexpr uint64_t kWrap = uint64_t{1} << 32;
    struct Case
    {
        uint64_t msBeforeWrap;
        // In the first case the clock starts 50 ms before the wrap and ends at 100. The difference
        // taken in 32 bits is 150, where a plain subtraction would be negative. The last case ends
        // on 0 itself.
        uint64_t duration;
    } cases[] = {{50, 150}, {10, 30}, {1, 1}};
    ScopedCaptureLog capture;
    TestManager mgr;
    Recorder r(&mgr, kRecorderId);
    const Case* current = nullptr;
    r.action = [&](UMessage& m) {
        if (m.Message == 0x7001)
            clock.ms = (clock.ms + current->duration) % kWrap;
    };
    for (const Case& c : cases)
    {
        current = &c;
        // Set between messages, so this jump is not part of a measured time.
        clock.ms = kWrap - c.msBeforeWrap;
        r.PostMessage(kRecorderId, 0x7001, 0, 0);
        Passes(mgr, 1);
    }

    auto lines = capture.LinesOf("zuvavir.status.MsgTime");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(SlowMessageMs(lines[0].text, 0x7001, kRecorderId), 150) << lines[0].text;
    mgr.ExitInstance();
    EXPECT_EQ(capture.LinesOf("zuvavir.status.MsgTime").back().text,
              "MessageProfile: TotalMsgCount=3; Less1MsgCount=0; 1~10MsgCount=1; 10~50MsgCount=1; "
              "50~100MsgCount=0; Greater100MsgCount=1\n");
}

namespace
{
// Ends after a given number of passes; consumes the messages of one id.
class CountingLoopInfo : public UInnerMsgLoopInfo
{
public:
    // The default id of -1 equals none of the messages used here, so such a loop delivers what it
    // takes.
    explicit CountingLoopInfo(int passes, int consumedId = -1) : left(passes), consumed(consumedId) {}
    bool ExitMsgLoop() override
    {
        ++endTests;
        return left <= 0;
    }
    void OnQuitMsgLoop() override { ++quitHooks; }
    bool FilterMessage(UMessage* m) override
    {
        // A message that reaches the filter uses up one pass. A round that served an interrupt
        // does not get here and leaves the count alone.
        --left;
        filtered.push_back(m->Message);
        if (onFilter)
            onFilter(*m);
        // True keeps the message from being delivered.
        return m->Message == consumed;
    }
    int left;
    int consumed;
    int endTests = 0;
    int quitHooks = 0;
    std::vector<int> filtered;
    std::function<void(UMessage&)> onFilter;
};
} // namespace

TEST_F(MessageLoopTest, AnInnerLoopRunsPassesUntilItsEndTestAndItsFilterKeepsMessages)
{
    TestManager mgr;
    Recorder r(&mgr, kRecorderId, {F});
    r.PostMessage(kRecorderId, 0x7001, 0, 0);
    r.PostMessage(kRecorderId, 0x7777, 0, 0);
    r.PostMessage(kRecorderId, 0x7002, 0, 0);
    CountingLoopInfo info(4, 0x7777);
    mgr.InnerMsgLoop(&info);
    // The three posted messages and one facility message use up the four passes. The end test is
    // asked before each pass and once more to end the loop, which makes five.
    EXPECT_EQ(info.filtered, (std::vector<int>{0x7001, 0x7777, 0x7002, F}));
    EXPECT_EQ(r.sync, (std::vector<Seen>{{0x7001, 0, 0}, {0x7002, 0, 0}}));
    EXPECT_EQ(r.PublishedIds(), (std::vector<int>{F}));
    EXPECT_EQ(mgr.active, 4);
    EXPECT_EQ(mgr.thirdParty, 4);
    EXPECT_EQ(info.endTests, 5);
    EXPECT_EQ(info.quitHooks, 0);
    // The inner loop's passes apply the idle rule as well.
    EXPECT_EQ(mgr.wishes.size(), 3u);
}

TEST_F(MessageLoopTest, AnInnerLoopWhoseEndTestHoldsAtOnceRunsNoPassAndANullOneNothing)
{
    TestManager mgr;
    CountingLoopInfo done(0);
    mgr.InnerMsgLoop(&done);
    mgr.InnerMsgLoop(nullptr);
    // The end test comes before the first pass, so a loop that is already done leaves after asking
    // once.
    EXPECT_EQ(done.endTests, 1);
    EXPECT_EQ(mgr.active, 0);
    EXPECT_TRUE(done.filtered.empty());
}

TEST_F(MessageLoopTest, AMessageDuringWhichAModalLoopRanIsLoggedWithTheModalWording)
{
    ScopedCaptureLog capture;
    TestManager mgr;
    Recorder r(&mgr, kRecorderId);
    CountingLoopInfo info(2);
    // The filter runs inside the inner loop; two passes of 80 ms make the outer message take 160
    // ms.
    info.onFilter = [&](UMessage&) { clock.ms += 80; };
    r.action = [&](UMessage& m) {
        if (m.Message == 0x7001)
            r.SendSyncMessage(kManagerId, UMsgManager::MSG_INNER_LOOP, 0,
                              static_cast<long long>(reinterpret_cast<intptr_t>(&info)));
        if (m.Message == 0x7002)
            clock.ms += 120;
    };
    r.PostMessage(kRecorderId, 0x7001, 0, 0);
    Passes(mgr, 1);
    EXPECT_EQ(info.filtered.size(), 2u);
    // A message without an inner loop follows, to show that the modal mark does not stick to later
    // ones.
    r.PostMessage(kRecorderId, 0x7002, 0, 0);
    Passes(mgr, 1);

    auto lines = capture.LinesOf("zuvavir.status.MsgTime");
    ASSERT_EQ(lines.size(), 2u); // the inner loop's own messages are not timed
    EXPECT_NE(lines[0].text.find("Msg:28673 is 160 ms( SendTo=16777472 ). ProcessTime="), std::string::npos)
        << lines[0].text;
    EXPECT_NE(lines[0].text.find(". Include modal message loop\n"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[1].text.find("Msg:28674 is 120 ms"), std::string::npos) << lines[1].text;
    EXPECT_EQ(lines[1].text.find("modal"), std::string::npos) << lines[1].text;
}

// --- deferred deletion and inner loops ------------------------------------------------------

namespace
{
// On 0x7001 queues itself for deletion and then runs a modal loop, as a
// dialog that closes itself does. Code after the loop touches nothing of the
// object, so that a loop that deletes it makes the test fail, not crash.
class SelfClosingDialog : public NamedObject
{
public:
    SelfClosingDialog(UMsgManager* mgr, int id, Names* log) : NamedObject(nullptr, id, "dialog", log), m_pMgr(mgr) {}

    void HandleSyncMessage(UMessage* m) override
    {
        if (m->Message != 0x7001)
            return;
        // Queued before the loop starts, so the request belongs to the outer loop's message and
        // not to the modal loop.
        DeleteLater();
        // What is needed after the loop is copied out of the object first, because the members
        // could be gone by then.
        UMsgManager* mgr = m_pMgr;
        Names* log = m_pLog;
        const int id = GetId();
        CountingLoopInfo* info = loop;
        mgr->InnerMsgLoop(info);
        // The object is looked up by its id, which works whether or not it still exists.
        log->push_back(UObject::IsObjectExistent(id) ? "loop returned" : "loop returned without the dialog");
    }

    // Not owned; the test sets it before posting the message that starts the loop.
    CountingLoopInfo* loop = nullptr;

private:
    UMsgManager* m_pMgr;
};

// Queues itself for deletion on the message named, from inside whatever loop
// delivers it.
class ClosesOn : public NamedObject
{
public:
    ClosesOn(int id, std::string name, Names* log, int message)
        : NamedObject(nullptr, id, std::move(name), log), m_Message(message)
    {
    }
    void HandleSyncMessage(UMessage* m) override
    {
        if (m->Message == m_Message)
            DeleteLater();
    }

private:
    int m_Message;
};
} // namespace

// An object queued for deletion by the outer loop's message outlives the
// modal loop it runs: that loop's idle passes delete only what was queued
// inside it. Back in the outer loop, the next idle pass deletes the object.
TEST_F(MessageLoopTest, AnObjectThatQueuesItselfAndRunsAModalLoopOutlivesTheLoop)
{
    TestManager mgr;
    Names log;
    // Both objects are made without a parent and deleted through the loop, so the test itself has
    // no delete for them.
    auto* dialog = new SelfClosingDialog(&mgr, 0x1000200, &log);
    // Deleted inside the modal loop, which delivers its request.
    new ClosesOn(0x1000201, "child of the modal loop", &log, 0x7002);
    CountingLoopInfo info(6);
    info.onFilter = [&](UMessage& m) {
        // The dialog asks for deletion again from inside its own loop: it
        // still waits for the outer loop.
        if (m.Message == 0x7003)
            UObject::GetDestObj(0x1000200)->DeleteLater();
    };
    // The first message starts the modal loop, which then finds the other two still in the mailbox
    // and delivers them itself.
    dialog->loop = &info;
    dialog->PostMessage(0x1000200, 0x7001, 0, 0);
    dialog->PostMessage(0x1000201, 0x7002, 0, 0);
    dialog->PostMessage(0x1000200, 0x7003, 0, 0);

    Passes(mgr, 1);
    EXPECT_EQ(info.filtered.size(), 6u);
    EXPECT_EQ(log, (Names{"~child of the modal loop", "loop returned"}));
    // The mailbox is empty now, so this pass gets to the deletions and finds the dialog that was
    // queued at the outer level.
    Passes(mgr, 1);
    EXPECT_EQ(log, (Names{"~child of the modal loop", "loop returned", "~dialog"}));
}

// --- interrupts ----------------------------------------------------------------------------

namespace
{
class CountingInterrupt : public UInterrupt
{
public:
    CountingInterrupt(const char* name, std::vector<std::string>* log) : UInterrupt(name), m_pLog(log) {}
    // Notes the name, so that the log shows the order in which interrupts were served.
    void Response() override { m_pLog->push_back(GetName()); }

private:
    std::vector<std::string>* m_pLog;
};
} // namespace

TEST_F(MessageLoopTest, APassInWhichAnInterruptRanTakesNoMessage)
{
    TestManager mgr;
    Recorder r(&mgr, kRecorderId, {F});
    Names ran;
    CountingInterrupt blink("blink", &ran), poll("poll", &ran);
    // The interval is in microseconds: 50000 is 50 ms. The second argument makes an interrupt fire
    // once, so blink repeats and poll is gone after its first run.
    blink.Register(50000, false);
    poll.Register(30000, true);
    r.PostMessage(kRecorderId, 0x7001, 0, 0);
    g_ZuvavirClose = 1;

    clock.ms += 50; // both fall due in one check
    Passes(mgr, 1);
    EXPECT_EQ(ran, (Names{"blink"}));
    EXPECT_EQ(UMail::TheMailBox.Count(), 1);
    EXPECT_EQ(mgr.thirdParty, 0);
    EXPECT_TRUE(mgr.wishes.empty());
    EXPECT_EQ(g_MsgCount, 1); // the shut-down cadence still counts the pass

    // The clock has not moved, but poll is still due: one pass serves one interrupt and leaves the
    // other for the next.
    Passes(mgr, 1);
    EXPECT_EQ(ran, (Names{"blink", "poll"}));
    EXPECT_TRUE(r.sync.empty());
    EXPECT_FALSE(poll.BeRegistered());

    // With no interrupt due, the posted message is taken at last, followed by a facility message.
    // The count of 4 covers these two passes and the two that served interrupts.
    Passes(mgr, 2);
    EXPECT_EQ(r.sync, (std::vector<Seen>{{0x7001, 0, 0}}));
    EXPECT_EQ(r.PublishedIds(), (std::vector<int>{F}));
    EXPECT_EQ(mgr.thirdParty, 2);
    EXPECT_EQ(g_MsgCount, 4);

    // An inner loop also serves interrupts before messages.
    clock.ms += 50;
    CountingLoopInfo info(1);
    mgr.InnerMsgLoop(&info);
    EXPECT_EQ(ran, (Names{"blink", "poll", "blink"}));
    // The first round serves blink and does not reach the filter, so a loop meant for one message
    // begins two rounds.
    EXPECT_EQ(mgr.active, 2);
    EXPECT_EQ(info.filtered, (std::vector<int>{F}));
}

TEST_F(MessageLoopTest, AVectorTriggeredOnAnotherThreadIsDeliveredByAPassAfterItsInterval)
{
    TestManager mgr;
    Recorder r(&mgr, kRecorderId, {F});
    UInterruptVectorTable::Install(UInterruptVectorTable::VECTOR05, 10000, kRecorderId, 0x7300, 1, -2);
    // The thread is joined before the first pass, so the trigger is certainly there when the pass
    // looks for it.
    std::thread([] { UInterruptVectorTable::TriggerInterrupt(UInterruptVectorTable::VECTOR05); }).join();

    Passes(mgr, 1); // registered now, due 10 ms later
    EXPECT_TRUE(r.sync.empty());
    EXPECT_EQ(r.PublishedIds(), (std::vector<int>{F}));
    // The interval of 10000 microseconds counts from the pass that registered the interrupt, not
    // from the trigger.
    clock.ms += 10;
    Passes(mgr, 1);
    EXPECT_EQ(r.sync, (std::vector<Seen>{{0x7300, 1, -2}}));
    EXPECT_EQ(r.PublishedIds(), (std::vector<int>{F})); // no message in that pass
    clock.ms += 10;
    Passes(mgr, 1); // one-shot: nothing more
    EXPECT_EQ(r.sync.size(), 1u);
    UInterruptVectorTable::Deinstall(UInterruptVectorTable::VECTOR05);
}

TEST_F(MessageLoopTest, TheSuspendTimeIsCappedByTheNextInterrupt)
{
    TestManager mgr;
    EXPECT_EQ(mgr.CalcSuspendTime(), 20u);
    Names ran;
    CountingInterrupt slow("slow", &ran);
    slow.Register(50000, false);
    // The result is the smaller of the manager's own limit and the time to the next interrupt: 20
    // against 50 gives 20. A limit of 0 leaves the interrupt alone to decide.
    EXPECT_EQ(mgr.CalcSuspendTime(), 20u);
    mgr.SetSuspendTime(0); // no cap of its own
    EXPECT_EQ(mgr.CalcSuspendTime(), 50u);
    mgr.SetSuspendTime(100);
    EXPECT_EQ(mgr.CalcSuspendTime(), 50u);

    clock.ms += 35;
    Passes(mgr, 1); // the check counts the time off
    // Of the 50 ms, 35 have passed. The interrupt registered next is due in 5 ms and takes over.
    EXPECT_EQ(mgr.CalcSuspendTime(), 15u);
    CountingInterrupt quick("quick", &ran);
    quick.Register(5000, true);
    EXPECT_EQ(mgr.CalcSuspendTime(), 5u);
    quick.Unregister();
    slow.Unregister();
    // With both interrupts gone the manager's own limit of 100 is what remains.
    EXPECT_EQ(mgr.CalcSuspendTime(), 100u);
}

// --- quitting and the shut-down cadence ---------------------------------------------------

TEST_F(MessageLoopTest, RunLoopsUntilQuitAndEveryLoopEndsForGood)
{
    TestManager mgr;
    Recorder r(&mgr, kRecorderId, {F});
    int facility = 0;
    r.action = [&](UMessage& m) {
        // Quits from inside the delivery of the fifth facility message. That pass is finished, and
        // Run then leaves without starting a sixth.
        if (m.Message == F && ++facility == 5)
            UMsgManager::QuitMsgLoop();
    };
    mgr.Run();
    EXPECT_EQ(facility, 5);
    EXPECT_EQ(mgr.thirdParty, 5);
    EXPECT_FALSE(mgr.Process());
    // The quit flag stays set: a second Run makes no pass, and an inner loop calls its quit hook
    // without taking a message.
    mgr.Run();
    EXPECT_EQ(mgr.thirdParty, 5);

    CountingLoopInfo info(10);
    mgr.InnerMsgLoop(&info);
    EXPECT_EQ(info.quitHooks, 1);
    EXPECT_TRUE(info.filtered.empty());
}

TEST_F(MessageLoopTest, AnInnerLoopLeftOnTheQuitFlagCallsItsQuitHook)
{
    TestManager mgr;
    CountingLoopInfo info(100);
    info.onFilter = [&](UMessage&) {
        if (info.filtered.size() == 3)
            UMsgManager::QuitMsgLoop();
    };
    mgr.InnerMsgLoop(&info);
    EXPECT_EQ(info.filtered.size(), 3u);
    EXPECT_EQ(info.quitHooks, 1);
    // Three rounds brought a message; the fourth was begun and found the quit flag.
    EXPECT_EQ(mgr.active, 4);
}

namespace
{
std::vector<int32_t> g_ShutDownCalls;
void RecordShutDown()
{
    // Keeps the pass count at the moment of the call. The list is a global because the procedure
    // is a plain function.
    g_ShutDownCalls.push_back(g_MsgCount);
}
} // namespace

TEST_F(MessageLoopTest, WhileClosingEveryThirdPassCallsTheShutDownProcedure)
{
    TestManager mgr;
    g_ShutDownCalls.clear();
    UMsgManager::SetShutDownProc(&RecordShutDown);
    Passes(mgr, 4);
    EXPECT_EQ(g_MsgCount, 0); // not closing: no count
    g_ZuvavirClose = 1;
    Passes(mgr, 9);
    EXPECT_EQ(g_ShutDownCalls, (std::vector<int32_t>{3, 6, 9}));

    CountingLoopInfo info(3);
    mgr.InnerMsgLoop(&info);
    // The inner loop goes on with the same count, from 10 to 12, and so makes the call that is due
    // at 12.
    EXPECT_EQ(g_ShutDownCalls, (std::vector<int32_t>{3, 6, 9, 12}));

    UMsgManager::SetShutDownProc(nullptr);
    // Without a procedure the passes are still counted, from 12 to 15, but the call due at 15 is
    // left out.
    Passes(mgr, 3);
    EXPECT_EQ(g_MsgCount, 15);
}

// --- suspension ------------------------------------------------------------------------------

TEST_F(MessageLoopTest, TheBuiltInSuspensionWaitsOnlyWhenAsked)
{
    // The class itself is used and not TestManager, whose override would return without waiting.
    UMsgManager mgr(nullptr, kManagerId, true);
    EXPECT_FALSE(mgr.SetSuspending(false));
    EXPECT_TRUE(mgr.SetSuspending(true)); // at most 20 ms
}

TEST_F(MessageLoopTest, TheManagerRegistersItselfAndItsMonitorWhileItLives)
{
    {
        // The block ends the manager's life before the checks below, which look at what its
        // destructor has taken back.
        TestManager mgr;
        EXPECT_EQ(RudevUrudev::GetMsgManager(), &mgr);
        EXPECT_EQ(UObject::GetDestObj(kManagerId), &mgr);
        EXPECT_EQ(mgr.CalcSuspendTime(), 20u);
        mgr.SetSuspendTime(7);
        EXPECT_EQ(mgr.CalcSuspendTime(), 7u);
    }
    EXPECT_EQ(RudevUrudev::GetMsgManager(), nullptr);
    UMsgManager::ResumeMsgLoop(); // no monitor: nothing happens
}

namespace
{
// Sleeps on the loop's monitor until some thread wakes it, so that a test
// can tell a wake-up from a time-out.
class WaitingManager : public TestManager
{
public:
    bool SetSuspending(bool suspend) override
    {
        wishes.push_back(suspend);
        if (!suspend)
            return false;
        // Set just before the sleep, so a thread that reads true may still be too early. A wake-up
        // in that gap is lost, and Waker therefore repeats its call.
        suspended.store(true);
        OS_Suspend_Thread(s_SuspendMonitor, 0);
        suspended.store(false);
        // A plain int is enough, because the loop's own thread both raises and reads it.
        ++wakeUps;
        return true;
    }
    // Gives tests the monitor, so that a thread which is not the loop can sleep on it.
    static void* Monitor() { return s_SuspendMonitor; }
    std::atomic<bool> suspended{false};
    int wakeUps = 0;
};

// Repeats a wake-up call from another thread until the loop thread says
// stop; a wake-up while nobody sleeps is dropped, so one is not enough.
class Waker
{
public:
    explicit Waker(std::function<void()> wake)
        : m_Thread([this, wake] {
              while (!m_Stop.load())
              {
                  wake();
                  std::this_thread::yield();
              }
          })
    {
    }
    ~Waker()
    {
        // The thread uses this object, so it has to be stopped and joined before the members go
        // away. Destroying a thread that was not joined would end the program.
        m_Stop.store(true);
        m_Thread.join();
    }

private:
    // Declared before the thread, because members are built in this order and the thread reads the
    // flag as soon as it starts.
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};
} // namespace

TEST_F(MessageLoopTest, ASuspendedLoopIsResumedFromAnotherThread)
{
    WaitingManager mgr;
    Recorder r(&mgr, kRecorderId, {I});
    // One pass short of the second idle message, so the next pass is the one that suspends.
    Passes(mgr, 31);
    EXPECT_EQ(mgr.wakeUps, 0);
    {
        Waker waker([] { UMsgManager::ResumeMsgLoop(); });
        Passes(mgr, 1); // suspends, and returns only when woken
    }
    EXPECT_EQ(mgr.wakeUps, 1);
    EXPECT_EQ(r.PublishedIds().size(), 2u);
    // The run starts over after the suspension.
    Passes(mgr, 31);
    EXPECT_EQ(mgr.wakeUps, 1);
}

TEST_F(MessageLoopTest, QuittingFromAnotherThreadEndsTheSuspensionAndTheLoop)
{
    WaitingManager mgr;
    Passes(mgr, 31);
    {
        // Quit only once the pass sleeps: a quit seen before the pass starts
        // ends it without any suspension, which is not what this test is about.
        Waker waker([&mgr] {
            if (mgr.suspended.load())
                UMsgManager::QuitMsgLoop();
        });
        // The pass that was asleep when the quit came is still completed and returns true; the
        // next call to Process returns false.
        Passes(mgr, 1);
    }
    EXPECT_EQ(mgr.wakeUps, 1);
    EXPECT_FALSE(mgr.Process());
}

TEST_F(MessageLoopTest, TheWakeUpMessageWakesWhoeverSleepsOnTheMonitor)
{
    WaitingManager mgr;
    std::atomic<bool> woken{false};
    std::thread sleeper([&] {
        OS_Suspend_Thread(WaitingManager::Monitor(), 0);
        woken.store(true);
    });
    UObject asker(nullptr, 0);
    // The sleeper may not have reached its wait yet, and a wake-up sent too early is lost, so the
    // message is repeated until the thread reports back.
    while (!woken.load())
    {
        asker.SendSyncMessage(kManagerId, UMsgManager::MSG_WAKE_UP, 0, 0);
        std::this_thread::yield();
    }
    sleeper.join();
    EXPECT_TRUE(woken.load());
}

// --- driven by a host, one pass per tick --------------------------------------------------------

namespace
{
// What a host with its own event loop does: its timer calls Run, which makes
// one pass, and the wish to suspend only slows its timer down.
class HostedManager : public UMsgManager
{
public:
    HostedManager() : UMsgManager(nullptr, kManagerId, true) {}
    // Replaces the endless loop by a single pass and keeps its answer, which turns false after a
    // quit and tells the host to stop its timer.
    void Run() override { running = Process(); }
    bool SetSuspending(bool suspend) override
    {
        // Does not block, since the thread belongs to the host.
        timerIntervalMs = suspend ? 20 : 0;
        slowDowns += suspend;
        return suspend;
    }
    bool running = true;
    int timerIntervalMs = 0;
    int slowDowns = 0;
};
} // namespace

// Messages, interrupts, records from a worker thread and deferred deletions
// are all served when the host makes one pass per tick of its timer.
TEST_F(MessageLoopTest, AHostDrivesTheLoopOnePassPerTimerTick)
{
    MakePipe();
    HostedManager mgr;
    Recorder r(&mgr, kRecorderId, {F, I, 0x7200});
    (new NamedObject(&mgr, 0, "doomed", &deleted))->DeleteLater();
    r.PostMessage(kRecorderId, 0x7001, 0, 0);

    // A worker thread hands records over through the pipe and triggers a
    // vector.
    UInterruptVectorTable::Install(UInterruptVectorTable::VECTOR13, 0, kRecorderId, 0x7300, 0, 0);
    std::thread worker([this] {
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(SendToPipe(0x7200, 0, i), 0);
        UInterruptVectorTable::TriggerInterrupt(UInterruptVectorTable::VECTOR13);
    });
    // The worker has finished before the first tick, so the three records and the trigger are
    // waiting together with the posted message and the deletion.
    worker.join();

    Names ran;
    CountingInterrupt heartbeat("heartbeat", &ran);
    heartbeat.Register(100000, false);

    // Forty ticks of 5 ms are 200 ms, so the heartbeat of 100 ms runs twice, at ticks 20 and 40.
    for (int tick = 0; tick < 40 && mgr.running; ++tick)
    {
        clock.ms += 5;
        mgr.Run();
    }
    EXPECT_EQ(ran, (Names{"heartbeat", "heartbeat"}));
    // The triggered vector was due at the first tick: interrupts come first.
    EXPECT_EQ(r.sync, (std::vector<Seen>{{0x7300, 0, 0}, {0x7001, 0, 0}}));
    std::vector<int> ids = r.PublishedIds();
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 3), (std::vector<int>{0x7200, 0x7200, 0x7200}));
    EXPECT_EQ(deleted, (Names{"~doomed"}));
    // After the work, two idle runs slow the host's timer down once.
    EXPECT_EQ(mgr.slowDowns, 1);

    UMsgManager::QuitMsgLoop();
    // The quit shows when the host's next tick makes a pass, which sets running to false.
    mgr.Run();
    EXPECT_FALSE(mgr.running);
}
