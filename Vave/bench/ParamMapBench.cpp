// The parameter maps of a 400 x 300 global region over 300 frames of
// 1024 x 600 (the shared bench loop, luma mode) served by the exam's frame
// reader from chunk files in the page cache, beside peers in the same
// iterations:
// - Calculate (the baseline image and the per-pixel pass; the tracking
//   pass was done before): "numpy", the reference's pass vectorised over
//   the pixels of each frame, on the same chunk files, timed inside Python
//   (goal 5); "stream", a plain loop over the region's grey bytes of every
//   frame (converted beforehand) that reads and writes seven float arrays
//   once per frame, the least traffic of the pass (goal 0.3).
// - SmoothAll with an 11 x 11 window: "uniform_filter", the reference's
//   smoothing (scipy.ndimage.uniform_filter over value times mask and over
//   the mask) of the same six maps (goal 1).
// - The automatic ranges and colours of the twelve parametric images:
//   "numpy", the reference's ranges and renders (goal 3).
// - The global region study's calculation (its thread, bookkeeping and the
//   twelve images): "direct", the same engine calls made on the caller's
//   thread (goal 0.95).
// "ratio" is the peer's time over ours.

#include <benchmark/benchmark.h>

#include "ContrastGlobalRoiInfo.h"
#include "NumpyPeer.h"
#include "PairedBench.h"
#include "UImgImpContrastAnalyseProc.h"
#include "UVaveAnalyseProcMng.h"
#include "UIntChecker.h"
#include "UVaveExamDataMng.h"
#include "UVaveGlobalROIStudy.h"
#include "UZuzudadoDOParamImg.h"
#include "VaveBenchLoop.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace vave_bench;

constexpr int32_t kRegionLeft = 56;
constexpr int32_t kRegionTop = 150;
constexpr int32_t kRegionWidth = 400;
constexpr int32_t kRegionHeight = 300;
constexpr size_t kRegionCells = size_t(kRegionWidth) * kRegionHeight;
constexpr int32_t kWindow = 11;

ContrastGlobalRoiInfo BenchRegion()
{
    ContrastGlobalRoiInfo roi;
    for (int32_t y = kRegionTop; y < kRegionTop + kRegionHeight; ++y)
    {
        for (int32_t x = kRegionLeft; x < kRegionLeft + kRegionWidth; ++x)
        {
            roi.Pixels.emplace_back(int16_t(x), int16_t(y));
        }
    }
    roi.nMapWidth = kRegionWidth;
    roi.nMapHeight = kRegionHeight;
    roi.nTrackStartFrame = kFrames / 2;
    return roi;
}

// The engine on the bench loop with its maps computed once (the tracking
// pass done), the region's pixels and the maps in files for the peers.
struct MapBench
{
    std::unique_ptr<UVaveRgbFrameReader> reader;
    ContrastGlobalRoiInfo roi;
    std::string pixels;
    std::string rawMaps;
    std::string shownMaps;
};

template <typename T>
void AppendRaw(std::string& out, const T* data, size_t count)
{
    out.append(reinterpret_cast<const char*>(data), count * sizeof(T));
}

