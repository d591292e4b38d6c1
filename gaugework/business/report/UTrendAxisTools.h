#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

// The axis arithmetic that the intima-media and vessel quality-analysis
// graphs share (the fertility and follicle graphs have rules of their own).
class GAUGEWORK_EXPORT UTrendAxisTools
{
public:
    // The tick step for a span: 1, 2 or 5 times 10^p for p = floor(log10
    // span) - 1, then p + 1, the first that gives 3 to 7 steps (counts
    // below 3 are reported as "yStepNum >= 3" and passed over). When none
    // fits, "false" is reported, the step and power stay and the count
    // holds the last candidate's. A span of 0 or less has no logarithm:
    // "false" is reported and every output stays. Reports name the caller's
    // file.
    static void SearchStep(double d_range, float& f_step, int32_t& n_power, int32_t& n_count, const char* sz_file);
    // The value axis: a span of equal ends widened to the whole numbers
    // around them, the ends moved out to whole powers of the step, the step
    // searched again, the top at count steps above the bottom, the start one
    // step below the bottom (not below 0) and two steps more to draw.
    static void FitValueAxis(double& d_max, double& d_min, float& f_step, int32_t& n_power, int32_t& n_count,
                             double& d_start, const char* sz_file);
    // How often the value can be divided by ten while it stays above
    // 0.999999: its number of integer digits.
    static short IntegerDigits(double d_value);
};
