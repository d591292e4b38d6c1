/*
 * Places the visible part against the anchored edge of the clip rectangle.
 */
#include "UClipUnableMoveAnimationOperateSurfaceUnit.h"

void UClipUnableMoveAnimationOperateSurfaceUnit::ShowPart(const URect& r)
{
    m_CurrentRect = r;
    int left = m_ClipRect.Left();
    int top = m_ClipRect.Top();
    if (m_nAnchor == AnchorRight)
        left = r.Left() + m_ClipRect.Right() - r.Right();
    // A clip bottom of 300 and a part from 0 to 40 give top 260, so the bottoms meet.
    if (m_nAnchor == AnchorBottom)
        top = r.Top() + m_ClipRect.Bottom() - r.Bottom();
    SetDisplayRect(r, URect(left, top, left + r.Width(), top + r.Height()));
}
