#pragma once

// Shared by the quality-analysis tests: the environment configuration of a
// test, the analysis planes with known truth drawn by
// tests/data/make_vessel_planes.py (numpy), a post-processor over them and
// looks at the loaded plug-ins.

#include "FileTestSupport.h"
#include "RecordedAnalysisCalls.h"
#include "RunProgram.h"
#include "ScopedEnvConfig.h"
#include "UEnvironmentConfig.h"
#include "UFinegrainQAPostProcHolder.h"
#include "UFinegrainVMInfo.h"
#include "UFinegrainVelmoraParamPack.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <link.h>
#include <string>
#include <vector>

using ScopedFinegrainConfig = ScopedEnvConfig;

inline std::string PluginLine(const char* path)
{
    return std::string("FinegrainQAAlgm=") + path + "\n";
}

// How many loaded objects of the process are the library at `path`.
inline int LoadedCopies(const char* path)
{
    char wanted[PATH_MAX] = {};
    if (::realpath(path, wanted) == nullptr)
        return -1;
    struct Probe {
        const char* wanted;
        int found;
    } probe{wanted, 0};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* p = static_cast<Probe*>(data);
            char real[PATH_MAX] = {};
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0' && ::realpath(info->dlpi_name, real) &&
                std::strcmp(real, p->wanted) == 0)
                ++p->found;
            return 0;
        },
        &probe);
    return probe.found;
}

// The recording stand-in's notes, while something else keeps it loaded;
// null when it is not loaded.
inline RecordedAnalysisCallsData* RecordedCalls()
{
    void* handle = dlopen(FINEGRAIN_RECORDING_PLUGIN_PATH, RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
        return nullptr;
    auto get = reinterpret_cast<RecordedAnalysisCallsFunc>(dlsym(handle, "RecordedAnalysisCalls"));
    RecordedAnalysisCallsData* calls = get != nullptr ? get() : nullptr;
    dlclose(handle); // the binding's own reference keeps it loaded
    return calls;
}

// The planes and their truth, drawn once per process.
struct VesselPlanes {
    nlohmann::json truth;
    std::vector<float> planes;
    std::string file;
    int width = 0, height = 0, frames = 0;
    float mmPerPixel = 0.0f;

    static const VesselPlanes& Get()
    {
        static const VesselPlanes drawn = Draw();
        return drawn;
    }

private:
    static VesselPlanes Draw()
    {
        static ScopedTempDir folder; // kept until the process ends
        VesselPlanes p;
        std::string output;
        if (RunProgram({"/usr/bin/python3", std::string(TEST_DATA_DIR) + "/make_vessel_planes.py", "--out",
                        folder.Path()},
                       output) != 0) {
            ADD_FAILURE() << output;
            return p;
        }
        p.truth = nlohmann::json::parse(ReadWholeFile(folder / "truth.json"));
        p.file = folder / "planes.raw";
        const std::string bytes = ReadWholeFile(p.file);
        p.planes.resize(bytes.size() / sizeof(float));
        std::memcpy(p.planes.data(), bytes.data(), p.planes.size() * sizeof(float));
        p.width = p.truth["width"].get<int>();
        p.height = p.truth["height"].get<int>();
        p.frames = p.truth["frames"].get<int>();
        p.mmPerPixel = p.truth["mmPerPixel"].get<float>();
        return p;
    }
};

// A loop description over the drawn planes (not owned by any pool) and a
// parameter pack with the plug-in's usual thresholds.
struct QaLoop {
    std::vector<float> planes;
    UFinegrainVMInfo info;
    UFinegrainVelmoraParamPack pack;

    QaLoop()
    {
        const VesselPlanes& drawn = VesselPlanes::Get();
        planes = drawn.planes;
        info.nTotalImageFrames = std::uint32_t(drawn.frames);
        info.SRCDSCWidth = drawn.width;
        info.SRCDSCHeight = drawn.height;
        info.pSRCDSCResult = planes.data();
        info.SRCDSCResultSize = std::uint32_t(planes.size() * sizeof(float));
        // 0.01 / 2 = 0.005 mm per pixel.
        info.SampPointGap = 0.01f;
        info.ZoomScaleAfterDSC = 2.0f;
        info.FinegrainBeginFrameNo = 0;
        info.FinegrainEndFrameNo = drawn.frames - 1;
        pack.TotalSmoothLevel = 3;
        pack.SmoothValueArray = {0, 3, 5};
        pack.CurSmoothLeve = 0;
        pack.Threforpks = 0.5f;
        pack.ThreforpksControl = 0.2f;
        pack.ThreforIntensityDis = 0.0f;
        pack.ThreforIntensityVD = 0.5f;
    }
};

// Every test of the holder starts and ends without a post-processor.
class HolderTest : public ::testing::Test {
protected:
    void SetUp() override { UFinegrainQAPostProcHolder::GetInstance()->DestroyPostProc(); }
    void TearDown() override { UFinegrainQAPostProcHolder::GetInstance()->DestroyPostProc(); }
    UFinegrainQAPostProcHolder& Holder() { return *UFinegrainQAPostProcHolder::GetInstance(); }
};

// The plug-in's rounding of a density: per cent with one decimal.
inline float PluginDensity(int counted, int count)
{
    return count > 0 ? std::roundf(float(counted) / float(count) * 100.0f * 10.0f) / 10.0f : 0.0f;
}

inline float WordFloat(std::int32_t word)
{
    float value = 0.0f;
    std::memcpy(&value, &word, sizeof(value));
    return value;
}
