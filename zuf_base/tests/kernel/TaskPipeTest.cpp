/*
 * Checks a fixed-slot message pipe and the queue that carries task objects from worker threads to
 * the main task. The pipe tests move UMessage records or raw bytes, first on one thread, then with
 * a blocked reader and with eight producers. In the task tests the test thread plays the main
 * task: workers put tasks, and a hand-published tick makes the manager run the next one. A put
 * that waits therefore needs ticks from the test thread, which is why those tests loop over Tick
 * until the worker reports back.
 */
#include "CaptureLogOutput.h"
#include "KernelTestSupport.h"
#include "OSMessagePipe.h"
#include "UTaskMessage.h"
#include "UTaskMsgManager.h"
#include "UTaskNullMsg.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <type_traits>
#include <thread>
#include <vector>

namespace
{
class TaskPipeTest : public MainTaskTest
{
};

// --- pipes -----------------------------------------------------------------------

struct PipeGuard
{
    // Ties the pipe to the test's scope, so an ASSERT that returns early still deletes it. The
    // default slot size fits exactly one UMessage; tests of raw bytes pass their own. If creation
    // fails, pipe is null, which OS_Delete_Pipe accepts.
    explicit PipeGuard(uint32_t slots, uint32_t size = sizeof(UMessage)) : pipe(OS_Create_Pipe(slots, size)) {}
    ~PipeGuard() { OS_Delete_Pipe(pipe); }
    void* pipe;
};

// Sender, receiver and wParam stay null or zero, so a test tells its records apart by the message
// id alone, or by lParam where it sets one.
UMessage Record(int message, long long lParam = 0)
{
    return MakeMessage(nullptr, 0, message, 0, lParam);
}

// Passes on the pipe's own result: 0 when the record was stored, -1 when it was refused.
int Send(void* pipe, const UMessage& m)
{
    return OS_Send_To_Pipe(pipe, &m, sizeof m, 0);
}

// The message id of the next record, or -1 when none is waiting.
int ReceiveId(void* pipe)
{
    UMessage m{};
    int got = 0;
    if (OS_Receive_From_Pipe(pipe, &m, sizeof m, &got, 0) != 0)
        return -1;
    // A record of the wrong size fails here but its id is still returned, so a size error and an
    // order error show up separately.
    EXPECT_EQ(got, static_cast<int>(sizeof m));
    return m.Message;
}
} // namespace

TEST(MessagePipeTest, EightySlotsTakeEightyRecordsAndRefuseTheNext)
{
    PipeGuard p(80);
    ASSERT_NE(p.pipe, nullptr);
    for (int i = 0; i < 80; ++i)
        ASSERT_EQ(Send(p.pipe, Record(i)), 0) << i;
    EXPECT_EQ(Send(p.pipe, Record(80)), -1);
    EXPECT_EQ(Send(p.pipe, Record(80)), -1);
    EXPECT_EQ(ReceiveId(p.pipe), 0);
    // Taking record 0 freed one slot, so the record refused twice above now fits. The pipe holds
    // ids 1 to 80; had a refused send stored anything, the drain below would meet 80 too early or
    // find an extra record at the end.
    EXPECT_EQ(Send(p.pipe, Record(80)), 0);
    for (int i = 1; i <= 80; ++i)
        ASSERT_EQ(ReceiveId(p.pipe), i);
    EXPECT_EQ(ReceiveId(p.pipe), -1);
}

TEST(MessagePipeTest, AFreedSlotIsReusedAndItsRecordComesLast)
{
    PipeGuard p(3);
    Send(p.pipe, Record(10));
    Send(p.pipe, Record(11));
    Send(p.pipe, Record(12));
    EXPECT_EQ(ReceiveId(p.pipe), 10);
    EXPECT_EQ(Send(p.pipe, Record(13)), 0); // into the first slot again
    EXPECT_EQ(ReceiveId(p.pipe), 11);
    EXPECT_EQ(ReceiveId(p.pipe), 12);
    // Record 13 reuses the storage of 10, yet comes out last: receiving follows the order of
    // sending and not the position of the slots.
    EXPECT_EQ(ReceiveId(p.pipe), 13);
}

