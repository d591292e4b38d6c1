/*
 * Computes the part of the picture still shown, whose upper edge moves down.
 */
#include "UTopMoveOutAnimationAction.h"

#include "UClipUnableMoveAnimationOperateSurfaceUnit.h"

UTopMoveOutAnimationAction::UTopMoveOutAnimationAction()
    : UAbstractClipUnableMoveAnimationAction(UClipUnableMoveAnimationOperateSurfaceUnit::AnchorTop, false, false)
{
}

URect UTopMoveOutAnimationAction::GetCurrentRect()
{
    const int W = m_nPictureWidth;
    const int H = m_nPictureHeight;
    const int d = Distance();
    const int ov = m_nVerticalStartOffset;
    // With H 100, ov 10 and d 30, the rectangle runs from y 40 to 100.
    SetMovedExtent(W, ov + d);
    return URect(0, ov + d, W, H);
}
