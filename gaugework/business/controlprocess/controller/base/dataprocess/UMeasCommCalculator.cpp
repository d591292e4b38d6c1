#include "UMeasCommCalculator.h"

#include "UBaseMeasItemDefEx.h"
#include "UCalculator.h"

namespace
{
constexpr UnitType kPercentUnit = 14000;
} // namespace

UMeasCommCalculator::UMeasCommCalculator(UCalcConditionVerifier* p_verifier) : UMeasCalcCalculator(p_verifier) {}

bool UMeasCommCalculator::EvaluateFormula(const UFormulaDefEx* p_formula_def, UVarTable& vars, float& f_value)
{
    if (p_formula_def == nullptr)
        return false;
    UCalculator calculator;
    f_value = calculator.Calc(p_formula_def->GetFormulaStr(), vars);
    return true;
}

void UMeasCommCalculator::ApplyPercentUnit(const UFormulaDefEx& formula_def, float& f_value)
{
    if (formula_def.GetUnit() == kPercentUnit)
        f_value *= 100.0f;
}

bool UMeasCommCalculator::CalcValueByFormula(const UFormulaDefEx* p_formula_def, UVarTable& vars, float& f_value)
{
    if (!EvaluateFormula(p_formula_def, vars, f_value))
        return false;
    ApplyPercentUnit(*p_formula_def, f_value);
    return true;
}
