/*
 * Closes the button's panel when the timer fires; the button registers the timer on opening the
 * panel and unregisters it on closing.
 */
#include "UTouchPadShadowFractionBtnTimer.h"

#include "UTouchPadShadowFractionButton.h"

UTouchPadShadowFractionBtnTimer::UTouchPadShadowFractionBtnTimer(UTouchPadShadowFractionButton* button)
    : UInterrupt("UTouchPadShadowFractionBtnTimer"), m_pButton(button)
{
}

UTouchPadShadowFractionBtnTimer::~UTouchPadShadowFractionBtnTimer()
{
    // Leaves no registration behind for a destroyed timer.
    Unregister();
}

void UTouchPadShadowFractionBtnTimer::Response()
{
    if (m_pButton != nullptr)
        m_pButton->DeleteButtonPanel();
}
