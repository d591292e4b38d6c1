/*
 * Lets the user pick one of up to three joint lines with the cursor and passes the picked line's
 * drawer to the event handler. LineNear decides both what a move highlights and what a click takes
 * up, so the two agree for the same position. A click with no line near goes on to the base class.
 * The joint drawers are plain pointers that are not deleted here, so they must stay alive as long
 * as this object uses them.
 */
#include "UJointDrawerAggregate.h"

#include "IOutlinerEventHandler.h"
#include "UJointDrawer.h"

UJointDrawerAggregate::UJointDrawerAggregate(IOutlinerEventHandler* p_handler, bool b_paint, UJointDrawer* p_first,
                                             UJointDrawer* p_second, UJointDrawer* p_third)
    : UAngleMarkDrawer(p_handler, 0, 1, true), m_apJoints{p_first, p_second, p_third}, m_bPaint(b_paint)
{
}

UJointDrawer* UJointDrawerAggregate::GetJointDrawer(int n_line) const
{
    return n_line >= 1 && n_line <= 3 ? m_apJoints[n_line - 1] : nullptr;
}

int UJointDrawerAggregate::LineNear(const UPoint& point) const
{
    int n_line = 0;
    float nearest = static_cast<float>(s_nPickDistance);
    for (int i = 0; i < 3; ++i)
    {
        const UJointDrawer* p_joint = m_apJoints[i];
        if (p_joint == nullptr || !p_joint->HasPosition())
            continue;
        const float d = p_joint->GetXAxis().DistanceTo(point);
        if (d <= nearest && (n_line == 0 || d < nearest))
        {
            nearest = d;
            n_line = i + 1;
        }
    }
    return n_line;
}

bool UJointDrawerAggregate::TakesChoice() const
{
    return !IsSuspended() && !IsFinished();
}

bool UJointDrawerAggregate::OnMouseMove(int x, int y)
{
    if (!TakesChoice())
        return false;
    // Input reaches the aggregate again: the line it handed over is down.
    m_nCursorType = 0;
    CorrectCursorPos(x, y);
    const int n_hovered = LineNear(UPoint(static_cast<int16_t>(x), static_cast<int16_t>(y)));
    // Observers are told only when the hovered line changes, not on every move.
    if (n_hovered != m_nHovered)
    {
        m_nHovered = n_hovered;
        NotifyObservers();
    }
    return true;
}

bool UJointDrawerAggregate::OnMouseLBDown(int x, int y)
{
    if (!TakesChoice())
        return false;
    m_nCursorType = 0;
    CorrectCursorPos(x, y);
    const int n_line = LineNear(UPoint(static_cast<int16_t>(x), static_cast<int16_t>(y)));
    m_bPaint = true;
    if (n_line == 0)
        return UAngleMarkDrawer::OnMouseLBDown(x, y);
    UJointDrawer* p_joint = m_apJoints[n_line - 1];
    m_nCursorType = 1;
    m_nHovered = n_line;
    EraseAngleMark(-1);
    // The line is taken up where it stands: its joint under the cursor.
    p_joint->SetToLastState();
    // Read after SetToLastState, so that the cursor goes to the position the line has once it is
    // taken up.
    const UPoint joint = p_joint->GetJointCursorPosi();
    if (IOutlinerEventHandler* p_handler = GetEventHandler(); p_handler != nullptr)
    {
        // The switch comes before the cursor is set, so that input following from the new cursor
        // position can reach the joint drawer; a move arriving here would put the cursor type back
        // to 0.
        p_handler->SwitchActiveDrawerAndSwitchState(p_joint, true);
        p_handler->SetCursorPos(joint.GetX(), joint.GetY());
    }
    return true;
}

bool UJointDrawerAggregate::IsInRect(const URect& rect) const
{
    // Lines without a position are skipped, and this flag makes the answer false when none is
    // placed at all.
    bool b_any = false;
    for (const UJointDrawer* p_joint : m_apJoints)
    {
        if (p_joint == nullptr || !p_joint->HasPosition())
            continue;
        if (!p_joint->IsInRect(rect))
            return false;
        b_any = true;
    }
    return b_any;
}
