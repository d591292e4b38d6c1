#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"

#include <cstdint>

// The controller of the bladder in the sagittal plane: its line ruler
// starts on the axis and edge the image side found, given the values of
// the newest transverse measurement.
class GAUGEWORK_EXPORT UAutoBladderLineController : public UMeasStepController
{
public:
    static constexpr int32_t s_nLineEdgeRuler = 115;
    static constexpr int32_t s_nSagittalPlane = 2;
    static constexpr const char* s_szTransverseOp = "MOPID.URO.Xs.Bladder";
    static constexpr int32_t s_nReqTravel = 26552;

    UAutoBladderLineController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                               int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                               bool b_root, CALCITEMMEASMETHOD e_method);
    ~UAutoBladderLineController() override;

private:
    URulerCmd* CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image) override;
};
