#pragma once

#include "ZufBaseExport.h"

class ULockBase;

// Holds a lock for a scope. The guard remembers whether it holds the lock, so
// it never locks twice and never unlocks a lock it gave back early.
class ZUF_BASE_EXPORT UScopedLocker
{
public:
    explicit UScopedLocker(ULockBase* lock);
    ~UScopedLocker();

    UScopedLocker(const UScopedLocker&) = delete;
    UScopedLocker& operator=(const UScopedLocker&) = delete;

    void Lock();
    void Unlock();

private:
    ULockBase* m_pLock; // not owned
    bool m_bLocked;
};
