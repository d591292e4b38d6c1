#pragma once
// Runs our side and its peer in every iteration of one benchmark, so that
// machine load hits both alike, and reports the counters the benchmark
// summary reads: "<ours>_us" and "<peer>_us" per iteration, "ratio" (the
// peer's time over ours: our speed as a share of the peer's) and "goal"
// (the least ratio that holds). Each side returns a figure of what it did
// (a sum, a count); both must agree, or the benchmark stops with an error.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace paired_bench
{
template <typename Ours, typename Peer>
void Compare(benchmark::State& state, const std::string& oursName, Ours ours, const std::string& peerName,
             Peer peer, double goal)
{
    using Clock = std::chrono::steady_clock;
    double oursUs = 0, peerUs = 0;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        const int64_t a = ours();
        const auto t1 = Clock::now();
        const int64_t b = peer();
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        if (a != b)
        {
            state.SkipWithError("the two sides disagree");
            return;
        }
        const double o = std::chrono::duration<double, std::micro>(t1 - t0).count();
        oursUs += o;
        peerUs += std::chrono::duration<double, std::micro>(t2 - t1).count();
        state.SetIterationTime(o / 1e6);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters[oursName + "_us"] = oursUs / n;
    state.counters[peerName + "_us"] = peerUs / n;
    state.counters["ratio"] = peerUs / oursUs;
    state.counters["goal"] = goal;
}
} // namespace paired_bench
