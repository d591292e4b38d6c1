/*
 * Lets one click place the first three points of a cross prepared in advance, and otherwise leaves
 * the mouse to the plain cross. Initialize stores the axes and the outline and enters the prepared
 * state; the next accepted click leaves it and replays the stored points through the base class.
 * The outline is drawn closed and copied into the shape record.
 */
#include "UAutoCrossEdgeDrawer.h"

#include "AutoCrossEdgeDrawerShapeInfo.h"
#include "IOutlinerEventHandler.h"

#include <algorithm>

UAutoCrossEdgeDrawer::UAutoCrossEdgeDrawer(IOutlinerEventHandler* p_handler) : UCrossDrawer(p_handler) {}

bool UAutoCrossEdgeDrawer::Initialize(const std::vector<UPoint>& axes, const std::vector<UPoint>& outline)
{
    if (!m_bAutoMode || axes.size() != 4 || IsFinished())
        return false;
    m_vecAxes = axes;
    m_vecOutline = outline;
    m_bPrepared = true;
    m_nStrategy = s_nStrategyPrepared;
    SetToFirstState();
    return true;
}

void UAutoCrossEdgeDrawer::CreateDefaultCursorStrategy(bool b_to_current)
{
    m_nStrategy = s_nStrategyDefault;
    // The stored axes are either empty or four points, so the last one is the second axis' end.
    if (b_to_current && !m_vecAxes.empty() && !IsFinished())
        Set(m_vecAxes.back().GetX(), m_vecAxes.back().GetY());
}

bool UAutoCrossEdgeDrawer::OnMouseMove(int x, int y)
{
    // The prepared points are not dragged before their click.
    if (m_bPrepared)
        return false;
    return UCrossDrawer::OnMouseMove(x, y);
}

bool UAutoCrossEdgeDrawer::OnMouseLBDown(int x, int y)
{
    if (!m_bPrepared)
        return UCrossDrawer::OnMouseLBDown(x, y);
    if (IsSuspended() || IsFinished())
        return false;
    // Cleared before the replay, so that later mouse moves and clicks reach the base class again.
    m_bPrepared = false;
    // The three fixed points, in the drawer's own states.
    for (int i = 0; i < 3; ++i)
    {
        if (!UCrossDrawer::OnMouseLBDown(m_vecAxes[size_t(i)].GetX(), m_vecAxes[size_t(i)].GetY()))
            return false;
    }
    if (GetEventHandler() != nullptr)
        GetEventHandler()->ResetCursorStrategy();
    return true;
}

DrawerShapeInfo* UAutoCrossEdgeDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new AutoCrossEdgeDrawerShapeInfo();
    p_info->m_vecPoints = GetPoints();
    GetAxis(0, p_info->m_line1);
    GetAxis(1, p_info->m_line2);
    // Fewer than three points enclose no area, so no outline is built for them.
    if (m_vecOutline.size() >= 3)
    {
        // One extra place holds the repeated first point, so 4 points ask for 5; the cap keeps the
        // number within 16 bits.
        const auto n_capacity = static_cast<int16_t>(std::min<size_t>(m_vecOutline.size() + 1, 32000));
        p_info->m_pOutline = new UErose(n_capacity, 16);
        for (const UPoint& p : m_vecOutline)
            p_info->m_pOutline->AddPoint(nullptr, p.GetX(), p.GetY());
        // Closed: back to the first point.
        p_info->m_pOutline->AddPoint(nullptr, m_vecOutline.front().GetX(), m_vecOutline.front().GetY());
    }
    return p_info;
}

void UAutoCrossEdgeDrawer::DrawMarks(UPointExport* p_canvas) const
{
    // Written as i + 1 because size() - 1 would wrap around for an empty outline.
    for (size_t i = 0; i + 1 < m_vecOutline.size(); ++i)
        DrawPenLine(p_canvas, m_vecOutline[i], m_vecOutline[i + 1]);
    // Two points are already joined by the loop, so a closing line is needed from three on.
    if (m_vecOutline.size() > 2)
        DrawPenLine(p_canvas, m_vecOutline.back(), m_vecOutline.front());
}
