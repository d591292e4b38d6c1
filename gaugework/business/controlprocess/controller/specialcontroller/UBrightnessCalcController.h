#pragma once

#include "GaugeworkExport.h"
#include "UCalcStepController.h"

#include <cstdint>

// The calculation controller of the brightness ratio and the hepatorenal
// index: when the ratio first shows up, the windows of its sub
// measurements are refreshed with it.
class GAUGEWORK_EXPORT UBrightnessCalcController : public UCalcStepController
{
public:
    static constexpr int32_t s_nHRIItem = 118672;
    static constexpr int32_t s_nBrightnessItem = 120221;
    // To the parent: the results were shown.
    static constexpr int32_t s_nReqResultsShown = 26557;
    static constexpr int32_t s_nMsgResultWindowsChanged = 5422;

    UBrightnessCalcController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                              int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                              bool b_root, CALCITEMMEASMETHOD e_method);
    ~UBrightnessCalcController() override;

    void NotifyResult() override;
    void Save(UFrmControllerData& data) override;

private:
    bool m_bShown = false;
};
