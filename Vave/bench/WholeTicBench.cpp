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
#include "UDcm2RgbUtil.h"
#include "UImgImpContrastAnalyseProc.h"
#include "UUDcmFrames2DIBList_WriteThread.h"
#include "UVaveAnalyseProcMng.h"
#include "UVavePrivateDefaults.h"
#include "UVaveRgbFrameReader.h"
#include "VaveRgbFrameGeometry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr int kFrames = 300;
constexpr int kFramesPerChunk = 100;
constexpr int kFrameWidth = 1024;
constexpr int kFrameHeight = 600;
constexpr int kImageWidth = 512;
constexpr size_t kFrameBytes = size_t(kFrameWidth) * kFrameHeight * 3;

std::string Exact(double v)
{
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

// The maker's fixture constants with a tint whose sums increase.
UVavePrivateInfo BenchPrivateInfo()
{
    UVavePrivateInfo info{};
    for (int k = 0; k < 256; ++k)
    {
        info.m_Red[k] = uint8_t(k);
        info.m_Green[k] = uint8_t(k * 3 / 4);
        info.m_Blue[k] = uint8_t(k / 2);
    }
    info.m_dOverallGain = 3.5;
    for (int j = 0; j < 8; ++j)
    {
        info.m_dFirstGainSet[j] = 0.5 * j - 1.25;
        info.m_dSecondGainSet[j] = 1.5 - 0.25 * j;
    }
    info.m_dMapOffsetIn = 28000.0;
    info.m_dMapOffsetOut = 80.0;
    info.m_dMapSlope = 0.0075;
    info.m_dGainConstant = -4.5;
    return info;
}

struct BenchLoop
{
    std::string folder;
    std::string chunks;
    std::string privateJson;
    std::unique_ptr<UDcm2RgbUtil> conversion;
    std::vector<UVaveRgbChunk> table;
};

// Writes the chunk files once (a tinted grey pattern that moves per frame,
// a grey tissue image beside it), as a finished conversion of a source file
// that the conversion then reuses, and reads them once into the page cache.
BenchLoop& TheLoop()
{
    static BenchLoop loop = [] {
        BenchLoop l;
        std::string pattern = "/tmp/vave_whole_tic_bench_XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
        {
            std::abort();
        }
        l.folder = pattern;
        l.chunks = l.folder + "/source.dcm_vave_tmp";
        const std::string source = l.folder + "/source.dcm";
        std::ofstream(source) << "source";
        const UVavePrivateInfo info = BenchPrivateInfo();
        std::vector<uint8_t> frame(kFrameBytes);
        for (int k = 0; k * kFramesPerChunk < kFrames; ++k)
        {
            std::FILE* out = std::fopen(MakeRgbChunkFileName(l.chunks, k).c_str(), "wb");
            if (!out)
            {
                std::abort();
            }
            for (int f = k * kFramesPerChunk; f < (k + 1) * kFramesPerChunk && f < kFrames; ++f)
            {
                for (int y = 0; y < kFrameHeight; ++y)
                {
                    for (int x = 0; x < kFrameWidth; ++x)
                    {
                        uint8_t* p = frame.data() + (size_t(y) * kFrameWidth + x) * 3;
                        const int g = (x * 7 + y * 3 + f * 5) & 255;
                        if (x < kImageWidth)
                        {
                            p[0] = info.m_Red[g];
                            p[1] = info.m_Green[g];
                            p[2] = info.m_Blue[g];
                        }
                        else
                        {
                            p[0] = p[1] = p[2] = uint8_t(g);
                        }
                    }
                }
                std::fwrite(frame.data(), 1, frame.size(), out);
            }
            std::fclose(out);
            l.table.push_back({false, k * kFramesPerChunk, k * kFramesPerChunk,
                               std::min(kFrames, (k + 1) * kFramesPerChunk) - 1, RgbChunkFileName(l.chunks, k)});
        }
        std::ofstream(UUDcmFrames2DIBList_WriteThread::SourceRecordPath(l.chunks), std::ios::binary)
            << UDcm2RgbUtil::DescribeSource(source);
        std::ofstream(RgbChunkFileName(l.chunks, -1)) << "";
        l.conversion = std::make_unique<UDcm2RgbUtil>();
        l.conversion->AddFile(nullptr, l.chunks, kFramesPerChunk, "", source);
        if (l.conversion->GetReusedFolders().empty())
        {
            std::abort();
        }

        l.privateJson = l.folder + "/private.json";
        std::ofstream json(l.privateJson);
        auto bytes = [&json](const char* name, const uint8_t* v) {
            json << "\"" << name << "\": [";
            for (int k = 0; k < 256; ++k)
            {
                json << (k ? ", " : "") << int(v[k]);
            }
            json << "],\n";
        };
        json << "{\n";
        bytes("red", info.m_Red);
        bytes("green", info.m_Green);
        bytes("blue", info.m_Blue);
        json << "\"first_gains\": [";
        for (int j = 0; j < 8; ++j)
        {
            json << (j ? ", " : "") << Exact(info.m_dFirstGainSet[j]);
        }
        json << "],\n\"second_gains\": [";
        for (int j = 0; j < 8; ++j)
        {
            json << (j ? ", " : "") << Exact(info.m_dSecondGainSet[j]);
        }
        json << "],\n\"overall_gain\": " << Exact(info.m_dOverallGain) << ",\n\"gain_constant\": "
             << Exact(info.m_dGainConstant) << ",\n\"offset_in\": " << Exact(info.m_dMapOffsetIn)
             << ",\n\"offset_out\": " << Exact(info.m_dMapOffsetOut) << ",\n\"slope\": " << Exact(info.m_dMapSlope)
             << "\n}\n";
        json.close();

        // The chunk files are large: they go when the program ends.
        static const std::string* s_pFolder = new std::string(l.folder);
        std::atexit([] { std::filesystem::remove_all(*s_pFolder); });
        return l;
    }();
    return loop;
}

// Ours: the engine's whole-frame curve through the exam's frame reader.
double OursSeconds(int mode, int& threads, std::vector<float>& tic)
{
    BenchLoop& loop = TheLoop();
    UVaveRgbFrameReader reader(&loop.table, int32_t(kFrameBytes), 10, loop.conversion.get());
    ContrastImageInfo info;
    info.pFrameSource = &reader;
    info.nFrameCount = kFrames;
    info.nWidth = kImageWidth;
    info.nHeight = kFrameHeight;
    info.nTrackLeft = kImageWidth;
    info.fFrameRate = 10.0F;
    info.nFrameWidth = kFrameWidth;
    info.nFrameHeight = kFrameHeight;
    info.nBitsPerPixel = 24;
    info.PrivateInfo = BenchPrivateInfo();
    info.nConversionMode = mode;
    tic.assign(kFrames, 0.0F);
    int32_t count = 0;
    const auto start = paired_bench::Clock::now();
    UVaveAnalyseProcMng::GetInstance()->CalcWholeTic(info, tic.data(), count, 0, 0);
    const double seconds = paired_bench::SecondsSince(start);
    threads = UVaveAnalyseProcMng::GetInstance()->GetProc()->GetWholeTicThreadCount();
    return seconds;
}

// The bandwidth peer: every byte of the contrast rectangles, once.
double BandwidthSeconds(uint64_t& sum)
{
    BenchLoop& loop = TheLoop();
    const auto start = paired_bench::Clock::now();
    sum = 0;
    for (const UVaveRgbChunk& chunk : loop.table)
    {
        const int fd = ::open(chunk.m_strPath.c_str(), O_RDONLY);
        struct stat st;
        if (fd < 0 || ::fstat(fd, &st) != 0)
        {
            std::abort();
        }
        const auto* data = static_cast<const uint8_t*>(::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_SHARED, fd, 0));
        ::close(fd);
        if (data == MAP_FAILED)
        {
            std::abort();
        }
        for (int f = 0; f <= chunk.m_nLastFrame - chunk.m_nFirstFrame; ++f)
        {
            const uint8_t* frame = data + size_t(f) * kFrameBytes;
            for (int y = 0; y < kFrameHeight; ++y)
            {
                const uint8_t* row = frame + size_t(y) * kFrameWidth * 3;
                uint64_t rowSum = 0;
                for (int b = 0; b < kImageWidth * 3; ++b)
                {
                    rowSum += row[b];
                }
                sum += rowSum;
            }
        }
        ::munmap(const_cast<uint8_t*>(data), size_t(st.st_size));
    }
    return paired_bench::SecondsSince(start);
}

// The numpy peer's own time for the computation.
double NumpySeconds(int mode, std::vector<double>& curve)
{
    BenchLoop& loop = TheLoop();
    const std::string script = std::string(TEST_DATA_DIR) + "/../tools/vave_reference.py";
    const std::vector<std::string> frameArgs = {
        "--private", loop.privateJson, "--mode", std::to_string(mode), "--chunks", loop.chunks, "--frame-width",
        std::to_string(kFrameWidth), "--frame-height", std::to_string(kFrameHeight), "--count",
        std::to_string(kFrames), "--rect", "0,0," + std::to_string(kImageWidth) + "," + std::to_string(kFrameHeight)};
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

void Prepare()
{
    TheLoop();
    if (!UVaveAnalyseProcMng::GetInstance()->GetProc())
    {
        UVaveAnalyseProcMng::GetInstance()->Create();
        UVaveAnalyseProcMng::GetInstance()->SetReady();
    }
    // Into the page cache.
    uint64_t sum = 0;
    BandwidthSeconds(sum);
}

void WholeTicAgainstNumpy(benchmark::State& state, int mode)
{
    Prepare();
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
    Prepare();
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
