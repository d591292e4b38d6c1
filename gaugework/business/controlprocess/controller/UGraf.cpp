/*
 * Classifies a hip from age and two angles. CheckParam lets the formula run as soon as one value
 * is measured, and CalcHipType then walks an ordered list of ranges, led by the alpha angle, and
 * answers -1 where none fits.
 */
#include "UGraf.h"

#include "UMeasFormulaArgs.h"

using meas_formula_args::Arg;
using meas_formula_args::IsValid;

namespace
{
constexpr float kNoType = -1.0f;
}

UGraf::UGraf() : UFunctionDef("GRAF", s_nNumParams) {}

bool UGraf::CheckParam(const float* p_params)
{
    for (int16_t i = 0; i < s_nNumParams; ++i)
        if (IsValid(p_params[i]))
            return true;
    return false;
}

float UGraf::CalcValue(const float* p_params)
{
    return CalcHipType(Arg(p_params, s_nNumParams, 0), Arg(p_params, s_nNumParams, 1),
                       Arg(p_params, s_nNumParams, 2));
}

float UGraf::CalcHipType(float f_age, float f_beta, float f_alpha)
{
    // The rules are tried in this order on the values as they are: an alpha
    // between two ranges (49.5) or an age no rule names gives no type.
    if (!IsValid(f_alpha))
        return kNoType;
    if (f_alpha >= 60)
    {
        if (!IsValid(f_beta))
            return kNoType;
        // With alpha 62, a beta of 55 gives type 1 and a beta of 56 gives type 2.
        return f_beta <= 55 ? 1.0f : 2.0f;
    }
    if (f_alpha >= 50 && f_alpha <= 59 && f_age >= 0 && f_age <= 42)
        return 3.0f;
    // From day 43 to day 84 the alpha range is split: at 60 days an alpha of 57 gives 4 here, and
    // an alpha of 52 gives 5 in the next rule.
    if (f_alpha >= 55 && f_alpha <= 59 && f_age > 42 && f_age <= 84)
        return 4.0f;
    if (f_alpha >= 50 && f_alpha <= 54 && f_age > 42 && f_age <= 84)
        return 5.0f;
    // This age range has no upper end, so an unmeasured age of 1e16 would pass it; the validity
    // test keeps it out.
    if (f_alpha >= 50 && f_alpha <= 59 && f_age > 84 && IsValid(f_age))
        return 6.0f;
    if (f_alpha >= 43 && f_alpha <= 49)
    {
        if (!IsValid(f_beta))
            return kNoType;
        return f_beta <= 77 ? 7.0f : 8.0f;
    }
    if (f_alpha >= 0 && f_alpha <= 42)
        return 9.0f;
    return kNoType;
}
