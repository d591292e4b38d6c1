/*
 * Forwards each timer tick to the list's DoTurningPage, and unregisters itself on destruction so
 * that no tick arrives after it.
 */
#include "UTouchPadEditListPageTurningTimer.h"

#include "UTouchPadEditListPages.h"

UTouchPadEditListPageTurningTimer::UTouchPadEditListPageTurningTimer(UTouchPadEditListPages* pages)
    : UInterrupt("UTouchpadEditListPageTurningTimer"), m_pPages(pages)
{
}

UTouchPadEditListPageTurningTimer::~UTouchPadEditListPageTurningTimer()
{
    Unregister();
}

void UTouchPadEditListPageTurningTimer::Response()
{
    if (m_pPages != nullptr)
        m_pPages->DoTurningPage();
}
