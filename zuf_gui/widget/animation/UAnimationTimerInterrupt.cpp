/*
 * Forwards each interrupt response to the timer's Tick, once it has asserted that the timer
 * pointer is set.
 */
#include "UAnimationTimerInterrupt.h"

#include "UAnimationTimer.h"
#include "UException.h"

UAnimationTimerInterrupt::UAnimationTimerInterrupt(UAnimationTimer* timer)
    : UInterrupt("UAnimationTimerInterrupt"), m_pTimer(timer)
{
}

void UAnimationTimerInterrupt::Response()
{
    ZUF_ASSERT(NULL != m_pTimer);
    if (m_pTimer != nullptr)
        m_pTimer->Tick();
}
