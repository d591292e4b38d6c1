#pragma once

#include "GaugeworkExport.h"
#include "UCalcStepController.h"
#include "UMeasParamPreData.h"

#include <cstdint>
#include <string>

class UDataStrategyBase;

// The calculation controller of the ICA/CCA ratio: each sub-measurement is
// taken at the distance its reference condition names (system presets
// 1031 and 1032).
class GAUGEWORK_EXPORT UIcaCcaControllerV2 : public UCalcStepController
{
public:
    static constexpr int32_t s_nIcaCcaRatio = 112358;
    static constexpr int32_t s_nRenalAortaRatio = 118176;

    UIcaCcaControllerV2(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                        int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                        CALCITEMMEASMETHOD e_method);
    ~UIcaCcaControllerV2() override;

    void HandleChildRequest(UChildMessage* p_request) override;

    // Reads the reference conditions from the system preset into the
    // record: the ICA and CCA ones, and with b_renal the renal artery and
    // aorta ones too.
    static void MakeMapping(UMeasParamPreData& data, bool b_renal);
    // Conditions 1 to 4 name distances 1 to 4; any other gives -1, which
    // the qualifier refuses, so it keeps its distance.
    static int32_t GetDistQualByVasRatioMethod(int32_t n_condition);
    // The stored conditions of the ratio's two reference items replace the
    // given ones where the store has them.
    static void PrepareRefItemCondFromDB(UDataStrategyBase* p_save, int32_t n_calc_id, const std::string& str_qualifier,
                                         int32_t& n_first, int32_t& n_second);
    const UMeasParamPreData& GetPresetData() const { return m_presetData; }

private:
    UMeasParamPreData m_presetData;
};
