/*
 * Hands starting and stopping over to a timer that the installed platform's factory makes for this
 * object.
 */
#include "UTimer.h"

namespace UOperationSystem
{
UTimer::UTimer(uint32_t periodMs, bool start)
{
    // With no factory m_pBase stays null, and Resume and Suspend then both return 1.
    if (UPALFactory::m_spPALFactory)
        m_pBase.reset(UPALFactory::m_spPALFactory->CreateTimerBase(this, periodMs, start));
}

UTimer::~UTimer() = default;

int UTimer::Resume()
{
    return m_pBase ? m_pBase->Resume() : 1;
}

int UTimer::Suspend()
{
    return m_pBase ? m_pBase->Suspend() : 1;
}
} // namespace UOperationSystem