TEST(MessagePipeTest, RecordsLongerThanASlotAreRefused)
{
    PipeGuard p(4, 16);
    // One byte more than the 16-byte slot. The send is refused as a whole and not cut to fit, and
    // the same buffer goes through once the length is 16.
    unsigned char big[17];
    std::memset(big, 0xAB, sizeof big);
    EXPECT_EQ(OS_Send_To_Pipe(p.pipe, big, 17, 0), -1);
    EXPECT_EQ(OS_Send_To_Pipe(p.pipe, big, 16, 0), 0);
    unsigned char out[32];
    // The destination is larger than the record and zeroed, so a copy that ran past 16 bytes would
    // leave 0xAB in out[16].
    std::memset(out, 0, sizeof out);
    int got = 0;
    EXPECT_EQ(OS_Receive_From_Pipe(p.pipe, out, sizeof out, &got, 0), 0);
    EXPECT_EQ(got, 16);
    EXPECT_EQ(out[15], 0xAB);
    EXPECT_EQ(out[16], 0); // nothing beyond the record
    EXPECT_EQ(ReceiveId(p.pipe), -1);
}

TEST(MessagePipeTest, ReceiveCopiesNoMoreThanWasStoredOrAsked)
{
    PipeGuard p(4, 48);
    const char text[] = "short";
    // Six bytes are the five letters and the terminating zero, which is what lets the received
    // buffer be compared as a C string.
    EXPECT_EQ(OS_Send_To_Pipe(p.pipe, text, 6, 0), 0);
    EXPECT_EQ(OS_Send_To_Pipe(p.pipe, "0123456789", 10, 0), 0);
    // A record of length zero is valid and takes its place in the queue; the third receive below
    // returns 0 for it.
    EXPECT_EQ(OS_Send_To_Pipe(p.pipe, "", 0, 0), 0);

    char out[48];
    std::memset(out, 'x', sizeof out);
    int got = -1;
    ASSERT_EQ(OS_Receive_From_Pipe(p.pipe, out, 48, &got, 0), 0);
    EXPECT_EQ(got, 6);
    EXPECT_STREQ(out, "short");
    EXPECT_EQ(out[6], 'x'); // the rest of the destination is untouched

    std::memset(out, 'x', sizeof out);
    // Asking for 4 bytes of a 10-byte record delivers "0123" and uses up the whole record. The
    // other six bytes are dropped: only one more receive succeeds, for the empty record, before
    // the pipe reports -1.
    ASSERT_EQ(OS_Receive_From_Pipe(p.pipe, out, 4, &got, 0), 0);
    EXPECT_EQ(got, 4);
    EXPECT_EQ(std::string(out, 5), "0123x");

    ASSERT_EQ(OS_Receive_From_Pipe(p.pipe, out, 48, nullptr, 0), 0); // out length optional
    EXPECT_EQ(OS_Receive_From_Pipe(p.pipe, out, 48, &got, 0), -1);
}

TEST(MessagePipeTest, BadArguments)
{
    EXPECT_EQ(OS_Create_Pipe(0, 48), nullptr);
    EXPECT_EQ(OS_Create_Pipe(80, 0), nullptr);
    UMessage m{};
    int got = 0;
    EXPECT_EQ(OS_Send_To_Pipe(nullptr, &m, sizeof m, 0), -1);
    EXPECT_EQ(OS_Receive_From_Pipe(nullptr, &m, sizeof m, &got, 0), -1);
    PipeGuard p(2);
    EXPECT_EQ(OS_Send_To_Pipe(p.pipe, nullptr, 48, 0), -1);
    EXPECT_EQ(OS_Send_To_Pipe(p.pipe, &m, -1, 0), -1);
    EXPECT_EQ(OS_Receive_From_Pipe(p.pipe, &m, -1, &got, 0), -1);
    // The null results differ by call: send and receive give -1, create gives a null pipe, delete
    // gives 1 and reset gives 0. Callers can't test them all the same way.
    EXPECT_EQ(OS_Delete_Pipe(nullptr), 1);
    EXPECT_EQ(OS_Reset_Pipe(nullptr), 0);
}

