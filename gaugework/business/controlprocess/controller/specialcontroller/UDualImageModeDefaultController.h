#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"

#include <cstdint>

// The default controller of a dual-image display: a measurement step
// controller that its study makes for the display mode's item.
class GAUGEWORK_EXPORT UDualImageModeDefaultController : public UMeasStepController
{
public:
    UDualImageModeDefaultController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                                    int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                                    bool b_root);
    ~UDualImageModeDefaultController() override;
};
