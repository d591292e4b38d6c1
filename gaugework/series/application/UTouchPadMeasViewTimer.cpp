/*
 * Passes each timer expiry to the view's auto-scroll handler, and unregisters itself before the
 * object goes away.
 */
#include "UTouchPadMeasViewTimer.h"

#include "UTouchPadMeasView.h"

UTouchPadMeasViewTimer::UTouchPadMeasViewTimer(UTouchPadMeasView* view)
    : UInterrupt("UTouchPadMeasViewTimer"), m_pView(view)
{
}

UTouchPadMeasViewTimer::~UTouchPadMeasViewTimer() { Unregister(); }

void UTouchPadMeasViewTimer::Response()
{
    if (m_pView != nullptr)
        m_pView->OnAutoScrollTimer();
}
