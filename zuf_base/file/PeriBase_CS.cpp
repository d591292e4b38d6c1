/*
 * Wraps a critical section in a lock object and a scope guard, which locks in its constructor and
 * unlocks in its destructor.
 */
#include "PeriBase_CS.h"

#include "UCriticalSection.h"

PeriBase_CS::PeriBase_CS() : m_pCS(new UCriticalSection())
{
}

PeriBase_CS::~PeriBase_CS()
{
    delete m_pCS;
}

void PeriBase_CS::Lock()
{
    m_pCS->Enter();
}

void PeriBase_CS::Unlock()
{
    m_pCS->Leave("PeriBase_CS");
}

peribase_auto_cs::peribase_auto_cs(PeriBase_CS* cs) : m_pCS(cs)
{
    if (m_pCS != nullptr)
        m_pCS->Lock();
}

peribase_auto_cs::~peribase_auto_cs()
{
    if (m_pCS != nullptr)
        m_pCS->Unlock();
}
