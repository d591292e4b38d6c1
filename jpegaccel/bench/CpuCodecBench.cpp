// CPU encode and decode against TurboJPEG's API on the same images in the
// same iterations: tjCompress2 from BGRX pixels at 4:2:0 and quality 100,
// tjDecompress2 to BGRX. "ratio" is TurboJPEG's time over ours, our
// throughput as a share of TurboJPEG's (goal: at least 0.95 both ways). Both
// sides allocate their output afresh each time, as callers of ours do.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include <turbojpeg.h>

#include "jpegaccel.h"

namespace
{
// An ultrasound-like picture: smooth gradients with speckle.
std::vector<uint32_t> Pixels(int width, int height)
{
    // The width is widened to size_t before the multiplication, so the product is not formed in
    // int.
    std::vector<uint32_t> p(static_cast<size_t>(width) * height);
    uint32_t s = 7;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // A linear congruential generator with a fixed seed gives the same speckle on each
            // run, so results can be compared between runs. Unsigned overflow simply wraps. The
            // speckle is taken from bits 16 to 19 because the lowest bits of such a generator
            // repeat after very few steps.
            s = s * 1103515245u + 12345u;
            // At the last pixel of 640 x 480 the gradients give 639 * 200 / 640 = 199 and 479 * 40
            // / 480 = 39; with speckle of at most 15 the sum peaks at 253. Adding 10 or 20 can
            // pass 255, so the masks below wrap the channel (273 becomes 17) instead of carrying
            // into its neighbour.
            const uint32_t v = static_cast<uint32_t>(x * 200 / width + y * 40 / height) + ((s >> 16) & 15);
            p[static_cast<size_t>(y) * width + x] = 0xFF000000u | (v & 0xFF) << 16 | ((v + 10) & 0xFF) << 8 | ((v + 20) & 0xFF);
        }
    return p;
}

// Takes total nanoseconds and shows the mean per iteration in milliseconds. The ratio needs no
// division by the count: totals of 400 ms for ours and 500 ms for the peer give 1.25. The goal is
// only printed beside it; a lower ratio does not fail the run.
void Report(benchmark::State& state, double oursNs, double peerNs)
{
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursNs / n / 1e6;
    state.counters["turbojpeg_ms"] = peerNs / n / 1e6;
    state.counters["ratio"] = peerNs / oursNs;
    state.counters["goal"] = 0.95;
}

void EncodeVsTurboJpeg(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const auto pixels = Pixels(width, height);
    const auto* bytes = reinterpret_cast<const unsigned char*>(pixels.data());
    tjhandle tj = tjInitCompress();
    double oursNs = 0;
    double peerNs = 0;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        // A null pointer and zero size make the memory destination allocate the stream itself, so
        // the allocation falls inside the timed interval.
        unsigned char* ours = nullptr;
        uint32_t oursSize = 0;
        rgb2jpeg(bytes, width, height, &ours, &oursSize);
        const auto t1 = std::chrono::steady_clock::now();
        unsigned char* peer = nullptr;
        unsigned long peerSize = 0;
        tjCompress2(tj, bytes, width, 0, height, TJPF_BGRX, &peer, &peerSize, TJSAMP_420, 100, 0);
        const auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ours);
        benchmark::DoNotOptimize(peer);
        // Both buffers are freed after t2, so neither interval includes it, and each goes back to
        // its own library's allocator. The benchmark's own time column covers both codecs and the
        // frees; the counters are what separate them.
        release(ours);
        tjFree(peer);
        oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        peerNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    tjDestroy(tj);
    Report(state, oursNs, peerNs);
}

void DecodeVsTurboJpeg(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const auto pixels = Pixels(width, height);
    unsigned char* stream = nullptr;
    uint32_t size = 0;
    // Both decoders read this one stream, made once by our encoder before the loop, so encoding is
    // not part of the timing.
    rgb2jpeg(reinterpret_cast<const unsigned char*>(pixels.data()), width, height, &stream, &size);
    tjhandle tj = tjInitDecompress();
    std::vector<unsigned char> peer(4 * static_cast<size_t>(width) * height);
    double oursNs = 0;
    double peerNs = 0;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        unsigned char* ours = nullptr;
        uint32_t w = 0;
        uint32_t h = 0;
        jpeg2rgb(stream, size, &ours, &w, &h);
        const auto t1 = std::chrono::steady_clock::now();
        // Allocated after t1 so that TurboJPEG's time includes getting the image buffer, as
        // jpeg2rgb's does.
        auto* peerPixels = static_cast<unsigned char*>(tjAlloc(static_cast<int>(peer.size())));
        tjDecompress2(tj, stream, size, peerPixels, width, 0, height, TJPF_BGRX, 0);
        const auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ours);
        benchmark::DoNotOptimize(peerPixels);
        release(ours);
        tjFree(peerPixels);
        oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        peerNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    tjDestroy(tj);
    release(stream);
    Report(state, oursNs, peerNs);
}

BENCHMARK(EncodeVsTurboJpeg)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeVsTurboJpeg)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
} // namespace
