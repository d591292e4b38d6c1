/*
 * Forwards the begin, move and end hooks of a page-swipe animation to the panel it serves; the
 * panel pointer starts out null, and until SetProcessorObject sets it each hook does nothing.
 */
#include "UTouchPadPagesPanelAnimationProcessor.h"

#include "UTouchPadPagesPanel.h"

UTouchPadPagesPanelAnimationProcessor::UTouchPadPagesPanelAnimationProcessor(int origin, int backward, int forward,
                                                                             int critical, UOrientation orientation)
    : UAnimationProcessor(origin, backward, forward, critical, orientation), m_pPanel(nullptr)
{
}

UTouchPadPagesPanelAnimationProcessor::~UTouchPadPagesPanelAnimationProcessor() = default;

void UTouchPadPagesPanelAnimationProcessor::BeforeGestureBegin()
{
    if (m_pPanel != nullptr)
        m_pPanel->OnMovePagesBegin();
}

void UTouchPadPagesPanelAnimationProcessor::DoMove(int position)
{
    if (m_pPanel != nullptr)
        m_pPanel->OnMoveUpdataPages(position);
}

// Besides the position reached, the panel gets m_bDirection, so it can settle the page turn from
// both.
void UTouchPadPagesPanelAnimationProcessor::AfterAnimationEnd()
{
    if (m_pPanel != nullptr)
        m_pPanel->OnMovePagesEnd(GetAnimationPosi(), m_bDirection);
}
