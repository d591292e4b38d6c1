#pragma once

// What the tests of the region curves and their fit share: curves of known
// boluses, and the numpy reference's smoothing and fit
// (tests/tools/vave_reference.py), many runs in one interpreter.

#include "UContrastFittingAlgm.h"
#include "UVaveLocalROIStudy.h"
#include "VaveAnalysisSupport.h"
#include "ZuzudadoDOParamImgType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace vave_region_test
{
// One value a line, exactly.
inline void WriteCurve(const std::string& path, const std::vector<float>& curve)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (float v : curve)
    {
        out << vave_analysis_test::Exact(v) << "\n";
    }
}

// Runs the reference's commands (each the words of one command line) in
// one interpreter; the numbers of each command's output, empty when the
// reference failed.
inline std::vector<std::vector<double>> ReferenceBatch(const std::string& folder,
                                                       const std::vector<std::vector<std::string>>& commands)
{
    const std::string list = folder + "/reference.list";
    {
        std::ofstream out(list, std::ios::binary | std::ios::trunc);
        for (const std::vector<std::string>& command : commands)
        {
            for (const std::string& word : command)
            {
                out << "'" << word << "' ";
            }
            out << "\n";
        }
    }
    const std::vector<double> numbers = vave_analysis_test::Reference({"batch", list});
    std::vector<std::vector<double>> outputs;
    size_t at = 0;
    while (at < numbers.size())
    {
        const size_t count = static_cast<size_t>(numbers[at++]);
        if (at + count > numbers.size())
        {
            ADD_FAILURE() << "the reference's batch output is cut short";
            return {};
        }
        outputs.emplace_back(numbers.begin() + at, numbers.begin() + at + count);
        at += count;
    }
    EXPECT_EQ(outputs.size(), commands.size()) << "the reference did not answer every command";
    return outputs;
}

// What the reference's fit gives.
struct ReferenceFit
{
    std::vector<float> params;
    // Arrival, peak, end of the fall (E') and half-fall frames; -1 for none.
    int32_t a = -1, p = -1, e = -1, j = -1;
    // Decisions on A, P, E and J that 1e-4 would turn.
    bool tieA = false, tieP = false, tieE = false, tieJ = false;
    std::vector<float> fitted;
};

inline std::vector<std::string> FitCommand(const std::string& curveFile, float rate, float threshold,
                                           int32_t start, int32_t end)
{
    return {"fit",
            "--curve",
            curveFile,
            "--rate=" + vave_analysis_test::Exact(rate),
            "--threshold=" + vave_analysis_test::Exact(threshold),
            "--start=" + std::to_string(start),
            "--end=" + std::to_string(end)};
}

inline ReferenceFit ParseReferenceFit(const std::vector<double>& out)
{
    ReferenceFit fit;
    if (out.size() < 28)
    {
        ADD_FAILURE() << "the reference's fit answered " << out.size() << " numbers";
        return fit;
    }
    fit.params.assign(out.begin(), out.begin() + 20);
    fit.a = int32_t(out[20]);
    fit.p = int32_t(out[21]);
    fit.e = int32_t(out[22]);
    fit.j = int32_t(out[23]);
    fit.tieA = out[24] != 0;
    fit.tieP = out[25] != 0;
    fit.tieE = out[26] != 0;
    fit.tieJ = out[27] != 0;
    fit.fitted.assign(out.begin() + 28, out.end());
    return fit;
}

