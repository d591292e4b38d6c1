// The whole-frame time-intensity curve: against the numpy reference in the
// three modes, against the true curve of a known bolus, the exclusions, the
// baseline over readable frames, stops, thread counts and the progress seen
// from another thread.

#include "FileTestSupport.h"
#include "VaveAnalysisSupport.h"

#include <gtest/gtest.h>

#include <omp.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

using namespace vave_analysis_test;

namespace
{
struct WholeTicRun
{
    bool ok = false;
    int32_t count = -1;
    std::vector<float> caller;
    std::vector<float> engine;
};

// Runs the curve with the caller's array filled with `fill`.
WholeTicRun RunWholeTic(UImgImpContrastAnalyseProc& proc, const ContrastImageInfo& info, float fill = -7.0F,
                        int32_t offsetX = 0, int32_t offsetY = 0)
{
    WholeTicRun run;
    run.caller.assign(size_t(info.nFrameCount), fill);
    run.ok = proc.CalcWholeTic(info, run.caller.data(), run.count, offsetX, offsetY);
    if (proc.GetWholeTic())
    {
        run.engine.assign(proc.GetWholeTic(), proc.GetWholeTic() + info.nFrameCount);
    }
    return run;
}

// Uniform frames of the given grey levels (R = G = B); with centreOnly,
// only the centre pixel has the level and the rest is white.
std::vector<std::vector<uint8_t>> UniformFrames(int32_t w, int32_t h, const std::vector<int>& greys, bool centreOnly)
{
    std::vector<std::vector<uint8_t>> frames;
    for (int g : greys)
    {
        std::vector<uint8_t> f(size_t(w) * h * 3, centreOnly ? 255 : uint8_t(g));
        if (centreOnly)
        {
            const size_t at = (size_t(h / 2) * w + w / 2) * 3;
            f[at] = f[at + 1] = f[at + 2] = uint8_t(g);
        }
        frames.push_back(f);
    }
    return frames;
}

struct EdgeCase
{
    const char* name;
    int32_t width;
    int32_t height;
    bool centreOnly;
    std::vector<int> greys;
    std::vector<FrameRange> excluded;
    // The expected curve in grey steps of 0.3765.
    std::vector<double> steps;
    // The frame whose reading clears the ready flag; -1 for none.
    int32_t stopAt;
};

const std::vector<EdgeCase> kWholeTicEdgeCases = {
    // Baseline (30 x 6 + 32 x 2 + 40 + 46) / 10 = 30.
    {"frames 3 and 4 excluded between 10 and 16",
     8, 6, false, {25, 25, 40, 32, 32, 46, 25, 25, 25, 25, 30, 31},
     {{3, 4}}, {0, 0, 10, 12, 14, 16, 0, 0, 0, 0, 0, 1}, -1},
    // Baseline (30 x 9 + 48) / 10 = 31.8: frames 1 and 2 rise from 0 to 16.2.
    {"frame 0 excluded", 8, 6, false, {30, 30, 30, 48, 30, 30, 30, 30, 30, 30, 30, 40},
     {{0, 2}}, {0, 5.4, 10.8, 16.2, 0, 0, 0, 0, 0, 0, 0, 8.2}, -1},
    // Baseline 31: frame 9 has 9; the excluded end repeats it.
    {"last frames excluded", 8, 6, false, {30, 30, 30, 30, 30, 30, 30, 30, 30, 40, 90, 90, 90},
     {{10, 12}}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 9, 9}, -1},
    // One pixel: only the centre is read.
    {"a 3 x 3 rectangle", 3, 3, true, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 20, 30},
     {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 20}, -1},
    // The flag clears while frame 10 is read: frame 10 keeps its value, the
    // rest stay 0 (and untouched in the caller's array).
    {"a stop through the ready flag", 8, 6, false, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 20, 30, 40},
     {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0}, 10},
};
} // namespace

