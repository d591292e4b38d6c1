/*
 * Closes the button's container when the interrupt responds, and does nothing if it was made
 * without a button.
 */
#include "USelectableBtnTimer.h"

#include "UNChoose1Button.h"

USelectableBtnTimer::USelectableBtnTimer(UNChoose1Button* button) : UInterrupt("USelectableBtnTimer"), m_pButton(button)
{
}

void USelectableBtnTimer::Response()
{
    if (m_pButton != nullptr)
        m_pButton->CloseContainer();
}
