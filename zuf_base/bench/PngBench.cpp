// Loading a 1920 x 1080 24-bit PNG from disk: the PNG picture file against
// libpng's simplified reader (png_image_finish_read into B, G, R, the
// layout our bitmap holds) on the same file, both timed in the same
// iterations. "ratio" is libpng's time over ours, our speed as a share of
// libpng's; the goal is at least 0.8.

#include "LargeBufPool.h"
#include "UPngFile.h"

#include <png.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kWidth = 1920, kHeight = 1080;

// The application reserves the large buffer pools at start-up, and bitmaps
// and the work buffers of picture files take their pixels from them; so
// does this program, once, before the first picture.
void EnsureLargeBufferPools()
{
    static const bool ready = [] {
        const size_t size = 64u << 20;
        void* space = std::aligned_alloc(4096, size);
        linit(space, 1, &size, &size);
        return true;
    }();
    (void)ready;
}

// A photo-like picture (smooth gradients with a little noise) written once
// by our own writer: a plain RGB PNG without gamma or colour-space chunks,
// so neither reader has a conversion to make.
class PictureFile
{
public:
    PictureFile()
    {
        EnsureLargeBufferPools();
        std::string pattern = (std::filesystem::temp_directory_path() / "pngbench_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_Folder = pattern;
        m_Path = (m_Folder / "picture.png").string();

        std::vector<unsigned char> pixels(size_t(kWidth) * kHeight * 3);
        std::mt19937 rng(11);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                for (int c = 0; c < 3; ++c)
                    pixels[(size_t(y) * kWidth + x) * 3 + c] =
                        static_cast<unsigned char>((x * (c + 1) / 8 + y / 5 + rng() % 8) & 0xFF);
        UPngFile writer;
        if (!writer.Save(m_Path.c_str(), kHeight, kWidth, 24, pixels.data()))
            std::abort();
    }
    ~PictureFile()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }
    const char* Path() const { return m_Path.c_str(); }

private:
    std::filesystem::path m_Folder;
    std::string m_Path;
};

const PictureFile& Picture()
{
    static const PictureFile file;
    return file;
}

// The caller keeps the picture as a bitmap handle, which shares the file
// object's pixels.
bool LoadOurs(const char* path, UDIB& out)
{
    UPngFile png;
    if (!png.Load(path))
        return false;
    png.GetDib(out);
    benchmark::DoNotOptimize(out.GetConstImageData());
    return out.Width() == kWidth && out.Height() == kHeight && out.BitCount() == 24;
}

bool LoadLibpng(const char* path, std::vector<unsigned char>& out)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path))
        return false;
    image.format = PNG_FORMAT_BGR;
    if (image.width != kWidth || image.height != kHeight || PNG_IMAGE_SIZE(image) != out.size())
    {
        png_image_free(&image);
        return false;
    }
    const bool ok = png_image_finish_read(&image, nullptr, out.data(), 0, nullptr) != 0;
    png_image_free(&image);
    benchmark::DoNotOptimize(out.data());
    return ok;
}

void BM_PngLoad1920x1080VsLibpng(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const char* path = Picture().Path();
    UDIB ours;
    std::vector<unsigned char> theirs(size_t(kWidth) * kHeight * 3);
    double oursNs = 0, peerNs = 0;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        const bool a = LoadOurs(path, ours);
        const auto t1 = Clock::now();
        const bool b = LoadLibpng(path, theirs);
        const auto t2 = Clock::now();
        if (!a || !b)
        {
            state.SkipWithError("load failed");
            return;
        }
        oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        peerNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    if (size_t(ours.GetImageLen()) != theirs.size() ||
        std::memcmp(ours.GetConstImageData(), theirs.data(), theirs.size()) != 0)
    {
        state.SkipWithError("our reader and libpng disagree");
        return;
    }
    const double n = double(state.iterations());
    state.counters["ours_ms"] = oursNs / n / 1e6;
    state.counters["libpng_ms"] = peerNs / n / 1e6;
    state.counters["ratio"] = peerNs / oursNs;
    state.counters["goal"] = 0.8;
}
BENCHMARK(BM_PngLoad1920x1080VsLibpng)->Unit(benchmark::kMillisecond);
} // namespace
