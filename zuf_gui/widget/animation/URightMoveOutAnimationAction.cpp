/*
 * Computes the part of the picture still shown, which narrows toward x 0.
 */
#include "URightMoveOutAnimationAction.h"

#include "UClipUnableMoveAnimationOperateSurfaceUnit.h"

URightMoveOutAnimationAction::URightMoveOutAnimationAction()
    : UAbstractClipUnableMoveAnimationAction(UClipUnableMoveAnimationOperateSurfaceUnit::AnchorRight, false, true)
{
}

URect URightMoveOutAnimationAction::GetCurrentRect()
{
    const int W = m_nPictureWidth;
    const int H = m_nPictureHeight;
    const int d = Distance();
    const int oh = m_nHorizontalStartOffset;
    // With W 100, oh 10 and d 30, the extent is 40 and the rectangle ends at x 60.
    SetMovedExtent(oh + d, 0);
    return URect(0, 0, W - oh - d, H);
}
