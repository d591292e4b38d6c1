/*
 * Carries a circle size from one measurement of a region to the next. The ruler's circle requests
 * end in UpdateCircleInfo, which writes the diameter into the process-wide UMeasParamMng, and
 * CreateRulerCmd reads it back for a later measurement. The op id selects the slot: fFirst for a
 * brightness 1 op, fSecond for a brightness 2 op. Both directions must use the same slot, or the
 * two regions would exchange sizes.
 */
#include "UBrightnessRatioController.h"

#include "UChildMessage.h"
#include "UMeasDefFacade.h"
#include "UMeasParamMng.h"
#include "URulerLineLocate.h"

UBrightnessRatioController::UBrightnessRatioController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id,
                                                       const char* sz_name, int16_t n_channel,
                                                       UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                                                       bool b_root, CALCITEMMEASMETHOD e_method)
    : UMeasStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
}

UBrightnessRatioController::~UBrightnessRatioController() = default;

void UBrightnessRatioController::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request->Message != s_nReqCircleInfo)
    {
        UMeasStepController::HandleChildRequest(p_request);
        return;
    }
    // WParam tells how LParam is to be read: as the address of a point for 0, as the diameter
    // itself for 1. The point is copied, so the sender's object need not outlive the request.
    if (p_request->WParam == 0)
    {
        if (const auto* p_centre = reinterpret_cast<const UPoint*>(static_cast<intptr_t>(p_request->LParam)))
            m_centre = *p_centre;
    }
    else if (p_request->WParam == 1)
    {
        m_fDiameter = static_cast<float>(p_request->LParam);
    }
    UpdateCircleInfo();
}

void UBrightnessRatioController::UpdateCircleInfo()
{
    UMeasParamMng* p_params = UMeasParamMng::GetInstance();
    // The whole structure is read, changed in one field and written back, which preserves the
    // other region's size.
    UHRICircleInfo info = p_params->GetBRatioCirleInfo();
    if (UMeasDefFacade::IsBrightness1Op(GetMeasId()))
        info.fFirst = m_fDiameter;
    else if (UMeasDefFacade::IsBrightness2Op(GetMeasId()))
        info.fSecond = m_fDiameter;
    else
        return;
    p_params->SetBRatioCircleInfo(info);
}

void UBrightnessRatioController::NotifyResult()
{
    // The parent is told before the base class publishes this controller's own results.
    RequestToParent(s_nReqResultsShown, 0, 0);
    UMeasStepController::NotifyResult();
}

URulerCmd* UBrightnessRatioController::SizeCommand(float f_size)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(f_size > 0.0F))
        return nullptr;
    // The cast drops the fraction: a size of 42.7 travels as x = 42.
    return new URulerLineLocate(UPoint(static_cast<int16_t>(f_size), 0), UPoint(0, 0));
}

URulerCmd* UBrightnessRatioController::CreateRulerCmd(RULER_TYPE, const UGUID&)
{
    const UHRICircleInfo info = UMeasParamMng::GetInstance()->GetBRatioCirleInfo();
    if (UMeasDefFacade::IsBrightness1Op(GetMeasId()))
        return SizeCommand(info.fFirst);
    if (UMeasDefFacade::IsBrightness2Op(GetMeasId()))
        return SizeCommand(info.fSecond);
    return nullptr;
}