TEST(VaveWholeTic, EdgeCases)
{
    for (const EdgeCase& c : kWholeTicEdgeCases)
    {
        SCOPED_TRACE(c.name);
        ScopedAnalysisEngine engine;
        MemoryFrameReader reader;
        reader.frames = UniformFrames(c.width, c.height, c.greys, c.centreOnly);
        if (c.stopAt >= 0)
        {
            reader.onRead = [&c](int32_t frame) {
                if (frame == c.stopAt)
                {
                    UVaveAnalyseProcMng::GetInstance()->ClearReadyForTesting();
                }
            };
        }
        ContrastImageInfo info =
            ImageInfo(&reader, int32_t(c.greys.size()), c.width, c.height, 0, 0, c.width, c.height);
        info.ExcludedFrames = c.excluded;
        const WholeTicRun run = RunWholeTic(*engine, info);
        EXPECT_TRUE(run.ok);
        EXPECT_EQ(run.count, int32_t(c.greys.size()));
        ASSERT_EQ(run.engine.size(), c.steps.size());
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            EXPECT_NEAR(run.engine[i], c.steps[i] * 0.3765, 2e-5) << "frame " << i;
            const bool stopped = c.stopAt >= 0 && int32_t(i) > c.stopAt;
            EXPECT_EQ(run.caller[i], stopped ? -7.0F : run.engine[i]) << "frame " << i;
        }
        EXPECT_EQ(engine->GetProgressDone(), engine->GetProgressTotal());
        if (c.width == 3)
        {
            EXPECT_EQ(engine->GetWholeTicThreadCount(), 1);
        }
    }
}

// Against the reference on noisy bolus loops, in the three modes, with
// exclusions, a missing frame among the first ten and an offset.
TEST(VaveWholeTic, AgainstTheReferenceInTheThreeModes)
{
    ScopedTempDir temp;
    for (int mode : {CONVERSION_LUMA, CONVERSION_GAIN_LINEAR, CONVERSION_GAIN_INDEX})
    {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        ScopedAnalysisEngine engine;
        MemoryFrameReader reader;
        BolusLoop loop;
        loop.seed = 11 + uint32_t(mode);
        ContrastImageInfo info = ImageInfo(&reader, loop.frames, loop.frameWidth, loop.frameHeight, loop.left - 2,
                                           loop.top - 1, loop.width, loop.height, mode);
        SetColorMap(info.PrivateInfo, mode == CONVERSION_GAIN_INDEX ? ColorMap::FileGiven : ColorMap::Increasing);
        SetFixtureGains(info.PrivateInfo);
        reader.frames = loop.Make(mode == CONVERSION_LUMA ? nullptr : &info.PrivateInfo);
        reader.missing = {4, 17};
        info.ExcludedFrames = {{12, 14}, {20, 20}, {37, 39}};
        const WholeTicRun run = RunWholeTic(*engine, info, -7.0F, 2, 1);
        ASSERT_TRUE(run.ok);

        const std::string json = temp.Path() + "/private.json";
        const std::string frames = temp.Path() + "/frames.raw";
        WritePrivateJson(json, info.PrivateInfo);
        WriteFrames(frames, reader.frames);
        std::vector<std::string> args = ReferenceFrameArgs(json, mode, frames, info, 2, 1);
        args.insert(args.begin(), "whole-tic");
        args.insert(args.end(), {"--exclude", "12-14", "--exclude", "20-20", "--exclude", "37-39", "--missing", "4,17"});
        const std::vector<double> reference = Reference(args);
        ASSERT_EQ(reference.size(), size_t(loop.frames));
        double peak = 0;
        for (int32_t i = 0; i < loop.frames; ++i)
        {
            EXPECT_LE(std::fabs(run.engine[size_t(i)] - reference[size_t(i)]), 1e-5 * std::fabs(reference[size_t(i)]))
                << "frame " << i << ": " << run.engine[size_t(i)] << " against " << reference[size_t(i)];
            EXPECT_EQ(run.caller[size_t(i)], run.engine[size_t(i)]);
            peak = std::max(peak, reference[size_t(i)]);
        }
        // The loop has a curve to compare: a bolus well above the noise.
        EXPECT_GT(peak, 10.0);
    }
}

// Without noise, grey pixels: every value within one grey step of the true
// window mean minus the true baseline.
TEST(VaveWholeTic, GroundTruthOfABolus)
{
    ScopedAnalysisEngine engine;
    MemoryFrameReader reader;
    BolusLoop loop;
    loop.noise = 0;
    loop.frames = 60;
    reader.frames = loop.Make(nullptr);
    const ContrastImageInfo info = ImageInfo(&reader, loop.frames, loop.frameWidth, loop.frameHeight, loop.left,
                                             loop.top, loop.width, loop.height);
    const WholeTicRun run = RunWholeTic(*engine, info);
    ASSERT_TRUE(run.ok);
    const std::vector<double> truth = loop.Truth();
    for (int32_t i = 0; i < loop.frames; ++i)
    {
        EXPECT_NEAR(run.engine[size_t(i)], truth[size_t(i)], 0.3765) << "frame " << i;
    }
    EXPECT_GT(*std::max_element(truth.begin(), truth.end()), 30.0);
}

