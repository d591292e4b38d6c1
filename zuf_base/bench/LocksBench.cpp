// The framework's locks and queue against the standard library's peers in the
// same run: uncontended lock round trips, a contended counter, semaphore
// hand-offs and a producer/consumer queue.

#include "UMutexLock.h"
#include "USemaphore.h"
#include "USpinLock.h"
#include "USyncedFIFOQueue.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <semaphore>
#include <thread>

namespace
{
// Times the framework's mutex, spin lock, semaphore and queue next to standard-library
// counterparts doing the same work. The lock benchmarks share these global locks and one counter,
// so runs with several threads really contend. The hand-off benchmarks bounce a token between two
// threads through a pair of semaphores, and the queue benchmarks push a fixed number of items from
// a producer thread to the benchmark thread.
UMutexLock g_MutexLock;
std::recursive_mutex g_RecursiveMutex;
USpinLock g_SpinLock;
std::mutex g_StdMutex;
// Not atomic: an increment is valid only while the running benchmark's lock is held, and that
// benchmark's threads must all use the same lock.
long g_Counter = 0;

void BM_UMutexLock_LockUnlock(benchmark::State& state)
{
    for (auto _ : state)
    {
        g_MutexLock.Lock();
        benchmark::DoNotOptimize(++g_Counter);
        g_MutexLock.Unlock();
    }
}
// Runs with 1, 2 and 4 threads, so the first result is the uncontended cost and the others show
// contention.
BENCHMARK(BM_UMutexLock_LockUnlock)->ThreadRange(1, 4);

void BM_StdRecursiveMutex_LockUnlock(benchmark::State& state)
{
    for (auto _ : state)
    {
        g_RecursiveMutex.lock();
        benchmark::DoNotOptimize(++g_Counter);
        g_RecursiveMutex.unlock();
    }
}
BENCHMARK(BM_StdRecursiveMutex_LockUnlock)->ThreadRange(1, 4);

void BM_USpinLock_LockUnlock(benchmark::State& state)
{
    for (auto _ : state)
    {
        g_SpinLock.Lock();
        benchmark::DoNotOptimize(++g_Counter);
        g_SpinLock.Unlock();
    }
}
BENCHMARK(BM_USpinLock_LockUnlock)->ThreadRange(1, 4);

void BM_StdMutex_LockUnlock(benchmark::State& state)
{
    for (auto _ : state)
    {
        g_StdMutex.lock();
        benchmark::DoNotOptimize(++g_Counter);
        g_StdMutex.unlock();
    }
}
BENCHMARK(BM_StdMutex_LockUnlock)->ThreadRange(1, 4);

// One thread releases, the benchmark thread takes: a hand-off per iteration.
void BM_USemaphore_HandOff(benchmark::State& state)
{
    USemaphore ping(0), pong(0);
    // A plain bool is enough because it is written before the last release of ping and read only
    // after a wait on ping has returned.
    bool stop = false;
    std::thread peer([&] {
        for (;;)
        {
            ping.Wait();
            if (stop)
                return;
            pong.Release();
        }
    });
    for (auto _ : state)
    {
        ping.Release();
        pong.Wait();
    }
    // The flag must be set before the release; the peer then wakes, sees it and returns without
    // answering. Without this extra release it would stay blocked and join would never return.
    stop = true;
    ping.Release();
    peer.join();
}
BENCHMARK(BM_USemaphore_HandOff)->UseRealTime();

void BM_StdCountingSemaphore_HandOff(benchmark::State& state)
{
    // The template argument is only the upper limit of the count; here at most one token is
    // outstanding in either semaphore.
    std::counting_semaphore<0x7FFFFFFF> ping(0), pong(0);
    bool stop = false;
    std::thread peer([&] {
        for (;;)
        {
            ping.acquire();
            if (stop)
                return;
            pong.release();
        }
    });
    for (auto _ : state)
    {
        ping.release();
        pong.acquire();
    }
    stop = true;
    ping.release();
    peer.join();
}
BENCHMARK(BM_StdCountingSemaphore_HandOff)->UseRealTime();

// A bounded queue of 64 items of 48 bytes between one producer and one consumer.
struct Item
{
    char bytes[48];
};

void BM_USyncedFIFOQueue_ProducerConsumer(benchmark::State& state)
{
    USyncedFIFOQueue queue(sizeof(Item), 64, nullptr);
    const long items = state.range(0);
    for (auto _ : state)
    {
        // Starting and joining the producer is timed too, but its cost is spread over the 20000
        // items of an iteration. Puts and gets match, so the queue is empty again when the next
        // iteration starts.
        std::thread producer([&] {
            Item item{};
            for (long i = 0; i < items; ++i)
                queue.WaitPut(&item);
        });
        Item out;
        for (long i = 0; i < items; ++i)
            queue.WaitGet(&out);
        producer.join();
    }
    state.SetItemsProcessed(state.iterations() * items);
}
BENCHMARK(BM_USyncedFIFOQueue_ProducerConsumer)->Arg(20000)->UseRealTime();

// The usual standard-library form of the same bounded queue.
class StdBoundedQueue
{
public:
    explicit StdBoundedQueue(size_t capacity) : m_Capacity(capacity) {}
    void Put(const Item& item)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        // The predicate is checked again after each wake-up, so a spurious one cannot push the
        // queue past its capacity.
        m_NotFull.wait(lock, [&] { return m_Items.size() < m_Capacity; });
        m_Items.push_back(item);
        // Unlocking first lets the woken thread take the mutex without waiting for this one to
        // leave it.
        lock.unlock();
        m_NotEmpty.notify_one();
    }
    void Get(Item& item)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_NotEmpty.wait(lock, [&] { return !m_Items.empty(); });
        item = m_Items.front();
        m_Items.pop_front();
        lock.unlock();
        m_NotFull.notify_one();
    }

private:
    size_t m_Capacity;
    std::mutex m_Mutex;
    std::condition_variable m_NotFull, m_NotEmpty;
    std::deque<Item> m_Items;
};

void BM_StdBoundedQueue_ProducerConsumer(benchmark::State& state)
{
    StdBoundedQueue queue(64);
    const long items = state.range(0);
    for (auto _ : state)
    {
        std::thread producer([&] {
            Item item{};
            for (long i = 0; i < items; ++i)
                queue.Put(item);
        });
        Item out;
        for (long i = 0; i < items; ++i)
            queue.Get(out);
        producer.join();
    }
    state.SetItemsProcessed(state.iterations() * items);
}
BENCHMARK(BM_StdBoundedQueue_ProducerConsumer)->Arg(20000)->UseRealTime();
} // namespace
