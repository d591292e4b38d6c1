/*
 * Passes the timer's firing on to the button as a call to CloseButtonPanel. The button pointer is
 * not owned, so the button must outlive this object; the pop-up button ensures that by deleting
 * its timer in its destructor.
 */
#include "UGeneralIndicatorTouchPadBottomButtonPanelTimer.h"

#include "BottomButtonGuard.h"
#include "UTouchPadBottomButton.h"

UGeneralIndicatorTouchPadBottomButtonPanelTimer::UGeneralIndicatorTouchPadBottomButtonPanelTimer(
    UTouchPadBottomButton* button)
    : UInterrupt("UGeneralIndicatorTouchPadBottomButtonPanelTimer"), m_pButton(button)
{
    BOTTOM_GUARD(m_pButton != nullptr, "m_pButton");
}

UGeneralIndicatorTouchPadBottomButtonPanelTimer::~UGeneralIndicatorTouchPadBottomButtonPanelTimer()
{
    Unregister();
}

void UGeneralIndicatorTouchPadBottomButtonPanelTimer::Response()
{
    if (m_pButton != nullptr)
        m_pButton->CloseButtonPanel();
}