TEST(MessagePipeTest, AReceiveWithTicksWaitsForARecord)
{
    PipeGuard p(80);
    std::atomic<bool> got{false};
    UMessage received{};
    // The reader may reach its receive before or after the send; the test holds either way. The
    // plain struct received is read only after join, which orders the reader's writes before the
    // checks.
    std::thread reader([&] {
        int n = 0;
        EXPECT_EQ(OS_Receive_From_Pipe(p.pipe, &received, sizeof received, &n, 0xFFFFFFFFu), 0);
        got = true;
    });
    EXPECT_EQ(Send(p.pipe, Record(77, 1234)), 0);
    reader.join();
    EXPECT_TRUE(got);
    EXPECT_EQ(received.Message, 77);
    EXPECT_EQ(received.LParam, 1234);
}

TEST(MessagePipeTest, ResetEmptiesThePipeAndWakesAWaitingReceiver)
{
    PipeGuard p(4);
    Send(p.pipe, Record(1));
    Send(p.pipe, Record(2));
    EXPECT_EQ(OS_Reset_Pipe(p.pipe), 0);
    EXPECT_EQ(ReceiveId(p.pipe), -1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Send(p.pipe, Record(10 + i)), 0); // every slot is free again
    EXPECT_EQ(ReceiveId(p.pipe), 10);
    // Drops the three records still queued (11, 12 and 13), so that the reader started below finds
    // nothing and has to wait.
    OS_Reset_Pipe(p.pipe);

    // Starts at 1, which is neither of the results seen here, 0 for a record and -1 for none. The
    // loop below takes 1 to mean that the reader has not come back.
    std::atomic<int> result{1};
    std::thread reader([&] {
        UMessage m{};
        int n = 0;
        result = OS_Receive_From_Pipe(p.pipe, &m, sizeof m, &n, 0xFFFFFFFFu);
    });
    // The pulse wakes only a receiver that waits at that moment: repeat
    // until the reader came back.
    while (result.load() == 1)
    {
        OS_Reset_Pipe(p.pipe);
        std::this_thread::yield();
    }
    reader.join();
    // A receiver woken by a reset gets the same -1 as one that finds the pipe empty, so the caller
    // can't mistake the wake-up for a record.
    EXPECT_EQ(result.load(), -1);
    EXPECT_EQ(ReceiveId(p.pipe), -1); // the event is clear afterwards
}

