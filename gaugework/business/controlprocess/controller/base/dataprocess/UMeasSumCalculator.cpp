/*
 * Adds up the gathered scalar values.
 */
#include "UMeasSumCalculator.h"

#include <numeric>

UMeasSumCalculator::UMeasSumCalculator(UCalcConditionVerifier* p_verifier) : UMeasCalcCalculator(p_verifier) {}

bool UMeasSumCalculator::CalcValueByFormula(const UFormulaDefEx*, UVarTable& vars, float& f_value)
{
    const std::vector<float> vec_values = GetScalarValues(vars);
    // Nothing gathered means no result, not a sum of 0.
    if (vec_values.empty())
        return false;
    // The 0.0f start keeps the running sum in float.
    f_value = std::accumulate(vec_values.begin(), vec_values.end(), 0.0f);
    return true;
}