// Every parameter's index, name and the frames it is derived from.
constexpr int32_t kOnA = 1, kOnP = 2, kOnE = 4, kOnJ = 8;
struct ParamSpec
{
    int32_t index;
    const char* name;
    int32_t frames;
};
inline const std::vector<ParamSpec>& FitParamSpecs()
{
    static const std::vector<ParamSpec> specs = {
        {UContrastFittingAlgm::PARAM_GOF, "GOF", 0},
        {UContrastFittingAlgm::PARAM_HALF_FALL, "DT/2", kOnP | kOnJ},
        {UContrastFittingAlgm::PARAM_AT, "AT", kOnA},
        {UContrastFittingAlgm::PARAM_RT, "RT", kOnA | kOnP},
        {UContrastFittingAlgm::PARAM_FT, "FT", kOnP | kOnE},
        {UContrastFittingAlgm::PARAM_TTP, "TTP", kOnP},
        {UContrastFittingAlgm::PARAM_PI, "PkI", 0},
        {UContrastFittingAlgm::PARAM_MTT, "mTT", kOnA | kOnP | kOnE},
        {UContrastFittingAlgm::PARAM_WIAUC, "WiAUC", kOnA | kOnP},
        {UContrastFittingAlgm::PARAM_WOAUC, "WoAUC", kOnP | kOnE},
        {UContrastFittingAlgm::PARAM_AUC, "AUC", kOnA | kOnP | kOnE},
        {UContrastFittingAlgm::PARAM_AS, "AS", kOnA | kOnP},
        {UContrastFittingAlgm::PARAM_DS, "DS", kOnP | kOnE},
        {UContrastFittingAlgm::PARAM_SR, "SR", kOnA | kOnP | kOnE},
        {UContrastFittingAlgm::PARAM_MEAN, "mTIC", 0},
    };
    return specs;
}

// Times are frame x (1 / rate): exact when their frames are.
inline bool IsTimeParam(int32_t index)
{
    return index == UContrastFittingAlgm::PARAM_AT || index == UContrastFittingAlgm::PARAM_RT ||
           index == UContrastFittingAlgm::PARAM_FT || index == UContrastFittingAlgm::PARAM_TTP ||
           index == UContrastFittingAlgm::PARAM_MTT || index == UContrastFittingAlgm::PARAM_HALF_FALL;
}

struct ParamsCompared
{
    size_t exactTimes = 0;
    size_t derived = 0;
};

// Expects the engine's twenty parameters to be the reference's: -1 and
// times exact, other values within 1e-4 relative; parameters whose frames
// the reference found near a tie are skipped. The zeros stay 0.
inline ParamsCompared ExpectParamsMatch(const std::vector<float>& ours, const ReferenceFit& reference)
{
    ParamsCompared counted;
    if (ours.size() != 20 || reference.params.size() != 20)
    {
        ADD_FAILURE() << "parameter blocks of " << ours.size() << " and " << reference.params.size() << " values";
        return counted;
    }
    const int32_t tied = (reference.tieA ? kOnA : 0) | (reference.tieP ? kOnP : 0) | (reference.tieE ? kOnE : 0) |
                         (reference.tieJ ? kOnJ : 0);
    for (const ParamSpec& p : FitParamSpecs())
    {
        if ((p.frames & tied) != 0)
        {
            continue;
        }
        const float want = reference.params[size_t(p.index)];
        const float got = ours[size_t(p.index)];
        if (want == -1.0F || IsTimeParam(p.index))
        {
            EXPECT_EQ(got, want) << p.name;
            counted.exactTimes += want != -1.0F ? 1 : 0;
        }
        else
        {
            EXPECT_LE(std::fabs(got - want), 1e-4 * std::fabs(want) + 1e-7) << p.name << ": " << got << " against "
                                                                             << want;
        }
        counted.derived += want != -1.0F ? 1 : 0;
    }
    for (size_t zero : {1, 15, 16, 17, 18})
    {
        EXPECT_EQ(ours[zero], 0.0F) << "value " << zero;
    }
    return counted;
}

// Where each parameter a study shows lies in the engine's block of twenty.
struct ParamSlot
{
    int32_t at;
    int32_t type;
};
inline const std::vector<ParamSlot>& StudyParamSlots()
{
    static const std::vector<ParamSlot> table = {
        {0, PARAM_IMG_GOF},    {2, PARAM_IMG_HALF_FALL}, {3, PARAM_IMG_AT},     {4, PARAM_IMG_RT},
        {5, PARAM_IMG_FT},     {6, PARAM_IMG_TTP},       {7, PARAM_IMG_PKI},    {8, PARAM_IMG_MTT},
        {9, PARAM_IMG_WIAUC},  {10, PARAM_IMG_WOAUC},    {11, PARAM_IMG_AUC},   {12, PARAM_IMG_AS},
        {13, PARAM_IMG_DS},    {14, PARAM_IMG_SR},       {19, PARAM_IMG_MTIC}};
    return table;
}

