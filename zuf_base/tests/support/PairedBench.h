#pragma once
// Benchmarks that run our side and its peer in every iteration, so that
// machine load hits both alike, and report the counters the benchmark
// summary reads: "<ours>_us" and "<peer>_us" per iteration, "ratio" (the
// peer's time over ours: our speed as a share of the peer's) and "goal"
// (the least ratio that holds).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace paired_bench
{
using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Both sides' times summed over the iterations. An iteration's time is both
// sides' together, so that --benchmark_min_time bounds the whole run even
// where one side is many times faster than the other; the counters give
// each side's own figure.
struct Totals
{
    double ours = 0;
    double peer = 0;

    void Add(benchmark::State& state, double oursSeconds, double peerSeconds)
    {
        ours += oursSeconds;
        peer += peerSeconds;
        state.SetIterationTime(oursSeconds + peerSeconds);
    }
};

// The counters of a finished run; a goal of 0 or less means none is set
// (a comparison kept for the record).
inline void Report(benchmark::State& state, const std::string& oursName, const std::string& peerName,
                   const Totals& totals, double goal)
{
    const double n = static_cast<double>(state.iterations());
    state.counters[oursName + "_us"] = totals.ours * 1e6 / n;
    state.counters[peerName + "_us"] = totals.peer * 1e6 / n;
    state.counters["ratio"] = totals.peer / totals.ours;
    if (goal > 0)
        state.counters["goal"] = goal;
}

// The sum of a run of bytes: a figure of decoded samples both sides can
// give.
inline int64_t SumOfBytes(const unsigned char* bytes, std::size_t count)
{
    int64_t sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += bytes[i];
    return sum;
}

// Times ours() and peer() in every iteration (register the benchmark with
// UseManualTime). Each side returns a figure of what it did (a sum, a
// count); both must agree, or the benchmark stops with an error.
template <typename Ours, typename Peer>
void Compare(benchmark::State& state, const std::string& oursName, Ours ours, const std::string& peerName,
             Peer peer, double goal)
{
    Totals totals;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        const int64_t a = ours();
        const double o = SecondsSince(t0);
        const auto t1 = Clock::now();
        const int64_t b = peer();
        const double p = SecondsSince(t1);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        if (a != b)
        {
            state.SkipWithError("the two sides disagree");
            return;
        }
        totals.Add(state, o, p);
    }
    Report(state, oursName, peerName, totals, goal);
}
} // namespace paired_bench
