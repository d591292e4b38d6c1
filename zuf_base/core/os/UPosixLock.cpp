/*
 * Passes each call to a recursive mutex; a thread must unlock as often as it locked.
 */
#include "UPosixLock.h"

namespace UOperationSystem
{
UPosixLock::UPosixLock() = default;
UPosixLock::~UPosixLock() = default;

void UPosixLock::Lock()
{
    m_Mutex.lock();
}

void UPosixLock::UnLock()
{
    m_Mutex.unlock();
}

bool UPosixLock::TryLock()
{
    return m_Mutex.try_lock();
}
} // namespace UOperationSystem
