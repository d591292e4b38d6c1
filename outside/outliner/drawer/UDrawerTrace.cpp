#include "UDrawerTrace.h"

#include "IOutlinerEventHandler.h"
#include "TraceDrawerShapeInfo.h"

UDrawerTrace::UDrawerTrace(IOutlinerEventHandler* p_handler, bool b_area)
    : UOutliner(p_handler, 2), m_bArea(b_area), m_trace(64, 64)
{
}

const UErose* UDrawerTrace::GetEroseData() const
{
    return m_trace.GetPointNum() > 0 ? &m_trace : nullptr;
}

void UDrawerTrace::OnPointSet(int n_state, const UPoint& point)
{
    // Before the first click the cursor only moves; after it every place
    // it goes is part of the trace (a repeat of the last point is not).
    if (n_state < GetLastState() || m_bEnding)
        return;
    m_trace.AddPoint(nullptr, point.GetX(), point.GetY());
}

bool UDrawerTrace::OnMouseLBDown(int x, int y)
{
    if (IsFinished() || IsSuspended() || GetCurState() != GetLastState())
        return UOutliner::OnMouseLBDown(x, y);
    CorrectCursorPos(x, y);
    m_trace.AddPoint(nullptr, int16_t(x), int16_t(y));
    if (m_bClosed && m_trace.GetPointNum() > 0)
    {
        const UPoint first = m_trace.GetPoints()[0];
        m_trace.AddPoint(nullptr, first.GetX(), first.GetY());
    }
    // The closed outline is the measured one: its results go out before
    // the finish.
    NotifyObservers();
    if (GetEventHandler() != nullptr)
        GetEventHandler()->OnShapeUpdated(this);
    m_bEnding = true;
    const bool b_used = UOutliner::OnMouseLBDown(x, y);
    m_bEnding = false;
    return b_used;
}

void UDrawerTrace::OnStepBack(int)
{
    m_trace.Remove();
}

void UDrawerTrace::ClearShapeInfo()
{
    UOutliner::ClearShapeInfo();
    m_trace.Remove();
}

DrawerShapeInfo* UDrawerTrace::GetDrawerShapeInfo() const
{
    auto* p_info = new TraceDrawerShapeInfo();
    p_info->m_vecPoints = GetPoints();
    if (m_trace.GetPointNum() > 0)
        p_info->m_pTrace = new UErose(m_trace);
    return p_info;
}
