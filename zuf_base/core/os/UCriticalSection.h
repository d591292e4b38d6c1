#pragma once

#include <mutex>

// The recursive critical section behind ULock and UMutexLock (library
// internal, not exported). Leaving it from a thread that does not hold it is
// reported instead of corrupting the lock.
class UCriticalSection
{
public:
    UCriticalSection() = default;
    UCriticalSection(const UCriticalSection&) = delete;
    UCriticalSection& operator=(const UCriticalSection&) = delete;

    void Enter() { m_Mutex.lock(); }
    bool TryEnter() { return m_Mutex.try_lock(); }
    void Leave(const char* owner);

private:
    std::recursive_mutex m_Mutex;
};
