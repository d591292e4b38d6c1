/*
 * Publishes the results of a ratio calculation and brings the sub measurements' windows up to date
 * at the moment the ratio becomes valid. NotifyResult compares the present state with m_bShown
 * from the previous call, so the costly refresh runs on the change only. Save lets the base class
 * store the results and then adjusts the index of the op's main item.
 */
#include "UBrightnessCalcController.h"

#include "UFrmControllerData.h"
#include "UMeasDefFacade.h"

UBrightnessCalcController::UBrightnessCalcController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id,
                                                     const char* sz_name, int16_t n_channel,
                                                     UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                                                     bool b_root, CALCITEMMEASMETHOD e_method)
    : UCalcStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
}

UBrightnessCalcController::~UBrightnessCalcController() = default;

void UBrightnessCalcController::NotifyResult()
{
    // True as soon as one valid result is the ratio or the index; an invalid one does not count.
    bool b_ratio = false;
    for (const UUnivMeasData& data : GetResult())
        b_ratio = b_ratio || (data.m_bValid && (data.m_nItemId == s_nHRIItem || data.m_nItemId == s_nBrightnessItem));
    // The step controller's publication tells the parent (26557) too.
    if (m_bShown || !b_ratio)
    {
        UCalcStepController::NotifyResult();
    }
    else
    {
        // The ratio has just come up: the sub measurements show it too.
        const std::vector<UStepController*> vec_subs = SubControllers();
        // The sub windows are cleared before this controller publishes and are filled again
        // afterwards, so the ratio is published ahead of the sub results.
        for (UStepController* p_sub : vec_subs)
            p_sub->ClearResultWindow();
        UCalcStepController::NotifyResult();
        for (UStepController* p_sub : vec_subs)
            p_sub->NotifyResult();
        PublishMessage(s_nMsgResultWindowsChanged, 0, 0);
    }
    // Falls back to false when the ratio becomes invalid, so its next appearance refreshes the sub
    // windows again.
    m_bShown = b_ratio;
}

void UBrightnessCalcController::Save(UFrmControllerData& data)
{
    UCalcStepController::Save(data);
    if (UMeasDefFacade::IsBrightnessCalcOp(GetMeasId()))
        data.AdjustResultIndex(s_nBrightnessItem, 0);
    else if (UMeasDefFacade::IsHRICalcOp(GetMeasId()))
        data.AdjustResultIndex(s_nHRIItem, 0);
}
