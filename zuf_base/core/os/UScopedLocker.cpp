/*
 * Ties a lock to a scope: constructor and destructor use the same Lock and Unlock as callers do,
 * and a flag turns repeated calls into no-ops.
 */
#include "UScopedLocker.h"

#include "UException.h"
#include "ULockBase.h"

#include <cstddef>

UScopedLocker::UScopedLocker(ULockBase* lock) : m_pLock(lock), m_bLocked(false)
{
    Lock();
}

UScopedLocker::~UScopedLocker()
{
    Unlock();
}

void UScopedLocker::Lock()
{
    if (m_bLocked)
        return;
    if (m_pLock == nullptr)
    {
        // Nothing to hold: report it once per attempt and stay unlocked.
        ZUF_ASSERT_MSG(NULL != m_pLock, "UScopedLocker without a lock");
        return;
    }
    m_pLock->Lock();
    // Set only once the lock is held, so an exception from Lock leaves nothing to unlock.
    m_bLocked = true;
}

void UScopedLocker::Unlock()
{
    if (!m_bLocked)
        return;
    m_pLock->Unlock();
    m_bLocked = false;
}
