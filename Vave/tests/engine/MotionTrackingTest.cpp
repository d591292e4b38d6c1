// The motion-tracking plug-in bound by the configured path: the real plug-in
// following loops whose tissue and contrast images move together by known
// offsets (the tracked points, and a tracked region's curve against the same
// region on the still loop), the calls a recording double sees (start
// frames, first-frame calls, the backward pass, the records), doubles and
// configurations that cannot track, and the offsets of an exam without a
// tissue image.

#include "MotionLockBinding.h"
#include "MovingTissueLoop.h"
#include "ParamMapSupport.h"
#include "TrackingPluginDouble.h"
#include "UZuzudadoDOParamImg.h"
#include "VaveAnalysisSupport.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace vave_analysis_test;
using namespace vave_map_test;
using vave_analysis_test::MovingLoop;

namespace
{
// The log of a loaded tracking double, cleared; null when it is not loaded.
TrackingDoubleLog* ClearedTrackingLog(const char* path)
{
    void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
    {
        return nullptr;
    }
    auto get = reinterpret_cast<PFN_TrackingDoubleLog>(dlsym(handle, "GetTrackingDoubleLog"));
    TrackingDoubleLog* log = get ? get() : nullptr;
    // The binding keeps the library loaded.
    dlclose(handle);
    if (log)
    {
        *log = TrackingDoubleLog{};
    }
    return log;
}

ContrastGlobalRoiInfo TrackedRegion(int32_t x0, int32_t y0, int32_t w, int32_t h, int32_t start,
                                    const std::vector<FrameRange>& excluded)
{
    ContrastGlobalRoiInfo roi;
    roi.Pixels = BoxPixels(x0, y0, w, h);
    roi.nMapWidth = w;
    roi.nMapHeight = h;
    roi.nTrackStartFrame = start;
    roi.bTracking = true;
    roi.ExcludedFrames = excluded;
    return roi;
}

std::vector<float> RegionCurve(UImgImpContrastAnalyseProc& proc, const ContrastRoiInfo& roi)
{
    EXPECT_TRUE(proc.CalcRoiTic(roi));
    std::vector<float> tic(size_t(proc.GetImageCount()));
    int32_t count = 0;
    proc.GetRoiTic(roi.nRoiIndex, tic.data(), count);
    EXPECT_EQ(count, proc.GetImageCount());
    return tic;
}

std::pair<int32_t, int32_t> OffsetOf(UImgImpContrastAnalyseProc& proc, int32_t selector, int32_t frame)
{
    int16_t x = 99, y = 99;
    proc.GetTrackOffset(selector, frame, x, y);
    return {x, y};
}
} // namespace

// The real plug-in by the configured path, from a middle base frame over
// moves of up to 6 px a frame and 15 px in all: the points are the truth,
// frames left out keep the reference point; a tracked region's curve is
// the same region's curve on the still loop, bit for bit, and without
// tracking it is not.
TEST(VaveMotionTracking, RealPluginFollowsTheTissue)
{
    ScopedTrackingEngine engine(MOTIONLOCK_PLUGIN_PATH);
    ASSERT_NE(engine->GetTrackingHandle(), nullptr);
    MovingLoop loop;
    loop.offsets = {{-10, 7}, {-8, 6}, {-6, 4}, {-4, 3}, {-3, 2}, {-2, 2}, {-1, 1}, {-1, 0}, {0, 0},   {0, -1},
                    {0, 0},   {2, -1}, {4, -2}, {6, -3}, {8, -3}, {10, -4}, {12, -5}, {14, -6}, {15, -6}, {13, -4},
                    {9, -2},  {3, 0},  {1, 1},  {0, 2}};
    const int32_t base = 10;
    const std::vector<FrameRange> excluded = {{6, 6}, {19, 19}};
    MemoryFrameReader moving;
    moving.frames = loop.Make(false);
    MemoryFrameReader still;
    still.frames = loop.Make(true);
    const int32_t n = int32_t(loop.offsets.size());
    std::vector<float> whole(static_cast<size_t>(n));
    int32_t count = 0;
    ASSERT_TRUE(engine->CalcWholeTic(loop.Info(&moving), whole.data(), count, 0, 0));
    engine->CalcParamImages(TrackedRegion(40, 30, 120, 90, base, excluded), 3, 3);
    ASSERT_TRUE(engine->GetParamImg().IsTrackingDone());

    const UPoint reference = engine->GetTrackReference();
    EXPECT_EQ(reference, UPoint(100, 90));
    const UPoint* points = engine->GetTrackPoints(count);
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(count, n);
    for (int32_t f = 0; f < n; ++f)
    {
        const bool left = UImgImpContrastAnalyseProc::IsFrameExcluded(f, excluded);
        const std::pair<int32_t, int32_t> truth = left ? std::make_pair(0, 0) : loop.offsets[size_t(f)];
        EXPECT_EQ(points[f].GetX() - reference.GetX(), truth.first) << "frame " << f;
        EXPECT_EQ(points[f].GetY() - reference.GetY(), truth.second) << "frame " << f;
        EXPECT_EQ(OffsetOf(*engine, 0, f), truth) << "frame " << f;
    }

    ContrastRoiInfo region;
    region.nRoiIndex = 4;
    for (const UPoint& p : BoxPixels(70, 50, 60, 45))
    {
        region.Pixels.push_back(p);
    }
    region.nPixelCount = int32_t(region.Pixels.size());
    region.ExcludedFrames = excluded;
    region.bTracking = true;
    const std::vector<float> tracked = RegionCurve(*engine, region);
    region.bTracking = false;
    const std::vector<float> untracked = RegionCurve(*engine, region);

    // The still loop: no motion to follow.
    ASSERT_TRUE(engine->CalcWholeTic(loop.Info(&still), whole.data(), count, 0, 0));
    engine->CalcParamImages(TrackedRegion(40, 30, 120, 90, base, excluded), 3, 3);
    EXPECT_EQ(OffsetOf(*engine, 0, 0), std::make_pair(0, 0));
    EXPECT_EQ(OffsetOf(*engine, 0, n - 1), std::make_pair(0, 0));
    const std::vector<float> stillCurve = RegionCurve(*engine, region);
    EXPECT_EQ(tracked, stillCurve);
    EXPECT_NE(untracked, stillCurve);
    EXPECT_GT(*std::max_element(stillCurve.begin(), stillCurve.end()), 10.0F);
}

