#pragma once

#include "UMeasCalcCalculator.h"

// The sum of all gathered variables; the formula is not used.
class GAUGEWORK_EXPORT UMeasSumCalculator : public UMeasCalcCalculator
{
public:
    // Takes the verifier; null makes a plain one.
    explicit UMeasSumCalculator(UCalcConditionVerifier* p_verifier = nullptr);

private:
    bool CalcValueByFormula(const UFormulaDefEx* p_formula_def, UVarTable& vars, float& f_value) override;
};
