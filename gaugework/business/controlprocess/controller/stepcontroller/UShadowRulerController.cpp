/*
 * Adds the contrast shadow state to what the base ruler controller saves and restores. Save copies
 * the state from the shared UMeasParamMng into the frame record, and Load writes it back there. If
 * the record holds a shadow, Load then has the measurement layer draw it for this ruler.
 */
#include "UShadowRulerController.h"

#include "UContrastShadowParam.h"
#include "UFrmControllerData.h"
#include "UMeasParamMng.h"

#include <cstdint>

namespace
{
constexpr int kShadowCtlContrastShadow = 26295;
constexpr int32_t kShadowCtlKind = 1;
} // namespace

UShadowRulerController::UShadowRulerController(UObject* p_parent, int32_t n_ruler_id, int16_t n_channel,
                                               RULER_TYPE e_ruler_type, int32_t n_output_count,
                                               const UMeasResult::VALUE_MEANING* p_outputs)
    : URulerController(p_parent, n_ruler_id, n_channel, e_ruler_type, n_output_count, p_outputs, 0)
{
}

UShadowRulerController::~UShadowRulerController() = default;

void UShadowRulerController::Save(UFrmControllerData& frame)
{
    URulerController::Save(frame);
    frame.m_bShadow = UMeasParamMng::GetInstance()->GetRulerShadowState();
}

void UShadowRulerController::Load(UFrmControllerData& frame)
{
    URulerController::Load(frame);
    UMeasParamMng::GetInstance()->SetRulerShadowState(frame.m_bShadow);
    // A record without a shadow sends nothing to the layer; the shared state has simply been set
    // to off.
    if (frame.m_bShadow)
        DoShadow(true);
}

void UShadowRulerController::Shadow(bool b_show)
{
    DoShadow(b_show);
}

void UShadowRulerController::DoShadow(bool b_show)
{
    // The block can live on the stack because the layer is addressed synchronously and is done
    // with it on return.
    UContrastShadowParam param;
    param.m_nRulerId = GetRulerId();
    param.m_nChannel = GetChannel();
    param.m_bShow = b_show;
    param.m_pRulerIdentify = this;
    param.m_nKind = kShadowCtlKind;
    SendToLayer(kShadowCtlContrastShadow, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&param)));
}
