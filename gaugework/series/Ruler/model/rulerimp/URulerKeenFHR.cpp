/*
 * Places a heart-rate interval from a command instead of from user clicks. ParseCommand stores the
 * cycle count and moves the drawer's two x positions, and SupplyInfoForCalculator later copies the
 * count into the time shape so that the rate can account for it. Finishing collects the
 * measurement and then messages the layer.
 */
#include "URulerKeenFHR.h"

#include "TimeDrawerShapeInfo.h"
#include "UException.h"
#include "UKeenFHRDrawer.h"
#include "URulerLineLocate.h"

URulerKeenFHR::URulerKeenFHR(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    m_nHRCycle = 1;
    m_pFHRDrawer = new UKeenFHRDrawer(this);
    AttachObserver(m_pFHRDrawer, 0);
    m_pFHRDrawer->SetPenStyle(8, 7, 1);
    ApplyCursorShapeMng(m_pFHRDrawer, m_info);
    BindDrawer(m_pFHRDrawer);
}

URulerKeenFHR::~URulerKeenFHR()
{
    m_pFHRDrawer = nullptr;
}

void URulerKeenFHR::SupplyInfoForCalculator(DrawerShapeInfo** pp_infos, int n_count)
{
    if (pp_infos == nullptr || n_count < 1 || pp_infos[0] == nullptr)
    {
        UException::Assert("p_shapeinfo", "", __FILE__, __LINE__);
        return;
    }
    // The count goes into the first shape alone; a shape of another type is left unchanged.
    if (auto* p_time = dynamic_cast<TimeDrawerShapeInfo*>(pp_infos[0]))
        p_time->m_nHRCycle = m_nHRCycle;
}

void URulerKeenFHR::ParseCommand(URulerCmd* p_cmd)
{
    const auto* p_locate = dynamic_cast<URulerLineLocate*>(p_cmd);
    if (p_locate == nullptr || m_pFHRDrawer == nullptr)
        return;
    // A first point of (120, 300) and a second point with y 2 mean the interval from x 120 to x
    // 300, covering 2 cycles.
    const int n_first_x = p_locate->GetFirstPoint().GetX();
    const int n_second_x = p_locate->GetFirstPoint().GetY();
    m_nHRCycle = p_locate->GetSecondPoint().GetY();
    m_pFHRDrawer->m_nHRCycle = m_nHRCycle;
    if (IsFinished())
    {
        m_pFHRDrawer->UpdateXAxies(n_first_x, n_second_x);
    }
    else
    {
        // A ruler not yet finished also needs a click, simulated on the cursor's present row after
        // both positions are set; a finished one just has its positions moved.
        const UPoint cursor = GetCursorPosi();
        SetCursorPos(n_first_x, cursor.GetY());
        m_pFHRDrawer->UpdateXAxies(n_first_x, n_second_x);
        SimulateOnMouseLBDown(n_first_x, cursor.GetY());
    }
    OnShapeUpdated(m_pFHRDrawer);
}

void URulerKeenFHR::OnOutlinerFinished(UOutliner*)
{
    m_bStarted = true;
    if (m_pOutliner != nullptr)
        m_pOutliner->SetSelected(false);
    FinishMeasure();
    CollectMeasCase();
    SendSyncMessage(s_nLayerId, s_nLayerMakeEditable, 1, s_nHeartRateLabel);
}
