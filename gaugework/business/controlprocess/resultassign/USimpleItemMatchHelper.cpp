#include "USimpleItemMatchHelper.h"

#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasItemImgTypeMatchTester.h"
#include "UMeasParamMng.h"
#include "UMeasResultAssignTool.h"
#include "UPWAutoCalcParamMng.h"
#include "UPWAutoTraceParameterData.h"

#include <algorithm>
#include <array>

namespace
{
constexpr int32_t kQualWall = 3;
constexpr int32_t kQualAngle = 4;
constexpr int32_t kSideLeft = 1;
constexpr int32_t kSideRight = 2;
constexpr int32_t kRulerSpectrumVelocity = 18;
constexpr int32_t kHomeCardiac = 2;

void ReportAssert(const char* sz_condition) { UException::Assert(sz_condition, "", __FILE__, __LINE__); }

// The ruler of a measure op, of its context op for a pseudo op.
int32_t RulerOf(UBaseMeasOpDef* p_op)
{
    if (p_op != nullptr && p_op->IsPseudoOp())
    {
        auto* p_pseudo = dynamic_cast<UMeasPseudoOpDef*>(p_op);
        UBaseMeasOpDef* p_context = p_pseudo == nullptr ? nullptr : p_pseudo->GetContext();
        if (p_context == nullptr)
            ReportAssert("NULL != p_context");
        return p_context == nullptr ? -1 : p_context->GetRulerType();
    }
    return p_op == nullptr ? -1 : p_op->GetRulerType();
}

// Whether the first shown result that is no distance or angle is the
// spectrum's lead output.
bool LeadFlag(UBaseMeasOpDef* p_op)
{
    UMeasOpDef::OpResult it(p_op, true);
    while (it.Next())
    {
        const int32_t n_meaning = it.CurrentType();
        if (n_meaning == 15 || n_meaning == 69)
            continue;
        return n_meaning == 70;
    }
    return false;
}
} // namespace

void USimpleItemMatchHelper::ExecuteImp(UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_container,
                                        std::vector<UBaseMeasOpDef*>& vec_matched,
                                        const std::vector<UMeasResultItemProperty>& properties,
                                        const std::vector<int32_t>&)
{
    if (p_src == nullptr)
    {
        ReportAssert("p_item");
        return;
    }
    const bool b_vol_flow = IsVolFlowItem(p_src);
    // What depends on the source alone is asked once per container.
    const bool b_unsupported = UnSupportMatchItem(p_src);
    auto* p_src_meas = p_src->IsMeasOp() ? static_cast<UMeasOpDef*>(p_src) : nullptr;
    const bool b_flow_display = IsAutoCalcItem(p_src) && IsAutoCalcVolFlowDisplay();
    if (FailsIMTGuard(p_src, properties))
        return;

    std::vector<int32_t> vec_ids;
    GetSubOpList(p_container, vec_ids);
    for (int32_t n_id : vec_ids)
    {
        UBaseMeasOpDef* p_candidate = ResolveOp(n_id);
        if (p_candidate == nullptr)
            continue;
        if (p_candidate->IsMeasOp() && IsAppOp(p_candidate))
        {
            auto* p_dst_meas = static_cast<UMeasOpDef*>(p_candidate);
            const bool b_home_cardiac = p_candidate->getParameter(1) == kHomeCardiac;
            if (!CannotMatch(p_src, p_candidate) && !b_unsupported &&
                UMeasResultAssignTool::IsMeasToolTypeMatch(p_src_meas, p_dst_meas) &&
                UMeasResultAssignTool::IsOutPutTypeMatch(p_src, p_candidate) &&
                !UMeasResultAssignTool::IsExist(vec_matched, p_candidate) && !(b_vol_flow && b_home_cardiac) &&
                !(b_flow_display && b_home_cardiac) && UMeasItemImgTypeMatchTester::MenuItemMatchedVetType(p_candidate))
            {
                vec_matched.push_back(p_candidate);
                continue;
            }
        }
        if (p_candidate->IsStudyOp())
            ExecuteImp(p_src, p_candidate, vec_matched, properties, {});
    }
}

