#pragma once

// View masks (bit k: view type k on screen) turned into view types and
// study views, and the test whether a ruler can be drawn on those views.
// A mask is the measurement layer's answer: only bits 0 to 10 are read.

#include "GaugeworkExport.h"
#include "UMeasCodes.h"

#include <vector>

class GAUGEWORK_EXPORT UMeasViewParser
{
public:
    // The view types whose bits are set, ascending, appended.
    static void GetNativeViewTypesFromMask(int n_mask, std::vector<MEAS_VIEW_TYPE>& vec_views);
    // The distinct study views of the mask's views, ascending, put in front
    // of what the vector holds.
    static void GetStudyViewTypesFromMask(int n_mask, std::vector<MEAS_VIEW_TYPE>& vec_views);
    // TVI before D before M before B; B when the mask has none of them.
    static MEAS_VIEW_TYPE GetHighestPriViewType(int n_mask);
    static bool IsRulerSupportedByViews(RULER_TYPE e_ruler, int n_mask);
    // Removes, keeping the order, every ruler the views do not support.
    static void FilterRulerByViews(std::vector<RULER_TYPE>& vec_rulers, int n_mask);

private:
    static constexpr int s_nViewCount = UNDEF_MEAS_VIEW;

    // Fills at most s_nViewCount entries of the array.
    static void GetMeasViewTypesFromMask(int n_mask, int& n_count, MEAS_VIEW_TYPE* p_views);
    static MEAS_VIEW_TYPE GetTopStudyViewType(MEAS_VIEW_TYPE e_view);
    static bool IsAutoHipRulerSupported();
    static bool IsKeenCalcRulerSupported(unsigned int n_ruler_views, int n_mask);
};