void WriteSixMaps(const std::string& path, const int32_t* at, const int32_t* pf, const int32_t* ef, const float* pi,
                  const float* wi, const float* wo)
{
    std::string bytes;
    AppendRaw(bytes, at, kRegionCells);
    AppendRaw(bytes, pf, kRegionCells);
    AppendRaw(bytes, ef, kRegionCells);
    AppendRaw(bytes, pi, kRegionCells);
    AppendRaw(bytes, wi, kRegionCells);
    AppendRaw(bytes, wo, kRegionCells);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

UImgImpContrastAnalyseProc& Proc()
{
    return *UVaveAnalyseProcMng::GetInstance()->GetProc();
}

MapBench& TheMapBench()
{
    static MapBench bench = [] {
        // The exam first: made, it makes the engine the loop's is.
        UVaveExamDataMng::GetInstance()->SetTrackingEnabled(false);
        UIntChecker::Reset();
        PrepareLoop();
        BenchLoop& loop = TheLoop();
        MapBench b;
        b.reader = std::make_unique<UVaveRgbFrameReader>(&loop.table, int32_t(kFrameBytes), 10, loop.conversion.get());
        const std::vector<float> whole(kFrames, 0.0F);
        Proc().InitWithWholeTic(BenchImageInfo(b.reader.get(), CONVERSION_LUMA), whole.data(), 0, 0);
        b.roi = BenchRegion();
        Proc().CalcParamImages(b.roi, kWindow, kWindow);
        b.pixels = loop.folder + "/map_pixels.txt";
        {
            std::ofstream out(b.pixels);
            for (const UPoint& p : b.roi.Pixels)
            {
                out << p.GetX() << " " << p.GetY() << "\n";
            }
        }
        const int32_t *at = nullptr, *pf = nullptr, *ef = nullptr;
        const float *pi = nullptr, *wi = nullptr, *wo = nullptr;
        int32_t count = 0;
        Proc().GetRawParamMaps(at, pf, ef, pi, wi, wo, count);
        b.rawMaps = loop.folder + "/raw_maps.bin";
        WriteSixMaps(b.rawMaps, at, pf, ef, pi, wi, wo);
        const UZuzudadoDOParamImg& img = Proc().GetParamImg();
        b.shownMaps = loop.folder + "/shown_maps.bin";
        WriteSixMaps(b.shownMaps, img.GetShownArrival(), img.GetShownPeakFrame(), img.GetShownEndFrame(),
                     img.GetShownPeak(), img.GetShownWashIn(), img.GetShownWashOut());
        return b;
    }();
    return bench;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A reference command's best time of `repeat` runs in seconds, or -1.
double ReferenceSeconds(std::vector<std::string> args, int repeat)
{
    args.push_back("--time=" + std::to_string(repeat));
    std::vector<double> seconds;
    if (!RunNumpyScript(ReferenceScript(), args, seconds) || seconds.size() != 1)
    {
        return -1;
    }
    return seconds[0];
}

// The reference's output bytes of a command, empty when it failed.
std::string ReferenceOutput(std::vector<std::string> args)
{
    const std::string out = TheLoop().folder + "/reference_out.bin";
    args.push_back("--out");
    args.push_back(out);
    std::vector<double> ignored;
    if (!RunNumpyScript(ReferenceScript(), args, ignored))
    {
        return "";
    }
    return ReadAll(out);
}

// Ours (a callable giving its seconds) against the reference's own time of
// the command args, `repeat` runs each iteration.
template <typename Ours>
void AgainstReference(benchmark::State& state, Ours ours, const std::vector<std::string>& args, int repeat,
                      const char* peerName, double goal)
{
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        const double oursSeconds = ours();
        const double peer = ReferenceSeconds(args, repeat);
        if (peer < 0)
        {
            state.SkipWithError("the reference failed");
            return;
        }
        totals.Add(state, oursSeconds, peer);
    }
    paired_bench::Report(state, "ours", peerName, totals, goal);
}

std::vector<std::string> PassArgs()
{
    std::vector<std::string> args = {"param-maps"};
    const std::vector<std::string> frames = ReferenceLoopArgs(CONVERSION_LUMA);
    args.insert(args.end(), frames.begin(), frames.end());
    for (const std::string& more :
         {std::string("--pixels"), TheMapBench().pixels,
          "--map-size=" + std::to_string(kRegionWidth) + "," + std::to_string(kRegionHeight),
          "--threshold=" + Exact(Proc().GetParamImg().GetArrivalThreshold())})
    {
        args.push_back(more);
    }
    return args;
}

std::vector<std::string> MapsArgs(const char* command, const std::string& maps)
{
    return {command, "--maps", maps,
            "--map-size=" + std::to_string(kRegionWidth) + "," + std::to_string(kRegionHeight)};
}

// Ours: the baseline and the per-pixel pass (no smoothing).
double OursPassSeconds()
{
    MapBench& b = TheMapBench();
    const auto start = paired_bench::Clock::now();
    Proc().CalcParamImages(b.roi, 0, 0);
    return paired_bench::SecondsSince(start);
}

// Whether our raw maps are the reference's output bytes (the baseline
// first): integer maps equal, float maps within 1e-5 relative.
bool RawMapsAgree(const std::string& reference)
{
    const size_t floats = kRegionCells * 3;
    if (reference.size() != kRegionCells * 8 + floats * 8)
    {
        return false;
    }
    const int32_t *at = nullptr, *pf = nullptr, *ef = nullptr;
    const float *pi = nullptr, *wi = nullptr, *wo = nullptr;
    int32_t count = 0;
    if (!Proc().GetRawParamMaps(at, pf, ef, pi, wi, wo, count) || size_t(count) != kRegionCells)
    {
        return false;
    }
    const char* p = reference.data() + kRegionCells * 8;
    for (const int32_t* map : {at, pf, ef})
    {
        if (std::memcmp(map, p, kRegionCells * 4) != 0)
        {
            return false;
        }
        p += kRegionCells * 4;
    }
    for (const float* map : {pi, wi, wo})
    {
        std::vector<float> theirs(kRegionCells);
        std::memcpy(theirs.data(), p, kRegionCells * 4);
        p += kRegionCells * 4;
        for (size_t i = 0; i < kRegionCells; ++i)
        {
            if (std::fabs(double(map[i]) - theirs[i]) > 1e-5 * std::max(1e-3, std::fabs(double(theirs[i]))))
            {
                return false;
            }
        }
    }
    return true;
}

void BM_CalculateVsNumpy(benchmark::State& state)
{
    TheMapBench();
    OursPassSeconds();
    if (!RawMapsAgree(ReferenceOutput(PassArgs())))
    {
        state.SkipWithError("the numpy pass disagrees");
        return;
    }
    AgainstReference(state, OursPassSeconds, PassArgs(), 1, "numpy", 5.0);
}

// The region's grey bytes of every frame, converted once.
const std::vector<uint8_t>& RegionGreys()
{
    static const std::vector<uint8_t> greys = [] {
        TheMapBench();
        UImgImpContrastAnalyseProc& proc = Proc();
        const size_t pixels = size_t(proc.GetWidth()) * proc.GetHeight();
        std::vector<uint8_t> rgb(pixels * 3 + 1);
        std::vector<uint8_t> grey(pixels);
        std::vector<uint8_t> out(kRegionCells * kFrames);
        for (int32_t f = 0; f < kFrames; ++f)
        {
            proc.GetContrastFrame(f, rgb.data(), nullptr, grey.data());
            for (int32_t y = 0; y < kRegionHeight; ++y)
            {
                std::memcpy(out.data() + size_t(f) * kRegionCells + size_t(y) * kRegionWidth,
                            grey.data() + size_t(kRegionTop + y) * proc.GetWidth() + kRegionLeft, kRegionWidth);
            }
        }
        return out;
    }();
    return greys;
}

// Seven float arrays, each read and written once per frame.
double StreamSeconds(float& sum)
{
    const std::vector<uint8_t>& greys = RegionGreys();
    std::vector<float> a(kRegionCells, 0.0F), b(kRegionCells, 0.0F), c(kRegionCells, 0.0F), d(kRegionCells, 0.0F),
        e(kRegionCells, 0.0F), f(kRegionCells, 0.0F), g(kRegionCells, 0.0F);
    const auto start = paired_bench::Clock::now();
    for (int32_t k = 0; k < kFrames; ++k)
    {
        const uint8_t* grey = greys.data() + size_t(k) * kRegionCells;
        const float frame = float(k);
        for (size_t i = 0; i < kRegionCells; ++i)
        {
            const float m = float(grey[i]) * 0.3765F;
            a[i] += m;
            b[i] = std::max(b[i], m);
            c[i] = m > b[i] ? frame : c[i];
            d[i] += a[i];
            e[i] = m >= 20.0F ? frame : e[i];
            f[i] += m * 0.5F;
            g[i] = m <= 20.0F ? frame : g[i];
        }
    }
    const double seconds = paired_bench::SecondsSince(start);
    sum = a[7] + b[11] + c[13] + d[17] + e[19] + f[23] + g[29];
    return seconds;
}

void BM_CalculateVsStream(benchmark::State& state)
{
    TheMapBench();
    RegionGreys();
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        const double ours = OursPassSeconds();
        float sum = 0.0F;
        const double peer = StreamSeconds(sum);
        benchmark::DoNotOptimize(sum);
        totals.Add(state, ours, peer);
    }
    paired_bench::Report(state, "ours", "stream", totals, 0.3);
}

