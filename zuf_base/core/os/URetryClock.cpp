#include "URetryClock.h"

#include <atomic>
#include <map>
#include <mutex>

namespace
{
struct Watches
{
    std::mutex lock;
    std::map<unsigned long long, std::function<void()>> moved;
    unsigned long long next = 0;
};

// Never destroyed: a watch may go while the process exits.
Watches& TheWatches()
{
    static Watches* watches = new Watches;
    return *watches;
}

std::atomic<bool> g_bFaked{false};
// The time the clock shows while held still, as nanoseconds of the steady
// clock's epoch.
std::atomic<long long> g_nFakedNanoseconds{0};

// Every watch hears of a move. Under the lock of the watches, so that a
// watch going meanwhile waits until its call is over.
void TellWatches()
{
    Watches& watches = TheWatches();
    std::lock_guard<std::mutex> guard(watches.lock);
    for (const auto& [id, moved] : watches.moved)
        moved();
}
} // namespace

URetryClock::TimePoint URetryClock::Now()
{
    if (!g_bFaked.load(std::memory_order_acquire))
        return std::chrono::steady_clock::now();
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(
        std::chrono::nanoseconds(g_nFakedNanoseconds.load(std::memory_order_acquire))));
}

bool URetryClock::Faked()
{
    return g_bFaked.load(std::memory_order_acquire);
}

bool URetryClock::WaitUntil(std::condition_variable& ready, std::unique_lock<std::mutex>& lock, TimePoint due)
{
    if (due == TimePoint::max())
        ready.wait(lock);
    else if (Now() >= due)
        return false;
    // A clock held still moves only when the test says so.
    else if (Faked())
        ready.wait(lock);
    else
        ready.wait_until(lock, due);
    return true;
}

URetryClock::Watch::Watch(std::function<void()> moved)
{
    Watches& watches = TheWatches();
    std::lock_guard<std::mutex> guard(watches.lock);
    m_nId = ++watches.next;
    watches.moved.emplace(m_nId, std::move(moved));
}

URetryClock::Watch::~Watch()
{
    Watches& watches = TheWatches();
    std::lock_guard<std::mutex> guard(watches.lock);
    watches.moved.erase(m_nId);
}

void URetryClock::FakeForTests()
{
    if (!g_bFaked.load(std::memory_order_acquire))
    {
        g_nFakedNanoseconds.store(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                      std::chrono::steady_clock::now().time_since_epoch())
                                      .count(),
                                  std::memory_order_release);
        g_bFaked.store(true, std::memory_order_release);
    }
    TellWatches();
}

void URetryClock::AdvanceForTests(long long milliseconds)
{
    if (!g_bFaked.load(std::memory_order_acquire) || milliseconds <= 0)
        return;
    g_nFakedNanoseconds.fetch_add(milliseconds * 1000000, std::memory_order_acq_rel);
    TellWatches();
}

void URetryClock::RealForTests()
{
    g_bFaked.store(false, std::memory_order_release);
    TellWatches();
}
