/*
 * Computes the revealed part of the picture, which grows upward from its bottom row.
 */
#include "UTopMoveInAnimationAction.h"

#include "UClipUnableMoveAnimationOperateSurfaceUnit.h"

UTopMoveInAnimationAction::UTopMoveInAnimationAction()
    : UAbstractClipUnableMoveAnimationAction(UClipUnableMoveAnimationOperateSurfaceUnit::AnchorTop, true, false)
{
}

URect UTopMoveInAnimationAction::GetCurrentRect()
{
    const int W = m_nPictureWidth;
    const int H = m_nPictureHeight;
    const int d = Distance();
    const int ov = m_nVerticalStartOffset;
    // With H 100, d 30 and ov 10, the rectangle runs from y 60 to 100.
    SetMovedExtent(W, d + ov);
    return URect(0, H - d - ov, W, H);
}