// The engine's block of twenty parameters rebuilt from a study's values by
// the meaning of each slot, for the reference's block.
inline std::vector<float> StudyParamBlock(const UVaveLocalROIStudy& study)
{
    std::vector<float> block(20, 0.0F);
    for (const ParamSlot& s : StudyParamSlots())
    {
        block[size_t(s.at)] = study.GetParamValue(s.type);
    }
    return block;
}

// What the reference's smoothing gives, per sample.
struct ReferenceSmooth
{
    std::vector<double> fitted;
    std::vector<int32_t> kernel;
    std::vector<double> q;
};

inline ReferenceSmooth ParseReferenceSmooth(const std::vector<double>& out)
{
    ReferenceSmooth s;
    for (size_t i = 0; i + 2 < out.size(); i += 3)
    {
        s.fitted.push_back(out[i]);
        s.kernel.push_back(int32_t(out[i + 1]));
        s.q.push_back(out[i + 2]);
    }
    return s;
}

// Whether q lies within `margin` of a value where the kernel number
// changes (the halves 1.5 .. 19.5).
inline bool NearKernelBoundary(double q, double margin)
{
    const double boundary = std::floor(q) + 0.5;
    return boundary >= 1.5 && boundary <= 19.5 && std::fabs(q - boundary) < margin;
}

// A gamma variate K ((t - t0) / (a b))^a e^(a - (t - t0) / b), peak K at
// t0 + a b.
struct GammaBolus
{
    double k = 40.0;
    double t0 = 5.0;
    double alpha = 3.0;
    double beta = 5.0;

    double At(double t) const
    {
        if (t <= t0)
        {
            return 0.0;
        }
        const double x = (t - t0) / (alpha * beta);
        return k * std::pow(x, alpha) * std::exp(alpha - (t - t0) / beta);
    }
    double Peak() const { return t0 + alpha * beta; }
};

// A lognormal bolus of peak height k at its mode exp(mu - s^2), starting at
// t0.
struct LognormalBolus
{
    double k = 30.0;
    double t0 = 2.0;
    double mu = 2.5;
    double sigma = 0.5;

    double At(double t) const
    {
        const double u = t - t0;
        if (u <= 0)
        {
            return 0.0;
        }
        const double mode = std::exp(mu - sigma * sigma);
        auto shape = [this](double v) {
            return std::exp(-std::pow(std::log(v) - mu, 2) / (2 * sigma * sigma)) / v;
        };
        return k * shape(u) / shape(mode);
    }
};

// n samples at `rate` of a curve, with white noise of sigma (seeded).
template <typename Curve>
std::vector<float> Sampled(const Curve& curve, int32_t n, double rate, double sigma = 0.0, uint32_t seed = 1)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, sigma > 0 ? sigma : 1.0);
    std::vector<float> out(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
    {
        out[size_t(i)] = static_cast<float>(curve.At(i / rate) + (sigma > 0 ? noise(random) : 0.0));
    }
    return out;
}

// Two curves added.
template <typename A, typename B>
struct TwoBoluses
{
    A first;
    B second;
    double At(double t) const { return first.At(t) + second.At(t); }
};

// A fit result with its own fitted curve.
struct OwnedFit
{
    explicit OwnedFit(size_t n) : fitted(n, 0.0F) { result.pFittedTic = fitted.data(); }
    OwnedFit(const OwnedFit&) = delete;
    OwnedFit& operator=(const OwnedFit&) = delete;

    std::vector<float> fitted;
    ContrastFitResult result;
    float Param(int32_t i) const { return result.fParams[i]; }
};
} // namespace vave_region_test
