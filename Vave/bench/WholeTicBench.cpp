// The whole-frame time-intensity curve over 300 frames of 1024 x 600 (a
// 512 x 600 contrast image beside its tissue image) served by the exam's
// frame reader from chunk files in the page cache, in the luma and the
// gain-compensated linear modes, beside two peers in the same iterations:
// - "numpy": the numpy reference's computation on the same chunk files,
//   timed inside Python (its start-up left out); goal 5;
// - "bandwidth": a plain loop that maps the chunk files and reads every byte
//   of the contrast rectangles once, the memory-bandwidth limit; goal 0.5 in
//   the luma mode and 0.3 in the linear mode.
// The engine turns only the window that it sums into grey levels, so it
// reads fewer bytes than the bandwidth peer does.
// "ratio" is the peer's time over ours; "threads" the engine's thread count.

#include <benchmark/benchmark.h>

#include "NumpyPeer.h"
#include "PairedBench.h"
#include "UImgImpContrastAnalyseProc.h"
#include "UVaveAnalyseProcMng.h"
#include "UVaveRgbFrameReader.h"
#include "VaveBenchLoop.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace vave_bench;

// Ours: the engine's whole-frame curve through the exam's frame reader.
double OursSeconds(int mode, int& threads, std::vector<float>& tic)
{
    BenchLoop& loop = TheLoop();
    UVaveRgbFrameReader reader(&loop.table, int32_t(kFrameBytes), 10, loop.conversion.get());
    const ContrastImageInfo info = BenchImageInfo(&reader, mode);
    tic.assign(kFrames, 0.0F);
    int32_t count = 0;
    const auto start = paired_bench::Clock::now();
    UVaveAnalyseProcMng::GetInstance()->CalcWholeTic(info, tic.data(), count, 0, 0);
    const double seconds = paired_bench::SecondsSince(start);
    threads = UVaveAnalyseProcMng::GetInstance()->GetProc()->GetWholeTicThreadCount();
    return seconds;
}

// The numpy peer's own time for the computation.
double NumpySeconds(int mode, std::vector<double>& curve)
{
    const std::string script = ReferenceScript();
    const std::vector<std::string> frameArgs = ReferenceLoopArgs(mode);
    std::vector<std::string> args = {"whole-tic", "--time", "1"};
    args.insert(args.end(), frameArgs.begin(), frameArgs.end());
    std::vector<double> seconds;
    if (!RunNumpyScript(script, args, seconds) || seconds.size() != 1)
    {
        return -1;
    }
    if (curve.empty())
    {
        std::vector<std::string> plain = {"whole-tic"};
        plain.insert(plain.end(), frameArgs.begin(), frameArgs.end());
        RunNumpyScript(script, plain, curve);
    }
    return seconds[0];
}

void WholeTicAgainstNumpy(benchmark::State& state, int mode)
{
    PrepareLoop();
    paired_bench::Totals totals;
    int threads = 0;
    std::vector<double> reference;
    for (auto _ : state)
    {
        std::vector<float> tic;
        const double ours = OursSeconds(mode, threads, tic);
        const double peer = NumpySeconds(mode, reference);
        if (peer < 0 || reference.size() != tic.size())
        {
            state.SkipWithError("the numpy peer failed");
            return;
        }
        for (size_t i = 0; i < tic.size(); ++i)
        {
            if (std::abs(tic[i] - reference[i]) > 1e-5 * std::abs(reference[i]))
            {
                state.SkipWithError("the curves disagree");
                return;
            }
        }
        totals.Add(state, ours, peer);
    }
    paired_bench::Report(state, "vave", "numpy", totals, 5.0);
    state.counters["threads"] = threads;
}

void WholeTicAgainstBandwidth(benchmark::State& state, int mode, double goal)
{
    PrepareLoop();
    paired_bench::Totals totals;
    int threads = 0;
    for (auto _ : state)
    {
        std::vector<float> tic;
        const double ours = OursSeconds(mode, threads, tic);
        uint64_t sum = 0;
        const double peer = BandwidthSeconds(sum);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(tic.data());
        totals.Add(state, ours, peer);
    }
    paired_bench::Report(state, "vave", "bandwidth", totals, goal);
    state.counters["threads"] = threads;
}

void BM_WholeTicLumaVsNumpy(benchmark::State& state)
{
    WholeTicAgainstNumpy(state, CONVERSION_LUMA);
}
void BM_WholeTicLinearVsNumpy(benchmark::State& state)
{
    WholeTicAgainstNumpy(state, CONVERSION_GAIN_LINEAR);
}
void BM_WholeTicLumaVsBandwidth(benchmark::State& state)
{
    WholeTicAgainstBandwidth(state, CONVERSION_LUMA, 0.5);
}
void BM_WholeTicLinearVsBandwidth(benchmark::State& state)
{
    WholeTicAgainstBandwidth(state, CONVERSION_GAIN_LINEAR, 0.3);
}
} // namespace

BENCHMARK(BM_WholeTicLumaVsNumpy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WholeTicLinearVsNumpy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WholeTicLumaVsBandwidth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WholeTicLinearVsBandwidth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
