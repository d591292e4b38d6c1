/*
 * Forwards the lock interface to one heap-allocated critical section, created with the object and
 * deleted with it.
 */
#include "UMutexLock.h"

#include "UCriticalSection.h"

UMutexLock::UMutexLock() : m_pCS(new UCriticalSection)
{
}

UMutexLock::~UMutexLock()
{
    delete m_pCS;
}

void UMutexLock::Lock()
{
    m_pCS->Enter();
}

bool UMutexLock::TryLock()
{
    return m_pCS->TryEnter();
}

void UMutexLock::Unlock()
{
    m_pCS->Leave("UMutexLock::Unlock by a thread that does not hold the lock");
}
