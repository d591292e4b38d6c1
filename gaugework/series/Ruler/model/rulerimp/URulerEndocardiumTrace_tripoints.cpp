/*
 * Supplies the contour side of the trace ruler: a trace drawer whose curve and long axis the base
 * fetches through GetContour and GetLongAxis once the contour is finished. The constructor binds
 * it ahead of the segment drawer, which fixes the order of the steps.
 */
#include "URulerEndocardiumTrace_tripoints.h"

#include "UEndocardiumSegmentDrawer.h"
#include "UEndocardiumTraceDrawer.h"
#include "UException.h"
#include "UGUID.h"
#include "ULine.h"

namespace
{
constexpr int kDetectedBorder = 75;
} // namespace

URulerEndocardiumTrace_tripoints::URulerEndocardiumTrace_tripoints(UObject* p_parent, const URulerInfo& info,
                                                                   URulerUIProxy* p_port)
    : URulerEndocardiumTrace(p_parent, info, p_port)
{
    const UGUID* p_image = GetViewImage();
    m_pTraceDrawer = new UEndocardiumTraceDrawer(this, p_image != nullptr ? *p_image : UGUID(0),
                                                 static_cast<int>(m_info.m_eRulerType) == kDetectedBorder);
    AttachObserver(m_pTraceDrawer, 1);
    m_pTraceDrawer->SetPenStyle(8, 7, 1);
    ApplyCursorShapeMng(m_pTraceDrawer, m_info);
    BindDrawers(m_pTraceDrawer, m_pSegmentDrawer, nullptr, nullptr);
}

URulerEndocardiumTrace_tripoints::~URulerEndocardiumTrace_tripoints()
{
    m_pTraceDrawer = nullptr;
}

void URulerEndocardiumTrace_tripoints::ReActive(int x, int y)
{
    // The contour drawer is made current before the base re-activates, so the edit does not go to
    // the segment drawer.
    m_pOutliner = m_pTraceDrawer;
    m_pSegmentDrawer->ClearSecantLine();
    UMultipleOutlinerRuler::ReActive(x, y);
}

void URulerEndocardiumTrace_tripoints::GetLongAxis(ULine& axis)
{
    axis = m_pTraceDrawer != nullptr ? m_pTraceDrawer->GetLongAxis() : ULine();
}

int URulerEndocardiumTrace_tripoints::GetContour(UPoint*& p_points)
{
    // Clearing the pointer first means the early return leaves the caller's delete[] nothing to
    // free.
    p_points = nullptr;
    if (m_pTraceDrawer == nullptr)
    {
        UException::Assert("m_pTraceDrawer", "", __FILE__, __LINE__);
        return 0;
    }
    return m_pTraceDrawer->GetCurve(p_points);
}
