/*
 * Evaluates a formula definition's text over a variable table, by two routes that share one
 * helper. The static route builds a calculator for the call and leaves the result unscaled, so its
 * callers apply the percent step themselves. The virtual route reuses the member calculator and
 * scales as its last step.
 */
#include "UMeasCommCalculator.h"

#include "UBaseMeasItemDefEx.h"
#include "UCalculator.h"

namespace
{
constexpr UnitType kPercentUnit = 14000;

bool EvaluateWith(UCalculator& calculator, const UFormulaDefEx* p_formula_def, UVarTable& vars, float& f_value)
{
    if (p_formula_def == nullptr)
        return false;
    f_value = calculator.Calc(p_formula_def->GetFormulaStr(), vars);
    return true;
}
} // namespace

UMeasCommCalculator::UMeasCommCalculator(UCalcConditionVerifier* p_verifier) : UMeasCalcCalculator(p_verifier) {}

UMeasCommCalculator::~UMeasCommCalculator() = default;

bool UMeasCommCalculator::EvaluateFormula(const UFormulaDefEx* p_formula_def, UVarTable& vars, float& f_value)
{
    UCalculator calculator;
    return EvaluateWith(calculator, p_formula_def, vars, f_value);
}

void UMeasCommCalculator::ApplyPercentUnit(const UFormulaDefEx& formula_def, float& f_value)
{
    // A result of 0.25 leaves as 25 under this unit and stays 0.25 under another.
    if (formula_def.GetUnit() == kPercentUnit)
        f_value *= 100.0f;
}

bool UMeasCommCalculator::CalcValueByFormula(const UFormulaDefEx* p_formula_def, UVarTable& vars, float& f_value)
{
    if (m_pCalculator == nullptr)
        m_pCalculator = std::make_unique<UCalculator>();
    // The early return also guards the dereference below against a null definition.
    if (!EvaluateWith(*m_pCalculator, p_formula_def, vars, f_value))
        return false;
    ApplyPercentUnit(*p_formula_def, f_value);
    return true;
}
