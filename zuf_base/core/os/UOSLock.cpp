/*
 * Passes lock calls to a platform object obtained from the installed factory, for a scope through
 * ULocker.
 */
#include "UOSLock.h"

namespace UOperationSystem
{
ULock::ULock()
{
    // Without a factory m_pBase stays empty, so Lock and UnLock do nothing.
    if (UPALFactory::m_spPALFactory)
        m_pBase.reset(UPALFactory::m_spPALFactory->CreateLockBase());
}

ULock::~ULock() = default;
ULock::ULock(const ULock& other) = default;
ULock& ULock::operator=(const ULock& other) = default;

void ULock::Lock()
{
    if (m_pBase)
        m_pBase->Lock();
}

void ULock::UnLock()
{
    if (m_pBase)
        m_pBase->UnLock();
}

ULocker::ULocker(ULock* lock) : m_pLock(lock)
{
    if (m_pLock)
        m_pLock->Lock();
}

ULocker::~ULocker()
{
    if (m_pLock)
        m_pLock->UnLock();
}
} // namespace UOperationSystem
