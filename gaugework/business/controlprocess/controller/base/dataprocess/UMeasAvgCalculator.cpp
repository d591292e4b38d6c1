/*
 * Averages the scalar variables in the table; without any it fails before dividing and leaves the
 * value untouched.
 */
#include "UMeasAvgCalculator.h"

#include <numeric>

bool UMeasAvgCalculator::CalcValueByFormula(const UFormulaDefEx*, UVarTable& vars, float& f_value)
{
    const std::vector<float> vec_values = GetScalarValues(vars);
    if (vec_values.empty())
        return false;
    f_value = std::accumulate(vec_values.begin(), vec_values.end(), 0.0f) / static_cast<float>(vec_values.size());
    return true;
}
