/*
 * Keeps the shadow of a measured ruler on the companion image in step with the process-wide ruler
 * shadow state. The work is done by the measurement layer: each request is a parameter block with
 * the ruler id, sent as a synchronous message. A finished measurement and a loaded record both
 * lead to DoShadow, while a child request leads to OutputShadow. Without a ruler controller no
 * request goes out.
 */
#include "UShadowController.h"

#include "UChildMessage.h"
#include "UContrastShadowParam.h"
#include "UDoShadowParam.h"
#include "UException.h"
#include "UFrmControllerData.h"
#include "UMeasDefFacade.h"
#include "UMeasParamMng.h"
#include "URulerController.h"

namespace
{
long long ShadowParamAddress(void* p_param)
{
    // Messages carry integers, so the block travels as its address. The blocks live on the
    // caller's stack, which is why they go out with SendSyncMessage; a deferred message would read
    // a dead block.
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_param));
}
} // namespace

UShadowController::UShadowController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                                     int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                                     bool b_root, CALCITEMMEASMETHOD e_method)
    : UMeasStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
}

UShadowController::~UShadowController() = default;

const char* UShadowController::GetControllerName() const
{
    return "ShadowController";
}

void UShadowController::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request != nullptr && p_request->Message == s_nReqOutputShadow)
    {
        // Handled here and not passed on to the base class; other requests, and a null one, go to
        // the base.
        OutputShadow(p_request->WParam != 0);
        return;
    }
    UMeasStepController::HandleChildRequest(p_request);
}

void UShadowController::Shadow(bool b_shadow_on)
{
    DoShadow(b_shadow_on);
}

void UShadowController::OutputShadow(bool b_output)
{
    // Reported under the name the step controller keeps it by.
    URulerController* m_pRulerController = GetRulerController();
    // A missing ruler is reported here, whereas DoShadow treats it as a normal case and returns
    // quietly.
    ZUF_ASSERT(m_pRulerController);
    if (m_pRulerController == nullptr)
        return;
    URulerController* p_ruler = m_pRulerController;
    // The layer reads every shadow request of the package in one layout.
    UDoShadowParam param;
    param.m_nRulerId = p_ruler->GetRulerId();
    param.m_nChannel = GetChannel();
    param.m_bOutput = b_output;
    param.m_pRulerIdentify = p_ruler;
    SendSyncMessage(s_nMeasLayerId, s_nMsgOutputShadow, 0, ShadowParamAddress(&param));
}

void UShadowController::DoShadow(bool b_shadow_on)
{
    URulerController* p_ruler = GetRulerController();
    if (p_ruler == nullptr)
        return;
    UContrastShadowParam param;
    param.m_nRulerId = p_ruler->GetRulerId();
    param.m_nChannel = GetChannel();
    param.m_bShow = b_shadow_on;
    param.m_pRulerIdentify = p_ruler;
    param.m_nKind = 0;
    SendSyncMessage(s_nMeasLayerId, s_nMsgContrastShadow, 0, ShadowParamAddress(&param));
}

void UShadowController::OnMeasFinished(int16_t n_code)
{
    const bool b_shadow_on = UMeasParamMng::GetInstance()->GetRulerShadowState();
    if (b_shadow_on)
    {
        URulerController* m_pRulerController = GetRulerController();
        ZUF_ASSERT(m_pRulerController);
        if (URulerController* p_ruler = m_pRulerController)
        {
            UDoShadowParam param;
            param.m_nState = 1;
            param.m_nRulerId = p_ruler->GetRulerId();
            SendSyncMessage(s_nMeasLayerId, s_nMsgShadowState, 0, ShadowParamAddress(&param));
        }
    }
    // Runs for the off state too, so finishing a ruler with shadowing off sends m_bShow as false.
    DoShadow(b_shadow_on);
    UMeasStepController::OnMeasFinished(n_code);
}

void UShadowController::Save(UFrmControllerData& data)
{
    // The ruler controller's part and the step controller's.
    UMeasStepController::Save(data);
    SaveShadowInfo(data);
    if (IsRoot() && UMeasDefFacade::IsRulerShadowOp(GetMeasId()))
        data.m_nRootControllerType = s_nShadowControllerKind;
}

void UShadowController::Load(UFrmControllerData& data)
{
    // The base part goes first because LoadShadowInfo may call DoShadow, which quietly does
    // nothing if there is no ruler controller by then.
    UMeasStepController::Load(data);
    LoadShadowInfo(data);
}

void UShadowController::SaveShadowInfo(UFrmControllerData& data)
{
    data.m_bShadow = UMeasParamMng::GetInstance()->GetRulerShadowState();
}

void UShadowController::LoadShadowInfo(UFrmControllerData& data)
{
    // The record overwrites the process-wide state in both directions, but only a record with the
    // shadow on sends a request.
    UMeasParamMng::GetInstance()->SetRulerShadowState(data.m_bShadow);
    if (data.m_bShadow)
        DoShadow(true);
}
