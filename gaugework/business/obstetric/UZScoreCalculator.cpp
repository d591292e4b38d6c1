/*
 * Scores a measured value by fetching the item's coefficients for one reference from the shared
 * holder and passing them to the static CalcZScore.
 */
#include "UZScoreCalculator.h"

#include "UZScoreParamHolder.h"

#include <cmath>

// The pointer is kept for the calculator's life, so ReleaseInstance must not run while a
// calculator is still in use.
UZScoreCalculator::UZScoreCalculator() : m_pHolder(UZScoreParamHolder::Instance()) {}

float UZScoreCalculator::CalcZScore(double d_value, const UZScoreCoeff* p_coeff, double d_ref)
{
    if (p_coeff == nullptr || std::fabs(p_coeff->c) <= 1e-6)
        return 0.0f;
    // Both values must be above 0 for finite logarithms. With a = -1.262, b = 1.024, c = 0.1313, a
    // value of 1.5 at reference 5 gives (0.405 - 0.386) / 0.1313, about 0.15.
    return static_cast<float>((std::log(d_value) - (p_coeff->a + p_coeff->b * std::log(d_ref))) / p_coeff->c);
}

float UZScoreCalculator::CalcBPDZScore(int32_t n_item_id, double d_value, double d_bpd)
{
    return CalcZScore(d_value, m_pHolder->GetBPDCoeff(n_item_id), d_bpd);
}

float UZScoreCalculator::CalcFLZScore(int32_t n_item_id, double d_value, double d_fl)
{
    return CalcZScore(d_value, m_pHolder->GetFLCoeff(n_item_id), d_fl);
}

float UZScoreCalculator::CalcGAZScore(int32_t n_item_id, double d_value, double d_ga_weeks)
{
    return CalcZScore(d_value, m_pHolder->GetGACoeff(n_item_id), d_ga_weeks);
}

bool UZScoreCalculator::HasZScore(int32_t n_item_id)
{
    return m_pHolder->HasParam(n_item_id);
}
