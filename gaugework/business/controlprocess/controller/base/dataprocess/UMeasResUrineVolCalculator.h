#pragma once

#include "UMeasCalcCalculator.h"

// Which residual urine formula the presets choose.
enum RESIDUAL_URINE_FORMULA : int32_t
{
    RESIDUAL_URINE_FORMULA_1 = 1, // 5.6 x d1 x d2
    RESIDUAL_URINE_FORMULA_2 = 2  // 5.9 x d1 x d2 - 14.6
};

// The residual urine volume from two distances by the formula of the
// presets, read once at construction. Without a preset accessor the
// factory default, formula 1, is used.
class GAUGEWORK_EXPORT UMeasResUrineVolCalculator : public UMeasCalcCalculator
{
public:
    // Takes the verifier; null makes a plain one.
    explicit UMeasResUrineVolCalculator(UCalcConditionVerifier* p_verifier = nullptr);

    int32_t GetFormula() const { return m_eFormula; }

private:
    bool CalcValueByFormula(const UFormulaDefEx* p_formula_def, UVarTable& vars, float& f_value) override;

    int32_t m_eFormula = RESIDUAL_URINE_FORMULA_1;
};
