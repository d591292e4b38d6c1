/*
 * Computes the growing top strip of the picture shown at the bottom edge.
 */
#include "UBottomMoveInAnimationAction.h"

#include "UClipUnableMoveAnimationOperateSurfaceUnit.h"

UBottomMoveInAnimationAction::UBottomMoveInAnimationAction()
    : UAbstractClipUnableMoveAnimationAction(UClipUnableMoveAnimationOperateSurfaceUnit::AnchorBottom, true, false)
{
}

URect UBottomMoveInAnimationAction::GetCurrentRect()
{
    const int W = m_nPictureWidth;
    const int d = Distance();
    const int ov = m_nVerticalStartOffset;
    SetMovedExtent(W, d + ov);
    // W 200, d 30 and ov 10 give the top 40 rows: (0, 0, 200, 40).
    return URect(0, 0, W, d + ov);
}