// Several producer threads hand records to the main task through one 80-slot
// pipe; a producer repeats a refused send. The main task takes the records and
// publishes each to the subscribers of its id, as the message loop does.
TEST_F(TaskPipeTest, PipeFromManyProducersToTheMainTaskLosesAndTearsNothing)
{
    // 8 times 20000 is 160000 records through 80 slots, so the slots are reused many times over
    // while producers compete for them.
    constexpr int kProducers = 8;
    constexpr int kPerProducer = 20000;
    constexpr int kMsgId = 0x7001;
    PipeGuard p(80);
    ASSERT_NE(p.pipe, nullptr);

    // Every field of a record is derived from (producer, seq): a record mixed
    // from two sends does not pass.
    auto whole = [](const UMessage& m) {
        // For producer 3 and seq 2 the fields must be Sender 3, Count 2, Receiver 2 * 7 + 3 = 17
        // and Result ~(2 * 131 + 3) = -266. Sender is a number cast to a pointer, for comparing
        // only. The range check on producer also protects the index used by the subscriber.
        const int producer = m.WParam;
        const long long seq = m.LParam;
        return producer >= 0 && producer < kProducers && m.Message == kMsgId && m.Result == ~(seq * 131 + producer) &&
               m.Count == static_cast<short>(seq & 0x7FFF) && m.Sender == reinterpret_cast<UMail*>(seq + 1) &&
               m.Receiver == seq * 7 + producer;
    };

    struct Counter : UObject
    {
        // Holds the last sequence number seen from each producer. The start value -1 makes seq 0
        // the expected successor without a special case.
        std::vector<long long> last = std::vector<long long>(kProducers, -1);
        long long received = 0;
        int outOfOrder = 0;
        void HandleSubscribedMessage(UMessage* m) override
        {
            const int producer = m->WParam;
            // Order is checked within one producer only; records of different producers may
            // interleave freely. With 4 as the last seq, anything but 5 counts as out of order, be
            // it a gap, a repeat or a step back.
            if (m->LParam != last.at(producer) + 1)
                ++outOfOrder;
            last[producer] = m->LParam;
            ++received;
        }
    } counter;
    counter.SubscribeMessage(kMsgId);
    UObject publisher(nullptr, 0);

    std::atomic<long long> refused{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < kProducers; ++t)
        producers.emplace_back([&, t] {
            for (long long seq = 0; seq < kPerProducer; ++seq)
            {
                UMessage m = MakeMessage(reinterpret_cast<UMail*>(seq + 1), 0, kMsgId, static_cast<short>(t), seq);
                m.Receiver = seq * 7 + t;
                m.Count = static_cast<short>(seq & 0x7FFF);
                m.Result = ~(seq * 131 + t);
                // The next seq is built only after this one was accepted, so retrying keeps the
                // producer's own records in order.
                while (OS_Send_To_Pipe(p.pipe, &m, sizeof m, 0) != 0)
                {
                    // Relaxed order is enough for a plain tally: nothing else depends on it, and
                    // it is read after the producers are joined.
                    refused.fetch_add(1, std::memory_order_relaxed);
                    std::this_thread::yield();
                }
            }
        });

    const long long total = static_cast<long long>(kProducers) * kPerProducer;
    long long torn = 0;
    // Counts torn records as well as good ones, so the loop ends after exactly as many receives as
    // there were accepted sends.
    for (long long taken = 0; taken < total; ++taken)
    {
        UMessage m{};
        int n = 0;
        ASSERT_EQ(OS_Receive_From_Pipe(p.pipe, &m, sizeof m, &n, 0xFFFFFFFFu), 0);
        ASSERT_EQ(n, static_cast<int>(sizeof m));
        if (!whole(m))
        {
            ++torn;
            continue;
        }
        publisher.PublishMessage(m.Message, m.WParam, m.LParam);
    }
    for (auto& th : producers)
        th.join();

    EXPECT_EQ(torn, 0);
    EXPECT_EQ(counter.received, total);
    EXPECT_EQ(counter.outOfOrder, 0);
    // Sequence numbers run from 0 to 19999, so the last one seen from each producer must be 19999.
    for (int t = 0; t < kProducers; ++t)
        EXPECT_EQ(counter.last[t], kPerProducer - 1);
    EXPECT_EQ(ReceiveId(p.pipe), -1);
    // Written to the test report and not checked, because how often the pipe is full depends on
    // thread scheduling.
    RecordProperty("refused_sends", std::to_string(refused.load()));
}

// --- task messages ------------------------------------------------------------------

namespace
{
class TaskTest : public MainTaskTest
{
protected:
    // Publishes the time-tick message once, as the message loop does.
    void Tick() { m_Ticker.PublishMessage(UTaskMsgManager::MSG_TIME_TICK, 0, 1); }

    // Runs fn on a worker thread and returns when it is done.
    template <class Fn>
    static void OnWorker(Fn fn)
    {
        // Joining at once means tasks put by two successive calls are queued in that order, and
        // the locals captured by fn outlive the thread.
        std::thread(fn).join();
    }

