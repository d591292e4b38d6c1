#include "URulerTime.h"

#include "TimeDrawerShapeInfo.h"
#include "UException.h"
#include "UMeasPresetInfoAccessor.h"
#include "URulerDistance.h"
#include "URulerLineLocate.h"
#include "UTimeDrawer.h"

URulerTime::URulerTime(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    m_nHRCycle = info.m_nHRCycle != 0 ? static_cast<int16_t>(info.m_nHRCycle) : PresetHRCycle();
    auto* p_drawer = new UTimeDrawer(this);
    p_drawer->m_nHRCycle = m_nHRCycle;
    AttachObserver(p_drawer, 0);
    p_drawer->SetPenStyle(8, 7, 1);
    ApplyCursorShapeMng(p_drawer, m_info);
    BindDrawer(p_drawer);
}

int16_t URulerTime::PresetHRCycle()
{
    UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    return p_accessor != nullptr ? static_cast<int16_t>(p_accessor->GetHRCycle()) : int16_t(0);
}

void URulerTime::MouseMove(UMessage* p_msg)
{
    USingleOutlinerRuler::MouseMove(p_msg);
    const int n_view = GetViewTypeOfView();
    if (n_view == s_nViewD || n_view == s_nViewECG)
        UpdateInValidHelpInfo(n_view);
}

bool URulerTime::IsFinishing()
{
    switch (GetViewTypeOfView())
    {
    case s_nViewD:
        return IsFinishingInPW();
    case s_nViewECG:
        return IsFinishingInECG();
    default:
        return IsStarted();
    }
}

ENUMCURSORSTRATEGYTYPE URulerTime::CreateCursorStrategyType()
{
    switch (GetViewTypeOfView())
    {
    case s_nViewD:
        return GetCursorStrategyType();
    case s_nViewECG:
        return GetCursorStrategyTypeECG();
    default:
        return USingleOutlinerRuler::CreateCursorStrategyType();
    }
}

void URulerTime::SupplyInfoForInit(DrawerShapeInfo*& p_info)
{
    auto* p_time = new TimeDrawerShapeInfo();
    p_time->m_nHRCycle = m_nHRCycle;
    p_info = p_time;
}

void URulerTime::SupplyInfoForCalculator(DrawerShapeInfo** pp_infos, int n_count)
{
    if (pp_infos == nullptr || n_count < 1 || pp_infos[0] == nullptr)
    {
        UException::Assert("p_shapeinfo", "", __FILE__, __LINE__);
        return;
    }
    if (auto* p_time = dynamic_cast<TimeDrawerShapeInfo*>(pp_infos[0]))
        p_time->m_nHRCycle = m_nHRCycle;
}

void URulerTime::HandleFirstPointMove(UPoint point)
{
    switch (GetViewTypeOfView())
    {
    case s_nViewD:
        HandleFirstPointMoveInPW(point);
        break;
    case s_nViewECG:
        HandleFirstPointMoveInECG(point);
        break;
    default:
        USingleOutlinerRuler::HandleFirstPointMove(point);
        break;
    }
}

void URulerTime::SetConcernedParamInDrawer(_ChangedParam_Type e_change)
{
    if (e_change == CHANGED_MOVE_BY_TIME_STAMP)
        return;
    m_nHRCycle = PresetHRCycle();
    if (auto* p_drawer = dynamic_cast<UTimeDrawer*>(m_pOutliner))
        p_drawer->m_nHRCycle = m_nHRCycle;
}

void URulerTime::ParseCommand(URulerCmd* p_cmd)
{
    const auto* p_locate = dynamic_cast<URulerLineLocate*>(p_cmd);
    if (p_locate == nullptr)
        return;
    URulerDistance::PlaceByLineLocate(this, p_locate->GetFirstPoint(), p_locate->GetSecondPoint());
}
