/*
 * Computes the right-hand part that stays visible while the widget leaves at its left edge.
 */
#include "ULeftMoveOutAnimationAction.h"

#include "UClipUnableMoveAnimationOperateSurfaceUnit.h"

ULeftMoveOutAnimationAction::ULeftMoveOutAnimationAction()
    : UAbstractClipUnableMoveAnimationAction(UClipUnableMoveAnimationOperateSurfaceUnit::AnchorLeft, false, true)
{
}

URect ULeftMoveOutAnimationAction::GetCurrentRect()
{
    const int W = m_nPictureWidth;
    const int H = m_nPictureHeight;
    const int d = Distance();
    const int oh = m_nHorizontalStartOffset;
    SetMovedExtent(d + oh, 0);
    // W 200, d 30 and oh 10 keep columns 40 to 200.
    return URect(d + oh, 0, W, H);
}
