#pragma once

// Loads the built plug-in by path, as the program does, and hands out its
// analysis objects; each object goes back through its own Release.

#include "IFinegrainAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <dlfcn.h>
#include <memory>
#include <random>
#include <vector>

struct ReleaseAnalysis
{
    void operator()(IFinegrainAnalysis* object) const
    {
        if (object)
            object->Release();
    }
};
using AnalysisPtr = std::unique_ptr<IFinegrainAnalysis, ReleaseAnalysis>;

class PluginTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_handle = dlopen(FINEGRAIN_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
        if (s_handle)
            s_factory = reinterpret_cast<GetAlgmObjFunc>(dlsym(s_handle, "GetAlgmObj"));
    }
    static void TearDownTestSuite()
    {
        if (s_handle)
            dlclose(s_handle);
        s_handle = nullptr;
        s_factory = nullptr;
    }
    void SetUp() override
    {
        ASSERT_NE(s_handle, nullptr) << dlerror();
        ASSERT_NE(s_factory, nullptr);
    }

    static AnalysisPtr NewObject() { return AnalysisPtr(s_factory()); }

    static inline void* s_handle = nullptr;
    static inline GetAlgmObjFunc s_factory = nullptr;
};

struct Vessel
{
    double centreUm;
    double fwhmUm;
    double height;
};

// Samples of Gaussian vessels at `count` equal steps along a line of
// `lineMm`, with optional independent noise of `noiseSigma`.
inline std::vector<float> VesselProfile(double lineMm, int count, const std::vector<Vessel>& vessels,
                                        double noiseSigma = 0.0, unsigned seed = 1)
{
    std::mt19937 rng(seed);
    std::normal_distribution<double> noise(0.0, noiseSigma > 0.0 ? noiseSigma : 1.0);
    const double step = lineMm * 1000.0 / (count - 1);
    std::vector<float> samples(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const double x = i * step;
        double v = 0.0;
        for (const Vessel& vessel : vessels)
        {
            const double t = (x - vessel.centreUm) / vessel.fwhmUm;
            v += vessel.height * std::exp(-4.0 * std::log(2.0) * t * t);
        }
        if (noiseSigma > 0.0)
            v += noise(rng);
        samples[static_cast<size_t>(i)] = static_cast<float>(v);
    }
    return samples;
}

inline FinegrainQAParams VesselParams(float startThreshold = 0.5f, float depthFraction = 0.2f, int smooth = 0,
                                      float intensityThreshold = 0.0f, float densityThreshold = 10.0f)
{
    return FinegrainQAParams{startThreshold, depthFraction, smooth, intensityThreshold, densityThreshold};
}
