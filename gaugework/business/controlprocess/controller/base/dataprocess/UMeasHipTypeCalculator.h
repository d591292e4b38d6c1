#pragma once

#include "UMeasCalcCalculator.h"

// The hip type formula: -1 marks a hip that cannot be classified.
class GAUGEWORK_EXPORT UMeasHipTypeCalculator : public UMeasCalcCalculator
{
public:
    // Takes the verifier; null makes a plain one.
    explicit UMeasHipTypeCalculator(UCalcConditionVerifier* p_verifier = nullptr);

private:
    bool CalcValueByFormula(const UFormulaDefEx* p_formula_def, UVarTable& vars, float& f_value) override;
};
