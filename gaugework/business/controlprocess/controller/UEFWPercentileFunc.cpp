/*
 * Computes the growth percentile of a fetal weight for a formula. CalcValue takes gestational age,
 * author and weight from the parameter array, and CalcEFWPercentile picks one of two methods by
 * author: a lookup in a growth table, or an estimate from the mean weight that the obstetric
 * calculator returns for that age. Whatever cannot be computed comes back as the invalid value.
 */
#include "UEFWPercentileFunc.h"

#include "UDBData.h"
#include "UGACalculator.h"
#include "UGPCalculator.h"
#include "UItemValueQueryParam.h"
#include "UMeasFormulaArgs.h"
#include "UOBTableManager.h"
#include "UObject.h"

#include <cmath>
#include <cstdint>

using meas_formula_args::Arg;
using meas_formula_args::IsValid;
using meas_formula_args::kInvalidValue;

namespace
{
constexpr int32_t kNoGA = -1;
constexpr int32_t kValidData = 2;

// Truncation toward zero, for values an int holds; false for the others
// (converting them would be undefined).
bool TruncateToInt(float f_value, int32_t& n_value)
{
    const double d_value = std::trunc(static_cast<double>(f_value));
    // The negated range test also turns away NaN, because both comparisons with NaN are false.
    if (!(d_value >= INT32_MIN && d_value <= INT32_MAX))
        return false;
    n_value = static_cast<int32_t>(d_value);
    return true;
}

float PercentileFromGrowthTable(const char* sz_table, float f_x, int32_t n_ga)
{
    UDBIntData ga;
    ga.SetFlag(kValidData);
    ga.SetUnit(UDBData::NO_UNIT);
    ga.SetValue(n_ga);
    // Preset to the invalid value, which is what the caller gets if the calculation leaves it
    // untouched.
    float f_percent = kInvalidValue;
    int32_t n_sd_type = SD_TYPE_NONE;
    UGPCalculator::CalcPercent(ga, sz_table, f_x, f_percent, n_sd_type);
    return f_percent;
}

float PercentileFromMean(float f_x, int32_t n_ga)
{
    UItemValueQueryParam param;
    param.strAuthorId = "OB.EFW_Hadlock";
    param.nGA = n_ga;
    param.fMean = kInvalidValue;
    UObject sender;
    sender.SendSyncMessage(UGACalculator::s_nObjectId, UGACalculator::MSG_GET_ITEM_MEAN, 0,
                           static_cast<long long>(reinterpret_cast<intptr_t>(&param)));
    const float f_mean = param.fMean;
    // A mean nobody filled in is still the unset value: no percentile.
    if (!(f_mean > 0.0f) || !IsValid(f_mean))
        return kInvalidValue;
    // The spread is a quarter of the mean divided by 20. For a mean of 2000 it is (2000 - 1500) /
    // 20 = 25, so a weight of 2100 gives 100 / 25 / 10 = 0.4 as the value to look up.
    const float f_sd = (f_mean - static_cast<float>(static_cast<double>(f_mean) * 0.75)) / 20.0f;
    const float f_z = std::fabs(f_mean - f_x) / f_sd / 10.0f;
    const float f_p = UOBTableManager::GetEFWSD(f_z);
    // The looked-up share is added above the mean and subtracted below it; a weight equal to the
    // mean takes the subtracting branch.
    return f_x > f_mean ? 50.0f + 100.0f * f_p : 50.0f - 100.0f * f_p;
}
} // namespace

UEFWPercentileFunc::UEFWPercentileFunc() : UFunctionDef("EFWP", s_nNumParams) {}

float UEFWPercentileFunc::CalcValue(const float* p_params)
{
    int32_t n_ga = 0;
    int32_t n_author = 0;
    // The invalid value 1e16 does not fit an int, so an age or author that was not measured ends
    // here.
    if (!TruncateToInt(Arg(p_params, s_nNumParams, 0), n_ga) ||
        !TruncateToInt(Arg(p_params, s_nNumParams, 1), n_author))
        return kInvalidValue;
    return CalcEFWPercentile(Arg(p_params, s_nNumParams, 2), n_author, n_ga);
}

float UEFWPercentileFunc::CalcEFWPercentile(float f_x, int32_t n_author, int32_t n_ga)
{
    if (n_ga == kNoGA)
        return kInvalidValue;
    switch (n_author)
    {
    case s_nAuthorBrenner:
        return PercentileFromGrowthTable("OB.EFW_Brenner", f_x, n_ga);
    case s_nAuthorWilliam:
        return PercentileFromGrowthTable("OB.EFW_William", f_x, n_ga);
    case s_nAuthorHadlock:
        return PercentileFromMean(f_x, n_ga);
    default:
        return kInvalidValue;
    }
}
