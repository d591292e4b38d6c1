// Lanczos reduction of a 1920 x 1080 32-bit picture to 960 x 540: our
// resize tool (SSE2 path, as on every x86-64 host) against libswscale's
// SWS_LANCZOS on the same pixels, both in every iteration; the goal is at
// least half of libswscale's rate.

#include "PairedBench.h"
#include "UImageResizeTool.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <benchmark/benchmark.h>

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

// Both in the same iterations, so machine load hits them alike. "ratio" is
// libswscale's time over ours; the goal is at least 0.5.
void BM_UImageResizeToolVsSwscale(benchmark::State& state)
{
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
    paired_bench::Compare(
        state, "ours",
        [&]() -> int64_t {
            if (!tool.ResizeImage(ours.data(), kDstW, kDstH, 32))
                state.SkipWithError("resize failed");
            benchmark::DoNotOptimize(ours.data());
            benchmark::ClobberMemory();
            return 0;
        },
        "swscale",
        [&]() -> int64_t {
            sws_scale(ctx, srcPlanes, srcStride, 0, kSrcH, dstPlanes, dstStride);
            benchmark::DoNotOptimize(theirs.data());
            benchmark::ClobberMemory();
            return 0;
        },
        0.5);
    sws_freeContext(ctx);
}
BENCHMARK(BM_UImageResizeToolVsSwscale)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
