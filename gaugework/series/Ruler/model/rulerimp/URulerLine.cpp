#include "URulerLine.h"

#include "UBLineDrawer.h"
#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMail.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMessage.h"
#include "UMetricsManager.h"
#include "URulerAdditionalInfoCmd.h"
#include "URulerDistance.h"

#include <string>

URulerLine::URulerLine(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : URulerLineBase(p_parent, n_id, info, p_port)
{
    m_pLineDrawer = new UBLineDrawer(this);
    AttachObserver(m_pLineDrawer, 0);
    m_pLineDrawer->SetPenStyle(5, 8, 1);
    ApplyCursorShapeMng(m_pLineDrawer, m_info);
    if (m_pLineDrawer == nullptr)
        UException::Assert("NULL != m_pLineDrawer", "", __FILE__, __LINE__);
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    m_pLineDrawer->m_bLineDisplay = p_preset != nullptr && p_preset->IsLineDisplay();
    BindDrawer(m_pLineDrawer);
}

URulerLine::~URulerLine()
{
    m_pLineDrawer = nullptr;
}

void URulerLine::MouseLBDown(UMessage* p_msg)
{
    if (p_msg != nullptr && !PassesFrozenGuard(this, p_msg, s_aFrozenMeanings))
        return;
    URulerLineBase::MouseLBDown(p_msg);
}

bool URulerLine::IsInRect(const URect& rect)
{
    return m_pOutliner != nullptr && m_pOutliner->IsInRect(rect);
}

void URulerLine::CollectMeasCase()
{
    if (!m_bPlacedByCommand)
        return;
    const int32_t n_op = GetMeasOpId();
    if (!UMeasDefFacade::IsAutoOBMeasurement(n_op))
        return;
    std::string str_item;
    if (UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_op))
        str_item = UMeasDefManagerEx::GetInstance()->GetMeasItemUniquename(p_op);
    UMetricsManager::Instance()->IncreaseMachineInfo(("AutoOBMeasurement_" + str_item).c_str(), 1);
    ULine line;
    if (m_pLineDrawer == nullptr || !m_pLineDrawer->GetLine(line))
        return;
    if (line.GetStart() != m_lastLineLocate.GetFirstPoint() || line.GetEnd() != m_lastLineLocate.GetSecondPoint())
        UMetricsManager::Instance()->IncreaseMachineInfo(("User_Custom_After_Auto_" + str_item).c_str(), 1);
}

void URulerLine::OnApplyUserDefinedSetting(const URulerAdditionalInfoCmd& cmd)
{
    ApplyLineSettings(cmd, m_pLineDrawer);
}

void URulerLine::ParseCommand(URulerCmd* p_cmd)
{
    if (p_cmd == nullptr || ApplyNamedCommand(p_cmd))
        return;
    const auto* p_locate = dynamic_cast<const URulerLineLocate*>(p_cmd);
    if (p_locate == nullptr)
        return;
    m_bPlacedByCommand = true;
    m_lastLineLocate = *p_locate;
    URulerDistance::PlaceByLineLocate(this, p_locate->GetFirstPoint(), p_locate->GetSecondPoint());
}
