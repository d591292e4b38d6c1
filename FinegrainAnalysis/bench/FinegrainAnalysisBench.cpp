// The distance analysis of a 5 mm line with three vessels (5001 resampled
// points, three Gaussian fits) through the loaded plug-in, as the program
// calls it on each measured line. No other implementation computes this
// analysis, so there is no peer to compare with; the goal is under 50 ms,
// and "budget" reports the time as a fraction of it.

#include "IFinegrainAnalysis.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <dlfcn.h>
#include <vector>

namespace
{
constexpr double kBudgetSeconds = 0.050;

std::vector<float> ThreeVessels(double lineMm, int count)
{
    struct Vessel
    {
        double centre, fwhm, height;
    };
    const Vessel vessels[] = {{1200.3, 60.0, 1.0}, {2500.7, 120.0, 0.8}, {3900.2, 90.0, 0.9}};
    std::vector<float> samples(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const double x = i * lineMm * 1000.0 / (count - 1);
        double v = 0.0;
        for (const Vessel& vessel : vessels)
        {
            const double t = (x - vessel.centre) / vessel.fwhm;
            v += vessel.height * std::exp(-4.0 * std::log(2.0) * t * t);
        }
        samples[static_cast<size_t>(i)] = static_cast<float>(v);
    }
    return samples;
}

void DistanceAnalysis(benchmark::State& state)
{
    void* handle = dlopen(FINEGRAIN_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    auto factory = handle ? reinterpret_cast<GetAlgmObjFunc>(dlsym(handle, "GetAlgmObj")) : nullptr;
    if (!factory)
    {
        state.SkipWithError("the plug-in does not load");
        return;
    }
    IFinegrainAnalysis* object = factory();
    const FinegrainQAParams params{0.5f, 0.2f, 0, 0.0f, 10.0f};
    object->SetParams(&params);
    // One sample every 8 um along the line.
    const std::vector<float> samples = ThreeVessels(5.0, 626);
    std::chrono::duration<double> spent{0.0};
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        FinegrainVesselDistanceResult* result = nullptr;
        const bool ok = object->CalcVesselDistance(&result, 5.0f, samples.data(), static_cast<int32_t>(samples.size()));
        if (!ok || result->fitCurvesNum != 3)
        {
            state.SkipWithError("the analysis did not find the three vessels");
            break;
        }
        benchmark::DoNotOptimize(result);
        spent += std::chrono::steady_clock::now() - start;
    }
    object->Release();
    dlclose(handle);
    if (state.iterations() > 0)
    {
        const double perRun = spent.count() / static_cast<double>(state.iterations());
        state.counters["budget"] = perRun / kBudgetSeconds;
        // The time limit as the benchmark summary reads it: the budget over
        // the time taken, at least 1.
        state.counters["budget_ms"] = kBudgetSeconds * 1000;
        state.counters["ratio"] = kBudgetSeconds / perRun;
        state.counters["goal"] = 1.0;
    }
}
BENCHMARK(DistanceAnalysis)->Unit(benchmark::kMillisecond);
} // namespace
