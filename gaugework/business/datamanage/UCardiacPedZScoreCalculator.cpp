/*
 * Scores a value by transforming it and the BSA in the same way, then measuring its distance from
 * the item's regression line in units of s. The row, with its transform and coefficients, comes
 * from the shared parameter table.
 */
#include "UCardiacPedZScoreCalculator.h"

#include "UCardiacPedZScoreParam.h"
#include "UException.h"

#include <cmath>

UCardiacPedZScoreCalculator::UCardiacPedZScoreCalculator() : m_pParam(UCardiacPedZScoreParam::Instance()) {}

UCardiacPedZScoreCalculator::~UCardiacPedZScoreCalculator() { m_pParam = nullptr; }

float UCardiacPedZScoreCalculator::CalcCardiPedZScore(int32_t n_item_id, float f_value, float f_bsa) const
{
    const UPedZScoreParam* p_row = m_pParam->GetZScoreParam(n_item_id);
    // A 0 can also be a real score lying on the line, so HasZScore is the way to tell whether a
    // row exists.
    if (p_row == nullptr)
        return 0.0f;
    float f_tv = 0.0f;
    float f_tbsa = 0.0f;
    switch (p_row->nTransform)
    {
    case PED_ZSCORE_LN:
        // The logarithm needs a value and a BSA above zero.
        f_tv = static_cast<float>(std::log(static_cast<double>(f_value)));
        f_tbsa = static_cast<float>(std::log(static_cast<double>(f_bsa)));
        break;
    case PED_ZSCORE_SQRT:
        f_tv = static_cast<float>(std::sqrt(static_cast<double>(f_value)));
        f_tbsa = static_cast<float>(std::sqrt(static_cast<double>(f_bsa)));
        break;
    case PED_ZSCORE_NONE:
        f_tv = f_value;
        f_tbsa = f_bsa;
        break;
    default:
        ZUF_ASSERT(false);
        return 0.0f;
    }
    const UPedZScoreCoeff& c = p_row->coeff;
    if (c.s >= -1e-6 && c.s <= 1e-6)
        return 0.0f;
    // With a 2.804, b 0.561, s 0.085 and the log transform, a value of 18 at BSA 1 gives (2.890 -
    // 2.804) / 0.085, about 1.0.
    const double d_z = (static_cast<double>(f_tv) - (static_cast<double>(f_tbsa) * c.b + c.a)) / c.s;
    return static_cast<float>(d_z);
}

bool UCardiacPedZScoreCalculator::HasZScore(int32_t n_item_id) const { return m_pParam->HasParam(n_item_id); }

bool UCardiacPedZScoreCalculator::Is3Item(int32_t n_item_id) const { return m_pParam->Is3Item(n_item_id); }

bool UCardiacPedZScoreCalculator::Is18Item(int32_t n_item_id) const { return m_pParam->Is18Item(n_item_id); }
