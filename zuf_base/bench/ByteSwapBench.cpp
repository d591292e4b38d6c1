// Reversing the byte order of 16- and 32-bit arrays of 64 MiB in place,
// with SWAPWORD / SWAPDWORD against DCMTK's swapBytes on the same buffer.
// Bytes per second are the throughput; "ratio" is DCMTK's time over ours
// in the same iterations (the goal is at least 1.5).

#include "ByteSwap.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcswap.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace
{
constexpr size_t kBytes = size_t{64} << 20;

std::vector<unsigned char>& Buffer()
{
    static std::vector<unsigned char> buffer = [] {
        std::vector<unsigned char> b(kBytes);
        std::mt19937 rng(64);
        for (auto& c : b)
            c = static_cast<unsigned char>(rng());
        return b;
    }();
    return buffer;
}

void SwapOurs(unsigned char* p, size_t width)
{
    if (width == 2)
        SWAPWORD(reinterpret_cast<uint16_t*>(p), static_cast<int32_t>(kBytes / 2));
    else
        SWAPDWORD(reinterpret_cast<uint32_t*>(p), static_cast<int32_t>(kBytes / 4));
}

void SwapDcmtk(unsigned char* p, size_t width)
{
    swapBytes(p, static_cast<Uint32>(kBytes), width);
}

void Run(benchmark::State& state, size_t width, void (*swap)(unsigned char*, size_t))
{
    unsigned char* p = Buffer().data();
    for (auto _ : state)
    {
        swap(p, width);
        benchmark::DoNotOptimize(p);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBytes));
}

// Both swaps in each iteration, one after the other on the same buffer, so
// that both see the same cache and frequency conditions.
void Compare(benchmark::State& state, size_t width)
{
    using Clock = std::chrono::steady_clock;
    unsigned char* p = Buffer().data();
    std::vector<unsigned char> original(p, p + 4096);
    double oursNs = 0, dcmtkNs = 0;
    for (auto _ : state)
    {
        auto t0 = Clock::now();
        SwapOurs(p, width);
        benchmark::ClobberMemory();
        auto t1 = Clock::now();
        SwapDcmtk(p, width);
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        dcmtkNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    // Two reversals give the original bytes back only when both agree.
    if (std::memcmp(original.data(), p, original.size()) != 0)
        state.SkipWithError("ours and DCMTK's swaps disagree");
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_GiBps"] = kBytes / (oursNs / n) * 1e9 / (1u << 30);
    state.counters["dcmtk_GiBps"] = kBytes / (dcmtkNs / n) * 1e9 / (1u << 30);
    state.counters["ratio"] = dcmtkNs / oursNs;
    state.counters["goal"] = 1.5;
}

void BM_SwapWord_Ours(benchmark::State& s) { Run(s, 2, SwapOurs); }
void BM_SwapWord_Dcmtk(benchmark::State& s) { Run(s, 2, SwapDcmtk); }
void BM_SwapWord_VsDcmtk(benchmark::State& s) { Compare(s, 2); }
void BM_SwapDword_Ours(benchmark::State& s) { Run(s, 4, SwapOurs); }
void BM_SwapDword_Dcmtk(benchmark::State& s) { Run(s, 4, SwapDcmtk); }
void BM_SwapDword_VsDcmtk(benchmark::State& s) { Compare(s, 4); }
} // namespace

BENCHMARK(BM_SwapWord_Ours)->Name("SwapWord_Ours_64MiB")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwapWord_Dcmtk)->Name("SwapWord_Dcmtk_64MiB")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwapWord_VsDcmtk)->Name("SwapWord_VsDcmtk_64MiB")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwapDword_Ours)->Name("SwapDword_Ours_64MiB")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwapDword_Dcmtk)->Name("SwapDword_Dcmtk_64MiB")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwapDword_VsDcmtk)->Name("SwapDword_VsDcmtk_64MiB")->Unit(benchmark::kMillisecond);
