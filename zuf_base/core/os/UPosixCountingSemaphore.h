#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace UOperationSystem
{
// A counting semaphore with a maximum, the primitive under the platform
// semaphore, the semaphore C functions and the suspend monitor. Counts that
// the system would refuse (negative, a maximum below 1, an initial count
// above the maximum) make an unusable semaphore whose operations all fail.
class UPosixCountingSemaphore
{
public:
    UPosixCountingSemaphore(long initialCount, long maximumCount);

    UPosixCountingSemaphore(const UPosixCountingSemaphore&) = delete;
    UPosixCountingSemaphore& operator=(const UPosixCountingSemaphore&) = delete;

    bool Valid() const { return m_bValid; }

    // Takes one unit; span in milliseconds (PosixWait). 0 obtained,
    // 1 failure (unusable semaphore), 2 time-out.
    int Wait(int64_t span);

    // Adds count units; false (nothing changes) when count is not positive or
    // the maximum would be passed. previous receives the count before.
    bool Release(long count, long* previous = nullptr);

    long Count() const;
    long Maximum() const { return m_nMaximum; }

private:
    mutable std::mutex m_Mutex;
    std::condition_variable m_Cond;
    long m_nCount;
    const long m_nMaximum;
    const bool m_bValid;
};
} // namespace UOperationSystem
