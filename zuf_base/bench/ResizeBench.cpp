// Lanczos reduction of a 1920 x 1080 32-bit picture to 960 x 540: our
// resize tool (SSE2 path, as on every x86-64 host) against libswscale's
// SWS_LANCZOS on the same pixels. Frames per second are the items per
// second; the goal is at least half of libswscale's rate.

#include "UImageResizeTool.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

namespace
{
constexpr int kSrcW = 1920, kSrcH = 1080, kDstW = 960, kDstH = 540;

// A smooth gradient with noise on top: filters do the same work on any
// content, but the output should not be a constant.
const std::vector<uint8_t>& Source()
{
    static const std::vector<uint8_t> pixels = [] {
        std::vector<uint8_t> p(static_cast<size_t>(kSrcW) * kSrcH * 4);
        std::mt19937 rng(5);
        for (int y = 0; y < kSrcH; ++y)
            for (int x = 0; x < kSrcW; ++x)
                for (int c = 0; c < 4; ++c)
                    p[(static_cast<size_t>(y) * kSrcW + x) * 4 + c] =
                        static_cast<uint8_t>((x * (c + 1) + y * 3) / 16 + rng() % 32);
        return p;
    }();
    return pixels;
}

void BM_UImageResizeTool(benchmark::State& state)
{
    const auto& src = Source();
    std::vector<uint8_t> out(static_cast<size_t>(kDstW) * kDstH * 4);
    UImageResizeTool tool(src.data(), kSrcW, kSrcH, 32, IMAGE_FILTER_LANCZOS3, 1);
    for (auto _ : state)
    {
        if (!tool.ResizeImage(out.data(), kDstW, kDstH, 32))
            state.SkipWithError("resize failed");
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UImageResizeTool)->Unit(benchmark::kMillisecond);

void BM_SwscaleLanczos(benchmark::State& state)
{
    const auto& src = Source();
    std::vector<uint8_t> out(static_cast<size_t>(kDstW) * kDstH * 4);
    SwsContext* ctx = sws_getContext(kSrcW, kSrcH, AV_PIX_FMT_BGRA, kDstW, kDstH, AV_PIX_FMT_BGRA, SWS_LANCZOS,
                                     nullptr, nullptr, nullptr);
    if (!ctx)
    {
        state.SkipWithError("no swscale context");
        return;
    }
    const uint8_t* srcPlanes[1] = {src.data()};
    const int srcStride[1] = {kSrcW * 4};
    uint8_t* dstPlanes[1] = {out.data()};
    const int dstStride[1] = {kDstW * 4};
    for (auto _ : state)
    {
        sws_scale(ctx, srcPlanes, srcStride, 0, kSrcH, dstPlanes, dstStride);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    sws_freeContext(ctx);
}
BENCHMARK(BM_SwscaleLanczos)->Unit(benchmark::kMillisecond);
// Both in the same iterations, so machine load hits them alike. "ratio" is
// libswscale's time over ours; the goal is at least 0.5.
void BM_UImageResizeToolVsSwscale(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const auto& src = Source();
    std::vector<uint8_t> ours(static_cast<size_t>(kDstW) * kDstH * 4);
    std::vector<uint8_t> theirs(ours.size());
    UImageResizeTool tool(src.data(), kSrcW, kSrcH, 32, IMAGE_FILTER_LANCZOS3, 1);
    SwsContext* ctx = sws_getContext(kSrcW, kSrcH, AV_PIX_FMT_BGRA, kDstW, kDstH, AV_PIX_FMT_BGRA, SWS_LANCZOS,
                                     nullptr, nullptr, nullptr);
    if (!ctx)
    {
        state.SkipWithError("no swscale context");
        return;
    }
    const uint8_t* srcPlanes[1] = {src.data()};
    const int srcStride[1] = {kSrcW * 4};
    uint8_t* dstPlanes[1] = {theirs.data()};
    const int dstStride[1] = {kDstW * 4};
    double oursNs = 0, peerNs = 0;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        const bool done = tool.ResizeImage(ours.data(), kDstW, kDstH, 32);
        benchmark::DoNotOptimize(ours.data());
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        sws_scale(ctx, srcPlanes, srcStride, 0, kSrcH, dstPlanes, dstStride);
        benchmark::DoNotOptimize(theirs.data());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        if (!done)
        {
            state.SkipWithError("resize failed");
            break;
        }
        oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        peerNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    sws_freeContext(ctx);
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursNs / n / 1e6;
    state.counters["swscale_ms"] = peerNs / n / 1e6;
    state.counters["ratio"] = peerNs / oursNs;
    state.counters["goal"] = 0.5;
}
BENCHMARK(BM_UImageResizeToolVsSwscale)->Unit(benchmark::kMillisecond);
} // namespace
