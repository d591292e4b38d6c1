#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"

#include <cstdint>

// The controller of a Zuvavir automatic PW trace: its first ruler command
// tells the trace ruler whether to draw the mean trace too.
class GAUGEWORK_EXPORT UAutoTraceController : public UMeasStepController
{
public:
    static constexpr int32_t s_nTraceRuler = 34;
    static constexpr int32_t s_nAutoTraceRuler = 122;

    UAutoTraceController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                         int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                         CALCITEMMEASMETHOD e_method);
    ~UAutoTraceController() override;

    // Whether the trace ruler of the op draws the mean trace: always for
    // the service engineer, else when a shown result is a mean output.
    static bool NeedDrawMeanTrace(int32_t n_meas_id);

private:
    URulerCmd* CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image) override;
};
