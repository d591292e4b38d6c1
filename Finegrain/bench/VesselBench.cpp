// The quality analysis's vessel operations against the plug-in alone: a
// distance analysis of a 5 mm line through the post-processor against the
// plug-in's direct call on the same profile, and a density over a 200 x 200
// ellipse against gathering the same pixels through a precomputed index list
// (what a numpy mask does) before the same plug-in call.

#include "PairedBench.h"
#include "UEnvironmentConfig.h"
#include "UFinegrainQAPostProcHolder.h"
#include "UFinegrainVMInfo.h"
#include "UFinegrainVelmoraParamPack.h"
#include "UImgImpFinegrainQAPostProc.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <dlfcn.h>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The plug-in bound through an envconfig.ini naming it, for the scope.
class VesselBenchConfig {
public:
    VesselBenchConfig()
    {
        char pattern[] = "/tmp/finegrain_vessel_bench_XXXXXX";
        const char* made = ::mkdtemp(pattern);
        m_Dir = made != nullptr ? made : "/tmp";
        m_Ini = m_Dir + "/envconfig.ini";
        std::ofstream(m_Ini) << "[CONFIG]\nFinegrainQAAlgm=" << FINEGRAIN_PLUGIN_PATH << "\n";
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(m_Ini.c_str());
    }
    ~VesselBenchConfig()
    {
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        std::remove(m_Ini.c_str());
        ::rmdir(m_Dir.c_str());
    }

private:
    std::string m_Dir, m_Ini;
};

// A loop of one frame at 5 um per pixel.
struct BenchLoop {
    std::vector<float> plane;
    UFinegrainVMInfo info;
    UFinegrainVelmoraParamPack pack;

    BenchLoop(int width, int height) : plane(std::size_t(width) * std::size_t(height))
    {
        info.nTotalImageFrames = 1;
        info.SRCDSCWidth = width;
        info.SRCDSCHeight = height;
        info.pSRCDSCResult = plane.data();
        info.SRCDSCResultSize = std::uint32_t(plane.size() * sizeof(float));
        info.SampPointGap = 0.01f;
        info.ZoomScaleAfterDSC = 2.0f;
        pack.TotalSmoothLevel = 1;
        pack.SmoothValueArray = {0};
        pack.Threforpks = 0.5f;
        pack.ThreforpksControl = 0.2f;
        pack.ThreforIntensityVD = 0.5f;
    }
    FinegrainQAParams Params() const
    {
        return FinegrainQAParams{pack.Threforpks, pack.ThreforpksControl, 0, pack.ThreforIntensityDis,
                                 pack.ThreforIntensityVD};
    }
};

// The plug-in loaded by the benchmark itself, for the peer side.
struct DirectPlugin {
    void* handle = dlopen(FINEGRAIN_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    IFinegrainAnalysis* object = nullptr;
    DirectPlugin()
    {
        if (handle != nullptr)
            if (auto factory = reinterpret_cast<GetAlgmObjFunc>(dlsym(handle, "GetAlgmObj")))
                object = factory();
    }
    ~DirectPlugin()
    {
        if (object != nullptr)
            object->Release();
        if (handle != nullptr)
            dlclose(handle);
    }
};

void DistanceOfAFiveMillimetreLine(benchmark::State& state)
{
    VesselBenchConfig config;
    BenchLoop loop(1100, 160);
    // Five Gaussian vessels of 40 to 200 um across the line.
    const double fwhms[] = {40, 70, 100, 150, 200};
    for (int x = 0; x < 1100; ++x) {
        double v = 0;
        for (int i = 0; i < 5; ++i) {
            const double t = (x * 5.0 - (100 + 200 * i) * 5.0 - 1.85) / fwhms[i];
            v += std::exp(-4.0 * std::log(2.0) * t * t);
        }
        for (int y = 0; y < 160; ++y)
            loop.plane[std::size_t(y) * 1100 + std::size_t(x)] = float(v);
    }
    UFinegrainQAPostProcHolder* holder = UFinegrainQAPostProcHolder::GetInstance();
    UImgImpFinegrainQAPostProc* proc = holder->Create(&loop.pack, &loop.info);
    DirectPlugin direct;
    if (direct.object == nullptr) {
        state.SkipWithError("the plug-in cannot be loaded");
        return;
    }
    const UPoint line[2] = {UPoint(40, 80), UPoint(1040, 80)};
    // The same profile and length the post-processor sends.
    proc->SetCurFrame(0);
    const std::vector<UPoint> given(line, line + 2);
    const std::vector<UPoint> sorted = UImgImpFinegrainQAPostProc::Sorted(line, 2);
    const std::vector<float> profile = proc->SampleLineProfile(given, sorted);
    const float length = proc->LineLengthMm(given, sorted);
    const FinegrainQAParams params = loop.Params();
    direct.object->SetParams(&params);
    paired_bench::Compare(
        state, "postproc",
        [&] {
            holder->ProcessForVessleDistance(0, line, 2);
            return int64_t(holder->GetVesselDistanceResult(0)->nMaxFwh);
        },
        "plugin",
        [&] {
            FinegrainVesselDistanceResult* r = nullptr;
            direct.object->CalcVesselDistance(&r, length, profile.data(), int32_t(profile.size()));
            return int64_t(r != nullptr ? r->nMaxFwh : -1);
        },
        1 / 1.3);
    holder->DestroyPostProc();
}
BENCHMARK(DistanceOfAFiveMillimetreLine)->UseManualTime()->Unit(benchmark::kMicrosecond);

void DensityOfA200By200Ellipse(benchmark::State& state)
{
    VesselBenchConfig config;
    const int size = 210;
    BenchLoop loop(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            loop.plane[std::size_t(y) * size + std::size_t(x)] = (x + 3 * y) % 10 < 3 ? 1.0f : 0.0f;
    UFinegrainQAPostProcHolder* holder = UFinegrainQAPostProcHolder::GetInstance();
    holder->Create(&loop.pack, &loop.info);
    DirectPlugin direct;
    if (direct.object == nullptr) {
        state.SkipWithError("the plug-in cannot be loaded");
        return;
    }
    const UPoint region[4] = {UPoint(5, 105), UPoint(105, 5), UPoint(105, 205), UPoint(205, 105)};
    // The mask's index list, made once as numpy would keep it: the pixels
    // whose centres lie in the circle of radius 100 around (105, 105).
    std::vector<std::size_t> indexes;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if ((x - 105) * (x - 105) + (y - 105) * (y - 105) <= 100 * 100)
                indexes.push_back(std::size_t(y) * size + std::size_t(x));
    const FinegrainQAParams params = loop.Params();
    direct.object->SetParams(&params);
    std::vector<float> values;
    paired_bench::Compare(
        state, "postproc",
        [&] {
            holder->ProcessForVessleDensity(0, 0, region, 4);
            return int64_t(std::lround(holder->GetVesselDensityResult(0)->fDensity * 10));
        },
        "mask",
        [&] {
            values.resize(indexes.size());
            for (std::size_t i = 0; i < indexes.size(); ++i)
                values[i] = loop.plane[indexes[i]];
            VesselDensityResult r{};
            direct.object->CalcVesselDensity(&r, values.data(), int32_t(values.size()));
            return int64_t(std::lround(r.fDensity * 10));
        },
        1 / 2.0);
    holder->DestroyPostProc();
}
BENCHMARK(DensityOfA200By200Ellipse)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
