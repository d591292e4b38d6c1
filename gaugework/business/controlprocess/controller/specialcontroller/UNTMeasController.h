#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"

#include <cstdint>

// The step controller of a nuchal translucency measurement: a type of its
// own with the step controller's behaviour.
class GAUGEWORK_EXPORT UNTMeasController : public UMeasStepController
{
public:
    UNTMeasController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                      int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                      CALCITEMMEASMETHOD e_method);
    ~UNTMeasController() override;
};
