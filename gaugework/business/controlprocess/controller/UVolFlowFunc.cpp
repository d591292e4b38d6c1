/*
 * Registers a two-argument formula function that picks one of two flow values by the preset's
 * method.
 */
#include "UVolFlowFunc.h"

#include "UMeasFormulaArgs.h"
#include "UMeasPresetInfoAccessor.h"

#include <cmath>

using meas_formula_args::Arg;
using meas_formula_args::IsValid;
using meas_formula_args::kInvalidValue;

namespace
{
constexpr int32_t kVolFlowMethodA = 1;
}

UVolFlowFunc::UVolFlowFunc() : UFunctionDef("VF", s_nNumParams) {}

float UVolFlowFunc::CalcValue(const float* p_params)
{
    // Arguments lie last first: position 1 reads p_params[0] and position 0 reads p_params[1].
    return CalcVolFlow(Arg(p_params, s_nNumParams, 1), Arg(p_params, s_nNumParams, 0));
}

float UVolFlowFunc::CalcVolFlow(float f_a, float f_b)
{
    UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    const float f_chosen = p_accessor != nullptr && p_accessor->GetVolFlowMethod() != kVolFlowMethodA ? f_b : f_a;
    // A chosen value of -12.5 gives 12.5.
    return IsValid(f_chosen) ? std::fabs(f_chosen) : kInvalidValue;
}
