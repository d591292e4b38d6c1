/*
 * Records the picture's current rectangle, then shows it within the clip.
 */
#include "UClipAbleMoveAnimationOperateSurfaceUnit.h"

void UClipAbleMoveAnimationOperateSurfaceUnit::ShowAt(const URect& r)
{
    m_CurrentRect = r;
    ShowInside(r, m_ClipRect);
}
