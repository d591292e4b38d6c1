#pragma once

#include "UMeasCalcCalculator.h"

#include <memory>

class UCalculator;

// The value of a calculation item's own formula; a percent result (unit
// 14000) is scaled by 100.
class GAUGEWORK_EXPORT UMeasCommCalculator : public UMeasCalcCalculator
{
public:
    // Takes the verifier; null makes a plain one.
    explicit UMeasCommCalculator(UCalcConditionVerifier* p_verifier = nullptr);
    ~UMeasCommCalculator() override;

    // The formula text evaluated over the table; false without a formula
    // definition.
    static bool EvaluateFormula(const UFormulaDefEx* p_formula_def, UVarTable& vars, float& f_value);
    // A ratio becomes a percentage when the formula's unit is percent.
    static void ApplyPercentUnit(const UFormulaDefEx& formula_def, float& f_value);

private:
    bool CalcValueByFormula(const UFormulaDefEx* p_formula_def, UVarTable& vars, float& f_value) override;

    // Made at the first evaluation and kept: the item's value is worked out
    // again at every ruler movement, and a new calculator's stacks cost
    // about as much as a short formula.
    std::unique_ptr<UCalculator> m_pCalculator;
};
