/*
 * Replaces the x of cursor input by the two detected positions once they are known, leaving the
 * height to the user.
 */
#include "UKeenFHRDrawer.h"

UKeenFHRDrawer::UKeenFHRDrawer(IOutlinerEventHandler* p_handler) : UTimeDrawer(p_handler) {}

void UKeenFHRDrawer::UpdateXAxies(int n_first_x, int n_second_x)
{
    m_nFirstX = n_first_x;
    m_nSecondX = n_second_x;
    m_bHasAxies = true;
    const std::vector<UPoint>& points = GetPoints();
    if (points.size() < 2)
        return;
    // Read before the points are replaced and set again afterwards, so that a completed interval
    // stays complete.
    const bool b_finished = IsFinished();
    RestorePoints({UPoint(int16_t(n_first_x), points[0].GetY()), UPoint(int16_t(n_second_x), points[1].GetY())});
    if (b_finished)
        MarkFinished();
}

bool UKeenFHRDrawer::OnMouseMove(int x, int y)
{
    // The detected interval is not dragged about by the cursor.
    if (m_bHasAxies && GetCurState() > GetFirstState())
        return false;
    return UTimeDrawer::OnMouseMove(m_bHasAxies ? m_nFirstX : x, y);
}

bool UKeenFHRDrawer::OnMouseLBDown(int x, int y)
{
    if (!m_bHasAxies || IsFinished() || IsSuspended())
        return UTimeDrawer::OnMouseLBDown(x, y);
    // One click makes both base clicks, at the same y. If the first point is already placed, only
    // the second follows.
    if (GetCurState() == GetFirstState() && !UTimeDrawer::OnMouseLBDown(m_nFirstX, y))
        return false;
    return UTimeDrawer::OnMouseLBDown(m_nSecondX, y);
}
