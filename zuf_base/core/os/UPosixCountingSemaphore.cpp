/*
 * Keeps a count of free units under a mutex; Wait sleeps until it can take one, and Release adds
 * some and wakes sleepers.
 */
#include "UPosixCountingSemaphore.h"

#include "UPosixWait.h"

namespace UOperationSystem
{
UPosixCountingSemaphore::UPosixCountingSemaphore(long initialCount, long maximumCount)
    : m_nCount(initialCount), m_nMaximum(maximumCount),
      m_bValid(maximumCount > 0 && initialCount >= 0 && initialCount <= maximumCount)
{
    if (!m_bValid)
        m_nCount = 0;
}

int UPosixCountingSemaphore::Wait(int64_t span)
{
    if (!m_bValid)
        return 1;
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (!PosixWait::WaitFor(m_Cond, lock, span, [this] { return m_nCount > 0; }))
        return 2;
    --m_nCount;
    return 0;
}

bool UPosixCountingSemaphore::Release(long count, long* previous)
{
    if (!m_bValid || count <= 0)
        return false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Subtracting avoids the overflow that m_nCount + count could bring. With a maximum of 5
        // and a count of 3, releasing 3 is refused, since 3 > 2.
        if (count > m_nMaximum - m_nCount)
            return false;
        if (previous)
            *previous = m_nCount;
        m_nCount += count;
    }
    // One unit can serve only one waiter; several may serve several.
    if (count == 1)
        m_Cond.notify_one();
    else
        m_Cond.notify_all();
    return true;
}

long UPosixCountingSemaphore::Count() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nCount;
}
} // namespace UOperationSystem
