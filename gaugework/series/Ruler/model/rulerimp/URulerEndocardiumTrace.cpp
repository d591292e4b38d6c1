/*
 * Steps from a contour drawer to a segment drawer and ends the measurement after the last one. On
 * reaching the segment drawer, OnOutlinerFinished gives it the contour and long axis obtained from
 * the subclass before starting it. The subclass must bind the drawers, as the constructor here
 * does not.
 */
#include "URulerEndocardiumTrace.h"

#include "UEndocardiumSegmentDrawer.h"
#include "ULine.h"

URulerEndocardiumTrace::URulerEndocardiumTrace(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port)
    : UMultipleOutlinerRuler(p_parent, info, p_port)
{
    m_pSegmentDrawer = new UEndocardiumSegmentDrawer(this, s_nDiscs);
    AttachObserver(m_pSegmentDrawer, 1);
    ApplyCursorShapeMng(m_pSegmentDrawer, m_info);
}

URulerEndocardiumTrace::~URulerEndocardiumTrace()
{
    m_pSegmentDrawer = nullptr;
}

bool URulerEndocardiumTrace::IsCursorAutoReposit()
{
    return false;
}

void URulerEndocardiumTrace::OnOutlinerFinished(UOutliner*)
{
    const int k = CurrentIndex();
    // Drawers are numbered from 1 and index 0 has no successor; the upper test keeps k + 1 within
    // s_nDrawerNum.
    UOutliner* p_next = k != 0 && k < s_nDrawerNum ? m_apDrawers[k + 1] : nullptr;
    if (p_next == nullptr)
    {
        for (int i = 1; i <= s_nDrawerNum; ++i)
        {
            if (m_apDrawers[i] != nullptr)
                m_apDrawers[i]->SetSelected(false);
        }
        FinishMeasure();
        return;
    }
    m_pOutliner = p_next;
    if (p_next == m_pSegmentDrawer)
    {
        UPoint* p_points = nullptr;
        const int n_count = GetContour(p_points);
        if (n_count > 0 && p_points != nullptr)
        {
            m_pSegmentDrawer->InitLongAxis(p_points, n_count);
            ULine axis;
            GetLongAxis(axis);
            m_pSegmentDrawer->SetLongAxis(axis);
        }
        // The array belongs to this method and is released even when the contour was empty;
        // delete[] on null does nothing.
        delete[] p_points;
    }
    p_next->SetToFirstState();
}

bool URulerEndocardiumTrace::OnGetValue(int n_kind, void* p_value)
{
    if (p_value == nullptr)
        return false;
    if (n_kind == 0)
        GetLongAxis(*static_cast<ULine*>(p_value));
    else if (n_kind == 1)
        SimulateOnMouseMove(*static_cast<const UPoint*>(p_value));
    return false;
}
