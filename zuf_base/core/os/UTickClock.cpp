#include "UTickClock.h"

namespace UOperationSystem
{
UTickClock::UTickClock()
{
    if (UPALFactory::m_spPALFactory)
        m_pBase.reset(UPALFactory::m_spPALFactory->CreateTickClockBase());
}

UTickClock::~UTickClock() = default;

UTickClock* UTickClock::GetSingleTon()
{
    // Never destroyed: threads may read the clock while the process ends.
    static UTickClock* instance = new UTickClock;
    return instance;
}

uint32_t UTickClock::TickCount()
{
    return m_pBase ? m_pBase->TickCount() : 0;
}
} // namespace UOperationSystem
