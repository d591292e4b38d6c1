/*
 * Keeps the manager pointer within reach of derived interrupts; adds no response itself.
 */
#include "UPageSwitchAnimationInterrupt.h"

UPageSwitchAnimationInterrupt::UPageSwitchAnimationInterrupt(UPageSwitchAnimationMng* manager)
    : UInterrupt("UPageSwitchAnimationInterrupt"), m_pObj(manager)
{
}

UPageSwitchAnimationInterrupt::~UPageSwitchAnimationInterrupt() = default;