    UObject m_Ticker{nullptr, 0};
};

// Leaves three traces when it runs: its name in the log, the id of the task it ran on, and 42 in
// answer. The log is a plain vector without a lock, which works because the manager runs these
// tasks on the main task, wherever they were put. The log must outlive the task.
class RecordingTask : public UTaskMessage
{
public:
    explicit RecordingTask(std::vector<std::string>* log, std::string name, bool* destroyed = nullptr)
        : m_pLog(log), m_Name(std::move(name)), m_pDestroyed(destroyed)
    {
    }
    ~RecordingTask() override
    {
        // The flag lives outside the task, so a test can read it after the object is gone.
        if (m_pDestroyed)
            *m_pDestroyed = true;
    }
    void operator()() override
    {
        m_pLog->push_back(m_Name);
        ranOn = OS_Current_Task_Id();
        answer = 42;
    }

    std::atomic<uint32_t> ranOn{0};
    std::atomic<int> answer{0};

private:
    std::vector<std::string>* m_pLog;
    std::string m_Name;
    bool* m_pDestroyed;
};
} // namespace

static_assert(!std::is_copy_constructible_v<UTaskMessage>, "a task owns its condition: no copies");
static_assert(!std::is_copy_assignable_v<UTaskMessage>, "a task owns its condition: no copies");

TEST_F(TaskTest, ANullTaskIsReported)
{
    ScopedCaptureLog log;
    EXPECT_FALSE(UTaskMsgManager::PutTask(nullptr, false));
    // The assertion is logged with the text of its condition, which shows that the null check, and
    // no other, was reported.
    EXPECT_EQ(log.AssertCount("NULL != custom_task"), 1);
}

TEST_F(TaskTest, OnTheMainTaskATaskRunsAtOnce)
{
    UTaskMsgManager manager(nullptr, 8);
    Names log;
    RecordingTask t(&log, "T");
    // Waiting is asked for on the very thread that publishes the ticks. If the task were queued
    // here, the tick that runs it could not come, so it runs inside PutTask. The later Tick would
    // expose a second, queued run.
    EXPECT_TRUE(UTaskMsgManager::PutTask(&t, true));
    EXPECT_EQ(log, (Names{"T"}));
    Tick();
    EXPECT_EQ(log, (Names{"T"})); // nothing was queued
    EXPECT_STREQ(manager.GetClassName(), "UTaskMsgManager");
}

TEST_F(TaskTest, OneTaskPerTickInTheOrderPut)
{
    ScopedCaptureLog capture;
    UTaskMsgManager manager(nullptr, 8);
    Names log;
    RecordingTask first(&log, "1"), second(&log, "2");
    // The put must come from a worker: on the main task it would run the task at once and leave
    // nothing to order.
    OnWorker([&] { EXPECT_TRUE(UTaskMsgManager::PutTask(&first, false)); });
    OnWorker([&] { EXPECT_TRUE(UTaskMsgManager::PutTask(&second, false)); });
    EXPECT_TRUE(log.empty());

    m_Ticker.PublishMessage(0x1000001, 0, 0); // not a tick
    EXPECT_TRUE(log.empty());
    Tick();
    EXPECT_EQ(log, (Names{"1"}));
    EXPECT_EQ(first.ranOn.load(), OS_Current_Task_Id());
    Tick();
    EXPECT_EQ(log, (Names{"1", "2"}));
    Tick();
    EXPECT_EQ(log, (Names{"1", "2"}));

    Names texts;
    for (const auto& l : capture.LinesOf("zuvavir.application.taskmsgmng"))
        texts.push_back(l.level + " " + l.text);
    // Each put logs two lines and each run logs four. The third tick finds the queue empty and
    // adds none. No delete line appears, because both tasks are in sync mode and stay with the
    // test.
    const Names expected = {"Trace UTaskMsgManager::Put in, wait:false",
                            "Trace UTaskMsgManager::Put out",
                            "Trace UTaskMsgManager::Put in, wait:false",
                            "Trace UTaskMsgManager::Put out",
                            "Info UTaskMsgManager::TaskMsg Get",
                            "Info UTaskMsgManager::TaskMsg execute",
                            "Info UTaskMsgManager::TaskMsg Set",
                            "Info UTaskMsgManager::TaskMsg Finish",
                            "Info UTaskMsgManager::TaskMsg Get",
                            "Info UTaskMsgManager::TaskMsg execute",
                            "Info UTaskMsgManager::TaskMsg Set",
                            "Info UTaskMsgManager::TaskMsg Finish"};
    EXPECT_EQ(texts, expected);
}

