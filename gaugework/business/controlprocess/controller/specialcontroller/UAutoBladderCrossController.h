#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"

#include <array>
#include <cstdint>

// The controller of the bladder in the transverse plane: its cross ruler
// starts on the axes and edge the image side found, and it keeps the three
// bladder values of that recognition for the sagittal measurement.
class GAUGEWORK_EXPORT UAutoBladderCrossController : public UMeasStepController
{
public:
    static constexpr int32_t s_nCrossEdgeRuler = 114;
    static constexpr int32_t s_nTransversePlane = 1;
    static constexpr const char* s_szUnrecognized = "Unrecognized image, please select proper image and retry.";

    UAutoBladderCrossController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                                int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                                bool b_root, CALCITEMMEASMETHOD e_method);
    ~UAutoBladderCrossController() override;

    void HandleChildMessage(UChildMessage* p_mail) override;

    // The values of the latest successful recognition, in the host's order.
    const std::array<float, 3>& GetBladderValues() const { return m_aBladderValues; }
    // The translated warning of a failed bladder recognition.
    static void ShowUnrecognized();

private:
    URulerCmd* CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image) override;

    std::array<float, 3> m_aBladderValues{};
};