void BM_SmoothAllVsUniformFilter(benchmark::State& state)
{
    MapBench& b = TheMapBench();
    UZuzudadoDOParamImg& img = Proc().GetParamImg();
    // The maps as the pass left them (another benchmark may have run the
    // pass since).
    Proc().CalcParamImages(b.roi, 0, 0);
    img.SmoothAll(kWindow, kWindow, false);
    std::vector<std::string> args = MapsArgs("smooth-maps", b.rawMaps);
    args.push_back("--window=" + std::to_string(kWindow) + "," + std::to_string(kWindow));
    const std::string theirs = ReferenceOutput(args);
    if (theirs.size() != kRegionCells * 24 || std::memcmp(theirs.data() + kRegionCells * 4, img.GetShownPeakFrame(),
                                                          kRegionCells * 4) != 0)
    {
        // Integer cells may differ where a mean lies at a half; the peak
        // frame map of this loop has none.
        state.SkipWithError("the scipy smoothing disagrees");
        return;
    }
    auto smooth = [&] {
        const auto start = paired_bench::Clock::now();
        img.SmoothAll(kWindow, kWindow, false);
        return paired_bench::SecondsSince(start);
    };
    AgainstReference(state, smooth, args, 5, "uniform_filter", 1.0);
}

void BM_ImagesVsNumpy(benchmark::State& state)
{
    MapBench& b = TheMapBench();
    Proc().CalcParamImages(b.roi, kWindow, kWindow);
    std::vector<std::string> args = MapsArgs("param-images", b.shownMaps);
    for (const std::string& more : {"--rate=" + Exact(Proc().GetFrameRate()),
                                    "--threshold=" + Exact(Proc().GetParamImg().GetArrivalThreshold()),
                                    "--count=" + std::to_string(kFrames)})
    {
        args.push_back(more);
    }
    std::vector<int32_t> colours(kRegionCells * 12);
    auto render = [&] {
        int32_t w = 0, h = 0;
        for (int32_t type = 1; type <= 12; ++type)
        {
            Proc().GetParamImage(colours.data() + size_t(type - 1) * kRegionCells, w, h, type, true, 0, 0);
        }
    };
    render();
    // The reference's output: twelve value maps, then per type its range
    // and its colours.
    const std::string theirs = ReferenceOutput(args);
    size_t at = kRegionCells * 4 * 12;
    for (int32_t type = 1; type <= 12; ++type)
    {
        at += 16;
        if (theirs.size() < at + kRegionCells * 4 ||
            std::memcmp(theirs.data() + at, colours.data() + size_t(type - 1) * kRegionCells, kRegionCells * 4) != 0)
        {
            state.SkipWithError("the numpy images disagree");
            return;
        }
        at += kRegionCells * 4;
    }
    auto timedRender = [&] {
        const auto start = paired_bench::Clock::now();
        render();
        const double seconds = paired_bench::SecondsSince(start);
        benchmark::DoNotOptimize(colours.data());
        return seconds;
    };
    AgainstReference(state, timedRender, args, 3, "numpy", 3.0);
}
} // namespace

