#include "USemaphore.h"

#include "USyncTimeout.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>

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
    // Notify while holding the mutex: a waiter that owns this semaphore may
    // destroy it as soon as it can take the count.
    std::lock_guard<std::mutex> lock(m_pHolder->mutex);
    if (m_pHolder->count >= kMaximumCount)
        return -1;
    ++m_pHolder->count;
    m_pHolder->available.notify_one();
    return 0;
}
