// The table lookup's search against the plain halving it replaces, over
// random tables: ascending, with repeated and nearly equal rows, unordered,
// with rows that are no number or infinite, short and long.

#include "ObTestSupport.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

using namespace ob_test;

namespace
{
struct SearchAnswer
{
    int16_t nGA = 0;
    float fSd = 0.0f;
    size_t nReports = 0;
};

// The lookup as it was written: halving with a stop on a row equal within
// the tolerance, then interpolation between the rows it ended between.
void HalvingLookup(const UObTable& table, float f_value, SearchAnswer& out)
{
    out.nGA = 0;
    out.fSd = 0.0f;
    const int32_t n_rows = table.GetNumofTableItem();
    if (!table.IsInTable(f_value) || n_rows <= 0)
        return;
    int32_t n_low = 0;
    int32_t n_high = n_rows - 1;
    while (n_low <= n_high)
    {
        const int32_t n_mid = (n_low + n_high) / 2;
        const double d_row = table.GetMeasValue(n_mid);
        if (std::fabs(d_row - static_cast<double>(f_value)) <= UObTable::s_dEpsilon)
        {
            out.nGA = static_cast<int16_t>(table.GetGA(n_mid));
            out.fSd = table.HasSdValue() ? table.GetCombinedSd(n_mid) : 0.0f;
            table.NormalizeSD(out.fSd, table.GetValueUnitType());
            return;
        }
        if (d_row > f_value)
            n_high = n_mid - 1;
        else
            n_low = n_mid + 1;
    }
    const int32_t n_first = std::max(n_high, 0);
    const int32_t n_second = std::min(n_low, n_rows - 1);
    out.nGA = UObTable::RoundToDays(UObTable::CalcValue(f_value, table.GetMeasValue(n_first),
                                                        table.GetMeasValue(n_second), table.GetGA(n_first),
                                                        table.GetGA(n_second)));
    if (table.HasSdValue())
        table.EstimateSd(f_value, n_first, n_second, out.fSd);
    table.NormalizeSD(out.fSd, table.GetValueUnitType());
}

// Ascending measured values whose steps are often nought, one float apart
// or below the tolerance, so that several rows can equal one value.
std::vector<float> SearchTableKeys(std::mt19937& rng, int32_t n_rows)
{
    std::uniform_int_distribution<int32_t> kind(0, 9);
    std::uniform_real_distribution<float> wide(0.01f, 3.0f);
    std::vector<float> keys;
    float f_key = std::uniform_real_distribution<float>(-5.0f, 40.0f)(rng);
    for (int32_t i = 0; i < n_rows; ++i)
    {
        keys.push_back(f_key);
        switch (kind(rng))
        {
        case 0:
            break;
        case 1:
            f_key = std::nextafter(f_key, std::numeric_limits<float>::infinity());
            break;
        case 2:
            f_key += 4e-7f;
            break;
        case 3:
            f_key += 1.5e-6f;
            break;
        default:
            f_key += wide(rng);
            break;
        }
    }
    return keys;
}

// Values to look up around every row and between rows.
std::vector<float> SearchProbes(std::mt19937& rng, const std::vector<float>& keys)
{
    std::vector<float> probes;
    const float f_inf = std::numeric_limits<float>::infinity();
    for (float k : keys)
    {
        if (!std::isfinite(k))
            continue;
        for (float d : {0.0f, 5e-7f, -5e-7f, 1e-6f, -1e-6f, 2e-6f, -2e-6f, 0.25f, -0.25f})
            probes.push_back(k + d);
        probes.push_back(std::nextafter(k, f_inf));
        probes.push_back(std::nextafter(k, -f_inf));
    }
    std::uniform_real_distribution<float> any(-10.0f, 250.0f);
    for (int32_t i = 0; i < 40; ++i)
        probes.push_back(any(rng));
    probes.push_back(f_inf);
    probes.push_back(-f_inf);
    return probes;
}
} // namespace