TEST_F(TaskTest, AWaitingPutterReturnsAfterTheMainTaskRanItsTask)
{
    UTaskMsgManager manager(nullptr, 8);
    Names log;
    RecordingTask task(&log, "W");
    std::atomic<bool> returned{false};
    std::atomic<bool> result{false};
    int answerSeen = 0;
    std::thread worker([&] {
        result = UTaskMsgManager::PutTask(&task, true);
        answerSeen = task.answer; // filled in by the main task
        returned = true;
    });
    // One tick might come before the worker has queued its task, so ticks repeat until the put
    // returns. answerSeen is a plain int and is read only after join.
    while (!returned.load())
    {
        Tick();
        std::this_thread::yield();
    }
    worker.join();
    EXPECT_TRUE(result.load());
    EXPECT_EQ(answerSeen, 42);
    EXPECT_EQ(task.ranOn.load(), OS_Current_Task_Id());
    EXPECT_EQ(log, (Names{"W"}));
}

TEST_F(TaskTest, AnAsynchronousTaskIsDeletedAfterExecution)
{
    ScopedCaptureLog capture;
    UTaskMsgManager manager(nullptr, 8);
    Names log;
    bool destroyed = false;
    auto* task = new RecordingTask(&log, "A", &destroyed);
    // With sync mode off the manager deletes the task after running it, so the task has to come
    // from new and must not be used after the tick.
    task->SetSyncModeEnable(false);
    EXPECT_FALSE(task->IsSyncMode());
    OnWorker([&] { EXPECT_TRUE(UTaskMsgManager::PutTask(task, false)); });
    Tick();
    EXPECT_EQ(log, (Names{"A"}));
    EXPECT_TRUE(destroyed);
    int deletes = 0;
    for (const auto& l : capture.LinesOf("zuvavir.application.taskmsgmng"))
        deletes += l.text == "UTaskMsgManager::TaskMsg delete";
    EXPECT_EQ(deletes, 1);
}

TEST_F(TaskTest, AnAsynchronousTaskWithAWaitingPutterIsDeletedOnce)
{
    UTaskMsgManager manager(nullptr, 8);
    Names log;
    bool destroyed = false;
    auto* task = new RecordingTask(&log, "AW", &destroyed);
    task->SetSyncModeEnable(false);
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        // The manager has to release this waiting worker and also delete the task. The worker
        // therefore leaves the task alone once PutTask returns.
        EXPECT_TRUE(UTaskMsgManager::PutTask(task, true));
        returned = true;
    });
    while (!returned.load())
    {
        Tick();
        std::this_thread::yield();
    }
    worker.join();
    EXPECT_EQ(log, (Names{"AW"}));
    EXPECT_TRUE(destroyed);
}

TEST_F(TaskTest, ADeletedQueuedTaskIsReplacedByTheNullTask)
{
    ScopedCaptureLog capture;
    UTaskMsgManager manager(nullptr, 8);
    Names log;
    // Stays in sync mode, so the test owns it and may delete it while it is queued.
    auto* gone = new RecordingTask(&log, "gone");
    RecordingTask next(&log, "next");
    OnWorker([&] {
        UTaskMsgManager::PutTask(gone, false);
        UTaskMsgManager::PutTask(&next, false);
    });
    delete gone; // still queued
    Tick();      // runs the null task
    // The null task takes over the queue place and uses up a whole tick, so next has to wait for
    // the second one.
    EXPECT_TRUE(log.empty());
    Tick();
    EXPECT_EQ(log, (Names{"next"}));
    int executed = 0;
    for (const auto& l : capture.LinesOf("zuvavir.application.taskmsgmng"))
        executed += l.text == "UTaskMsgManager::TaskMsg execute";
    // One execute line for the null task and one for next.
    EXPECT_EQ(executed, 2);

    UTaskNullMsg null;
    null(); // does nothing
    EXPECT_TRUE(null.IsSyncMode());
}

