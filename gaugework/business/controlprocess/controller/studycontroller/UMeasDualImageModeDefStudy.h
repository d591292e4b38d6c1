#pragma once

#include "GaugeworkExport.h"
#include "UMeasResult.h"
#include "UMeasStudy.h"

#include <cstdint>
#include <vector>

class UBaseMeasOpDef;
class URulerController;

// The study under which the default measurement of a dual-image display is
// made: one default step controller for the image mode, started at once.
class GAUGEWORK_EXPORT UMeasDualImageModeDefStudy : public UMeasStudy
{
public:
    UMeasDualImageModeDefStudy(UObject* p_parent, int32_t n_study_id, MEAS_VIEW_TYPE e_view_type);
    ~UMeasDualImageModeDefStudy() override;

    bool StartDualImageModeDefMeasure(int32_t n_mode);
    // Modes 0 to 7 make the mode's default controller the current one; the
    // answer is the current controller.
    UStepController* CreateDualImageModeDefaultController(int32_t n_mode);

    static constexpr int32_t s_nMaxOutputs = 255;

protected:
    UStepController* CreateDualImageModeDefaultController(int32_t n_op_id, int32_t n_ruler_type);
    URulerController* CreateRulerController(UStepController* p_controller, UBaseMeasOpDef* p_op, int16_t n_channel,
                                            int32_t n_ruler_type);
    // The meanings the ruler reports, written to the output array (and their
    // items beside it); the answer is the number written.
    static int32_t PrepareOutputItems(UBaseMeasOpDef* p_op, int32_t n_ruler_type,
                                      UMeasResult::VALUE_MEANING* p_outputs, std::vector<int32_t>& vec_items);
};
