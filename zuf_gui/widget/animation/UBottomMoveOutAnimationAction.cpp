/*
 * Computes the shrinking top strip that stays visible while the widget leaves at its bottom edge.
 */
#include "UBottomMoveOutAnimationAction.h"

#include "UClipUnableMoveAnimationOperateSurfaceUnit.h"

UBottomMoveOutAnimationAction::UBottomMoveOutAnimationAction()
    : UAbstractClipUnableMoveAnimationAction(UClipUnableMoveAnimationOperateSurfaceUnit::AnchorBottom, false, false)
{
}

URect UBottomMoveOutAnimationAction::GetCurrentRect()
{
    const int W = m_nPictureWidth;
    const int H = m_nPictureHeight;
    const int d = Distance();
    const int ov = m_nVerticalStartOffset;
    SetMovedExtent(W, ov + d);
    // H 100, ov 10 and d 30 leave the top 60 rows.
    return URect(0, 0, W, H - ov - d);
}
