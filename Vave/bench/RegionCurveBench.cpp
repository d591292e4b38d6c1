// A region's curve and its fit, beside their peers in the same iterations:
// - Fit of a 3,000-frame curve (a noisy gamma-variate bolus at 10 fps):
//   "convolve1d", scipy.ndimage.convolve1d of the same curve with the same
//   81-tap kernel in "mirror" mode, the smoothing alone, like for like
//   (goal 1); "curve_fit", scipy.optimize.curve_fit of a gamma variate on
//   the same curve, the model fit such tools run (goal 20). The peers' times
//   are taken inside Python, the interpreter's start-up left out.
// - CalcRoiTic of a 100 x 100 region over 300 frames of 1024 x 600 served
//   by the exam's frame reader, in the luma and the gain-compensated linear
//   modes: "numpy", the numpy reference's region curve on the same chunk
//   files (goal 5); "bandwidth", a plain loop reading every byte of the
//   contrast rectangles once (goal 0.3).
// - The local region study's calculation of the same region (its thread,
//   points clipped to a global region, curves copied, fit and area):
//   "direct", CalcRoiTic and the copies on the caller's thread (goal 0.95).
// "ratio" is the peer's time over ours.

#include <benchmark/benchmark.h>

#include "ContrastRoiInfo.h"
#include "NumpyPeer.h"
#include "PairedBench.h"
#include "UContrastFittingAlgm.h"
#include "UImgImpContrastAnalyseProc.h"
#include "UIntChecker.h"
#include "UVaveAnalyseProcMng.h"
#include "UVaveExamDataMng.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveLocalROIStudy.h"
#include "VaveBenchLoop.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kCurveFrames = 3000;
constexpr float kCurveRate = 10.0F;
constexpr int kFitsPerIteration = 100;

// K ((t - t0) / (a b))^a e^(a - (t - t0) / b) with white noise of 1.
const double kBolus[4] = {40.0, 20.0, 3.0, 20.0};

const std::vector<float>& FitCurve()
{
    static const std::vector<float> curve = [] {
        std::mt19937 random(5);
        std::normal_distribution<double> noise(0.0, 1.0);
        std::vector<float> c(kCurveFrames);
        for (int32_t i = 0; i < kCurveFrames; ++i)
        {
            const double t = i / double(kCurveRate) - kBolus[1];
            const double u = t > 0 ? t / (kBolus[2] * kBolus[3]) : 0.0;
            const double v = t > 0 ? kBolus[0] * std::pow(u, kBolus[2]) * std::exp(kBolus[2] - t / kBolus[3]) : 0.0;
            c[size_t(i)] = static_cast<float>(v + noise(random));
        }
        return c;
    }();
    return curve;
}

const std::string& FitCurveFile()
{
    static const std::string path = [] {
        const std::string p = vave_bench::TheLoop().folder + "/curve.txt";
        std::ofstream out(p);
        for (float v : FitCurve())
        {
            out << vave_bench::Exact(v) << "\n";
        }
        return p;
    }();
    return path;
}

// Seconds per Fit of the curve, over kFitsPerIteration fits.
double OursFitSeconds(std::vector<float>& fitted)
{
    const std::vector<float>& curve = FitCurve();
    UContrastFittingAlgm algm(nullptr);
    fitted.assign(curve.size(), 0.0F);
    ContrastFitResult result;
    result.pFittedTic = fitted.data();
    const auto start = paired_bench::Clock::now();
    for (int i = 0; i < kFitsPerIteration; ++i)
    {
        algm.Fit(&result, curve.data(), kCurveFrames, kCurveRate, 0, 0, kCurveFrames - 1);
        benchmark::DoNotOptimize(result.fParams[0]);
    }
    return paired_bench::SecondsSince(start) / kFitsPerIteration;
}

// The scipy peer's best seconds per call; the first number of its output.
// With "convolve" it also prints the convolved curve.
double ScipySeconds(const char* what, std::vector<double>& output)
{
    static const char* const kProgram = R"(
import sys, timeit
import numpy as np
from scipy.ndimage import convolve1d
from scipy.optimize import curve_fit
sys.path.insert(0, sys.argv[1])
import vave_reference as ref
x = ref.read_curve(sys.argv[2])
rate = float(sys.argv[3])
what = sys.argv[4]
if what == "convolve":
    _, rows = ref.kernel_rows()
    kernel = rows[19]
    run = lambda: convolve1d(x, kernel, mode="mirror")
    number = 200
else:
    t = np.arange(len(x)) / rate
    def gamma(t, k, t0, a, b):
        s = np.clip(t - t0, 0.0, None)
        return k * (s / (a * b)) ** a * np.exp(a - s / b)
    guess = (float(x.max()), 15.0, 2.5, 15.0)
    run = lambda: curve_fit(gamma, t, x, p0=guess, maxfev=20000)
    number = 3
best = min(timeit.repeat(run, number=number, repeat=5)) / number
print(repr(best))
result = run()
if what == "convolve":
    print("\n".join(repr(float(v)) for v in result))
else:
    print(" ".join(repr(float(v)) for v in result[0]))
)";
    std::vector<double> numbers;
    if (!RunNumpy(kProgram,
                  {std::string(TEST_DATA_DIR) + "/../tools", FitCurveFile(), vave_bench::Exact(kCurveRate), what},
                  numbers) ||
        numbers.empty())
    {
        return -1;
    }
    output.assign(numbers.begin() + 1, numbers.end());
    return numbers[0];
}

