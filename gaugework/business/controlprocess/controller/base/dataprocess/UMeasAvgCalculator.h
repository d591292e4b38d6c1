#pragma once

#include "UMeasXDistVolCalculator.h"

// The mean of all gathered variables; the formula is not used. The
// follicle volume method chooses the verifier as for the volume.
class GAUGEWORK_EXPORT UMeasAvgCalculator : public UMeasXDistVolCalculator
{
public:
    UMeasAvgCalculator() = default;
    explicit UMeasAvgCalculator(int32_t n_method) : UMeasXDistVolCalculator(n_method) {}

private:
    bool CalcValueByFormula(const UFormulaDefEx* p_formula_def, UVarTable& vars, float& f_value) override;
};
