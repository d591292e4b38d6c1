/*
 * Finds the valid range of certain result items, some of it depending on gestational age in days,
 * and judges a value against it. GetItemRange has GetObItemRange fill in the limits, from
 * constants or through GetRange from a table, then converts the value to the range's unit,
 * compares it and sets the flag. An age-dependent range that was not found leaves the value
 * unjudged, which counts as inside.
 */
#include "UOBDataGaRange.h"

#include "UException.h"
#include "UUnitConverter.h"

#include <iterator>

namespace
{
constexpr int32_t s_nPlainUnit = 13000;

// Head to abdominal circumference ratio by gestational age in days.
constexpr UOBDataGaRange::RangeRow Range_HC_AC[] = {
    {91, 1.14, 1.31},  {98, 1.14, 1.31},  {105, 1.05, 1.39}, {112, 1.05, 1.39}, {119, 1.07, 1.29},
    {126, 1.07, 1.29}, {133, 1.09, 1.26}, {140, 1.09, 1.26}, {147, 1.06, 1.25}, {154, 1.06, 1.25},
    {161, 1.05, 1.21}, {168, 1.05, 1.21}, {175, 1.04, 1.22}, {182, 1.04, 1.22}, {189, 1.05, 1.22},
    {196, 1.05, 1.22}, {203, 0.99, 1.21}, {210, 0.99, 1.21}, {217, 0.96, 1.17}, {224, 0.96, 1.17},
    {231, 0.96, 1.11}, {238, 0.96, 1.11}, {245, 0.93, 1.11}, {252, 0.93, 1.11}, {259, 0.92, 1.05},
    {266, 0.92, 1.05}, {273, 0.87, 1.06}, {280, 0.87, 1.06}, {287, 0.93, 1.0},  {294, 0.93, 1.0}};

// Femur length to head circumference, in percent.
constexpr UOBDataGaRange::RangeRow Range_FL_HC[] = {
    {105, 15.3, 17.1}, {112, 13.3, 16.5}, {119, 14.6, 17.6}, {126, 15.8, 18.0}, {133, 16.1, 18.3},
    {140, 16.8, 19.8}, {147, 15.9, 20.3}, {154, 18.4, 20.2}, {161, 19.2, 20.8}, {168, 18.7, 20.9},
    {175, 18.7, 20.3}, {182, 18.6, 20.4}, {189, 18.6, 20.4}, {196, 18.8, 20.6}, {203, 19.6, 20.8},
    {210, 19.2, 21.4}, {217, 19.3, 21.3}, {224, 19.1, 21.3}, {231, 19.9, 21.5}, {238, 19.4, 21.8},
    {245, 20.1, 22.3}, {252, 20.1, 22.1}, {259, 20.8, 22.6}, {266, 20.9, 22.7}, {273, 20.6, 23.4},
    {280, 20.7, 22.5}, {287, 21.6, 23.2}, {294, 20.1, 23.9}};

// Rows lie 7 days apart: 91 to 294 makes 30 and 105 to 294 makes 28, so a row dropped or added
// stops the build.
static_assert(std::size(Range_HC_AC) == 30 && std::size(Range_FL_HC) == 28);

void SetFixedRange(UMeasValidRange& range, float f_min, float f_max, bool b_ga_dependent)
{
    range.m_fMin = f_min;
    range.m_fMax = f_max;
    range.m_nUnit = s_nPlainUnit;
    range.m_bGADependent = b_ga_dependent;
}
} // namespace

// These ids match the cases of GetObItemRange, whose default branch asserts; a new id belongs in
// both.
bool UOBDataGaRange::IsGARangeItem(int32_t n_item_id)
{
    switch (n_item_id)
    {
    case 110557:
    case 110558:
    case 110562:
    case 110563:
    case 110565:
    case 114037:
        return true;
    default:
        return false;
    }
}

