#pragma once

#include "BriskBaseExport.h"
#include "UPerThread.h"
#include "UTaskLock.h"

#include <atomic>

// UTaskLock that its holder may take again, as std::recursive_mutex: the
// outermost take locks, nested ones count, and the last release unlocks.
// The holder is named by its thread pointer, read without a call
// (UPerThread::Self).
class BRISK_BASE_EXPORT UTaskRecursiveLock
{
public:
    constexpr UTaskRecursiveLock() = default;
    UTaskRecursiveLock(const UTaskRecursiveLock&) = delete;
    UTaskRecursiveLock& operator=(const UTaskRecursiveLock&) = delete;

    void lock()
    {
        const void* self = Self();
        // Only the holder stores its own name, and it clears it before it
        // releases the lock: another thread can never read its own name
        // here, so a relaxed read decides.
        if (m_pHolder.load(std::memory_order_relaxed) == self)
        {
            ++m_nDepth;
            return;
        }
        m_Lock.lock();
        m_pHolder.store(self, std::memory_order_relaxed);
        m_nDepth = 1;
    }

    void unlock()
    {
        if (--m_nDepth != 0)
            return;
        m_pHolder.store(nullptr, std::memory_order_relaxed);
        m_Lock.unlock();
    }

private:
    static const void* Self() { return UPerThread::Self(); }

    UTaskLock m_Lock;
    std::atomic<const void*> m_pHolder{nullptr};
    int m_nDepth = 0; // the holder's takes, changed by the holder only
};