// What the study does, called directly: the maps without smoothing (window
// 1) and the twelve images.
double DirectStudyWorkSeconds(std::vector<int32_t>& images)
{
    MapBench& b = TheMapBench();
    images.assign(kRegionCells * 12, 0);
    const auto start = paired_bench::Clock::now();
    UVaveAnalyseProcMng* holder = UVaveAnalyseProcMng::GetInstance();
    holder->CalcParamImages(b.roi, 1, 1);
    for (int32_t t = 1; t <= 12; ++t)
    {
        int32_t w = kRegionWidth, h = kRegionHeight;
        holder->GetParamImage(images.data() + size_t(t - 1) * kRegionCells, w, h, t, true, 0.0, 0.0);
    }
    holder->SetProgressDone(holder->GetProgressTotal());
    return paired_bench::SecondsSince(start);
}

void BM_GlobalStudyVsDirect(benchmark::State& state)
{
    TheMapBench();
    UVaveGlobalROIStudy study(UVaveExamDataMng::GetInstance(), kFrames / 2,
                              QRect(kRegionLeft, kRegionTop, kRegionWidth, kRegionHeight), 0, 0);
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        const double ours = vave_bench::StudySeconds(study);
        if (ours < 0)
        {
            state.SkipWithError("the study's thread did not start");
            return;
        }
        std::vector<int32_t> images;
        const double peer = DirectStudyWorkSeconds(images);
        int32_t count = 0;
        const int32_t* image = study.GetParamImage(1, count);
        if (image == nullptr || size_t(count) != kRegionCells ||
            std::memcmp(image, images.data(), kRegionCells * 4) != 0)
        {
            state.SkipWithError("the study's image is not the direct one");
            return;
        }
        totals.Add(state, ours, peer);
    }
    paired_bench::Report(state, "study", "direct", totals, 0.95);
}

BENCHMARK(BM_CalculateVsNumpy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CalculateVsStream)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SmoothAllVsUniformFilter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImagesVsNumpy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GlobalStudyVsDirect)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
