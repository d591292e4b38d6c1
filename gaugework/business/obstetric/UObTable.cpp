#include "UObTable.h"

#include "OB_GROW_TABLE.h"
#include "UException.h"
#include "UItemValueQueryParam.h"

#include <cmath>

namespace
{
constexpr double kEpsilon = 1e-6;

bool FloatEqual(double a, double b)
{
    return std::fabs(a - b) <= kEpsilon;
}
} // namespace

UObTable::UObTable(const UOBTableInfo& info) : m_Info(info) {}

UObTable::~UObTable() = default;

void UObTable::GetGrowTableItem(OB_GROW_TABLE&) const {}

void UObTable::NormalizeSD(float&, UnitType) const {}

double UObTable::CalcValue(double x, double x1, double x2, double y1, double y2)
{
    if (!FloatEqual(x1, x2))
        return y1 + (y1 - y2) / (x1 - x2) * (x - x1);
    if (!FloatEqual(y1, y2))
        UException::Assert("FLOAT_EQUAL(f_y1,f_y2)", "", __FILE__, __LINE__);
    return y1;
}

bool UObTable::IsInTable(float f_value) const
{
    const int n_digits = UUnitConverter::GetUnitDigits(m_Info.eValueUnit);
    const double d_tolerance = 0.5 * std::pow(10.0, -n_digits);
    return m_Info.fLowLimit - d_tolerance <= f_value && f_value <= m_Info.fHighLimit + d_tolerance;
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

void UObTable::Bisearch(float f_value, int16_t& n_ga, float& f_sd) const
{
    int32_t n_low = 0;
    int32_t n_high = m_Info.nItemNum - 1;
    while (n_low <= n_high)
    {
        const int32_t n_mid = (n_low + n_high) / 2;
        const double d_row = GetMeasValue(n_mid);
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
    n_ga = static_cast<int16_t>(static_cast<int32_t>(d_ga + 0.5));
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
        if (d_diff < d_best + kEpsilon)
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
