/*
 * Computes an ellipsoid volume from the distances the verifier lets into the variable table. The
 * constructors choose that verifier from the preset or from the given method, and the number of
 * distances that arrive then selects the formula. The two stages are independent: method 3 with a
 * single distance still gives a sphere.
 */
#include "UMeasXDistVolCalculator.h"

#include "UCalcConditionVerifier.h"
#include "UException.h"
#include "UFollicleCalcVerifier.h"
#include "UMeasPresetInfoAccessor.h"

#include <algorithm>

namespace
{
// The factory default of the follicle volume method: every distance.
constexpr int32_t kDefaultFollicleVolMethod = 3;
} // namespace

UMeasXDistVolCalculator::UMeasXDistVolCalculator()
{
    CreateCalcVerifier(GetPresetFollicleVolMethod());
}

UMeasXDistVolCalculator::UMeasXDistVolCalculator(int32_t n_method)
{
    CreateCalcVerifier(n_method);
}

int32_t UMeasXDistVolCalculator::GetPresetFollicleVolMethod()
{
    UMeasPresetInfoAccessor* accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    return accessor != nullptr ? accessor->GetFollicleVolMethod() : kDefaultFollicleVolMethod;
}

void UMeasXDistVolCalculator::CreateCalcVerifier(int32_t n_method)
{
    switch (n_method)
    {
    case 1: m_pVerifier = new UFollicleCalcVerifier(1); break;
    case 2: m_pVerifier = new UFollicleCalcVerifier(2); break;
    case 3: m_pVerifier = new UCalcConditionVerifier(); break;
    default: ZUF_ASSERT(false); break;
    }
}

bool UMeasXDistVolCalculator::CalcValueByFormula(const UFormulaDefEx*, UVarTable& vars, float& f_value)
{
    const std::vector<float> d = GetScalarValues(vars);
    switch (d.size())
    {
    case 0: return false;
    case 1: f_value = s_fEllipsoidFactor * d[0] * d[0] * d[0]; return true;
    // Distances 4 and 3 use 3 again as the third axis: 0.5236 x 4 x 3 x 3 is about 18.85.
    case 2: f_value = s_fEllipsoidFactor * d[0] * d[1] * std::min(d[0], d[1]); return true;
    case 3: f_value = s_fEllipsoidFactor * d[0] * d[1] * d[2]; return true;
    // More than three distances are reported and leave f_value untouched.
    default: ZUF_ASSERT(false); return false;
    }
}
