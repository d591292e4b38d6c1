// The Zuvavir trace arithmetic of the common algorithms over a 1024-column
// spectrum of 8 cycles: speed-edge levels to rows, then the parameters of
// each cycle, against the same sums written as a plain standard-library
// loop over the same data in the same run. Goal: ours takes at most 1.3
// times the plain loop's time (ratio, the plain loop's time over ours, at
// least 1 / 1.3).

#include "PairedBench.h"
#include "UCommonAlgm.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace
{
constexpr int kColumns = 1024;
constexpr int kCycles = 8;
constexpr int kPerCycle = kColumns / kCycles;
constexpr int kTop = 40;
constexpr int kBottom = 296;
constexpr int kBase = 200;

struct Spectrum
{
    std::vector<int16_t> x;
    std::vector<int16_t> levels;
};

const Spectrum& Data()
{
    static const Spectrum spectrum = [] {
        Spectrum s;
        const int base_level = UCommonAlgm::CalcBaseLineLevel(false, kTop, kBottom, kBase);
        for (int i = 0; i < kColumns; ++i)
        {
            s.x.push_back(int16_t(i));
            const double phase = double(i % kPerCycle) / kPerCycle;
            const double envelope = phase < 0.4 ? std::sin(phase / 0.4 * 3.14159265) : 0.15 * std::sin(phase * 9.0);
            // A few columns without a value, as a real trace has.
            const bool gap = i % 97 == 13;
            s.levels.push_back(int16_t(gap ? -1 : std::clamp(base_level + int(envelope * 110.0), 0, 255)));
        }
        return s;
    }();
    return spectrum;
}

int64_t Checksum(int peak, float area, float squares)
{
    return int64_t(peak) + int64_t(area) + int64_t(squares);
}

int64_t Ours(std::vector<int16_t>& rows)
{
    const Spectrum& s = Data();
    std::copy(s.levels.begin(), s.levels.end(), rows.begin());
    UCommonAlgm::ConvertToScreenPoint(rows.data(), kColumns, kBase, false, URect(0, kTop, kColumns, kBottom));
    int64_t sum = 0;
    for (int c = 0; c < kCycles; ++c)
    {
        GeometryParam_Struct param;
        UCommonAlgm::CalcGeometryParam(s.x.data() + c * kPerCycle, rows.data() + c * kPerCycle, kPerCycle, param,
                                       kBase, 0.5F, 2.0F, false);
        sum += Checksum(param.nPeakIndex, param.fArea, param.fSquareSum);
    }
    return sum;
}

// The same conversion and sums, inline, with the standard algorithms.
int64_t Plain(std::vector<int16_t>& rows)
{
    const Spectrum& s = Data();
    const int span = kBottom - kTop - 1;
    const int base_level = int(float(kBottom - kBase - 1) * float(256.0 / span) + 0.5F);
    std::transform(s.levels.begin(), s.levels.end(), rows.begin(), [&](int16_t level) {
        if (level < 0)
            return int16_t(0);
        if (level == base_level)
            return int16_t(kBase - kBase);
        const int m = int(double(span) * 0.00390625 * double(level) + 0.5);
        int row = kBottom - m - 1;
        if (row < kBase)
            --row;
        return int16_t(kBase - row);
    });
    int64_t sum = 0;
    for (int c = 0; c < kCycles; ++c)
    {
        const int16_t* v = rows.data() + c * kPerCycle;
        const int16_t* x = s.x.data() + c * kPerCycle;
        const int peak = int(std::max_element(v, v + kPerCycle, [](int16_t a, int16_t b) {
                                 return std::abs(a) < std::abs(b);
                             }) -
                             v);
        static const std::vector<int> index = [] {
            std::vector<int> steps(kPerCycle - 1);
            std::iota(steps.begin(), steps.end(), 1);
            return steps;
        }();
        const float area = std::accumulate(index.begin(), index.end(), 0.0F, [&](float total, int j) {
            return total + float((double(v[j]) + double(v[j - 1])) * (double(x[j]) - double(x[j - 1])) * 0.5);
        });
        const float squares = std::accumulate(v, v + kPerCycle, 0.0F,
                                              [](float total, int16_t value) { return total + float(value * value); });
        sum += Checksum(peak, area, squares);
    }
    return sum;
}

void BM_GeometryAndLevelsVsPlainLoop(benchmark::State& state)
{
    std::vector<int16_t> ours(kColumns);
    std::vector<int16_t> plain(kColumns);
    paired_bench::Compare(
        state, "algm", [&] { return Ours(ours); }, "plain", [&] { return Plain(plain); }, 1.0 / 1.3);
}
} // namespace

BENCHMARK(BM_GeometryAndLevelsVsPlainLoop)->UseManualTime()->Unit(benchmark::kMicrosecond);
