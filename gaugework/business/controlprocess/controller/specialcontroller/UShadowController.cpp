#include "UShadowController.h"

#include "UContrastShadowParam.h"
#include "URulerController.h"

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
    SendSyncMessage(s_nMeasLayerId, s_nMsgContrastShadow, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&param)));
}
