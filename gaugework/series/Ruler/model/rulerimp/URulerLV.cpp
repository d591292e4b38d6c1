#include "URulerLV.h"

#include "UDrawerSegment.h"

URulerLV::URulerLV(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port)
    : UMultipleOutlinerRuler(p_parent, info, p_port)
{
    m_pSegmentDrawer = new UDrawerSegment(this, s_nDiscs);
    AttachObserver(m_pSegmentDrawer, 1);
    m_pSegmentDrawer->SetPenStyle(static_cast<LINE_TYPE>(0));
    ApplyCursorShapeMng(m_pSegmentDrawer, m_info);
}

URulerLV::~URulerLV()
{
    m_pSegmentDrawer = nullptr;
}

void URulerLV::ReActive(int x, int y)
{
    m_pOutliner = m_pSegmentDrawer;
    UMultipleOutlinerRuler::ReActive(x, y);
}

bool URulerLV::IsCursorAutoReposit()
{
    return false;
}

void URulerLV::OnOutlinerFinished(UOutliner* p_drawer)
{
    UMultipleOutlinerRuler::OnOutlinerFinished(p_drawer);
    if (m_pOutliner == nullptr || m_pOutliner != m_pSegmentDrawer)
        return;
    UPoint* p_points = nullptr;
    const int n_count = GetContour(p_points);
    if (n_count > 0 && p_points != nullptr)
        m_pSegmentDrawer->InitTrace(p_points, n_count);
    delete[] p_points;
}
