#include "UObTable.h"

#include "OB_GROW_TABLE.h"
#include "UException.h"
#include "UItemValueQueryParam.h"

#include <cmath>
#include <limits>

namespace
{
bool FloatEqual(double a, double b)
{
    return std::fabs(a - b) <= UObTable::s_dEpsilon;
}
} // namespace

UObTable::UObTable(const UOBTableInfo& info) : m_Info(info) {}

UObTable::~UObTable() = default;

void UObTable::GetGrowTableItem(OB_GROW_TABLE&) const {}

void UObTable::NormalizeSD(float&, UnitType) const {}

void UObTable::ReportUnequalEnds()
{
    UException::Assert("FLOAT_EQUAL(f_y1,f_y2)", "", __FILE__, __LINE__);
}

bool UObTable::IsInTable(float f_value) const
{
    // Every lookup checks the range: the unit's tolerance is worked out once
    // per unit, not with a unit search and a power each time.
    if (m_eToleranceUnit != m_Info.eValueUnit)
    {
        const int n_digits = UUnitConverter::GetUnitDigits(m_Info.eValueUnit);
        m_dTolerance = 0.5 * std::pow(10.0, -n_digits);
        m_eToleranceUnit = m_Info.eValueUnit;
    }
    return m_Info.fLowLimit - m_dTolerance <= f_value && f_value <= m_Info.fHighLimit + m_dTolerance;
}

bool UObTable::QueryTable(float f_value, UnitType e_unit, int16_t& n_ga, float& f_sd, bool& b_has_sd) const
{
    n_ga = 0;
    f_sd = 0.0f;
    const float f_in_table = UUnitConverter::Convert(e_unit, f_value, m_Info.eValueUnit);
    if (!IsInTable(f_in_table) || m_Info.nItemNum <= 0)
        return true;
    Bisearch(f_in_table, n_ga, f_sd);
    NormalizeSD(f_sd, e_unit);
    b_has_sd = HasSdValue();
    return true;
}

void UObTable::PrepareSearchKeys() const
{
    // The rows' measured values side by side, read once: the search then
    // touches plain floats instead of calling through the row accessors.
    // They are kept in blocks, the last one filled up with infinities, and
    // the last value of each block is kept again on its own.
    const size_t n_rows = static_cast<size_t>(m_Info.nItemNum);
    const size_t n_blocks = n_rows / s_nKeyBlock + 1;
    m_vSearchKeys.assign(n_blocks * s_nKeyBlock, std::numeric_limits<float>::infinity());
    for (size_t i = 0; i < n_rows; ++i)
        m_vSearchKeys[i] = GetMeasValue(static_cast<int32_t>(i));
    m_bKeysAscending = true;
    for (size_t i = 1; i < n_rows; ++i)
        m_bKeysAscending = m_bKeysAscending && m_vSearchKeys[i - 1] <= m_vSearchKeys[i];
    m_vBlockLastKeys.resize(n_blocks);
    for (size_t b = 0; b < n_blocks; ++b)
        m_vBlockLastKeys[b] = m_vSearchKeys[b * s_nKeyBlock + s_nKeyBlock - 1];
    m_nSearchRows = m_Info.nItemNum;
}

int32_t UObTable::CountKeysNotAbove(float f_value) const
{
    // Ascending keys and a finite value: the blocks whose last key is not
    // above the value come first, then the keys of the next block that are
    // not above it. Each count is a run of independent compares, with no
    // branch on the data.
    const float* p_last = m_vBlockLastKeys.data();
    const size_t n_blocks = m_vBlockLastKeys.size();
    size_t n_full = 0;
    if (n_blocks <= 32)
    {
        for (size_t b = 0; b < n_blocks; ++b)
            n_full += p_last[b] > f_value ? 0 : 1;
    }
    else
    {
        // Long tables halve over the blocks: a fixed number of steps, each a
        // compare and a select.
        const float* p_base = p_last;
        for (size_t n_left = n_blocks; n_left > 1;)
        {
            const size_t n_half = n_left / 2;
            p_base = p_base[n_half] > f_value ? p_base : p_base + n_half;
            n_left -= n_half;
        }
        n_full = static_cast<size_t>(p_base - p_last) + (*p_base > f_value ? 0 : 1);
    }
    const float* p_block = m_vSearchKeys.data() + n_full * s_nKeyBlock;
    size_t n_within = 0;
    for (size_t i = 0; i < s_nKeyBlock; ++i)
        n_within += p_block[i] > f_value ? 0 : 1;
    return static_cast<int32_t>(n_full * s_nKeyBlock + n_within);
}

