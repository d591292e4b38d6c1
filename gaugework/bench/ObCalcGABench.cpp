// CalcGA over a 300-row built-in GA table against a plain std::lower_bound
// with linear interpolation over the same rows and the same values, in the
// same run. The counter `ratio` is the plain time over the library's (our
// speed as a share of the plain search's); the goal, the library within
// twice the plain time, is a ratio of at least 0.5.

#include "MeasBenchGraphFile.h"
#include "PairedBench.h"
#include "UMeasDefManagerEx.h"
#include "UOBTableManager.h"
#include "UObTableHandler.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace
{
constexpr int kRows = 300;
constexpr int kLookups = 1000000;

struct Row
{
    float value;
    int16_t below;
    uint16_t ga;
    int16_t above;
};

// A single-SD block with one author (an item of the benchmark graph) whose
// GA table has kRows ascending rows.
struct Block
{
    Block() : bytes(UObTableHandler::s_nBlockSize, 0)
    {
        meas_bench::BindManagerToFile();
        const std::string item = "N1100004";
        if (UMeasDefManagerEx::GetInstance()->GetIdByUniqueName(item) <= 0)
            std::abort(); // the graph file changed its naming
        auto put = [this](size_t at, const void* p, size_t n) { std::memcpy(bytes.data() + at, p, n); };
        const int32_t one = 1;
        const int32_t none = -1;
        const int32_t offset = 100;
        put(4, &one, 4);
        put(8, item.c_str(), item.size());
        put(40, "Bench", 5);
        put(72, &none, 4);
        put(76, &offset, 4);
        const size_t at = 4 + offset;
        for (int i = 0; i < kRows; ++i)
            rows.push_back({10.0f + 0.5f * i, static_cast<int16_t>(5 + i / 30), static_cast<uint16_t>(70 + i),
                            static_cast<int16_t>(7 + i / 25)});
        const float low = rows.front().value;
        const float high = rows.back().value;
        const int32_t sd = 2;
        const int32_t count = kRows;
        put(at, &low, 4);
        put(at + 4, &high, 4);
        put(at + 8, "mm", 2);
        put(at + 16, &sd, 4);
        put(at + 20, &count, 4);
        for (int i = 0; i < kRows; ++i)
        {
            const size_t r = at + 24 + 10 * static_cast<size_t>(i);
            put(r, &rows[i].value, 4);
            put(r + 4, &rows[i].below, 2);
            put(r + 6, &rows[i].ga, 2);
            put(r + 8, &rows[i].above, 2);
        }
        std::mt19937 gen(7);
        std::uniform_real_distribution<float> dist(low, high);
        for (int i = 0; i < kLookups; ++i)
            values.push_back(dist(gen));
    }
    int64_t Address() const { return static_cast<int64_t>(reinterpret_cast<uintptr_t>(bytes.data())); }

    std::vector<uint8_t> bytes;
    std::vector<Row> rows;
    std::vector<float> values;
};

// The plain peer: lower_bound, then GA and both spreads interpolated.
int64_t PlainLookups(const std::vector<Row>& rows, const float* values, size_t count)
{
    int64_t sum = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const float v = values[i];
        auto it = std::lower_bound(rows.begin(), rows.end(), v, [](const Row& r, float x) { return r.value < x; });
        if (it == rows.end())
            it = rows.end() - 1;
        const Row& b = *it;
        const Row& a = it == rows.begin() ? *it : *(it - 1);
        const double t = b.value == a.value ? 0.0 : (v - a.value) / (b.value - a.value);
        const int ga = static_cast<int>(a.ga + t * (b.ga - a.ga) + 0.5);
        const int below = static_cast<int>(a.below + t * (b.below - a.below));
        const int above = static_cast<int>(a.above + t * (b.above - a.above));
        sum += ga + ((below << 8) | (above & 0xFF));
    }
    return sum;
}

int64_t LibraryLookups(UOBTableManager& lib, const float* values, size_t count)
{
    int64_t sum = 0;
    for (size_t i = 0; i < count; ++i)
    {
        int16_t ga = 0;
        float sd = 0;
        bool has = false;
        lib.CalcGA(false, 0, "N1100004_Bench", values[i], 3002, ga, sd, has);
        sum += ga + static_cast<int64_t>(sd);
    }
    return sum;
}

// Each iteration looks up the next slice of the million values on both
// sides, one after the other, so that machine load hits both alike; the
// run lasts as long as --benchmark_min_time asks.
constexpr size_t kSlice = 50000;

void BM_CalcGAAgainstLowerBound(benchmark::State& state)
{
    static Block s_block;
    UOBTableManager lib(s_block.Address(), 0);
    if (!lib.IsFixedTableLoaded())
    {
        state.SkipWithError("built-in block did not load");
        return;
    }
    paired_bench::Totals totals;
    size_t from = 0;
    for (auto _ : state)
    {
        const float* values = s_block.values.data() + from;
        const auto t0 = paired_bench::Clock::now();
        benchmark::DoNotOptimize(LibraryLookups(lib, values, kSlice));
        const double ours = paired_bench::SecondsSince(t0);
        const auto t1 = paired_bench::Clock::now();
        benchmark::DoNotOptimize(PlainLookups(s_block.rows, values, kSlice));
        const double plain = paired_bench::SecondsSince(t1);
        totals.Add(state, ours, plain);
        from = (from + kSlice) % s_block.values.size();
    }
    // The library within twice the plain time: a ratio of at least 0.5.
    paired_bench::Report(state, "ours", "lower_bound", totals, 0.5);
}
} // namespace

BENCHMARK(BM_CalcGAAgainstLowerBound)->UseManualTime()->Unit(benchmark::kMillisecond);
