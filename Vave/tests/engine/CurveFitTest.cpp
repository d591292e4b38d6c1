// The fit of a region curve: the twenty smoothing kernels, the smoothing
// against scipy's convolution and against the reference's exact window
// sums, the perfusion parameters against the reference on a table of curves
// and against the truth of gamma-variate boluses, the edge cases, the mended
// cases and bad input.

#include "FileTestSupport.h"
#include "NumpyPeer.h"
#include "RegionCurveSupport.h"
#include "ScopedAssertRecorder.h"
#include "UContrastFittingAlgm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace vave_region_test;
using Param = UContrastFittingAlgm::Param;

namespace
{
// Synthetic curves go through the engine by way of RunFit, which builds a new engine for each run
// and hands back copies of the parameters, the smoothed curve and the kernel choice. Tests against
// the reference write their curves to a temporary directory, run the commands as one batch and
// match outputs to curves by index, so both must be built in the same order. The ground-truth
// tests need no reference: they take crossings and areas from the bolus formula itself.
// Throughout, the scan covers the start page up to the end page - 1, so the end page itself is
// left out. RunFit and the truth checks share the arrival threshold below.
constexpr float kFitThreshold = 3.0F;

// Holds copies only, so it stays valid after the engine and the result buffers of RunFit are gone.
struct FitRun
{
    std::vector<float> params;
    std::vector<float> fitted;
    std::vector<int8_t> kernels;
    bool ok = false;
};

// Runs one complete fit with the parameters wanted (the 0 after the rate; BadInput passes 1 to
// leave them out). It asserts nothing itself: a caller that depends on success has to look at ok.
FitRun RunFit(const std::vector<float>& raw, float rate, int32_t start, int32_t end,
              float threshold = kFitThreshold)
{
    // A new engine for each run, so no kernel choice or threshold carries over from an earlier
    // curve.
    UContrastFittingAlgm algm(nullptr);
    algm.SetArrivalThreshold(threshold);
    OwnedFit fit(raw.size());
    FitRun run;
    run.ok = algm.Fit(&fit.result, raw.data(), int32_t(raw.size()), rate, 0, start, end);
    run.params.assign(fit.result.fParams, fit.result.fParams + ContrastFitResult::kParamCount);
    run.fitted = fit.fitted;
    run.kernels = algm.GetLastKernels();
    return run;
}

// A curve of the fit table: how it is made and the analysed range (-1:
// the whole curve, end page n - 1).
struct FitCase
{
    // Names the case in the trace of a failure.
    const char* name;
    // Deferred, so that a curve is only sampled when a test asks for it.
    std::function<std::vector<float>()> make;
    // Has to repeat the rate given to Sampled inside make: the samples carry no rate, and a
    // mismatch would scale every time and area.
    float rate;
    int32_t start = 0;
    int32_t end = -1;
    float threshold = kFitThreshold;
};

// Builds a bolus from positional arguments, so that a table row stays on one line. k is the height
// of the peak, which CheckTruth compares with the fitted peak value directly.
GammaBolus Gamma(double k, double t0, double alpha, double beta)
{
    GammaBolus g;
    g.k = k;
    g.t0 = t0;
    g.alpha = alpha;
    g.beta = beta;
    return g;
}

LognormalBolus Lognormal(double k, double t0, double mu, double sigma)
{
    LognormalBolus l;
    l.k = k;
    l.t0 = t0;
    l.mu = mu;
    l.sigma = sigma;
    return l;
}

// Built once, on first use. Each noisy row has its own seed, so a row can be added or removed
// without changing the noise of the others. Fields left out of a row take the defaults of FitCase,
// which is why the threshold 8 row has to spell out 0 and -1 before its threshold.
const std::vector<FitCase>& FitTable()
{
    static const std::vector<FitCase> cases = {
        {"gamma, 10 fps", [] { return Sampled(Gamma(40, 5, 3, 5), 800, 10); }, 10},
        {"gamma, noise 0.5", [] { return Sampled(Gamma(40, 5, 3, 5), 800, 10, 0.5, 11); }, 10},
        {"gamma alpha 2, noise 1", [] { return Sampled(Gamma(60, 3, 2, 8), 800, 10, 1.0, 12); }, 10},
        {"gamma, 15 fps, noise 2", [] { return Sampled(Gamma(30, 4, 4, 3), 900, 15, 2.0, 13); }, 15},
        {"gamma, 2000 frames at 30 fps, noise 3", [] { return Sampled(Gamma(25, 6, 3, 4), 2000, 30, 3.0, 14); }, 30},
        {"gamma at 1 fps, noise 3", [] { return Sampled(Gamma(80, 10, 2, 4), 200, 1, 3.0, 15); }, 1},
        {"lognormal, 5 fps, noise 1", [] { return Sampled(Lognormal(30, 2, 2.5, 0.5), 400, 5, 1.0, 16); }, 5},
        {"sharp lognormal at 1 fps, noise 2", [] { return Sampled(Lognormal(70, 5, 3, 0.3), 120, 1, 2.0, 17); }, 1},
        {"two boluses, the second higher",
         [] { return Sampled(TwoBoluses<GammaBolus, GammaBolus>{Gamma(30, 5, 3, 3), Gamma(50, 40, 3, 4)}, 1000, 10, 1.0, 18); },
         10},
        {"two boluses at 2 fps, the second lower",
         [] { return Sampled(TwoBoluses<GammaBolus, LognormalBolus>{Gamma(60, 5, 2, 3), Lognormal(20, 60, 2.5, 0.4)}, 300, 2, 0.5, 19); },
         2},
        {"restricted start and end pages", [] { return Sampled(Gamma(40, 5, 3, 5), 800, 10, 1.0, 20); }, 10, 50, 500},
        {"end page before the fall", [] { return Sampled(Gamma(40, 5, 3, 5), 800, 10, 1.0, 21); }, 10, 30, 300},
        {"30 frames at 1 fps", [] { return Sampled(Gamma(70, 2, 2, 2), 30, 1, 1.0, 22); }, 1},
        {"30 frames at 30 fps", [] { return Sampled(Gamma(40, 0.2, 3, 1), 30, 30, 0.5, 23); }, 30},
        {"2000 frames at 1 fps", [] { return Sampled(Gamma(50, 100, 3, 30), 2000, 1, 2.0, 24); }, 1},
        {"never reaching the threshold", [] { return Sampled(Gamma(2.2, 5, 3, 5), 500, 10, 0.3, 25); }, 10},
        {"threshold 8", [] { return Sampled(Gamma(40, 5, 3, 5), 600, 12, 1.5, 26); }, 12, 0, -1, 8.0F},
    };
    return cases;
}
} // namespace