namespace
{
// A small loop of random tissue beside its contrast image.
std::vector<std::vector<uint8_t>> RandomTissueLoop(int32_t frames, int32_t width, int32_t height)
{
    std::mt19937 random(3);
    std::uniform_int_distribution<int> grey(0, 255);
    std::vector<std::vector<uint8_t>> out;
    for (int32_t f = 0; f < frames; ++f)
    {
        std::vector<uint8_t> frame(size_t(2 * width) * height * 3);
        for (size_t p = 0; p < frame.size(); p += 3)
        {
            frame[p] = frame[p + 1] = frame[p + 2] = uint8_t(grey(random));
        }
        out.push_back(std::move(frame));
    }
    return out;
}

constexpr int32_t kRecorderFrames = 12;
constexpr int32_t kRecorderWidth = 20;
constexpr int32_t kRecorderHeight = 10;
} // namespace

// What the plug-in is handed: the first call of each pass at the start
// frame with the first-frame flag, forward to the last frame, then backward
// from the start frame again, frames left out never; the records; a reset
// after each pass; tracking again only after a new whole-frame curve.
TEST(VaveMotionTracking, RecorderSeesThePasses)
{
    ScopedTrackingEngine engine(TRACKING_RECORDER_PATH);
    TrackingDoubleLog* log = ClearedTrackingLog(TRACKING_RECORDER_PATH);
    ASSERT_NE(log, nullptr);
    ASSERT_NE(engine->GetTrackingHandle(), nullptr);
    MemoryFrameReader reader;
    reader.frames = RandomTissueLoop(kRecorderFrames, kRecorderWidth, kRecorderHeight);
    ContrastImageInfo info = ImageInfo(&reader, kRecorderFrames, 2 * kRecorderWidth, kRecorderHeight, 0, 0,
                                       kRecorderWidth, kRecorderHeight);
    info.nTrackLeft = kRecorderWidth;
    info.fFrameRate = 12.5F;
    std::vector<float> whole(kRecorderFrames);
    int32_t count = 0;

    struct Case
    {
        const char* name;
        int32_t requested;
        std::vector<FrameRange> excluded;
        int32_t start;
    };
    const std::vector<Case> cases = {
        {"a middle frame", 5, {{2, 3}, {8, 8}}, 5},
        {"a start frame left out: the next one", 2, {{2, 3}}, 4},
        {"the last frame: from it backward", kRecorderFrames - 1, {}, kRecorderFrames - 1},
        {"the last two left out: the one before", 10, {{10, 11}}, 9},
        {"beyond the loop: its last frame", 99, {}, kRecorderFrames - 1},
        {"before the loop: frame 0, no backward pass", -3, {}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        *log = TrackingDoubleLog{};
        ASSERT_TRUE(engine->CalcWholeTic(info, whole.data(), count, 0, 0));
        EXPECT_FALSE(engine->GetParamImg().IsTrackingDone());
        engine->ResetProgress();
        engine->CalcParamImages(TrackedRegion(0, 0, 4, 4, c.requested, c.excluded), 3, 3);
        EXPECT_TRUE(engine->GetParamImg().IsTrackingDone());
        // Half of the maps' share of the progress for the tracking, half
        // for the pass.
        EXPECT_FLOAT_EQ(engine->GetProgressDone(), 0.98F * engine->GetProgressTotal());

        std::vector<std::pair<int32_t, bool>> expected;
        for (int32_t j = c.start; j < kRecorderFrames; ++j)
        {
            if (!UImgImpContrastAnalyseProc::IsFrameExcluded(j, c.excluded))
            {
                expected.emplace_back(j, j == c.start);
            }
        }
        for (int32_t j = c.start; j >= 0 && c.start > 0; --j)
        {
            if (!UImgImpContrastAnalyseProc::IsFrameExcluded(j, c.excluded))
            {
                expected.emplace_back(j, j == c.start);
            }
        }
        ASSERT_EQ(log->nCalls, int32_t(expected.size()));
        EXPECT_EQ(log->nResets, 2);
        for (int32_t i = 0; i < log->nCalls; ++i)
        {
            const TrackingDoubleCall& call = log->calls[i];
            SCOPED_TRACE(testing::Message() << "call " << i);
            EXPECT_EQ(call.nFrame, expected[size_t(i)].first);
            EXPECT_EQ(call.bFirstFrame != 0, expected[size_t(i)].second);
            EXPECT_EQ(call.nStartFrame, c.start);
            EXPECT_EQ(call.nSpare, 0);
            EXPECT_EQ(call.nWidth, kRecorderWidth);
            EXPECT_EQ(call.nHeight, kRecorderHeight);
            EXPECT_EQ(call.fConstant, 10.0F);
            EXPECT_EQ(call.fRate, 12.5F);
            EXPECT_EQ(call.nFrameCount, kRecorderFrames);
            EXPECT_EQ(call.nFirstIndex, 0);
            EXPECT_EQ(call.nMaskNotOne, 0);
            // The tissue image, not the contrast image.
            EXPECT_EQ(call.nFirstPixel, reader.frames[size_t(call.nFrame)][size_t(kRecorderWidth) * 3]);
        }
        // The double moves each tracked frame by (j - s, s - j).
        for (int32_t f = 0; f < kRecorderFrames; ++f)
        {
            const bool tracked = !UImgImpContrastAnalyseProc::IsFrameExcluded(f, c.excluded);
            const std::pair<int32_t, int32_t> truth =
                tracked ? std::make_pair(f - c.start, c.start - f) : std::make_pair(0, 0);
            EXPECT_EQ(OffsetOf(*engine, 0, f), truth) << "frame " << f;
        }
    }
    // Tracked once per analysis: a second computation of the maps reuses
    // the points.
    const int32_t calls = log->nCalls;
    engine->CalcParamImages(TrackedRegion(0, 0, 4, 4, 3, {}), 1, 1);
    EXPECT_EQ(log->nCalls, calls);
    // A stop through the ready flag ends the tracking after the frame being
    // read, with no backward pass; the maps are still made.
    *log = TrackingDoubleLog{};
    ASSERT_TRUE(engine->CalcWholeTic(info, whole.data(), count, 0, 0));
    reader.onRead = [](int32_t frame) {
        if (frame == 7)
        {
            UVaveAnalyseProcMng::GetInstance()->ClearReadyForTesting();
        }
    };
    engine->CalcParamImages(TrackedRegion(0, 0, 4, 4, 5, {}), 3, 3);
    reader.onRead = nullptr;
    UVaveAnalyseProcMng::GetInstance()->SetReady();
    ASSERT_EQ(log->nCalls, 3);
    EXPECT_EQ(log->calls[2].nFrame, 7);
    EXPECT_EQ(log->nResets, 2);
    EXPECT_TRUE(engine->GetParamImg().IsTrackingDone());
    EXPECT_TRUE(engine->GetParamImg().AreMapsValid());
    EXPECT_EQ(OffsetOf(*engine, 0, 7), std::make_pair(2, -2));
    EXPECT_EQ(OffsetOf(*engine, 0, 8), std::make_pair(0, 0));
    EXPECT_EQ(OffsetOf(*engine, 0, 4), std::make_pair(0, 0));
    // Offsets of a negative selector and of frames outside the loop are 0.
    EXPECT_EQ(OffsetOf(*engine, 0, 3), std::make_pair(0, 0));
    EXPECT_EQ(OffsetOf(*engine, 0, 6), std::make_pair(1, -1));
    EXPECT_EQ(OffsetOf(*engine, -1, 3), std::make_pair(0, 0));
    EXPECT_EQ(OffsetOf(*engine, 0, kRecorderFrames), std::make_pair(0, 0));
    EXPECT_EQ(OffsetOf(*engine, 0, kRecorderFrames + 5), std::make_pair(0, 0));
    EXPECT_EQ(OffsetOf(*engine, 0, -1), std::make_pair(0, 0));
}

// Configurations that cannot track: no key, a library that cannot be
// loaded, one without "dllGetInstance" (no instance, never called), one
// without "DynamicTracking" (an instance, reset but never tracked). The
// analysis runs, tracking counts as done and every offset is (0, 0).
TEST(VaveMotionTracking, NothingToTrackWith)
{
    struct Case
    {
        const char* name;
        std::string path;
        bool instance;
        int32_t resets;
    };
    const std::vector<Case> cases = {
        {"no key", "", false, 0},
        {"no library there", "/nonexistent/libnone.so", false, 0},
        {"no dllGetInstance", TRACKING_WITHOUT_INSTANCE_PATH, false, 0},
        {"no DynamicTracking", TRACKING_WITHOUT_TRACKING_PATH, true, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedTrackingEngine engine(c.path);
        EXPECT_EQ(engine->GetTrackingHandle() != nullptr, c.instance);
        TrackingDoubleLog* log = c.path.empty() ? nullptr : ClearedTrackingLog(c.path.c_str());
        MemoryFrameReader reader;
        reader.frames = RandomTissueLoop(kRecorderFrames, kRecorderWidth, kRecorderHeight);
        ContrastImageInfo info = ImageInfo(&reader, kRecorderFrames, 2 * kRecorderWidth, kRecorderHeight, 0, 0,
                                           kRecorderWidth, kRecorderHeight);
        info.nTrackLeft = kRecorderWidth;
        std::vector<float> whole(kRecorderFrames);
        int32_t count = 0;
        ASSERT_TRUE(engine->CalcWholeTic(info, whole.data(), count, 0, 0));
        engine->CalcParamImages(TrackedRegion(2, 2, 10, 6, 4, {}), 3, 3);
        EXPECT_TRUE(engine->GetParamImg().IsTrackingDone());
        EXPECT_TRUE(engine->GetParamImg().AreMapsValid());
        for (int32_t f = 0; f < kRecorderFrames; ++f)
        {
            EXPECT_EQ(OffsetOf(*engine, 0, f), std::make_pair(0, 0)) << f;
        }
        if (log)
        {
            EXPECT_EQ(log->nCalls, 0);
            EXPECT_EQ(log->nResets, c.resets);
        }
    }
}

// An exam without a tissue image is never tracked: every offset is (0, 0)
// before and after the maps are computed, and after stored maps without
// points come back.
TEST(VaveMotionTracking, SingleImageExamHasNoOffsets)
{
    ScopedTrackingEngine engine(TRACKING_RECORDER_PATH);
    TrackingDoubleLog* log = ClearedTrackingLog(TRACKING_RECORDER_PATH);
    ASSERT_NE(log, nullptr);
    MemoryFrameReader reader;
    reader.frames = RandomTissueLoop(kRecorderFrames, kRecorderWidth, kRecorderHeight);
    const ContrastImageInfo info = ImageInfo(&reader, kRecorderFrames, 2 * kRecorderWidth, kRecorderHeight, 0, 0,
                                             kRecorderWidth, kRecorderHeight);
    ASSERT_LT(info.nTrackLeft, 0);
    int32_t count = -1;
    EXPECT_EQ(engine->GetTrackPoints(count), nullptr);
    EXPECT_EQ(count, 0);
    std::vector<float> whole(kRecorderFrames);
    ASSERT_TRUE(engine->CalcWholeTic(info, whole.data(), count, 0, 0));
    auto allZero = [&] {
        for (int32_t f = 0; f < kRecorderFrames; ++f)
        {
            EXPECT_EQ(OffsetOf(*engine, 0, f), std::make_pair(0, 0)) << f;
        }
    };
    allZero();
    engine->CalcParamImages(TrackedRegion(2, 2, 10, 6, 4, {}), 3, 3);
    EXPECT_FALSE(engine->GetParamImg().IsTrackingDone());
    EXPECT_EQ(log->nCalls, 0);
    allZero();
    // A new region of another size makes new maps, and the points with
    // them.
    engine->CalcParamImages(TrackedRegion(1, 1, 12, 7, 4, {}), 3, 3);
    allZero();
    ASSERT_NE(engine->GetTrackPoints(count), nullptr);
    EXPECT_EQ(count, kRecorderFrames);
    const SixMaps maps = RawMapsOf(engine->GetParamImg());
    UPoint none;
    ASSERT_TRUE(engine->SetParamMaps(&none, 0, maps.arrival.data(), maps.peakFrame.data(), maps.endFrame.data(),
                                     maps.peak.data(), maps.washIn.data(), maps.washOut.data(), 12, 7, 3, 3));
    allZero();
}
