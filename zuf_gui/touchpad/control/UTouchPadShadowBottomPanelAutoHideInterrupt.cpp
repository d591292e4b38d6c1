/*
 * Answers the interrupt by asking the soft-key panel it was made for to start sliding out of view.
 */
#include "UTouchPadShadowBottomPanelAutoHideInterrupt.h"

#include "UException.h"
#include "UTouchPadShadowBottomPanel.h"

UTouchPadShadowBottomPanelAutoHideInterrupt::UTouchPadShadowBottomPanelAutoHideInterrupt(
    UTouchPadShadowBottomPanel* panel)
    : UInterrupt("UTouchPadShadowBottomPanelAutoHideInterrupt"), m_pObj(panel)
{
}

UTouchPadShadowBottomPanelAutoHideInterrupt::~UTouchPadShadowBottomPanelAutoHideInterrupt() = default;

void UTouchPadShadowBottomPanelAutoHideInterrupt::Response()
{
    // The assertion reports a missing panel; the test below keeps it from being dereferenced.
    ZUF_ASSERT(m_pObj);
    if (m_pObj != nullptr)
        m_pObj->RequestSlide(false);
}
