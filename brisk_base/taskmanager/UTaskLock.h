#pragma once

#include "BriskBaseExport.h"

#include <atomic>

// The exclusive lock of the task manager's hot paths, taken several times
// in every work pass. Taking and leaving it free are one atomic exchange
// each, inline, where a pthread mutex goes through a library call and a
// dispatch on its kind. A thread that finds it held sleeps on the atomic
// (a futex on Linux) until the holder leaves it; there is no spinning
// beyond the standard library's short one before a sleep. It is neither
// recursive nor fair, like std::mutex.
class BRISK_BASE_EXPORT UTaskLock
{
public:
    constexpr UTaskLock() = default;
    UTaskLock(const UTaskLock&) = delete;
    UTaskLock& operator=(const UTaskLock&) = delete;

    void lock()
    {
        int seen = Free;
        if (m_nState.compare_exchange_strong(seen, Held, std::memory_order_acquire, std::memory_order_relaxed))
            [[likely]]
            return;
        LockContended(seen);
    }

    void unlock()
    {
        // Only a holder that others marked as waited for wakes one of them.
        if (m_nState.exchange(Free, std::memory_order_release) == Contended) [[unlikely]]
            m_nState.notify_one();
    }

private:
    // Free: no holder. Held: a holder and no sleeper. Contended: a holder
    // and perhaps sleepers.
    enum : int
    {
        Free = 0,
        Held = 1,
        Contended = 2,
    };

    void LockContended(int seen);

    std::atomic<int> m_nState{Free};
};
