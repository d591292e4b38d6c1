/*
 * Passes each response to the button's OnTimer, and unregisters on destruction so that no later
 * one arrives.
 */
#include "UBtnPanAdjustTimer.h"

#include "ULRPanAdjustBtn.h"

UBtnPanAdjustTimer::UBtnPanAdjustTimer(ULRPanAdjustBtn* button) : UInterrupt("UBtnPanAdjustTimer"), m_pButton(button)
{
}

UBtnPanAdjustTimer::~UBtnPanAdjustTimer()
{
    Unregister();
}

void UBtnPanAdjustTimer::Response()
{
    if (m_pButton != nullptr)
        m_pButton->OnTimer();
}