TEST(VaveCurveFit, TheTwentyKernels)
{
    // The reference prints one flat list: 20 half widths, then 20 rows of 81 weights. Weight m of
    // kernel j is therefore at 20 + j * 81 + m, and kernel 1 starts at 101.
    const UContrastFittingAlgm::Kernels& kernels = UContrastFittingAlgm::GetKernels();
    const std::vector<int32_t> widths = {31, 33, 35, 37, 37, 39, 41, 45, 47, 49,
                                         51, 53, 57, 59, 63, 67, 69, 73, 77, 81};
    const std::vector<double> reference = vave_analysis_test::Reference({"kernels"});
    // Stops the test here, since the loops below index the list without further checks.
    ASSERT_EQ(reference.size(), size_t(20 + 20 * 81));
    for (int32_t j = 0; j < UContrastFittingAlgm::kKernelCount; ++j)
    {
        SCOPED_TRACE("kernel " + std::to_string(j));
        // The width is 2 * half + 1, so it is odd and has a centre sample: half 15 gives the
        // narrowest kernel, 31, and half 40 the widest, 81.
        const int32_t half = kernels.nHalf[j];
        EXPECT_EQ(2 * half + 1, widths[size_t(j)]);
        EXPECT_EQ(half, int32_t(reference[size_t(j)]));
        double sum = 0;
        for (int32_t m = 0; m < 81; ++m)
        {
            // Rows are 81 long whatever the kernel's width, with the centre at index 40.
            const float w = kernels.fRow[j][m];
            EXPECT_FLOAT_EQ(w, float(reference[size_t(20 + j * 81 + m)])) << "weight " << m;
            // Centred and symmetric (as far as the raised cosine's pi is);
            // nothing outside the kernel's span.
            EXPECT_NEAR(w, kernels.fRow[j][80 - m], 1e-6) << "weight " << m;
            // For half 15 the span is 25 to 55, so weights 0 to 24 and 56 to 80 have to be exactly
            // zero, not merely small.
            if (m < 40 - half || m > 40 + half)
            {
                EXPECT_EQ(w, 0.0F) << "weight " << m;
            }
            sum += w;
        }
        // A unit sum keeps the level of a constant curve, which the flat curves in EdgeCases rely
        // on.
        EXPECT_NEAR(sum, 1.0, 1e-6);
        // The raised cosine rises to its centre.
        EXPECT_LT(kernels.fRow[j][40 - half / 2], kernels.fRow[j][40]);
    }
}

