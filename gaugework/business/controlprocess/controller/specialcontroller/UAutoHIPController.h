#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"

#include <cstdint>

// The controller of the automatic infant hip measurement: its ruler starts
// on the three lines the image side found, and after each result the
// measurement layer warns of a decentred hip (alpha angle below 43 degrees).
class GAUGEWORK_EXPORT UAutoHIPController : public UMeasStepController
{
public:
    static constexpr int32_t s_nHipRuler = 151;
    static constexpr int32_t s_nAlphaOutput = 22;
    // The boundary of the decentred hips.
    static constexpr float s_fDecentredAlpha = 43.0F;
    // To the measurement layer: the hip warning (wParam 1 show, 0 remove)
    // and the two recognition failure boxes.
    static constexpr int32_t s_nMsgHipWarning = 26318;
    static constexpr int32_t s_nMsgRecognitionFailed = 26319;
    static constexpr int32_t s_nMsgImageStateUnsupported = 26320;
    // To the measurement manager: restart the current measurement.
    static constexpr int32_t s_nMeasManagerId = 2471;
    static constexpr int32_t s_nMsgRestartMeas = 26159;

    UAutoHIPController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                       int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                       CALCITEMMEASMETHOD e_method);
    ~UAutoHIPController() override;

    void HandleChildRequest(UChildMessage* p_request) override;

private:
    URulerCmd* CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image) override;
    void CheckHipAngle();
};
