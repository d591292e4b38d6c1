#include "URulerBiLine.h"

#include "UBLineDrawer.h"
#include "UException.h"
#include "URulerLinesLocate.h"

URulerBiLine::URulerBiLine(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port)
    : UMultipleOutlinerRuler(p_parent, info, p_port)
{
    m_pLineDrawer1 = new UBLineDrawer(this);
    m_pLineDrawer2 = new UBLineDrawer(this);
    for (UBLineDrawer* p_drawer : {m_pLineDrawer1, m_pLineDrawer2})
    {
        AttachObserver(p_drawer, 0);
        ApplyDistancePenStyle(this, p_drawer);
        ApplyCursorShapeMng(p_drawer, m_info);
        // The connecting line is always drawn.
        p_drawer->m_bLineDisplay = true;
    }
    BindDrawers(m_pLineDrawer1, m_pLineDrawer2, nullptr, nullptr);
}

URulerBiLine::~URulerBiLine()
{
    m_pLineDrawer1 = nullptr;
    m_pLineDrawer2 = nullptr;
}

void URulerBiLine::ReActive(int x, int y)
{
    m_bReActived = true;
    ULine first;
    ULine second;
    m_pLineDrawer1->GetLine(first);
    m_pLineDrawer2->GetLine(second);
    const UPoint at(static_cast<int16_t>(x), static_cast<int16_t>(y));
    // On equal distances the second line is edited.
    m_pOutliner = first.DistanceTo(at) < second.DistanceTo(at) ? m_pLineDrawer1 : m_pLineDrawer2;
    URuler::ReActive(x, y);
}

bool URulerBiLine::IsInRect(const URect& rect)
{
    return m_pLineDrawer1->IsInRect(rect) && m_pLineDrawer2->IsInRect(rect);
}

void URulerBiLine::ParseCommand(URulerCmd* p_cmd)
{
    const auto* p_locate = dynamic_cast<URulerLinesLocate*>(p_cmd);
    if (p_locate == nullptr || p_locate->GetLineCount() < 2 || p_locate->GetLines() == nullptr)
        return;
    const ULine a = p_locate->GetLines()[0];
    const ULine b = p_locate->GetLines()[1];
    for (const UPoint& p : {a.GetStart(), a.GetEnd(), b.GetStart(), b.GetEnd()})
    {
        if (!IsInMeasRegion(p.GetX(), p.GetY()))
            return;
    }
    if (a.IsEmpty() || b.IsEmpty())
        return;
    SetCursorPos(a.GetStart().GetX(), a.GetStart().GetY());
    SimulateOnMouseLBDown(a.GetStart());
    SimulateOnMouseMove(a.GetEnd());
    SimulateOnMouseLBDown(a.GetEnd());
    SimulateOnMouseMove(b.GetStart());
    SimulateOnMouseLBDown(b.GetStart());
    SimulateOnMouseMove(b.GetEnd());
}

void URulerBiLine::OnOutlinerFinished(UOutliner* p_drawer)
{
    if (m_bReActived)
    {
        m_pOutliner = nullptr;
        FinishMeasure();
        return;
    }
    UMultipleOutlinerRuler::OnOutlinerFinished(p_drawer);
}

void URulerBiLine::OnShapeAllAnchorChanged(const UOutliner* p_drawer)
{
    if (p_drawer == m_pLineDrawer1)
        return;
    if (p_drawer != m_pLineDrawer2)
        UException::Assert("pNotifySender == m_pLineDrawer1 || pNotifySender == m_pLineDrawer2", "", __FILE__,
                           __LINE__);
    // The moved line becomes the first; the other one is edited on.
    UBLineDrawer* p_moved = m_pLineDrawer2;
    m_pLineDrawer2 = m_pLineDrawer1;
    m_pLineDrawer1 = p_moved;
    m_apDrawers[1] = m_pLineDrawer1;
    m_apDrawers[2] = m_pLineDrawer2;
    m_pOutliner = m_pLineDrawer2;
    m_pOutliner->BackToLastState();
    OnShapeUpdated(m_pOutliner);
}
