/*
 * Passes the timer's firing on to the button, which then closes its panel. The button creates,
 * registers and deletes this object, so the pointer back to it is not owned.
 */
#include "UExpandGeneralImgIndicatorTouchPadBottomButtonTimer.h"

#include "BottomButtonGuard.h"
#include "UExpandGeneralImgIndicatorTouchPadBottomButton.h"

UExpandGeneralImgIndicatorTouchPadBottomButtonTimer::UExpandGeneralImgIndicatorTouchPadBottomButtonTimer(
    UExpandGeneralImgIndicatorTouchPadBottomButton* button)
    : UInterrupt("UExpandGeneralImgIndicatorTouchPadBottomButtonTimer"), m_pButton(button)
{
    BOTTOM_GUARD(m_pButton != nullptr, "m_pButton");
}

UExpandGeneralImgIndicatorTouchPadBottomButtonTimer::~UExpandGeneralImgIndicatorTouchPadBottomButtonTimer()
{
    // Unregistered before the object goes, so that Response is not called on a deleted timer.
    Unregister();
}

void UExpandGeneralImgIndicatorTouchPadBottomButtonTimer::Response()
{
    if (m_pButton != nullptr)
        m_pButton->OnPanelTimeOut();
}