// Ours against one scipy peer; `agrees` checks the peer's output against
// our fitted curve.
template <typename Agrees>
void FitAgainstScipy(benchmark::State& state, const char* what, const char* peerName, double goal, Agrees agrees)
{
    vave_bench::TheLoop();
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        std::vector<float> fitted;
        const double ours = OursFitSeconds(fitted);
        std::vector<double> output;
        const double peer = ScipySeconds(what, output);
        if (peer < 0 || !agrees(fitted, output))
        {
            state.SkipWithError("the scipy peer failed or disagrees");
            return;
        }
        totals.Add(state, ours, peer);
    }
    paired_bench::Report(state, "ours", peerName, totals, goal);
}

void BM_FitVsConvolve1d(benchmark::State& state)
{
    // A straight enough curve takes the widest kernel everywhere: the same
    // numbers.
    FitAgainstScipy(state, "convolve", "convolve1d", 1.0,
                    [](const std::vector<float>& fitted, const std::vector<double>& convolved) {
                        if (convolved.size() != fitted.size())
                        {
                            return false;
                        }
                        for (size_t i = 0; i < fitted.size(); ++i)
                        {
                            if (std::abs(fitted[i] - convolved[i]) > 1e-4)
                            {
                                return false;
                            }
                        }
                        return true;
                    });
}

void BM_FitVsCurveFit(benchmark::State& state)
{
    // The model fit must have found the bolus.
    FitAgainstScipy(state, "curve_fit", "curve_fit", 20.0,
                    [](const std::vector<float>&, const std::vector<double>& model) {
                        return model.size() == 4 && std::abs(model[0] - kBolus[0]) < 2.0;
                    });
}

// The 100 x 100 region of the contrast image.
ContrastRoiInfo BenchRoi()
{
    ContrastRoiInfo roi;
    roi.nRoiIndex = 1;
    for (int16_t y = 250; y < 350; ++y)
    {
        for (int16_t x = 200; x < 300; ++x)
        {
            roi.Pixels.emplace_back(x, y);
        }
    }
    roi.nPixelCount = int32_t(roi.Pixels.size());
    return roi;
}

const std::string& BenchRoiFile()
{
    static const std::string path = [] {
        const std::string p = vave_bench::TheLoop().folder + "/pixels.txt";
        std::ofstream out(p);
        for (const UPoint& px : BenchRoi().Pixels)
        {
            out << px.GetX() << " " << px.GetY() << "\n";
        }
        return p;
    }();
    return path;
}

// Ours: the region's curve (and its fit) through the holder.
double OursRoiSeconds(int mode, std::vector<float>& tic)
{
    vave_bench::BenchLoop& loop = vave_bench::TheLoop();
    UVaveRgbFrameReader reader(&loop.table, int32_t(vave_bench::kFrameBytes), 10, loop.conversion.get());
    UVaveAnalyseProcMng* holder = UVaveAnalyseProcMng::GetInstance();
    const std::vector<float> whole(vave_bench::kFrames, 0.0F);
    holder->InitWithWholeTic(vave_bench::BenchImageInfo(&reader, mode), whole.data(), 0, 0);
    static const ContrastRoiInfo roi = BenchRoi();
    const auto start = paired_bench::Clock::now();
    holder->CalcRoiTic(roi);
    const double seconds = paired_bench::SecondsSince(start);
    tic.assign(vave_bench::kFrames, 0.0F);
    int32_t count = 0;
    holder->GetRoiTic(roi.nRoiIndex, tic.data(), count);
    return seconds;
}

double NumpyRoiSeconds(int mode, std::vector<double>& curve)
{
    std::vector<std::string> frameArgs = vave_bench::ReferenceLoopArgs(mode);
    frameArgs.push_back("--pixels");
    frameArgs.push_back(BenchRoiFile());
    std::vector<std::string> args = {"roi-tic", "--time", "1"};
    args.insert(args.end(), frameArgs.begin(), frameArgs.end());
    std::vector<double> seconds;
    if (!RunNumpyScript(vave_bench::ReferenceScript(), args, seconds) || seconds.size() != 1)
    {
        return -1;
    }
    if (curve.empty())
    {
        std::vector<std::string> plain = {"roi-tic"};
        plain.insert(plain.end(), frameArgs.begin(), frameArgs.end());
        RunNumpyScript(vave_bench::ReferenceScript(), plain, curve);
    }
    return seconds[0];
}

