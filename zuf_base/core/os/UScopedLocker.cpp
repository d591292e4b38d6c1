#include "UScopedLocker.h"

#include "UException.h"
#include "ULockBase.h"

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
        UException::Assert("NULL != m_pLock", "UScopedLocker without a lock", __FILE__, __LINE__);
        return;
    }
    m_pLock->Lock();
    m_bLocked = true;
}

void UScopedLocker::Unlock()
{
    if (!m_bLocked)
        return;
    m_pLock->Unlock();
    m_bLocked = false;
}
