// Messages per second posted to a loop thread and handled by its WindowProc,
// against a QThread's event loop receiving queued QMetaObject::invokeMethod
// calls in the same run. Each iteration posts a batch from the benchmark's
// thread and waits until the other thread has handled all of it, so both
// sides pay for the hand-over, the wake-up and the handling.

#include "ULoopThread.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <atomic>
#include <thread>

namespace
{
constexpr int kBatch = 1000;

class CountingLoop : public ULoopThread
{
public:
    std::atomic<int64_t> handled{0};

    ~CountingLoop() override
    {
        PostAsynMessage(MSG_QUIT, 0, 0);
        End();
    }

protected:
    int64_t WindowProc(unsigned message, uint64_t, int64_t) override
    {
        if (message != MSG_QUIT)
            handled.fetch_add(1, std::memory_order_release);
        return 0;
    }
    int ExitInstance() override { return 0; }
};

void AwaitCount(const std::atomic<int64_t>& count, int64_t target)
{
    while (count.load(std::memory_order_acquire) < target)
        std::this_thread::yield();
}

void BM_LoopThread_PostedMessages(benchmark::State& state)
{
    CountingLoop loop;
    loop.Start("bench-loop", 0);
    int64_t target = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kBatch; ++i)
            loop.PostAsynMessage(0x400 + (i & 7), static_cast<uint64_t>(i), i);
        target += kBatch;
        AwaitCount(loop.handled, target);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_LoopThread_PostedMessages)->UseRealTime();

QCoreApplication* QtApp()
{
    static int argc = 1;
    static char name[] = "LoopThreadBench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return app;
}

void BM_Qt_QueuedInvokeMethod(benchmark::State& state)
{
    QtApp();
    QThread thread;
    QObject receiver;
    receiver.moveToThread(&thread);
    thread.start();
    std::atomic<int64_t> handled{0};
    int64_t target = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kBatch; ++i)
            QMetaObject::invokeMethod(
                &receiver, [&handled] { handled.fetch_add(1, std::memory_order_release); }, Qt::QueuedConnection);
        target += kBatch;
        AwaitCount(handled, target);
    }
    thread.quit();
    thread.wait();
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_Qt_QueuedInvokeMethod)->UseRealTime();
} // namespace