void RoiTicAgainstNumpy(benchmark::State& state, int mode)
{
    vave_bench::PrepareLoop();
    paired_bench::Totals totals;
    std::vector<double> reference;
    for (auto _ : state)
    {
        std::vector<float> tic;
        const double ours = OursRoiSeconds(mode, tic);
        const double peer = NumpyRoiSeconds(mode, reference);
        if (peer < 0 || reference.size() != tic.size())
        {
            state.SkipWithError("the numpy peer failed");
            return;
        }
        for (size_t i = 0; i < tic.size(); ++i)
        {
            if (std::abs(tic[i] - reference[i]) > 1e-5 * std::max(1.0, std::abs(reference[i])))
            {
                state.SkipWithError("the curves disagree");
                return;
            }
        }
        totals.Add(state, ours, peer);
    }
    paired_bench::Report(state, "ours", "numpy", totals, 5.0);
}

void RoiTicAgainstBandwidth(benchmark::State& state, int mode)
{
    vave_bench::PrepareLoop();
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        std::vector<float> tic;
        const double ours = OursRoiSeconds(mode, tic);
        uint64_t sum = 0;
        const double peer = vave_bench::BandwidthSeconds(sum);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(tic.data());
        totals.Add(state, ours, peer);
    }
    paired_bench::Report(state, "ours", "bandwidth", totals, 0.3);
}

void BM_RoiTicLumaVsNumpy(benchmark::State& state)
{
    RoiTicAgainstNumpy(state, CONVERSION_LUMA);
}
void BM_RoiTicLinearVsNumpy(benchmark::State& state)
{
    RoiTicAgainstNumpy(state, CONVERSION_GAIN_LINEAR);
}
void BM_RoiTicLumaVsBandwidth(benchmark::State& state)
{
    RoiTicAgainstBandwidth(state, CONVERSION_LUMA);
}
void BM_RoiTicLinearVsBandwidth(benchmark::State& state)
{
    RoiTicAgainstBandwidth(state, CONVERSION_GAIN_LINEAR);
}
// The engine on the loop (untimed), then what the local study asks of it
// for the region, on the caller's thread.
double DirectRegionSeconds(UVaveRgbFrameReader& reader, std::vector<float>& tic)
{
    UVaveAnalyseProcMng* holder = UVaveAnalyseProcMng::GetInstance();
    const std::vector<float> whole(vave_bench::kFrames, 0.0F);
    holder->InitWithWholeTic(vave_bench::BenchImageInfo(&reader, CONVERSION_LUMA), whole.data(), 0, 0);
    static const ContrastRoiInfo roi = BenchRoi();
    tic.assign(vave_bench::kFrames, 0.0F);
    std::vector<float> fitted(vave_bench::kFrames, 0.0F);
    float params[20] = {};
    const auto start = paired_bench::Clock::now();
    bool valid = holder->CalcRoiTic(roi);
    int32_t count = 0;
    holder->GetRoiTic(roi.nRoiIndex, tic.data(), count);
    holder->GetFittedTic(roi.nRoiIndex, fitted.data(), count);
    holder->GetFitResult(roi.nRoiIndex, params, valid);
    benchmark::DoNotOptimize(params);
    return paired_bench::SecondsSince(start);
}

void BM_LocalStudyVsDirect(benchmark::State& state)
{
    // The exam first: made, it makes the engine the loop's is.
    UVaveExamDataMng* exam = UVaveExamDataMng::GetInstance();
    exam->SetTrackingEnabled(false);
    UIntChecker::Reset();
    vave_bench::PrepareLoop();
    vave_bench::BenchLoop& loop = vave_bench::TheLoop();
    UVaveRgbFrameReader reader(&loop.table, int32_t(vave_bench::kFrameBytes), 10, loop.conversion.get());
    exam->CreateGlobalStudy(0, QRect(0, 0, vave_bench::kImageWidth, vave_bench::kFrameHeight), 0, 1);
    UVaveLocalROIStudy study(exam, QRectF(200, 250, 100, 100), 0, 1);
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        std::vector<float> tic;
        const double peer = DirectRegionSeconds(reader, tic); // also readies the engine for the study
        study.Invalidate();
        const double ours = vave_bench::StudySeconds(study);
        if (ours < 0)
        {
            state.SkipWithError("the study's thread did not start");
            return;
        }
        int32_t length = 0;
        const float* studyTic = study.GetTIC(length);
        if (length != vave_bench::kFrames || std::memcmp(studyTic, tic.data(), tic.size() * 4) != 0)
        {
            state.SkipWithError("the study's curve is not the direct one");
            return;
        }
        totals.Add(state, ours, peer);
    }
    paired_bench::Report(state, "study", "direct", totals, 0.95);
}
} // namespace

BENCHMARK(BM_FitVsConvolve1d)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);
BENCHMARK(BM_FitVsCurveFit)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2);
BENCHMARK(BM_RoiTicLumaVsNumpy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RoiTicLinearVsNumpy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RoiTicLumaVsBandwidth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RoiTicLinearVsBandwidth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LocalStudyVsDirect)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
