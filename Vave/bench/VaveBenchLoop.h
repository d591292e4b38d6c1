#pragma once

// The loop the engine's benchmarks share: 300 frames of 1024 x 600, a
// 512 x 600 contrast image (a tinted grey pattern that moves per frame)
// beside a grey tissue image, written once as the chunk files of a finished
// conversion and served by the exam's frame reader from the page cache; the
// numpy reference's options for the same files; and the memory-bandwidth
// peer that reads every byte of the contrast rectangles once.

#include "ContrastImageInfo.h"
#include "NumpyPeer.h"
#include "PairedBench.h"
#include "UDcm2RgbUtil.h"
#include "UUDcmFrames2DIBList_WriteThread.h"
#include "UVaveAnalyseProcMng.h"
#include "UVavePrivateInfo.h"
#include "UVaveRgbFrameReader.h"
#include "UVaveStudy.h"
#include "VavePrivateInfoSupport.h"
#include "VaveRgbFrameGeometry.h"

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

namespace vave_bench
{
constexpr int kFrames = 300;
constexpr int kFramesPerChunk = 100;
constexpr int kFrameWidth = 1024;
constexpr int kFrameHeight = 600;
constexpr int kImageWidth = 512;
constexpr size_t kFrameBytes = size_t(kFrameWidth) * kFrameHeight * 3;

using vave_analysis_test::Exact;

// The maker's fixture constants with a tint whose sums increase.
inline UVavePrivateInfo BenchPrivateInfo()
{
    UVavePrivateInfo info{};
    vave_analysis_test::SetColorMap(info, vave_analysis_test::ColorMap::Increasing);
    vave_analysis_test::SetFixtureGains(info);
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

// Written once, as a finished conversion of a source file that the
// conversion then reuses; removed when the program ends.
inline BenchLoop& TheLoop()
{
    static BenchLoop loop = [] {
        BenchLoop l;
        std::string pattern = "/tmp/vave_bench_loop_XXXXXX";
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
        vave_analysis_test::WritePrivateJson(l.privateJson, info);

        // The chunk files are large: they go when the program ends.
        static const std::string* s_pFolder = new std::string(l.folder);
        std::atexit([] { std::filesystem::remove_all(*s_pFolder); });
        return l;
    }();
    return loop;
}

// The loop as the whole-image study describes it, in a conversion mode.
inline ContrastImageInfo BenchImageInfo(UVaveRgbFrameReader* reader, int mode)
{
    ContrastImageInfo info;
    info.pFrameSource = reader;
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
    return info;
}

// The reference's frame options for the loop's chunk files.
inline std::vector<std::string> ReferenceLoopArgs(int mode)
{
    BenchLoop& loop = TheLoop();
    return {"--private",     loop.privateJson,
            "--mode",        std::to_string(mode),
            "--chunks",      loop.chunks,
            "--frame-width", std::to_string(kFrameWidth),
            "--frame-height", std::to_string(kFrameHeight),
            "--count",       std::to_string(kFrames),
            "--rect",        "0,0," + std::to_string(kImageWidth) + "," + std::to_string(kFrameHeight)};
}

inline std::string ReferenceScript()
{
    return std::string(TEST_DATA_DIR) + "/../tools/vave_reference.py";
}

// The bandwidth peer: every byte of the contrast rectangles, once.
inline double BandwidthSeconds(uint64_t& sum)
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
        const auto* data =
            static_cast<const uint8_t*>(::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_SHARED, fd, 0));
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

// The loop written, an engine behind the holder, and the chunk files in
// the page cache.
inline void PrepareLoop()
{
    TheLoop();
    if (!UVaveAnalyseProcMng::GetInstance()->GetProc())
    {
        UVaveAnalyseProcMng::GetInstance()->Create();
        UVaveAnalyseProcMng::GetInstance()->SetReady();
    }
    uint64_t sum = 0;
    BandwidthSeconds(sum);
}

// Seconds of one calculation of a study, from its start to its thread's
// end; -1 when its thread did not start.
inline double StudySeconds(UVaveStudy& study)
{
    const auto start = paired_bench::Clock::now();
    if (!study.StartCalc())
    {
        return -1;
    }
    study.WaitForCalc();
    return paired_bench::SecondsSince(start);
}
} // namespace vave_bench
