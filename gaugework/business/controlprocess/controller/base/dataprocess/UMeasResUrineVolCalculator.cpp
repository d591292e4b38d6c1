/*
 * Multiplies the two gathered distances and applies the preset's factors; the formula definition
 * passed in is ignored.
 */
#include "UMeasResUrineVolCalculator.h"

#include "UException.h"
#include "UMeasPresetInfoAccessor.h"

UMeasResUrineVolCalculator::UMeasResUrineVolCalculator(UCalcConditionVerifier* p_verifier)
    : UMeasCalcCalculator(p_verifier)
{
    UMeasPresetInfoAccessor* accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    ZUF_ASSERT(accessor);
    if (accessor != nullptr)
        m_eFormula = accessor->GetResidualUrineFormula();
}

bool UMeasResUrineVolCalculator::CalcValueByFormula(const UFormulaDefEx*, UVarTable& vars, float& f_value)
{
    const std::vector<float> d = GetScalarValues(vars);
    // Too few distances simply give no result, whereas more than two are also reported.
    if (d.size() < 2)
        return false;
    if (d.size() > 2)
    {
        ZUF_ASSERT(false);
        return false;
    }
    // Distances 5 and 4 give 112 here and 103.4 below; a preset value other than 1 takes the
    // second formula.
    if (m_eFormula == RESIDUAL_URINE_FORMULA_1)
        f_value = 5.6f * d[0] * d[1];
    else
        f_value = 5.9f * d[0] * d[1] - 14.6f;
    return true;
}
