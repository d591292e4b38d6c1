/*
 * Computes the widening right-hand strip of the picture shown at the left edge.
 */
#include "ULeftMoveInAnimationAction.h"

#include "UClipUnableMoveAnimationOperateSurfaceUnit.h"

ULeftMoveInAnimationAction::ULeftMoveInAnimationAction()
    : UAbstractClipUnableMoveAnimationAction(UClipUnableMoveAnimationOperateSurfaceUnit::AnchorLeft, true, true)
{
}

URect ULeftMoveInAnimationAction::GetCurrentRect()
{
    const int W = m_nPictureWidth;
    const int H = m_nPictureHeight;
    const int d = Distance();
    const int oh = m_nHorizontalStartOffset;
    SetMovedExtent(d + oh, H);
    // W 200, d 30 and oh 10 start the strip at 160, 40 wide.
    return URect(W - (d + oh), 0, W, H);
}
