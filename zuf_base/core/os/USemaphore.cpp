#include "USemaphore.h"

#include "USyncTimeout.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <thread>

namespace
{
constexpr std::uint32_t kMaximumCount = 0x7FFFFFFF;
constexpr int kTimedOut = 0x7FFFFFFF;
} // namespace

struct USemaphore::Holder
{
    explicit Holder(std::uint32_t initial) : count(initial) {}

    std::mutex mutex;
    std::condition_variable available;
    std::uint32_t count;
    // Releases still between their count change and their notification. The
    // notification is made after the mutex is left (a woken waiter then does
    // not block on it at once), so a waiter that owns the semaphore and
    // destroys it the moment its wait returns must wait for these first.
    std::atomic<int> releasing{0};
};

USemaphore::USemaphore(unsigned int initialCount) : m_pHolder(nullptr)
{
    if (initialCount > kMaximumCount)
        throw "CreateSemaphore Failed.";
    m_pHolder = new (std::nothrow) Holder(initialCount);
    if (m_pHolder == nullptr)
        throw "CreateSemaphore Failed.";
}

USemaphore::~USemaphore()
{
    while (m_pHolder->releasing.load(std::memory_order_acquire) != 0)
        std::this_thread::yield();
    delete m_pHolder;
}

int USemaphore::Wait()
{
    std::unique_lock<std::mutex> lock(m_pHolder->mutex);
    m_pHolder->available.wait(lock, [this] { return m_pHolder->count > 0; });
    --m_pHolder->count;
    return 0;
}

int USemaphore::TryWait()
{
    std::lock_guard<std::mutex> lock(m_pHolder->mutex);
    if (m_pHolder->count == 0)
        return -1;
    --m_pHolder->count;
    return 0;
}

int USemaphore::WaitForTime(long milliseconds)
{
    if (zuf_sync::IsUnlimited(milliseconds))
        return Wait();
    auto deadline = zuf_sync::DeadlineAfter(milliseconds);
    std::unique_lock<std::mutex> lock(m_pHolder->mutex);
    if (!m_pHolder->available.wait_until(lock, deadline, [this] { return m_pHolder->count > 0; }))
        return kTimedOut;
    --m_pHolder->count;
    return 0;
}

int USemaphore::Release()
{
    Holder& h = *m_pHolder;
    h.releasing.fetch_add(1, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> lock(h.mutex);
        if (h.count >= kMaximumCount)
        {
            h.releasing.fetch_sub(1, std::memory_order_release);
            return -1;
        }
        ++h.count;
    }
    h.available.notify_one();
    // Last touch of the semaphore by this thread.
    h.releasing.fetch_sub(1, std::memory_order_release);
    return 0;
}
