#pragma once

#include "GaugeworkExport.h"
#include "UBrightnessRatioController.h"

#include <cstdint>

class ULine;

// The step controller of the liver or the renal cortex region of the
// hepatorenal index: its circle starts where the image side finds the
// liver and the kidney, with the sizes remembered for them.
class GAUGEWORK_EXPORT UHRIController : public UBrightnessRatioController
{
public:
    // The sizes used when none was chosen yet.
    static constexpr float s_fDefaultLiver = 6.0F;
    static constexpr float s_fDefaultKidney = 4.0F;

    UHRIController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name, int16_t n_channel,
                   UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                   CALCITEMMEASMETHOD e_method);
    ~UHRIController() override;

    void UpdateCircleInfo() override;

    // The liver and kidney lines of the image: start x the circle size,
    // end the found centre; false when either was not found.
    static bool AutoLiverDetection(const UGUID& image, ULine& liver, ULine& kidney);

private:
    URulerCmd* CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image) override;
};