// Curves whose every window is nearly straight take the widest kernel
// everywhere: the smoothing is then scipy's convolution with the 81-tap
// kernel in "mirror" mode, also for curves shorter than the margin.
TEST(VaveCurveFit, WidestKernelIsScipysMirroredConvolution)
{
    ScopedTempDir temp;
    struct Case
    {
        const char* name;
        std::vector<float> raw;
    };
    // The lengths matter as much as the shapes. A kernel reaches 40 samples to each side, so 41
    // frames is the shortest curve that one reflection can serve, and the shorter ones have to be
    // reflected repeatedly. With a single frame every tap reads 6.5.
    std::vector<Case> cases = {
        {"slow gamma, 2000 frames", Sampled(Gamma(30, 5, 3, 10), 2000, 20, 0.5, 31)},
        {"noise 3 about 10", Sampled(Gamma(0, 0, 3, 1), 300, 10, 3.0, 32)},
        {"41 frames", Sampled(Gamma(10, 0, 3, 2), 41, 10, 1.0, 33)},
        {"30 frames", Sampled(Gamma(10, 0, 3, 1), 30, 10, 1.0, 34)},
        {"7 frames", {1.0F, 4.0F, 2.0F, 8.0F, 5.0F, 7.0F, 3.0F}},
        {"2 frames", {3.0F, 9.0F}},
        {"1 frame", {6.5F}},
    };
    // The second row has a bolus of height 0 and so is noise alone; this lifts it to a level of
    // 10. The index is tied to the row's place in the table.
    for (float& v : cases[1].raw)
    {
        v += 10.0F;
    }
    std::vector<std::string> files;
    for (size_t c = 0; c < cases.size(); ++c)
    {
        files.push_back(temp.Path() + "/widest" + std::to_string(c) + ".txt");
        WriteCurve(files.back(), cases[c].raw);
    }
    // Prints, for each file in turn, the number of samples and then the samples, so the numbers
    // come back as one list that can be split again. Row 19 is the widest kernel, and repr keeps
    // every digit of the doubles.
    static const char* const kProgram = R"(
import sys
import numpy as np
from scipy.ndimage import convolve1d
sys.path.insert(0, sys.argv[1])
import vave_reference as ref
_, rows = ref.kernel_rows()
for path in sys.argv[2:]:
    x = ref.read_curve(path).astype(np.float64)
    y = convolve1d(x, rows[19].astype(np.float64), mode="mirror")
    print(len(y))
    print("\n".join(repr(float(v)) for v in y))
)";
    // The first argument is the directory the program imports the reference module from; the curve
    // files follow in the order of the cases.
    std::vector<std::string> args = {std::string(TEST_DATA_DIR) + "/../tools"};
    args.insert(args.end(), files.begin(), files.end());
    std::vector<double> numbers;
    ASSERT_TRUE(RunNumpy(kProgram, args, numbers));
    // Walks through the flat output. The first curve has its count at 0 and its 2000 values at 1
    // to 2000, so the count of the second is at 2001.
    size_t at = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_LT(at, numbers.size());
        const size_t n = size_t(numbers[at++]);
        // A wrong count would shift the reading of all later curves, so it ends the test.
        ASSERT_EQ(n, c.raw.size());
        UContrastFittingAlgm algm(nullptr);
        OwnedFit fit(n);
        // Smooth is called without Fit, as only the smoothed curve is of interest and it needs
        // neither a frame rate nor a page range.
        ASSERT_TRUE(algm.Smooth(&fit.result, c.raw.data(), int32_t(n)));
        for (size_t i = 0; i < n; ++i)
        {
            // The condition for the comparison below: a sample with a narrower kernel could not be
            // expected to equal a convolution with row 19.
            EXPECT_EQ(algm.GetLastKernels()[i], 19) << "sample " << i;
            EXPECT_NEAR(fit.fitted[i], numbers[at + i], 1e-4) << "sample " << i;
        }
        at += n;
    }
}

// Where windows bend, each sample takes the kernel of its window's own
// residual: the reference's from exact window sums, wherever its q is not
// within 1e-3 of a kernel boundary.
TEST(VaveCurveFit, AdaptiveKernelsFollowTheExactResidual)
{
    ScopedTempDir temp;
    struct Case
    {
        const char* name;
        std::vector<float> raw;
    };
    const std::vector<Case> cases = {
        {"sharp gamma at 1 fps", Sampled(Gamma(80, 3, 2, 3), 100, 1, 1.0, 41)},
        {"sharp gamma at 2 fps", Sampled(Gamma(90, 30, 2, 5), 800, 2, 2.0, 42)},
        {"sharp lognormal at 1 fps", Sampled(Lognormal(85, 5, 3, 0.25), 150, 1, 2.0, 43)},
        {"two sharp boluses at 1 fps",
         Sampled(TwoBoluses<GammaBolus, GammaBolus>{Gamma(90, 100, 2, 3), Gamma(60, 400, 2, 2)}, 1200, 1, 2.0, 44)},
        {"gamma at 10 fps, noise 3", Sampled(Gamma(40, 5, 3, 5), 800, 10, 3.0, 45)},
    };
    // One command for each curve, in table order; outputs[c] belongs to cases[c].
    std::vector<std::vector<std::string>> commands;
    for (size_t c = 0; c < cases.size(); ++c)
    {
        const std::string file = temp.Path() + "/adaptive" + std::to_string(c) + ".txt";
        WriteCurve(file, cases[c].raw);
        commands.push_back({"smooth", "--curve", file});
    }
    const std::vector<std::vector<double>> outputs = ReferenceBatch(temp.Path(), commands);
    ASSERT_EQ(outputs.size(), cases.size());
    // These two counts keep the test from passing emptily, should the curves stop bending or most
    // samples be skipped as too near a boundary.
    size_t narrower = 0;
    size_t compared = 0;
    for (size_t c = 0; c < cases.size(); ++c)
    {
        SCOPED_TRACE(cases[c].name);
        const ReferenceSmooth reference = ParseReferenceSmooth(outputs[c]);
        const size_t n = cases[c].raw.size();
        ASSERT_EQ(reference.fitted.size(), n);
        // A rate of 1 serves for all rows, including the 10 fps one: only kernels and smoothed
        // values are read from this run, and smoothing takes no frame rate.
        const FitRun ours = RunFit(cases[c].raw, 1.0F, 0, int32_t(n) - 1);
        for (size_t i = 0; i < n; ++i)
        {
            // Counted before the boundary check, so samples skipped below are included.
            if (reference.kernel[i] < 19)
            {
                ++narrower;
            }
            // Close to a boundary a rounding difference is enough to pick the neighbouring kernel,
            // and with it another smoothed value, so neither is compared.
            if (NearKernelBoundary(reference.q[i], 1e-3))
            {
                continue;
            }
            ++compared;
            EXPECT_EQ(ours.kernels[i], reference.kernel[i]) << "sample " << i << ", q " << reference.q[i];
            // The tolerance grows with the value: 1e-4 near zero, 9e-4 at a value of 80.
            EXPECT_NEAR(ours.fitted[i], reference.fitted[i], 1e-4 + 1e-5 * std::fabs(reference.fitted[i]))
                << "sample " << i;
        }
    }
    // The table does bend: many samples take narrower kernels.
    EXPECT_GT(narrower, 150u);
    // The five curves have 100 + 800 + 150 + 1200 + 800 = 3050 samples, so at most 49 may be
    // skipped. Changing a curve's length means working out this floor again.
    EXPECT_GT(compared, 3000u);
}