bool UOBDataGaRange::GetItemRange(int32_t n_item_id, int32_t n_ga, float f_value, int32_t n_unit,
                                  UMeasValidRange& range) const
{
    const bool b_found = GetObItemRange(n_item_id, n_ga, range);
    bool b_in_range = true;
    if (!(range.m_bGADependent && !b_found))
    {
        // In double: a float tolerance of 1e-6 vanishes beside values above 8.
        const double d_value = UUnitConverter::Convert(n_unit, f_value, range.m_nUnit);
        // The comparisons are strict, but the tolerance lets a value equal to a limit pass.
        b_in_range = range.m_fMin - 0.000001 < d_value && d_value < range.m_fMax + 0.000001;
    }
    // For item 110557 an age of -1 gives 0, 200 gives 1 and 300 gives 2.
    if (range.m_bGADependent)
        range.m_nFlag = n_ga == -1 ? 0 : (b_found ? 1 : 2);
    else
        range.m_nFlag = 1;
    return b_in_range;
}

bool UOBDataGaRange::GetObItemRange(int32_t n_item_id, int32_t n_ga, UMeasValidRange& range) const
{
    switch (n_item_id)
    {
    case 110557:
        SetFixedRange(range, 71.0f, 87.0f, true);
        // The limits are filled in even when the age lies outside these days; only the result
        // tells the caller whether they apply.
        return 154 <= n_ga && n_ga <= 280;
    case 110558:
    case 114037:
        SetFixedRange(range, 70.0f, 86.0f, false);
        // False here only means that no age was matched; GetItemRange still judges the value
        // because the range is not age-dependent.
        return false;
    case 110565:
        SetFixedRange(range, 20.0f, 24.0f, false);
        return false;
    case 110562:
    case 110563:
    {
        range.m_nUnit = s_nPlainUnit;
        range.m_bGADependent = true;
        const bool b_fl_hc = n_item_id == 110562;
        double d_low = range.m_fMin;
        double d_high = range.m_fMax;
        const bool b_found = b_fl_hc ? GetRange(Range_FL_HC, std::size(Range_FL_HC), n_ga, d_low, d_high)
                                     : GetRange(Range_HC_AC, std::size(Range_HC_AC), n_ga, d_low, d_high);
        // On a miss the caller's earlier limits stay in the range, and GetItemRange does not
        // compare against them.
        if (b_found)
        {
            range.m_fMin = static_cast<float>(d_low);
            range.m_fMax = static_cast<float>(d_high);
        }
        return b_found;
    }
    default:
        ZUF_ASSERT(false);
        return false;
    }
}

bool UOBDataGaRange::GetRange(const RangeRow* p_table, int32_t n_rows, int32_t n_ga, double& d_low,
                              double& d_high) const
{
    // Needs rows in ascending order of days. An age before the first or after the last row matches
    // no pair and leaves both outputs untouched.
    for (int32_t n = 0; n + 1 < n_rows; ++n)
    {
        const RangeRow& first = p_table[n];
        const RangeRow& second = p_table[n + 1];
        if (first.nDays <= n_ga && n_ga <= second.nDays)
        {
            // Equal days would make the fraction below 0 divided by 0.
            if (first.nDays == second.nDays)
            {
                ZUF_ASSERT(false);
                d_low = first.dLow;
                d_high = first.dHigh;
                return true;
            }
            // Linear between two rows: in Range_HC_AC day 115 lies 3/7 of the way from 112 to 119,
            // so the low limit is 1.05 + 3/7 * 0.02, about 1.059, and the high one 1.39 - 3/7 *
            // 0.10, about 1.347.
            const double d_fraction =
                static_cast<double>(n_ga - first.nDays) / static_cast<double>(second.nDays - first.nDays);
            d_low = first.dLow + d_fraction * (second.dLow - first.dLow);
            d_high = first.dHigh + d_fraction * (second.dHigh - first.dHigh);
            return true;
        }
    }
    return false;
}