TEST(ObTableSearchTest, LookupMatchesThePlainHalvingOnRandomTables)
{
    ScopedAssertRecorder reports;
    std::mt19937 rng(2024);
    const float f_inf = std::numeric_limits<float>::infinity();
    for (int32_t round = 0; round < 400; ++round)
    {
        // Mostly short tables; now and then ones of more than 32 blocks.
        const int32_t n_rows = round % 25 == 0 ? std::uniform_int_distribution<int32_t>(500, 700)(rng)
                                               : std::uniform_int_distribution<int32_t>(1, 70)(rng);
        std::vector<float> keys = SearchTableKeys(rng, n_rows);
        const int32_t shape = round % 8;
        if (shape == 1 && n_rows > 2)
            std::swap(keys[static_cast<size_t>(n_rows / 3)], keys[static_cast<size_t>(n_rows - 1)]);
        if (shape == 2)
            keys[static_cast<size_t>(n_rows / 2)] = std::numeric_limits<float>::quiet_NaN();
        if (shape == 3)
            keys.back() = f_inf;
        if (shape == 4)
            std::shuffle(keys.begin(), keys.end(), rng);
        const bool b_open = round % 5 == 0;
        const float f_low = b_open ? -f_inf : std::min(keys.front(), 0.0f) - 1.0f;
        const float f_high = b_open ? f_inf : 260.0f;
        const USDType e_sd = round % 3 == 0 ? SD_TYPE_NONE : SD_TYPE_2SD;
        const UOBTableInfo info = Header(f_low, f_high, 3002, e_sd, n_rows);
        std::uniform_int_distribution<int32_t> ga(0, 400);
        std::uniform_int_distribution<int32_t> spread(-5, 40);
        // GA tables search their measured values, growth tables their means.
        std::unique_ptr<UObTable> p_table;
        if (round % 2 == 0)
        {
            std::vector<UGATableItem> rows(static_cast<size_t>(n_rows));
            for (size_t i = 0; i < rows.size(); ++i)
            {
                rows[i].fMeasValue = keys[i];
                rows[i].nGA = static_cast<uint16_t>(ga(rng));
                rows[i].nSdMinus = static_cast<int16_t>(spread(rng));
                rows[i].nSdPlus = static_cast<int16_t>(spread(rng));
            }
            p_table = std::make_unique<UGATable>(info, rows.data());
        }
        else
        {
            std::vector<UFGTableItem> rows(static_cast<size_t>(n_rows));
            for (size_t i = 0; i < rows.size(); ++i)
            {
                rows[i].nGA = static_cast<uint16_t>(ga(rng));
                rows[i].fMean = keys[i];
                rows[i].fLow = keys[i] - 0.1f * static_cast<float>(spread(rng));
                rows[i].fHigh = keys[i] + 0.1f * static_cast<float>(spread(rng));
            }
            p_table = std::make_unique<UFGTable>(info, rows.data());
        }
        const UObTable& table = *p_table;
        for (float f_value : SearchProbes(rng, keys))
        {
            SearchAnswer want;
            reports.Clear();
            HalvingLookup(table, f_value, want);
            want.nReports = reports.Count();
            SearchAnswer got;
            bool b_has_sd = false;
            reports.Clear();
            ASSERT_TRUE(table.QueryTable(f_value, 3002, got.nGA, got.fSd, b_has_sd));
            got.nReports = reports.Count();
            ASSERT_EQ(got.nGA, want.nGA) << "round " << round << " value " << f_value;
            ASSERT_EQ(std::bit_cast<uint32_t>(got.fSd), std::bit_cast<uint32_t>(want.fSd))
                << "round " << round << " value " << f_value;
            ASSERT_EQ(got.nReports, want.nReports) << "round " << round << " value " << f_value;
            if (table.IsInTable(f_value))
            {
                EXPECT_EQ(b_has_sd, e_sd != SD_TYPE_NONE);
            }
        }
    }
}