// On a 1 fps bolus the window sums slid with truncated samples at absolute
// abscissae drift from the windows they describe and pick other kernels;
// the engine's follow the true residual.
TEST(VaveCurveFit, OneFpsBolusTakesTheExactSumKernels)
{
    ScopedTempDir temp;
    const std::vector<float> raw = Sampled(Gamma(90, 30, 2, 5), 800, 2, 2.0, 42);
    const std::vector<float> oneFps = Sampled(Gamma(80, 20, 2, 4), 600, 1, 2.0, 46);
    std::vector<std::vector<std::string>> commands;
    // Each curve gives two commands, exact sums first and then the drifting ones, so curve c has
    // its outputs at 2 * c and 2 * c + 1. The name goes into the file name and keeps the second
    // curve from overwriting the first.
    for (const auto& [name, curve] : {std::pair{"2", &raw}, std::pair{"1", &oneFps}})
    {
        const std::string file = temp.Path() + "/fps" + name + ".txt";
        WriteCurve(file, *curve);
        commands.push_back({"smooth", "--curve", file});
        commands.push_back({"smooth", "--curve", file, "--part-sums"});
    }
    const std::vector<std::vector<double>> outputs = ReferenceBatch(temp.Path(), commands);
    ASSERT_EQ(outputs.size(), 4u);
    for (size_t c = 0; c < 2; ++c)
    {
        const std::vector<float>& curve = c == 0 ? raw : oneFps;
        SCOPED_TRACE(c == 0 ? "2 fps" : "1 fps");
        const ReferenceSmooth exact = ParseReferenceSmooth(outputs[2 * c]);
        const ReferenceSmooth drifted = ParseReferenceSmooth(outputs[2 * c + 1]);
        ASSERT_EQ(exact.kernel.size(), curve.size());
        ASSERT_EQ(drifted.kernel.size(), curve.size());
        const FitRun ours = RunFit(curve, 1.0F, 0, int32_t(curve.size()) - 1);
        size_t other = 0;
        double largest = 0;
        for (size_t i = 0; i < curve.size(); ++i)
        {
            // Exact and drifting residuals each have their own boundary check, since a sample may
            // be clear of a boundary under one and close to it under the other.
            if (!NearKernelBoundary(exact.q[i], 1e-3))
            {
                EXPECT_EQ(ours.kernels[i], exact.kernel[i]) << "sample " << i;
            }
            // Only a clear choice of the drifting sums counts as a difference; one near a boundary
            // could be mere rounding.
            if (!NearKernelBoundary(drifted.q[i], 1e-3) && ours.kernels[i] != drifted.kernel[i])
            {
                ++other;
                largest = std::max(largest, std::fabs(ours.fitted[i] - drifted.fitted[i]));
            }
        }
        // The drifting sums would have smoothed these samples otherwise.
        EXPECT_GE(other, 3u);
        // A different kernel alone could leave the value almost unchanged. This asks for at least
        // one sample where the choice shows in the smoothed curve.
        EXPECT_GT(largest, 0.2);
    }
}

// Every parameter against the reference on a table of curves: frames (and
// so times) exact where no decision came within 1e-4 of turning, values
// within 1e-4 relative.
TEST(VaveCurveFit, ParamsAgainstTheReference)
{
    ScopedTempDir temp;
    const std::vector<FitCase>& table = FitTable();
    // Each curve is sampled once and kept, so that the engine gets the very samples written for
    // the reference.
    std::vector<std::vector<float>> curves;
    std::vector<std::vector<std::string>> commands;
    for (size_t c = 0; c < table.size(); ++c)
    {
        curves.push_back(table[c].make());
        // Resolves -1 to the last index, 799 for 800 samples. The second loop repeats the rule,
        // and the two have to agree or engine and reference would scan different ranges.
        const int32_t end = table[c].end < 0 ? int32_t(curves.back().size()) - 1 : table[c].end;
        const std::string file = temp.Path() + "/params" + std::to_string(c) + ".txt";
        WriteCurve(file, curves.back());
        commands.push_back(FitCommand(file, table[c].rate, table[c].threshold, table[c].start, end));
    }
    const std::vector<std::vector<double>> outputs = ReferenceBatch(temp.Path(), commands);
    ASSERT_EQ(outputs.size(), table.size());
    size_t exactTimes = 0;
    size_t derived = 0;
    for (size_t c = 0; c < table.size(); ++c)
    {
        const FitCase& fc = table[c];
        SCOPED_TRACE(fc.name);
        const std::vector<float>& raw = curves[c];
        const int32_t end = fc.end < 0 ? int32_t(raw.size()) - 1 : fc.end;
        const ReferenceFit reference = ParseReferenceFit(outputs[c]);
        ASSERT_EQ(reference.params.size(), 20u);
        const FitRun ours = RunFit(raw, fc.rate, fc.start, end, fc.threshold);
        // Checked before the parameters, which mean nothing after a failed fit.
        ASSERT_TRUE(ours.ok);
        const ParamsCompared counted = ExpectParamsMatch(ours.params, reference);
        // Totals over the table, so that the floors below notice if more and more comparisons were
        // let off as too close to call.
        exactTimes += counted.exactTimes;
        derived += counted.derived;
    }
    // Most of the table is compared exactly, ties or not.
    EXPECT_GT(exactTimes, 70u);
    EXPECT_GT(derived, 180u);
}

