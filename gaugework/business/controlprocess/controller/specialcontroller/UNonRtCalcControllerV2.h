#pragma once

#include "GaugeworkExport.h"
#include "UAutoTraceController.h"
#include "UMeasParamPreData.h"

#include <cstdint>
#include <string>

// The Zuvavir trace controller of the vessels that feed a ratio (ICA, CCA,
// renal artery, aorta): the ratio is recalculated from the value just
// measured only when that value meets the vessel's reference condition
// (system presets 1031 to 1034, or the condition stored with the exam).
class GAUGEWORK_EXPORT UNonRtCalcControllerV2 : public UAutoTraceController
{
public:
    static constexpr int32_t s_nIcaPS = 110638;
    static constexpr int32_t s_nCcaPS = 110619;
    static constexpr int32_t s_nRenalPS = 112046;
    static constexpr int32_t s_nAortaPS = 111856;

    UNonRtCalcControllerV2(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                           int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                           CALCITEMMEASMETHOD e_method);
    ~UNonRtCalcControllerV2() override;

    // Whether the current value of the item meets the condition.
    bool IsItemPrepareForCalc(int32_t n_item_id, int32_t n_condition, const std::string& str_qualifier);
    const UMeasParamPreData& GetPresetData() const { return m_presetData; }

    // Whether the ratio the relative controller stands for is computed now.
    bool NeedCalcRelative(UPromptlyController* p_controller) override;

private:

    UMeasParamPreData m_presetData;
};
