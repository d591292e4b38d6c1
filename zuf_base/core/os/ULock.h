#pragma once

#include "ZufBaseExport.h"

class UCriticalSection;

// A plain critical section: recursive for the thread that holds it, not fair.
class ZUF_BASE_EXPORT ULock
{
public:
    ULock();
    ~ULock();

    ULock(const ULock&) = delete;
    ULock& operator=(const ULock&) = delete;

    void Lock();
    void Unlock();
    // So that std::lock_guard and std::unique_lock can hold it.
    void lock() { Lock(); }
    void unlock() { Unlock(); }

private:
    UCriticalSection* m_pCS;
};
