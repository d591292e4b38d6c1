/*
 * Passes the due interrupt on to the button's SwipeTimeOut; the button is borrowed, and a null one
 * is skipped.
 */
#include "UTouchPadButtonSwipeInterrupt.h"

#include "UTouchPadButton.h"

UTouchPadButtonSwipeInterrupt::UTouchPadButtonSwipeInterrupt(UTouchPadButton* button)
    : UInterrupt("UTouchPadButtonSwipeInterrupt"), m_pButton(button)
{
}

UTouchPadButtonSwipeInterrupt::~UTouchPadButtonSwipeInterrupt() = default;

void UTouchPadButtonSwipeInterrupt::Response()
{
    if (m_pButton != nullptr)
        m_pButton->SwipeTimeOut();
}
