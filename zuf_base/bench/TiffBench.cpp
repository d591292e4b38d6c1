// Writing a 2048 x 2048 24-bit picture as an LZW TIFF: the TIFF picture
// file against libtiff called directly with the same tags, each turning the
// bitmap's B, G, R pixels into the file's R, G, B, both timed in the same
// iterations. A save replaces its file only when the new one is whole
// (written beside it, synced, renamed over it, the folder synced), so the
// peer does the same around libtiff's write. "ratio" is libtiff's time over
// ours, our speed as a share of libtiff's; the goal is at least 0.9.

#include "LargeBufPool.h"
#include "UTiffFile.h"

#include <tiffio.h>

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kSide = 2048;

// The application reserves the large buffer pools at start-up, and bitmaps
// and the work buffers of picture files take their pixels from them; so
// does this program, once, before the first picture.
void EnsureLargeBufferPools()
{
    static const bool ready = [] {
        const size_t size = 128u << 20;
        void* space = std::aligned_alloc(4096, size);
        linit(space, 1, &size, &size);
        return true;
    }();
    (void)ready;
}

// A photo-like picture: smooth gradients with a little noise.
std::vector<unsigned char> Picture()
{
    std::vector<unsigned char> pixels(size_t(kSide) * kSide * 3);
    std::mt19937 rng(7);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            for (int c = 0; c < 3; ++c)
                pixels[(size_t(y) * kSide + x) * 3 + c] =
                    static_cast<unsigned char>((x * (c + 1) / 8 + y / 5 + rng() % 8) & 0xFF);
    return pixels;
}

bool WriteOurs(const std::string& path, const std::vector<unsigned char>& bgr)
{
    UTiffFile tiff;
    return tiff.Save(path.c_str(), kSide, kSide, 24, bgr.data());
}

bool WriteLibtiff(const std::string& path, const std::vector<unsigned char>& bgr)
{
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    TIFF* tif = TIFFFdOpen(fd, temp.c_str(), "w");
    if (tif == nullptr)
    {
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(kSide));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(kSide));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    std::vector<unsigned char> row(size_t(kSide) * 3);
    bool ok = true;
    for (int y = 0; ok && y < kSide; ++y)
    {
        const unsigned char* source = bgr.data() + size_t(y) * row.size();
        for (size_t i = 0; i < row.size(); i += 3)
        {
            row[i] = source[i + 2];
            row[i + 1] = source[i + 1];
            row[i + 2] = source[i];
        }
        ok = TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) > 0;
    }
    ok = ok && TIFFFlush(tif) == 1 && ::fsync(fd) == 0;
    TIFFClose(tif); // closes fd
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
    {
        ::unlink(temp.c_str());
        return false;
    }
    const int dir = ::open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0)
    {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void BM_TiffWrite2048VsLibtiff(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    EnsureLargeBufferPools();
    const std::vector<unsigned char> bgr = Picture();
    std::string pattern = (std::filesystem::temp_directory_path() / "tiffbench_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    const std::string ours = (folder / "ours.tif").string();
    const std::string theirs = (folder / "theirs.tif").string();
    double oursNs = 0, peerNs = 0;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        const bool a = WriteOurs(ours, bgr);
        const auto t1 = Clock::now();
        const bool b = WriteLibtiff(theirs, bgr);
        const auto t2 = Clock::now();
        if (!a || !b)
        {
            state.SkipWithError("write failed");
            break;
        }
        oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        peerNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (oursNs <= 0)
        return;
    const double n = double(state.iterations());
    state.counters["ours_ms"] = oursNs / n / 1e6;
    state.counters["libtiff_ms"] = peerNs / n / 1e6;
    state.counters["ratio"] = peerNs / oursNs;
    state.counters["goal"] = 0.9;
}
BENCHMARK(BM_TiffWrite2048VsLibtiff)->Unit(benchmark::kMillisecond);
} // namespace
