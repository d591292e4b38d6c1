// Posting and delivering framework messages, against Qt's posted events in
// the same run:
// - the mailbox on the main task: post a batch, then deliver each message
//   synchronously to its receiver (what the message loop does), against
//   QCoreApplication::postEvent of a batch and sendPostedEvents;
// - the pipe into the main task: producer threads send 48-byte records, the
//   main task takes them without waiting and publishes each to the
//   subscribers of its id, against producer threads posting events to an
//   object of the main thread that the main thread delivers.
// Each reports messages per second (items_per_second); "MailBox_VsQtPostEvent"
// runs both mailbox sides in every iteration and reports "ratio" (Qt's time
// over ours) against the goal of at least 2.

#include "OSFunctions.h"
#include "OSMessagePipe.h"
#include "PairedBench.h"
#include "RudevUrudev.h"
#include "UMail.h"
#include "UObject.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
constexpr int kBatch = 500; // fits the 511 messages of the mailbox
constexpr int kMsgId = 0x7100;
constexpr int kReceiverId = 0x1000A00;

void BecomeMainTask()
{
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
}

class CountingObject : public UObject
{
public:
    CountingObject(int id) : UObject(nullptr, id) {}
    void HandleSyncMessage(UMessage* m) override { sum += m->LParam; }
    void HandleSubscribedMessage(UMessage* m) override { sum += m->LParam; }
    long long sum = 0;
};

class CountingQObject : public QObject
{
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
        {
            ++count;
            return true;
        }
        return QObject::event(e);
    }
    std::atomic<long long> count{0};
};

QCoreApplication* QtApp()
{
    static int argc = 1;
    static char name[] = "message_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return app;
}

// --- single thread: post a batch, deliver it ------------------------------------

void BM_MailBox_PostAndDeliver(benchmark::State& state)
{
    BecomeMainTask();
    CountingObject receiver(kReceiverId);
    UObject sender(nullptr, 0);
    UObject manager(nullptr, 0);
    for (auto _ : state)
    {
        for (int i = 0; i < kBatch; ++i)
            sender.PostMessage(kReceiverId, kMsgId, 0, i);
        UMessage m;
        while (UMail::TheMailBox.Get(m))
            manager.SendSyncMessage(m.ReceiverId(), m.Message, m.WParam, m.LParam);
    }
    benchmark::DoNotOptimize(receiver.sum);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_MailBox_PostAndDeliver);

void BM_Qt_PostEventAndDeliver(benchmark::State& state)
{
    QtApp();
    CountingQObject receiver;
    for (auto _ : state)
    {
        for (int i = 0; i < kBatch; ++i)
            QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        QCoreApplication::sendPostedEvents(&receiver, QEvent::User);
    }
    benchmark::DoNotOptimize(receiver.count.load());
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_Qt_PostEventAndDeliver);

// Both in every iteration, a batch each, so machine load hits them alike.
// "ratio" is Qt's time over the mailbox's; the goal is at least 2.
void BM_MailBox_VsQtPostEvent(benchmark::State& state)
{
    using paired_bench::Clock;
    BecomeMainTask();
    QtApp();
    CountingObject receiver(kReceiverId);
    CountingQObject qtReceiver;
    UObject sender(nullptr, 0);
    UObject manager(nullptr, 0);
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            sender.PostMessage(kReceiverId, kMsgId, 0, i);
        UMessage m;
        while (UMail::TheMailBox.Get(m))
            manager.SendSyncMessage(m.ReceiverId(), m.Message, m.WParam, m.LParam);
        const auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            QCoreApplication::postEvent(&qtReceiver, new QEvent(QEvent::User));
        QCoreApplication::sendPostedEvents(&qtReceiver, QEvent::User);
        const auto t2 = Clock::now();
        totals.Add(state, std::chrono::duration<double>(t1 - t0).count(),
                   std::chrono::duration<double>(t2 - t1).count());
    }
    benchmark::DoNotOptimize(receiver.sum);
    benchmark::DoNotOptimize(qtReceiver.count.load());
    paired_bench::Report(state, "mailbox", "qt", totals, 2.0);
}
BENCHMARK(BM_MailBox_VsQtPostEvent)->UseManualTime();

// --- producer threads to the main task ---------------------------------------------

constexpr int kPerRound = 20000;

void BM_Pipe_ProducersToMainTask(benchmark::State& state)
{
    BecomeMainTask();
    const int producers = static_cast<int>(state.range(0));
    void* pipe = OS_Create_Pipe(80, sizeof(UMessage));
    CountingObject subscriber(0);
    subscriber.SubscribeMessage(kMsgId);
    UObject manager(nullptr, 0);
    const int perProducer = kPerRound / producers;
    const int total = perProducer * producers;

    for (auto _ : state)
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < producers; ++t)
            threads.emplace_back([&, t] {
                UMessage m = MakeMessage(nullptr, 0, kMsgId, static_cast<short>(t), 0);
                for (int i = 0; i < perProducer; ++i)
                {
                    m.LParam = i;
                    while (OS_Send_To_Pipe(pipe, &m, sizeof m, 0) != 0)
                        std::this_thread::yield();
                }
            });
        // As the loop does: take a record without waiting, publish it.
        for (int got = 0; got < total;)
        {
            UMessage m;
            int n = 0;
            if (OS_Receive_From_Pipe(pipe, &m, sizeof m, &n, 0) != 0)
            {
                std::this_thread::yield();
                continue;
            }
            manager.PublishMessage(m.Message, m.WParam, m.LParam);
            ++got;
        }
        for (auto& th : threads)
            th.join();
    }
    benchmark::DoNotOptimize(subscriber.sum);
    OS_Delete_Pipe(pipe);
    state.SetItemsProcessed(state.iterations() * total);
}
BENCHMARK(BM_Pipe_ProducersToMainTask)->Arg(1)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Qt_PostEventFromThreads(benchmark::State& state)
{
    QtApp();
    const int producers = static_cast<int>(state.range(0));
    CountingQObject receiver; // lives in the main thread
    const int perProducer = kPerRound / producers;
    const long long total = static_cast<long long>(perProducer) * producers;

    for (auto _ : state)
    {
        const long long start = receiver.count.load();
        std::vector<std::thread> threads;
        for (int t = 0; t < producers; ++t)
            threads.emplace_back([&] {
                for (int i = 0; i < perProducer; ++i)
                    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
            });
        // As the main thread's event loop does: deliver whatever was posted.
        while (receiver.count.load() - start < total)
            QCoreApplication::sendPostedEvents();
        for (auto& th : threads)
            th.join();
    }
    state.SetItemsProcessed(state.iterations() * total);
}
BENCHMARK(BM_Qt_PostEventFromThreads)->Arg(1)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);
} // namespace
