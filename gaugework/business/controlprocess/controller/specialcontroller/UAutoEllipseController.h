#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"

#include <cstdint>

class ULine;

// The controller of the fetal abdominal circumference: its ellipse ruler
// starts on the two axes the image side's recognition found.
class GAUGEWORK_EXPORT UAutoEllipseController : public UMeasStepController
{
public:
    static constexpr int32_t s_nLineRuler = 5;
    static constexpr int32_t s_aPointRulers[3] = {6, 16, 30};
    static constexpr int32_t s_nEllipseRuler = 91;

    UAutoEllipseController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                           int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                           bool b_root, CALCITEMMEASMETHOD e_method);
    ~UAutoEllipseController() override;

    static bool IsPointRuler(int32_t n_ruler_type);
    // The recognition's ellipse of the controller's item on the image, with
    // the GA hints; the axes stay (0, 0) when the host leaves them.
    static void GetOBEllipse(UMeasStepController* p_controller, const UGUID& image, ULine& first, ULine& second,
                             float* p_reliability);
    // The view reliability of an ellipse measurement: for the ellipse
    // ruler the recognition's, in percent; 0.5 for any other ruler.
    static float EllipseViewReliability(UMeasStepController* p_controller, int32_t n_ruler_type, const UGUID& image);

private:
    URulerCmd* CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image) override;
    float GetViewReliability(RULER_TYPE e_ruler_type, const UGUID& image) override;
};
