/*
 * Computes the part of the picture revealed so far, which widens from x 0.
 */
#include "URightMoveInAnimationAction.h"

#include "UClipUnableMoveAnimationOperateSurfaceUnit.h"

URightMoveInAnimationAction::URightMoveInAnimationAction()
    : UAbstractClipUnableMoveAnimationAction(UClipUnableMoveAnimationOperateSurfaceUnit::AnchorRight, true, true)
{
}

URect URightMoveInAnimationAction::GetCurrentRect()
{
    const int H = m_nPictureHeight;
    const int d = Distance();
    const int oh = m_nHorizontalStartOffset;
    // With d 30, oh 10 and H 50, both extent and rectangle are 40 by 50.
    SetMovedExtent(d + oh, H);
    return URect(0, 0, d + oh, H);
}
