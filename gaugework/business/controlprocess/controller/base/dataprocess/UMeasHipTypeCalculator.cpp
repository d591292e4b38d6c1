/*
 * Evaluates the formula with the shared static helper, refuses the unclassifiable mark, then
 * applies the percent step.
 */
#include "UMeasHipTypeCalculator.h"

#include "UMeasCommCalculator.h"

#include <cmath>

namespace
{
constexpr float kNotClassifiable = -1.0f;
} // namespace

UMeasHipTypeCalculator::UMeasHipTypeCalculator(UCalcConditionVerifier* p_verifier) : UMeasCalcCalculator(p_verifier)
{
}

bool UMeasHipTypeCalculator::CalcValueByFormula(const UFormulaDefEx* p_formula_def, UVarTable& vars, float& f_value)
{
    if (!UMeasCommCalculator::EvaluateFormula(p_formula_def, vars, f_value))
        return false;
    // Truncation widens the mark: -1.4 is refused, while -0.9 passes. Scaling first would turn -1
    // into -100 and hide it.
    if (std::trunc(f_value) == kNotClassifiable)
        return false;
    UMeasCommCalculator::ApplyPercentUnit(*p_formula_def, f_value);
    return true;
}
