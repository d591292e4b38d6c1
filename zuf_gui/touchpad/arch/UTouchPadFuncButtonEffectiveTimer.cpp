/*
 * Passes its interrupt on to the button it was given; it does not own the button, which must
 * outlive any pending Response.
 */
#include "UTouchPadFuncButtonEffectiveTimer.h"

#include "UFuncTouchPadButton.h"

UTouchPadFuncButtonEffectiveTimer::UTouchPadFuncButtonEffectiveTimer(UFuncTouchPadButton* button)
    : UInterrupt(nullptr), m_pButton(button)
{
}

UTouchPadFuncButtonEffectiveTimer::~UTouchPadFuncButtonEffectiveTimer() = default;

void UTouchPadFuncButtonEffectiveTimer::Response()
{
    if (m_pButton != nullptr)
        m_pButton->OnEffectiveTimeOut();
}