namespace
{
// The first time after `from` (searching in `step` s) at which the bolus
// crosses `level`, going up or down, refined by bisection.
double Crossing(const GammaBolus& g, double level, double from, double to)
{
    // The value at `from` settles the direction. The interval has to contain one crossing: if the
    // level is never crossed, every midpoint counts as before it and the result runs up to `to`.
    const bool rising = g.At(from) < level;
    double lo = from;
    double hi = to;
    // Far more halvings than a double can resolve, so no stopping tolerance is needed; the last
    // ones change nothing.
    for (int i = 0; i < 200; ++i)
    {
        const double mid = 0.5 * (lo + hi);
        // True while the midpoint is still on the side of `from`, in which case the lower bound
        // moves up to it.
        const bool before = rising ? g.At(mid) < level : g.At(mid) > level;
        (before ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// Simpson's rule on 20,000 intervals.
double Integral(const GammaBolus& g, double a, double b)
{
    // Has to be even, as Simpson's rule takes the intervals in pairs.
    const int32_t steps = 20000;
    const double h = (b - a) / steps;
    double sum = g.At(a) + g.At(b);
    for (int32_t i = 1; i < steps; ++i)
    {
        // Inner points weigh 4 at odd and 2 at even indices, the two ends 1. With four intervals
        // that would be 1, 4, 2, 4, 1.
        sum += (i % 2 ? 4.0 : 2.0) * g.At(a + i * h);
    }
    return sum * h / 3.0;
}

// The rate is a double here, for the exact times of the truth; CheckTruth narrows it to float only
// for the engine.
struct TruthCase
{
    GammaBolus bolus;
    double rate;
};

// Boluses whose rise from the threshold to the peak spans at least 140
// frames; each curve runs until the bolus has long fallen.
const std::vector<TruthCase>& TruthTable()
{
    static const std::vector<TruthCase> cases = {
        {Gamma(60, 3, 3, 8), 10}, {Gamma(25, 6, 3, 4), 30},  {Gamma(80, 2, 5, 2), 20},
        {Gamma(50, 8, 4, 6), 12}, {Gamma(35, 3, 3.5, 6), 10}, {Gamma(70, 10, 3, 3), 25},
    };
    return cases;
}

// The largest deviations allowed from the truth. The callers fill it by position, so the order of
// the fields matters.
struct TruthLimits
{
    double peak;     // relative
    double ttp;      // s
    double arrival;  // s
    double fall;     // s
    double area;     // relative
};

// Fits one sampled bolus and compares peak, times and area with its formula. Its fatal assertions
// leave only this function, so the calling loop goes on to the next bolus or seed.
void CheckTruth(const TruthCase& c, double sigma, uint32_t seed, const TruthLimits& limits)
{
    const GammaBolus& g = c.bolus;
    // Five times alpha * beta after the onset. The first row gives 3 + 5 * 3 * 8 = 123 s, which is
    // 1230 frames at 10 fps.
    const int32_t n = int32_t((g.t0 + 5 * g.alpha * g.beta) * c.rate);
    // The true arrival and fall lie on either side of the peak, so each search interval holds a
    // single crossing.
    const double up = Crossing(g, kFitThreshold, g.t0, g.Peak());
    const double down = Crossing(g, kFitThreshold, g.Peak(), n / c.rate);
    ASSERT_GE((g.Peak() - up) * c.rate, 140.0) << "the rise is too short for the limits";
    const std::vector<float> raw = Sampled(g, n, c.rate, sigma, seed);
    const FitRun fit = RunFit(raw, float(c.rate), 0, n - 1);
    const float pi = fit.params[Param::PARAM_PI];
    const float ttp = fit.params[Param::PARAM_TTP];
    const float at = fit.params[Param::PARAM_AT];
    const float ft = fit.params[Param::PARAM_FT];
    // Without this, the -1 for a fall not found would enter the sum ttp + ft as if it were a time.
    ASSERT_NE(ft, -1.0F) << "the fitted curve never fell back";
    // The peak frame is part of both the wash-in and the wash-out sum, so one sample of it is
    // taken off: about 60 / 10 = 6 for the first bolus.
    const double area =
        fit.params[Param::PARAM_WIAUC] + fit.params[Param::PARAM_WOAUC] - pi / c.rate;
    const double integral = Integral(g, up, down);
    EXPECT_LE(std::fabs(pi - g.k), limits.peak * g.k) << "PkI " << pi;
    EXPECT_LE(std::fabs(ttp - g.Peak()), limits.ttp) << "TTP " << ttp;
    EXPECT_LE(std::fabs(at - up), limits.arrival) << "AT " << at << ", true " << up;
    // The falling time counts from the peak, so the peak time has to be added before it can be
    // compared with the true crossing.
    EXPECT_LE(std::fabs(ttp + ft - down), limits.fall) << "fall " << ttp + ft << ", true " << down;
    EXPECT_LE(std::fabs(area - integral), limits.area * integral) << "area " << area << ", true " << integral;
}
} // namespace

TEST(VaveCurveFit, GroundTruthOfNoiselessBoluses)
{
    for (const TruthCase& c : TruthTable())
    {
        SCOPED_TRACE("K " + std::to_string(c.bolus.k) + ", alpha " + std::to_string(c.bolus.alpha) + ", beta " +
                     std::to_string(c.bolus.beta) + ", " + std::to_string(c.rate) + " fps");
        // With K 60 the peak may be off by 0.9, and the area by half a percent. Sigma 0 adds no
        // noise.
        CheckTruth(c, 0.0, 0, {0.015, 0.2, 0.5, 0.3, 0.005});
    }
}

TEST(VaveCurveFit, GroundTruthOfNoisyBoluses)
{
    for (const TruthCase& c : TruthTable())
    {
        for (uint32_t seed = 1; seed <= 20; ++seed)
        {
            SCOPED_TRACE("K " + std::to_string(c.bolus.k) + ", alpha " + std::to_string(c.bolus.alpha) +
                         ", beta " + std::to_string(c.bolus.beta) + ", " + std::to_string(c.rate) + " fps, seed " +
                         std::to_string(seed));
            // Noise moves the highest frame along the nearly flat top far more than it changes its
            // height, so the limit on the peak time goes from 0.2 s to 3 s while that on the
            // height only doubles. The fall is found as peak time plus falling time, and its limit
            // widens too.
            CheckTruth(c, 2.0, seed, {0.03, 3.0, 1.0, 3.5, 0.03});
        }
    }
}

namespace
{
// A curve falling from its first frame: exp(-t / 5) x 40.
struct Decay
{
    // Starts at its maximum of 40 and passes the threshold of 3 after 5 * ln(40 / 3), about 13 s,
    // well within the 30 s sampled in EdgeCases.
    double At(double t) const { return 40.0 * std::exp(-t / 5.0); }
};
} // namespace

// The edge cases of the parameters, as relations between them rather than
// numbers: which stay -1, and what the others are made of.
TEST(VaveCurveFit, EdgeCases)
{
    const float theta = kFitThreshold;
    {
        SCOPED_TRACE("never reaching the threshold");
        // The bolus peaks at 2.5, below the threshold of 3, so whatever needs an arrival or a fall
        // stays -1.
        const FitRun fit = RunFit(Sampled(Gamma(2.5, 5, 3, 5), 300, 10), 10, 0, 299);
        for (int32_t p : {Param::PARAM_AT, Param::PARAM_RT, Param::PARAM_FT, Param::PARAM_MTT, Param::PARAM_WIAUC,
                          Param::PARAM_WOAUC, Param::PARAM_AUC, Param::PARAM_AS, Param::PARAM_DS, Param::PARAM_SR,
                          Param::PARAM_HALF_FALL})
        {
            EXPECT_EQ(fit.params[size_t(p)], -1.0F) << p;
        }
        // Frame 299 is left out of the search because the end page is not scanned.
        const auto peak = std::max_element(fit.fitted.begin(), fit.fitted.begin() + 299);
        EXPECT_EQ(fit.params[Param::PARAM_PI], *peak);
        EXPECT_LT(fit.params[Param::PARAM_PI], theta);
        // Multiplies by the reciprocal of the rate instead of dividing by it: the comparison is
        // exact, and the two forms may round differently.
        EXPECT_EQ(fit.params[Param::PARAM_TTP], float(peak - fit.fitted.begin()) * (1.0F / 10.0F));
        // Mean and goodness of fit do not depend on the threshold and are there even without an
        // arrival.
        EXPECT_GT(fit.params[Param::PARAM_MEAN], 0.0F);
        EXPECT_GT(fit.params[Param::PARAM_GOF], 0.9F);
    }
    {
        SCOPED_TRACE("still rising at the end page - 1");
        const FitRun fit = RunFit(Sampled(Gamma(40, 0, 3, 10), 300, 10), 10, 0, 250);
        // With end page 250 the last frame scanned is 249. It is the highest seen so far, which
        // gives 24.9 s.
        EXPECT_EQ(fit.params[Param::PARAM_TTP], 249.0F * (1.0F / 10.0F));
        for (int32_t p : {Param::PARAM_FT, Param::PARAM_DS, Param::PARAM_MTT, Param::PARAM_SR})
        {
            EXPECT_EQ(fit.params[size_t(p)], -1.0F) << p;
        }
        // Zero, not -1: the wash-in was found, and an empty wash-out leaves the total area equal
        // to it.
        EXPECT_EQ(fit.params[Param::PARAM_WOAUC], 0.0F);
        EXPECT_EQ(fit.params[Param::PARAM_AUC], fit.params[Param::PARAM_WIAUC]);
        EXPECT_GT(fit.params[Param::PARAM_AS], 0.0F);
        EXPECT_GT(fit.params[Param::PARAM_AT], 0.0F);
    }
    {
        SCOPED_TRACE("falling to the threshold at E");
        const FitRun fit = RunFit(Sampled(Gamma(40, 5, 3, 5), 800, 10), 10, 0, 799);
        // Turns times back into frames. Rounding is needed, as a float time multiplied by 10 may
        // land just below the whole number.
        const int32_t p = int32_t(std::lround(fit.params[Param::PARAM_TTP] * 10));
        const int32_t e = p + int32_t(std::lround(fit.params[Param::PARAM_FT] * 10));
        // Frame 798 is the last one scanned, so this makes sure that a real fall was found and the
        // scan did not merely run out.
        ASSERT_LT(e, 798);
        // E is the first frame after the peak at or below the threshold.
        EXPECT_LE(fit.fitted[size_t(e)], theta);
        EXPECT_GT(fit.fitted[size_t(e - 1)], theta);
        // The descending slope is the fall from the peak to the threshold,
        // whatever the curve does after E.
        EXPECT_FLOAT_EQ(fit.params[Param::PARAM_DS],
                        (fit.params[Param::PARAM_PI] - theta) / fit.params[Param::PARAM_FT]);
        // Shows that the slope check can tell the two readings apart: had the curve stayed near
        // the threshold, a slope taken to the end would have looked much the same.
        EXPECT_GT(std::fabs(fit.fitted[797] - theta), 0.5F);
        EXPECT_FLOAT_EQ(fit.params[Param::PARAM_MTT], fit.params[Param::PARAM_RT] + fit.params[Param::PARAM_FT]);
        EXPECT_FLOAT_EQ(fit.params[Param::PARAM_SR], fit.params[Param::PARAM_DS] / fit.params[Param::PARAM_AS]);
        EXPECT_FLOAT_EQ(fit.params[Param::PARAM_AUC],
                        fit.params[Param::PARAM_WIAUC] + fit.params[Param::PARAM_WOAUC]);
    }
    {
        SCOPED_TRACE("peak at frame 0");
        const FitRun fit = RunFit(Sampled(Decay{}, 300, 10), 10, 0, 299);
        // The first frame is both the peak and already above the threshold, so arrival, peak and
        // rising time are all 0.
        EXPECT_EQ(fit.params[Param::PARAM_TTP], 0.0F);
        EXPECT_EQ(fit.params[Param::PARAM_AT], 0.0F);
        EXPECT_EQ(fit.params[Param::PARAM_RT], 0.0F);
        // No wash-out is accumulated, and so no fall is found: the falling
        // time runs to the end page - 1.
        EXPECT_EQ(fit.params[Param::PARAM_WOAUC], 0.0F);
        EXPECT_EQ(fit.params[Param::PARAM_FT], 298.0F * (1.0F / 10.0F));
        // A rising time of 0 leaves nothing to divide by, so there is no ascending slope, and
        // hence no ratio of the slopes either.
        EXPECT_EQ(fit.params[Param::PARAM_AS], -1.0F);
        EXPECT_EQ(fit.params[Param::PARAM_SR], -1.0F);
        // With no fall found, the slope runs from the peak to the last frame scanned, 298, over
        // 29.8 s, and not down to the threshold.
        EXPECT_FLOAT_EQ(fit.params[Param::PARAM_DS],
                        (fit.params[Param::PARAM_PI] - fit.fitted[298]) / fit.params[Param::PARAM_FT]);
        EXPECT_GT(fit.params[Param::PARAM_HALF_FALL], 0.0F);
    }
    {
        SCOPED_TRACE("flat raw curves");
        // One level below the threshold and one above it. Both give a goodness of fit of 0,
        // although the smoothed curve reproduces the level.
        for (float level : {0.0F, 5.0F})
        {
            const FitRun fit = RunFit(std::vector<float>(100, level), 10, 0, 99);
            EXPECT_EQ(fit.params[Param::PARAM_GOF], 0.0F) << level;
            EXPECT_NEAR(fit.params[Param::PARAM_PI], level, 1e-5) << level;
        }
    }
}

// Mended cases: each would come out otherwise with the formulas as they
// were first written.
TEST(VaveCurveFit, MendedParams)
{
    const float rate = 10.0F;
    const std::vector<float> raw = Sampled(Gamma(40, 5, 3, 5), 800, 10, 1.0, 51);
    {
        SCOPED_TRACE("wash-out and descending slope of a fallen curve");
        const FitRun fit = RunFit(raw, rate, 0, 799);
        const int32_t p = int32_t(std::lround(fit.params[Param::PARAM_TTP] * rate));
        const int32_t e = p + int32_t(std::lround(fit.params[Param::PARAM_FT] * rate));
        ASSERT_LT(e, 798);
        // The peak is taken once: the wash-out is the curve from the peak
        // to E. Taking it twice would add V / rate.
        double washOut = 0;
        // Includes both the peak and E. Negative samples count as 0, as they would otherwise take
        // away from the area.
        for (int32_t k = p; k <= e; ++k)
        {
            washOut += std::max(0.0F, fit.fitted[size_t(k)]);
        }
        const float pi = fit.params[Param::PARAM_PI];
        EXPECT_NEAR(fit.params[Param::PARAM_WOAUC], washOut / rate, 1e-4 * washOut / rate);
        // Makes sure the tolerance above is fine enough: one more peak sample would exceed it at
        // least tenfold. With a peak of 40 this holds while the sum stays below 40,000.
        EXPECT_GT(pi, 10 * 1e-4 * washOut);
        // Fallen: (V - threshold) / falling time, not the fall to the value
        // at the end page - 1 over the time to E.
        const float last = fit.fitted[798];
        EXPECT_FLOAT_EQ(fit.params[Param::PARAM_DS], (pi - kFitThreshold) / fit.params[Param::PARAM_FT]);
        EXPECT_GT(std::fabs(last - kFitThreshold), 0.5F);
    }
    {
        SCOPED_TRACE("the mean of a restricted range");
        const FitRun fit = RunFit(raw, rate, 100, 300);
        double sum = 0;
        // Stops before 300, the end page, which gives 300 - 100 = 200 frames.
        for (int32_t k = 100; k < 300; ++k)
        {
            sum += std::max(0.0F, fit.fitted[size_t(k)]);
        }
        // Over the 200 frames scanned, not the loop's 800.
        EXPECT_FLOAT_EQ(fit.params[Param::PARAM_MEAN], float(sum / 200));
    }
}

TEST(VaveCurveFit, BadInput)
{
    ScopedAssertRecorder asserts;
    UContrastFittingAlgm algm(nullptr);
    const int32_t n = 200;
    OwnedFit fit(n);
    const std::vector<float> raw = Sampled(Gamma(40, 2, 3, 2), n, 10);
    EXPECT_FALSE(algm.Fit(&fit.result, nullptr, n, 10, 0, 0, n - 1));
    EXPECT_FALSE(algm.Fit(&fit.result, raw.data(), 0, 10, 0, 0, n - 1));
    // The null pointer gives the first message. The size of 0 gives the other two: the start page
    // is checked even after the data check has failed, and 0 is not below a size of 0.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"src_data != NULL && 0 < data_size",
                                                             "src_data != NULL && 0 < data_size",
                                                             "0 <= start_page && start_page < data_size"}));
    EXPECT_FALSE(algm.Fit(nullptr, raw.data(), n, 10, 0, 0, n - 1));
    // A result with no buffer attached for the smoothed curve.
    ContrastFitResult noCurve;
    EXPECT_FALSE(algm.Smooth(&noCurve, raw.data(), n));
    // Drops whatever the last two calls reported, so that the next list holds only the message
    // about the start page.
    asserts.Clear();

