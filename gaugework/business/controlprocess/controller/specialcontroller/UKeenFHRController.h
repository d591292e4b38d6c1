#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"

#include <cstdint>

// The controller of the automatic fetal heart rate: every ruler start gets
// the line the image side found, on channel 0; it stores nothing itself.
class GAUGEWORK_EXPORT UKeenFHRController : public UMeasStepController
{
public:
    UKeenFHRController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                       int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                       CALCITEMMEASMETHOD e_method);
    ~UKeenFHRController() override;

    const char* GetClassName() const override;
    void HandleChildRequest(UChildMessage* p_request) override;
    void SaveResult(bool b_recalculate) override;

private:
    URulerCmd* CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image) override;
};
