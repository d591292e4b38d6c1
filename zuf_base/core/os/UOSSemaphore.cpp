/*
 * Forwards semaphore calls to a platform object that the installed factory makes at construction.
 */
#include "UOSSemaphore.h"

namespace UOperationSystem
{
USemaphore::USemaphore(int initialCount, int maximumCount)
{
    // A semaphore built before the factory is installed has no base unless later assigned one.
    if (UPALFactory::m_spPALFactory)
        m_pBase.reset(UPALFactory::m_spPALFactory->CreateSemaphoreBase(initialCount, maximumCount));
}

USemaphore::~USemaphore() = default;
USemaphore::USemaphore(const USemaphore& other) = default;
USemaphore& USemaphore::operator=(const USemaphore& other) = default;

int USemaphore::GetCapacity()
{
    // The fallback 1 means failure, not a capacity of one.
    return m_pBase ? m_pBase->GetCapacity() : 1;
}

int USemaphore::Obtain(uint32_t ticks)
{
    return m_pBase ? m_pBase->Obtain(ticks) : 1;
}

int USemaphore::Release()
{
    return m_pBase ? m_pBase->Release() : 1;
}

int USemaphore::ReleaseAll()
{
    return m_pBase ? m_pBase->ReleaseAll() : 1;
}
} // namespace UOperationSystem