    {
        SCOPED_TRACE("a start page out of the curve is reported and taken as 0");
        const FitRun fromZero = RunFit(raw, 10, 0, n - 1);
        // This engine keeps its default threshold while RunFit sets 3, so the equality below also
        // depends on the default giving the same parameters.
        ASSERT_TRUE(algm.Fit(&fit.result, raw.data(), n, 10, 0, -5, n - 1));
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"0 <= start_page && start_page < data_size"});
        EXPECT_EQ(std::vector<float>(fit.result.fParams + 2, fit.result.fParams + 20),
                  std::vector<float>(fromZero.params.begin() + 2, fromZero.params.end()));
    }
    {
        SCOPED_TRACE("an end page past the curve ends the scan at the last frame");
        // End page n is the first that takes in the last frame, 199. Both 200 and 250 therefore
        // scan the whole curve and have to agree exactly, whereas n - 1 would leave one frame out.
        const FitRun past = RunFit(raw, 10, 0, n + 50);
        const FitRun whole = RunFit(raw, 10, 0, n);
        EXPECT_EQ(past.params, whole.params);
    }
    {
        SCOPED_TRACE("nothing scanned");
        // Equal start and end pages leave an empty range. Parameters 15 to 18 then come out as 0
        // and the others from 2 on as -1, while the goodness of fit is still there.
        const FitRun fit0 = RunFit(raw, 10, 60, 60);
        for (size_t i = 2; i < 20; ++i)
        {
            EXPECT_EQ(fit0.params[i], (i >= 15 && i <= 18) ? 0.0F : -1.0F) << i;
        }
        EXPECT_GT(fit0.params[Param::PARAM_GOF], 0.9F);
    }
    // Not a number is in the list because it fails every comparison, so a test for a rate of 0 or
    // less would let it through.
    for (float rate : {0.0F, -10.0F, std::nanf("")})
    {
        SCOPED_TRACE("frame rate " + std::to_string(rate));
        const FitRun noRate = RunFit(raw, rate, 0, n - 1);
        // Values need no frame rate and are still found; times, areas and slopes do and stay -1.
        EXPECT_GT(noRate.params[Param::PARAM_PI], 0.0F);
        EXPECT_GT(noRate.params[Param::PARAM_MEAN], 0.0F);
        for (int32_t p : {Param::PARAM_AT, Param::PARAM_TTP, Param::PARAM_RT, Param::PARAM_FT, Param::PARAM_WIAUC,
                          Param::PARAM_AUC, Param::PARAM_AS, Param::PARAM_HALF_FALL})
        {
            EXPECT_EQ(noRate.params[size_t(p)], -1.0F) << p;
        }
    }
    {
        SCOPED_TRACE("parameters not wanted");
        OwnedFit only(n);
        // A marker value that shows which entries the engine writes. The peak keeps its 7, so it
        // was left alone, while the goodness of fit and the last entries checked were set.
        std::fill(only.result.fParams, only.result.fParams + 20, 7.0F);
        ASSERT_TRUE(algm.Fit(&only.result, raw.data(), n, 10, 1, 0, n - 1));
        EXPECT_GT(only.Param(Param::PARAM_GOF), 0.9F);
        EXPECT_EQ(only.Param(1), 0.0F);
        EXPECT_EQ(only.Param(Param::PARAM_HALF_FALL), -1.0F);
        EXPECT_EQ(only.Param(Param::PARAM_PI), 7.0F);
        EXPECT_EQ(only.result.nStartPage, 0);
        EXPECT_EQ(only.result.nPageCount, n);
    }
    {
        SCOPED_TRACE("samples that are not numbers stay within their windows");
        std::vector<float> broken = Sampled(Gamma(40, 5, 3, 5), 400, 10);
        // The widest kernel reaches 40 frames, so frames 100 and 101 can touch smoothed samples 60
        // to 141 at most. Samples 20 and 300 lie outside that.
        broken[100] = std::nanf("");
        broken[101] = INFINITY;
        const FitRun fitBroken = RunFit(broken, 10, 0, 399);
        // The telling side: a running sum that had once taken in a value that is not a number
        // would carry it on to every later frame.
        EXPECT_TRUE(std::isfinite(fitBroken.fitted[300]));
        EXPECT_TRUE(std::isfinite(fitBroken.fitted[20]));
    }
}
