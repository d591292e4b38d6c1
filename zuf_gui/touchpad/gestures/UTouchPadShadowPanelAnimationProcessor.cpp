/*
 * Applies each position passed to DoMove as the panel's x coordinate. The travel values go
 * unchanged to the base class, and only the panel pointer is kept here.
 */
#include "UTouchPadShadowPanelAnimationProcessor.h"

#include "UException.h"
#include "UGraphObject.h"

UTouchPadShadowPanelAnimationProcessor::UTouchPadShadowPanelAnimationProcessor(UGraphObject* panel, int origin,
                                                                               int backward, int forward,
                                                                               int critical,
                                                                               UOrientation orientation)
    : UAnimationProcessor(origin, backward, forward, critical, orientation), m_pGraphObj(panel)
{
}

UTouchPadShadowPanelAnimationProcessor::~UTouchPadShadowPanelAnimationProcessor() = default;

void UTouchPadShadowPanelAnimationProcessor::DoMove(int position)
{
    ZUF_ASSERT(m_pGraphObj);
    // The position is narrowed to short, so it has to lie within -32768 to 32767 to arrive
    // unchanged.
    if (m_pGraphObj != nullptr)
        m_pGraphObj->SetPosiX(static_cast<short>(position));
}
