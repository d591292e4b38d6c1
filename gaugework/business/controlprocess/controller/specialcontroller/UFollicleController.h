#pragma once

#include "GaugeworkExport.h"
#include "UCalcStepController.h"

#include <cstdint>

// The calculation controller of the follicle measurement: besides the
// op's shown results it shows the follicle items 112737 to 112752.
class GAUGEWORK_EXPORT UFollicleController : public UCalcStepController
{
public:
    static constexpr int32_t s_nFirstFollicleItem = 112737;
    static constexpr int32_t s_nLastFollicleItem = 112752;

    UFollicleController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                        int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                        CALCITEMMEASMETHOD e_method);
    ~UFollicleController() override;

    bool NeedDispResult(int32_t n_item_id) override;
};