TEST_F(TaskTest, AFullOrMissingRingRefusesAndNeverLeavesAPutterWaiting)
{
    Names log;
    RecordingTask a(&log, "a"), b(&log, "b");
    {
        UTaskMsgManager none(nullptr, 0); // a ring without slots
        OnWorker([&] {
            EXPECT_FALSE(UTaskMsgManager::PutTask(&a, true));
            EXPECT_FALSE(UTaskMsgManager::PutTask(&a, false));
        });
    }
    // With room for one task, a is accepted and b is refused. The waiting put must return false by
    // itself: this thread is joined to the worker and publishes no tick meanwhile, so a put that
    // waited would hang the test.
    UTaskMsgManager manager(nullptr, 2); // holds one task
    OnWorker([&] {
        EXPECT_TRUE(UTaskMsgManager::PutTask(&a, false));
        EXPECT_FALSE(UTaskMsgManager::PutTask(&b, false));
        EXPECT_FALSE(UTaskMsgManager::PutTask(&b, true)); // full: returns at once
    });
    Tick();
    Tick();
    EXPECT_EQ(log, (Names{"a"}));
}

TEST_F(TaskTest, ANewRingKeepsQueuedTasksAndReleasesAWaitingPutterItCannotHold)
{
    ScopedCaptureLog capture;
    Names log;
    RecordingTask kept(&log, "kept"), dropped(&log, "dropped");
    auto first = std::make_unique<UTaskMsgManager>(nullptr, 8);
    OnWorker([&] { EXPECT_TRUE(UTaskMsgManager::PutTask(&kept, false)); });

    std::atomic<int> result{-1};
    std::thread waiter([&] { result = UTaskMsgManager::PutTask(&dropped, true) ? 1 : 0; });
    // The waiting put has queued its task once its log line is there (the
    // ring's lock is taken before the line and given up only by the wait).
    for (;;)
    {
        bool in = false;
        for (const auto& l : capture.LinesOf("zuvavir.application.taskmsgmng"))
            in = in || l.text == "UTaskMsgManager::Put in, wait:true";
        if (in)
            break;
        std::this_thread::yield();
    }
    first.reset();
    UTaskMsgManager second(nullptr, 2); // holds one task: the older one stays
    // Joined before any tick, so the waiter can't have been released by its task running. The
    // result 0 says that its task was given up, and the two ticks confirm that only kept runs.
    waiter.join();
    EXPECT_EQ(result.load(), 0);
    Tick();
    Tick();
    EXPECT_EQ(log, (Names{"kept"}));
}

TEST_F(TaskTest, ManyWorkersWaitingForTheMainTask)
{
    UTaskMsgManager manager(nullptr, 64);
    constexpr int kWorkers = 8;
    constexpr int kTasksEach = 50;
    Names log;
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&, w] {
            for (int i = 0; i < kTasksEach; ++i)
            {
                // Lives on the worker's stack, which works because a successful waiting put
                // returns only after the main task has run it.
                RecordingTask t(&log, std::to_string(w));
                if (!UTaskMsgManager::PutTask(&t, true))
                {
                    // Cancels the loop's increment, so a refused put doesn't count and each worker
                    // still completes 50 tasks.
                    --i; // the ring was full: try again
                    std::this_thread::yield();
                    continue;
                }
                EXPECT_EQ(t.answer.load(), 42);
            }
            finished.fetch_add(1);
        });
    while (finished.load() < kWorkers)
    {
        Tick();
        std::this_thread::yield();
    }
    for (auto& th : workers)
        th.join();
    ASSERT_EQ(log.size(), static_cast<size_t>(kWorkers * kTasksEach));
    // The total of 400 alone would hide one worker's lost task behind another's that ran twice, so
    // the runs are also counted per worker.
    std::map<std::string, int> perWorker;
    for (const auto& name : log)
        ++perWorker[name];
    for (int w = 0; w < kWorkers; ++w)
        EXPECT_EQ(perWorker[std::to_string(w)], kTasksEach);
}