bool USimpleItemMatchHelper::CanBeAssignToAppMeas(UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_app,
                                                  const std::vector<UMeasResultItemProperty>& properties)
{
    if (FailsIMTGuard(p_src, properties))
        return false;
    return p_app != nullptr && IsBaseInfoMatch(p_src, p_app) && UMeasResultAssignTool::IsOutPutTypeMatch(p_src, p_app);
}

bool USimpleItemMatchHelper::IsBaseInfoMatch(UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_app)
{
    return p_src != nullptr && p_app != nullptr && !CannotMatch(p_src, p_app) && !UnSupportMatchItem(p_src) &&
           UMeasResultAssignTool::IsMeasToolTypeMatch(dynamic_cast<UMeasOpDef*>(p_src),
                                                      dynamic_cast<UMeasOpDef*>(p_app));
}

bool USimpleItemMatchHelper::FailsIMTGuard(UBaseMeasOpDef* p_src,
                                           const std::vector<UMeasResultItemProperty>& properties)
{
    return p_src != nullptr && p_src->getParameter(1) == 1 && p_src->HasParameter(14) &&
           !IsGenIMTOpMatched(properties);
}

bool USimpleItemMatchHelper::CannotMatch(UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst)
{
    if (p_src == nullptr || p_dst == nullptr)
    {
        ReportAssert("p_src_op && p_dest_op");
        return true;
    }
    if (!UMeasDefFacade::IsSpectrumOp(p_src))
        return false;
    if (RulerOf(p_dst) == kRulerSpectrumVelocity)
        return true;
    if (!UMeasDefFacade::IsSpectrumOp(p_dst))
        return false;
    return LeadFlag(p_src) != LeadFlag(p_dst);
}

bool USimpleItemMatchHelper::IsGenIMTOpMatched(const std::vector<UMeasResultItemProperty>& properties)
{
    if (properties.empty())
        return true;
    int32_t e_src_wall = -1;
    int32_t e_src_angle = -1;
    for (const UMeasResultItemProperty& property : properties)
    {
        if (property.m_nCategory == kQualWall)
            e_src_wall = property.m_nValue;
        else if (property.m_nCategory == kQualAngle)
            e_src_angle = property.m_nValue;
    }
    if (e_src_wall == -1 || e_src_angle == -1)
        ReportAssert("e_src_wall != QUAL_WALL_UNDEF && e_src_angle != QUAL_ANGLE_UNDEF");
    const int n_side = UMeasParamMng::GetInstance()->GetMeasSideQualifier();
    if (n_side == kSideLeft)
        return e_src_angle >= 5 && e_src_angle <= 12;
    if (n_side == kSideRight)
        return (e_src_angle >= 1 && e_src_angle <= 5) || (e_src_angle >= 10 && e_src_angle <= 12);
    ReportAssert("false");
    return false;
}

bool USimpleItemMatchHelper::IsVolFlowItem(UBaseMeasOpDef* p_src)
{
    const std::string str_name = UMeasDefManagerEx::GetInstance()->GetMeasItemUniquename(p_src);
    return str_name == "D.MOPID.GEN.D.Trace.TAMEAN" || str_name == "D.MOPID.GEN.D.Trace.TAMAX";
}

bool USimpleItemMatchHelper::IsAutoCalcItem(UBaseMeasOpDef* p_src)
{
    return p_src != nullptr && p_src->GetNodeId() == UMeasDefManagerEx::s_nAutoCalcOpId;
}

bool USimpleItemMatchHelper::IsAutoCalcVolFlowDisplay()
{
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (p_img == nullptr)
        return false;
    UPWAutoTraceParameterData param;
    UPWAutoCalcParamMng::Instance()->GetPwParam(p_img->GetCurExamMode(), &param, false);
    return param.m_aSwitch[UPWAutoTraceParameterData::VolFlow] != 0 ||
           param.m_aSwitch[UPWAutoTraceParameterData::VolFlowTAMEAN] != 0;
}

bool USimpleItemMatchHelper::UnSupportMatchItem(UBaseMeasOpDef* p_src)
{
    if (p_src == nullptr)
    {
        ReportAssert("p_src_item");
        return true;
    }
    const int32_t n_context = p_src->GetContextId();
    return UMeasDefFacade::IsCppEllipseOp(n_context) || UMeasDefFacade::IsCppTraceOp(n_context) ||
           UMeasDefFacade::IsCppRectangleOp(n_context) || UMeasDefFacade::IsCppCopyOp(n_context);
}
