#pragma once

#include "ULockBase.h"
#include "ZufBaseExport.h"

class UCriticalSection;

// A critical section behind the lock interface: the thread that holds it may
// take it again, and each Lock needs its Unlock.
class ZUF_BASE_EXPORT UMutexLock : public ULockBase
{
public:
    UMutexLock();
    ~UMutexLock() override;

    UMutexLock(const UMutexLock&) = delete;
    UMutexLock& operator=(const UMutexLock&) = delete;

    void Lock() override;
    bool TryLock() override;
    void Unlock() override;

private:
    UCriticalSection* m_pCS;
};
