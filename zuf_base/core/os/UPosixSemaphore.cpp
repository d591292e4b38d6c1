#include "UPosixSemaphore.h"

#include "UPosixWait.h"

namespace UOperationSystem
{
UPosixSemaphore::UPosixSemaphore(int initialCount, int maximumCount)
    : m_Semaphore(initialCount, maximumCount)
{
}

UPosixSemaphore::~UPosixSemaphore() = default;

int UPosixSemaphore::GetCapacity()
{
    return static_cast<int>(m_Semaphore.Count());
}

int UPosixSemaphore::Obtain(uint32_t ticks)
{
    // The wait happens outside the bookkeeping lock.
    const int r = m_Semaphore.Wait(PosixWait::FromTicks(ticks));
    if (r != 0)
        return r;
    std::lock_guard<std::mutex> lock(m_Lock);
    ++m_nOutstanding;
    return 0;
}

int UPosixSemaphore::Release()
{
    if (!m_Semaphore.Release(1))
        return 1;
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_nOutstanding > 0)
        --m_nOutstanding;
    return 0;
}

int UPosixSemaphore::ReleaseAll()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_nOutstanding == 0)
        return 0;
    if (!m_Semaphore.Release(m_nOutstanding))
        return 1;
    m_nOutstanding = 0;
    return 0;
}

int UPosixSemaphore::Outstanding()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_nOutstanding;
}
} // namespace UOperationSystem