void UObTable::Bisearch(float f_value, int16_t& n_ga, float& f_sd) const
{
    if (m_nSearchRows != m_Info.nItemNum)
        PrepareSearchKeys();
    const float* p_keys = m_vSearchKeys.data();
    if (m_bKeysAscending && f_value < std::numeric_limits<float>::infinity())
    {
        // Over ascending rows the halving below ends between the last row
        // not above the value and the first above it, unless it meets a row
        // equal to the value within the tolerance on its way. When neither
        // of those two rows is that close, no row is, and the two rows are
        // the halving's answer. Otherwise the halving decides which equal
        // row it meets first.
        const int32_t n_above = CountKeysNotAbove(f_value);
        const bool b_near_below = n_above > 0 && FloatEqual(p_keys[n_above - 1], f_value);
        const bool b_near_above = n_above < m_Info.nItemNum && FloatEqual(p_keys[n_above], f_value);
        if (!b_near_below && !b_near_above)
        {
            LinearEstimate(f_value, n_above - 1, n_above, n_ga, f_sd);
            return;
        }
    }
    int32_t n_low = 0;
    int32_t n_high = m_Info.nItemNum - 1;
    while (n_low <= n_high)
    {
        const int32_t n_mid = (n_low + n_high) / 2;
        const double d_row = p_keys[n_mid];
        if (FloatEqual(d_row, f_value))
        {
            n_ga = static_cast<int16_t>(GetGA(n_mid));
            f_sd = HasSdValue() ? GetCombinedSd(n_mid) : 0.0f;
            return;
        }
        if (d_row > f_value)
            n_high = n_mid - 1;
        else
            n_low = n_mid + 1;
    }
    LinearEstimate(f_value, n_high, n_low, n_ga, f_sd);
}

void UObTable::LinearEstimate(float f_value, int32_t n_first, int32_t n_second, int16_t& n_ga, float& f_sd) const
{
    if (n_first < 0)
        n_first = 0;
    if (n_second > m_Info.nItemNum - 1)
        n_second = m_Info.nItemNum - 1;
    const double d_ga = CalcValue(f_value, GetMeasValue(n_first), GetMeasValue(n_second), GetGA(n_first),
                                  GetGA(n_second));
    n_ga = RoundToDays(d_ga);
    f_sd = 0.0f;
    if (HasSdValue())
        EstimateSd(f_value, n_first, n_second, f_sd);
}

bool UObTable::GetValidGARange(float f_value, UnitType e_unit, int16_t& n_low, int16_t& n_high) const
{
    if (GetTableType() != UObTableItem::GA_TABLE)
        return false;
    const float f_in_table = UUnitConverter::Convert(e_unit, f_value, m_Info.eValueUnit);
    if (!IsInTable(f_in_table) || m_Info.nItemNum <= 0)
        return false;
    int32_t n_best = 0;
    double d_best = std::fabs(GetMeasValue(0) - static_cast<double>(f_in_table));
    for (int32_t i = 1; i < m_Info.nItemNum; ++i)
    {
        const double d_diff = std::fabs(GetMeasValue(i) - static_cast<double>(f_in_table));
        if (d_diff < d_best + s_dEpsilon)
        {
            d_best = d_diff;
            n_best = i;
        }
    }
    int32_t n_from = GetGA(n_best);
    int32_t n_to = n_from;
    const float f_below = GetSdMinus(n_best);
    const float f_above = GetSdPlus(n_best);
    if (f_below > 0.0f)
        n_from -= static_cast<int32_t>(f_below);
    if (f_above > 0.0f)
        n_to += static_cast<int32_t>(f_above);
    n_low = static_cast<int16_t>(n_from);
    n_high = static_cast<int16_t>(n_to);
    return n_from != n_to;
}

bool UObTable::QueryItemMeanValue(int32_t n_ga, UItemValueQueryParam& param) const
{
    param.fMean = -1.0f;
    param.eUnit = m_Info.eValueUnit;
    param.eSDType = m_Info.eSDType;
    if (m_Info.nItemNum > 0 && GetGA(0) <= n_ga && n_ga <= GetGA(m_Info.nItemNum - 1))
        BiserachMeanVal(n_ga, param);
    return true;
}

void UObTable::BiserachMeanVal(int32_t n_ga, UItemValueQueryParam& param) const
{
    int32_t n_low = 0;
    int32_t n_high = m_Info.nItemNum - 1;
    while (n_low <= n_high)
    {
        const int32_t n_mid = (n_low + n_high) / 2;
        const int32_t n_row_ga = GetGA(n_mid);
        if (n_row_ga == n_ga)
        {
            param.fMean = GetMeasValue(n_mid);
            param.fSD = GetSd(n_mid);
            param.fSDPlus = GetSdPlus(n_mid);
            return;
        }
        if (n_row_ga > n_ga)
            n_high = n_mid - 1;
        else
            n_low = n_mid + 1;
    }
    // The GA lies inside the rows, so both neighbours exist.
    const int32_t n_first = n_high < 0 ? 0 : n_high;
    const int32_t n_second = n_low > m_Info.nItemNum - 1 ? m_Info.nItemNum - 1 : n_low;
    const double x1 = GetGA(n_first);
    const double x2 = GetGA(n_second);
    param.fMean = static_cast<float>(CalcValue(n_ga, x1, x2, GetMeasValue(n_first), GetMeasValue(n_second)));
    const double d_plus = CalcValue(n_ga, x1, x2, GetSdPlus(n_first), GetSdPlus(n_second));
    const double d_minus = CalcValue(n_ga, x1, x2, GetSdMinus(n_first), GetSdMinus(n_second));
    param.fSDPlus = static_cast<float>(d_plus);
    param.fSD = static_cast<float>((d_plus - d_minus) * 0.5);
}
