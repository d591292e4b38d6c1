// Tracking steps on 800 x 600 frames, run over whole loops: a start frame and
// then one step per frame, forward and backward from the middle, as the
// program tracks a contrast loop. No other tracker computes this algorithm,
// so there is no peer to compare with; "step" is the loop's time per tracked
// frame, the start frames' copies included (the goal is under 10 ms;
// "ratio" is that budget over the time a step took, "goal" 1).

#include "MotionLockApi.h"
#include "SyntheticTexture.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace
{
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kMargin = 24;
constexpr int kFrames = 31;
constexpr int kStart = 15;
constexpr double kStepBudgetSeconds = 0.010;

const std::vector<std::vector<uint8_t>>& Frames()
{
    static const std::vector<std::vector<uint8_t>> frames = [] {
        const motionlock_test::Texture texture(kWidth + 2 * kMargin, kHeight + 2 * kMargin, 2.5, 110.0, 35.0, 800);
        motionlock_test::Random random(600);
        std::vector<std::vector<uint8_t>> result;
        for (int k = 0; k < kFrames; ++k)
        {
            motionlock_test::FrameLook look;
            look.dx = 8.0 * std::sin(k * 0.3);
            look.dy = 5.0 * std::sin(k * 0.2 + 1.0);
            look.noise = 5.0;
            result.push_back(motionlock_test::CutFrame(texture, kWidth, kHeight, kMargin, look, random));
        }
        return result;
    }();
    return frames;
}

void TrackLoop800x600(benchmark::State& state)
{
    const std::vector<std::vector<uint8_t>>& frames = Frames();
    const std::vector<uint8_t> mask(static_cast<size_t>(kWidth) * kHeight, 1);
    UMotionLock::ImagePara image;
    image.nWidth = kWidth;
    image.nHeight = kHeight;
    image.pMask = mask.data();
    std::vector<UMotionLock::Mypoint> points(kFrames);
    MotionLockAlgm* instance = dllGetInstance();
    std::chrono::duration<double> spent{};
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int direction : {1, -1})
        {
            UMotionLock::TrackingPara tracking;
            tracking.nFrameIndex = kStart;
            tracking.bFirstFrame = 1;
            DynamicTracking(instance, frames[kStart].data(), &image, &tracking, points.data());
            tracking.bFirstFrame = 0;
            for (int k = kStart + direction; k >= 0 && k < kFrames; k += direction)
            {
                tracking.nFrameIndex = k;
                DynamicTracking(instance, frames[k].data(), &image, &tracking, points.data());
            }
            ResetDynamicTrackParam(instance);
        }
        benchmark::DoNotOptimize(points.data());
        spent += std::chrono::steady_clock::now() - start;
    }
    dllDestroyInstance(instance);
    // The time limit as the benchmark summary reads it: "ratio" is the 10 ms
    // budget of a step over the time a step took, "goal" 1.
    if (state.iterations() > 0)
    {
        const double perStep = spent.count() / static_cast<double>(state.iterations()) / (kFrames - 1);
        state.counters["budget_ms"] = kStepBudgetSeconds * 1000;
        state.counters["ratio"] = kStepBudgetSeconds / perStep;
        state.counters["goal"] = 1.0;
    }
    // Every frame but the start is one tracking step.
    state.counters["step"] = benchmark::Counter(kFrames - 1, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(TrackLoop800x600)->Unit(benchmark::kMillisecond);
}  // namespace