// The baseline is the mean of the first frames that could be read: a loop
// of one grey level with unreadable frames among the first ten is flat.
TEST(VaveWholeTic, BaselineOverReadableFrames)
{
    ScopedAnalysisEngine engine;
    MemoryFrameReader reader;
    reader.frames = UniformFrames(10, 10, std::vector<int>(15, 50), false);
    reader.missing = {1, 5, 6};
    const WholeTicRun run =
        RunWholeTic(*engine, ImageInfo(&reader, 15, 10, 10, 0, 0, 10, 10));
    ASSERT_TRUE(run.ok);
    for (int32_t i = 0; i < 15; ++i)
    {
        EXPECT_EQ(run.engine[size_t(i)], 0.0F) << "frame " << i;
    }
    // Fewer frames than ten, none readable: all 0.
    MemoryFrameReader empty;
    const WholeTicRun none = RunWholeTic(*engine, ImageInfo(&empty, 4, 10, 10, 0, 0, 10, 10));
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.engine, std::vector<float>(4, 0.0F));
}

// The same curve, bit for bit, on one thread, two and every processor.
TEST(VaveWholeTic, SameCurveOnAnyThreadCount)
{
    BolusLoop loop;
    loop.width = 50;
    loop.frameWidth = 70;
    MemoryFrameReader reader;
    reader.frames = loop.Make(nullptr);
    const ContrastImageInfo info = ImageInfo(&reader, loop.frames, loop.frameWidth, loop.frameHeight, loop.left,
                                             loop.top, loop.width, loop.height);
    std::vector<float> first;
    const int32_t every = omp_get_num_procs();
    for (int32_t processors : {1, 2, every})
    {
        SCOPED_TRACE(testing::Message() << processors << " processors");
        ScopedAnalysisEngine engine;
        engine->SetProcessorCountForTesting(processors);
        const WholeTicRun run = RunWholeTic(*engine, info);
        ASSERT_TRUE(run.ok);
        EXPECT_EQ(engine->GetWholeTicThreadCount(), processors);
        if (first.empty())
        {
            first = run.engine;
        }
        EXPECT_EQ(run.engine, first);
    }
}

// No frame source: false, progress complete, nothing computed.
TEST(VaveWholeTic, WithoutFrameSource)
{
    ScopedAnalysisEngine engine;
    engine->ResetProgress();
    ContrastImageInfo info = ImageInfo(nullptr, 5, 4, 4, 0, 0, 4, 4);
    std::vector<float> tic(5, -1.0F);
    int32_t count = -3;
    EXPECT_FALSE(engine->CalcWholeTic(info, tic.data(), count, 0, 0));
    EXPECT_EQ(count, -3);
    EXPECT_EQ(tic, std::vector<float>(5, -1.0F));
    EXPECT_EQ(engine->GetProgressDone(), engine->GetProgressTotal());
    EXPECT_EQ(engine->GetWholeTic(), nullptr);
}

// An empty rectangle gives a curve of 0s, without reading a frame.
TEST(VaveWholeTic, EmptyRectangle)
{
    ScopedAnalysisEngine engine;
    MemoryFrameReader reader;
    reader.frames = UniformFrames(4, 4, {10, 20, 30}, false);
    const WholeTicRun run = RunWholeTic(*engine, ImageInfo(&reader, 3, 4, 4, 0, 0, 0, 4));
    EXPECT_TRUE(run.ok);
    EXPECT_EQ(run.engine, std::vector<float>(3, 0.0F));
    EXPECT_TRUE(reader.Reads().empty());
}

// The progress another thread reads while the curve is computed only grows
// and ends at the total.
TEST(VaveWholeTic, ProgressSeenFromAnotherThread)
{
    ScopedAnalysisEngine engine;
    MemoryFrameReader reader;
    BolusLoop loop;
    loop.frames = 120;
    reader.frames = loop.Make(nullptr);
    const ContrastImageInfo info = ImageInfo(&reader, loop.frames, loop.frameWidth, loop.frameHeight, loop.left,
                                             loop.top, loop.width, loop.height);
    engine->ResetProgress();
    std::atomic<bool> finished{false};
    UImgImpContrastAnalyseProc* proc = &*engine;
    std::thread calc([&] {
        RunWholeTic(*proc, info);
        finished.store(true);
    });
    float seen = 0.0F;
    bool decreased = false;
    while (!finished.load())
    {
        const float now = proc->GetProgressDone();
        decreased = decreased || now < seen;
        seen = now;
        std::this_thread::yield();
    }
    calc.join();
    EXPECT_FALSE(decreased);
    EXPECT_EQ(proc->GetProgressDone(), 100.0F);
}
