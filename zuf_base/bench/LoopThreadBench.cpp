// Messages per second posted to a loop thread and handled by its WindowProc,
// against a QThread's event loop receiving queued QMetaObject::invokeMethod
// calls in the same run. Each iteration posts a batch from the benchmark's
// thread and waits until the other thread has handled all of it, so both
// sides pay for the hand-over, the wake-up and the handling.

#include "PairedBench.h"
#include "ULoopThread.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <atomic>
#include <chrono>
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

QCoreApplication* QtApp()
{
    static int argc = 1;
    static char name[] = "LoopThreadBench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return app;
}

// Both in every iteration, a batch each, so machine load hits them alike.
// "ratio" is Qt's time over ours; the goal is at least 2.
void BM_LoopThread_VsQtQueuedInvokeMethod(benchmark::State& state)
{
    using paired_bench::Clock;
    QtApp();
    CountingLoop loop;
    loop.Start("bench-loop", 0);
    QThread thread;
    QObject receiver;
    receiver.moveToThread(&thread);
    thread.start();
    std::atomic<int64_t> qtHandled{0};
    int64_t target = 0;
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        target += kBatch;
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            loop.PostAsynMessage(0x400 + (i & 7), static_cast<uint64_t>(i), i);
        AwaitCount(loop.handled, target);
        const auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            QMetaObject::invokeMethod(
                &receiver, [&qtHandled] { qtHandled.fetch_add(1, std::memory_order_release); },
                Qt::QueuedConnection);
        AwaitCount(qtHandled, target);
        const auto t2 = Clock::now();
        totals.Add(state, std::chrono::duration<double>(t1 - t0).count(),
                   std::chrono::duration<double>(t2 - t1).count());
    }
    thread.quit();
    thread.wait();
    paired_bench::Report(state, "ours", "qt", totals, 2.0);
}
BENCHMARK(BM_LoopThread_VsQtQueuedInvokeMethod)->UseManualTime();
} // namespace
