/*
 * Passes locking on to an owned UCriticalSection, which the header only declares.
 */
#include "ULock.h"

#include "UCriticalSection.h"

ULock::ULock() : m_pCS(new UCriticalSection)
{
}

ULock::~ULock()
{
    delete m_pCS;
}

void ULock::Lock()
{
    m_pCS->Enter();
}

void ULock::Unlock()
{
    m_pCS->Leave("ULock::Unlock by a thread that does not hold the lock");
}
