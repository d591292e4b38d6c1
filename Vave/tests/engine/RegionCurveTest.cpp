// The time-intensity curve of a region: the bridging of excluded and
// unreadable frames and the baseline as tables, the mean of moved pixels,
// stops and progress, the curve against the numpy reference in the three
// conversion modes and with tracked offsets, and the reported misuse.

#include "FileTestSupport.h"
#include "RegionCurveSupport.h"
#include "ScopedAssertRecorder.h"
#include "UContrastAnalyseAlgm.h"
#include "VaveAnalysisSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace vave_analysis_test;

namespace
{
// The grey-frame tests share this 8 x 6 size. x runs from 0 to 7 and y from 0 to 5, so a smaller
// grid would push pixels of SmallRoi outside the image.
constexpr int32_t kTicWidth = 8;
constexpr int32_t kTicHeight = 6;

// Frames of one grey level each (R = G = B).
std::vector<std::vector<uint8_t>> GreyFrames(const std::vector<int>& greys)
{
    std::vector<std::vector<uint8_t>> frames;
    for (int g : greys)
    {
        // One frame is 8 * 6 * 3 = 144 equal bytes, so the mean over a region is the same wherever
        // its pixels lie, and a wrong curve value points at the frame handling. Levels must fit 0
        // to 255 because of the cast to a byte.
        frames.emplace_back(size_t(kTicWidth) * kTicHeight * 3, uint8_t(g));
    }
    return frames;
}

// Five scattered pixels including the far corner (7, 5), so the last row and column are read too.
// The count is held beside the list and has to be set with it; Misuse makes the two disagree on
// purpose.
ContrastRoiInfo SmallRoi(int32_t index = 3)
{
    ContrastRoiInfo roi;
    roi.nRoiIndex = index;
    roi.Pixels = {UPoint(1, 1), UPoint(2, 1), UPoint(3, 2), UPoint(4, 4), UPoint(7, 5)};
    roi.nPixelCount = int32_t(roi.Pixels.size());
    return roi;
}

// The curve after the baseline (the float mean of the first ten values)
// is removed from values given in grey steps.
std::vector<double> AfterBaseline(const std::vector<double>& steps)
{
    // Works in float and adds from the first value on, to stay near the engine's rounding. For the
    // steps 10, 20, 30, 40, 50, 60 the mean is 35, which leaves 0, 0, 0, 5, 15, 25 times 0.3765.
    std::vector<float> v;
    for (double s : steps)
    {
        v.push_back(static_cast<float>(s * 0.3765));
    }
    // A curve shorter than ten values uses the mean of what it has; an empty one gets a baseline
    // of 0 instead of a division by zero.
    const size_t m = std::min<size_t>(v.size(), 10);
    float sum = 0;
    for (size_t i = 0; i < m; ++i)
    {
        sum += v[i];
    }
    const float baseline = m > 0 ? sum / float(m) : 0.0F;
    std::vector<double> out;
    for (float x : v)
    {
        // Values below the baseline are cut to zero, so an expected curve has no negative values.
        out.push_back(std::max(0.0F, x - baseline));
    }
    return out;
}

// One row of the bridging table: the loop, what is withheld from the engine, and the hand-worked
// curve after the gaps are filled. AfterBaseline turns that into the final curve, so the steps
// must have as many entries as the greys.
struct TicCase
{
    const char* name;
    std::vector<int> greys;
    // Both ends belong to a range: {3, 4} leaves out two frames and {7, 7} one.
    std::vector<FrameRange> excluded;
    // Frames handed to the reader as missing. They leave gaps like excluded ones, but the cause is
    // the reader and not the region.
    std::set<int32_t> missing;
    // Before the baseline, in grey steps.
    std::vector<double> steps;
};

// A gap between two values is filled on a straight line: from 10 to 16 over two frames gives 12
// and 14. A gap at the start takes the first value after it, one at the end repeats the last value
// before it. With frames 5 and 7 excluded, frame 5 lies halfway between 9 and 99, so 54, and frame
// 7 repeats 99. Excluded frames carry odd levels such as 200 or 99 in several rows, so that using
// them would show in the curve.
const std::vector<TicCase> kTicCases = {
    {"frames 0 to 4 excluded", {200, 200, 200, 200, 200, 12, 14, 16, 18, 20, 22, 24}, {{0, 4}}, {},
     {12, 12, 12, 12, 12, 12, 14, 16, 18, 20, 22, 24}},
    {"frames 3 and 4 excluded between 10 and 16", {10, 10, 10, 99, 99, 16, 16, 16}, {{3, 4}}, {},
     {10, 10, 10, 12, 14, 16, 16, 16}},
    {"the last frames excluded", {5, 6, 7, 8, 9, 99, 99, 99}, {{5, 7}}, {}, {5, 6, 7, 8, 9, 9, 9, 9}},
    {"the last frame excluded after one that is not", {5, 6, 7, 8, 9, 99, 99, 99}, {{5, 5}, {7, 7}}, {},
     {5, 6, 7, 8, 9, 54, 99, 99}},
    {"a baseline of 6 frames", {10, 20, 30, 40, 50, 60}, {}, {}, {10, 20, 30, 40, 50, 60}},
    {"a baseline of the first 10 of 30 frames",
     {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
      30, 31, 32, 33, 34, 35, 36, 37, 38, 39},
     {}, {},
     {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
      30, 31, 32, 33, 34, 35, 36, 37, 38, 39}},
    {"trailing unreadable frames repeat the last value", {5, 6, 7, 8, 9, 10, 11, 12}, {}, {6, 7},
     {5, 6, 7, 8, 9, 10, 10, 10}},
    {"an unreadable frame is bridged", {5, 6, 7, 8, 9, 10, 11, 12}, {}, {3}, {5, 6, 7, 8, 9, 10, 11, 12}},
    {"leading unreadable frames take the first value", {5, 6, 7, 8, 9, 10, 11, 12}, {}, {0, 1},
     {7, 7, 7, 8, 9, 10, 11, 12}},
    {"an excluded last frame after unreadable ones", {5, 6, 7, 8, 9, 10, 11, 12}, {{7, 7}}, {5, 6},
     {5, 6, 7, 8, 9, 9, 9, 9}},
    {"nothing readable", {5, 6, 7, 8}, {{0, 1}}, {2, 3}, {0, 0, 0, 0}},
};

// Runs the engine's region curve of a loop of grey frames.
std::vector<float> GreyLoopTic(UImgImpContrastAnalyseProc& proc, MemoryFrameReader& reader, const TicCase& c,
                               bool tracking = false)
{
    // The frames and the missing set are replaced on every call, so a reader can serve several
    // runs. Its list of reads is not cleared here.
    reader.frames = GreyFrames(c.greys);
    reader.missing = c.missing;
    const int32_t n = int32_t(c.greys.size());
    // The zero curve is a temporary that lives until this statement ends, so its pointer holds for
    // the call alone. EXPECT is used because the ASSERT macros return without a value and do not
    // compile in a function that returns a vector.
    EXPECT_TRUE(proc.InitWithWholeTic(ImageInfo(&reader, n, kTicWidth, kTicHeight, 0, 0, kTicWidth, kTicHeight),
                                      std::vector<float>(size_t(n)).data(), 0, 0));
    ContrastRoiInfo roi = SmallRoi();
    roi.ExcludedFrames = c.excluded;
    roi.bTracking = tracking;
    std::map<int32_t, std::vector<float>> curves;
    // The region's array has to be in the map before CalcTic, which looks it up by region index.
    // It starts at -5, a value no finished curve holds, so a frame left unwritten fails the
    // comparison.
    curves[roi.nRoiIndex].assign(size_t(n), -5.0F);
    ContrastAlgmParam param;
    param.pResultMap = &curves;
    EXPECT_TRUE(proc.GetAnalyseAlgm().CalcTic(&param, roi, kTicWidth * kTicHeight * 3));
    return curves[roi.nRoiIndex];
}
} // namespace

TEST(VaveRegionCurve, BridgingAndBaseline)
{
    ScopedAnalysisEngine engine;
    for (const TicCase& c : kTicCases)
    {
        SCOPED_TRACE(c.name);
        // A new reader for each row keeps its list of reads to that row's frames, which the check
        // on excluded frames relies on.
        MemoryFrameReader reader;
        const std::vector<float> tic = GreyLoopTic(*engine, reader, c);
        const std::vector<double> expected = AfterBaseline(c.steps);
        ASSERT_EQ(tic.size(), expected.size());
        for (size_t i = 0; i < tic.size(); ++i)
        {
            EXPECT_NEAR(tic[i], expected[i], 1e-5) << "frame " << i;
        }
        // Excluded frames are not read.
        for (int32_t f : reader.Reads())
        {
            EXPECT_FALSE(UImgImpContrastAnalyseProc::IsFrameExcluded(f, c.excluded)) << f;
        }
        EXPECT_EQ(engine->GetProgressDone(), engine->GetProgressTotal());
    }
}

// Before any tracking pass a tracked region is measured where it was drawn.
TEST(VaveRegionCurve, TrackingBeforeAnyTrackingPassMeasuresInPlace)
{
    ScopedAnalysisEngine engine;
    for (const TicCase& c : kTicCases)
    {
        SCOPED_TRACE(c.name);
        MemoryFrameReader reader;
        // The two curves are compared without a tolerance, since the flag alone should change
        // nothing here. The order in which the two arguments run is not fixed, which does no harm:
        // each call sets up the frames, the engine and the array again.
        EXPECT_EQ(GreyLoopTic(*engine, reader, c, true), GreyLoopTic(*engine, reader, c, false));
    }
}

// A cleared ready flag stops the loop after the frame being read: the rest
// repeats its value and the baseline is not removed; the progress still
// reaches its total. Before each frame the progress counts the frames done.
TEST(VaveRegionCurve, StopAndProgress)
{
    ScopedAnalysisEngine engine;
    MemoryFrameReader reader;
    std::vector<float> progressAtRead;
    reader.onRead = [&](int32_t i) {
        // The callback runs during the read, before that frame is counted, so frame 0 records 0
        // and frame 4 records 4 * 100 / 8 = 50.
        progressAtRead.push_back(engine->GetProgressDone());
        if (i == 4)
        {
            // Clearing the flag inside the read of frame 4 fixes the stopping point without
            // threads or timing: frame 4 still counts and frame 5 is not asked for.
            UVaveAnalyseProcMng::GetInstance()->ClearReadyForTesting();
        }
    };
    // The steps stay empty because AfterBaseline is not used here; the expected values below are
    // the levels before any baseline is removed.
    const TicCase c{"stop", {10, 20, 30, 40, 50, 60, 70, 80}, {}, {}, {}};
    // The callback records absolute progress, so it has to start from a known zero.
    engine->SetProgressDone(0.0F);
    const std::vector<float> tic = GreyLoopTic(*engine, reader, c);
    // The flag belongs to the shared holder and not to this test's engine. It is set again before
    // the first ASSERT, so that an early return cannot leave it cleared for later tests.
    UVaveAnalyseProcMng::GetInstance()->SetReady();
    const std::vector<int> steps = {10, 20, 30, 40, 50, 50, 50, 50};
    ASSERT_EQ(tic.size(), steps.size());
    for (size_t i = 0; i < tic.size(); ++i)
    {
        // Had the baseline been removed, the mean of 37.5 would have turned the first three frames
        // into 0.
        EXPECT_NEAR(tic[i], steps[i] * 0.3765, 1e-5) << "frame " << i;
    }
    EXPECT_EQ(reader.Reads(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    ASSERT_EQ(progressAtRead.size(), 5u);
    for (size_t i = 0; i < progressAtRead.size(); ++i)
    {
        EXPECT_FLOAT_EQ(progressAtRead[i], float(i) * 100.0F / 8.0F) << i;
    }
    EXPECT_EQ(engine->GetProgressDone(), engine->GetProgressTotal());
}

TEST(VaveRegionCurve, MeanOfMovedPixels)
{
    ScopedAnalysisEngine engine;
    // The algorithm is given a pointer to the engine, so the engine is declared first and outlives
    // it.
    UContrastAnalyseAlgm algm(&*engine);
    // A 5 x 4 grey image of levels 10 x + y.
    std::vector<uint8_t> grey(20);
    for (int32_t y = 0; y < 4; ++y)
    {
        for (int32_t x = 0; x < 5; ++x)
        {
            // The level names the pixel: 43 can only come from (4, 3). A mix-up of x and y or a
            // wrong row length therefore changes the mean.
            grey[size_t(y * 5 + x)] = uint8_t(10 * x + y);
        }
    }
    const std::vector<UPoint> pixels = {UPoint(0, 0), UPoint(1, 2), UPoint(4, 3), UPoint(2, 1)};
    // The result is compared exactly, so the expected value has to be rounded in the same places:
    // a float product per pixel, a sum in double, and one cast to float at the end.
    auto intensity = [](int level) { return double(static_cast<float>(level) * 0.3765F); };
    struct Case
    {
        const char* name;
        int32_t dx, dy;
        // How many pixels of the list are handed over, before any of them is dropped for leaving
        // the image.
        int32_t count;
        // The grey levels expected to count.
        std::vector<int> levels;
    };
    // Moved one right, the pixels land on (1, 0), (2, 2), (5, 3) and (3, 1). The third is outside,
    // and the mean is taken over the three left, not over four. With dx = 5, (0, 0) would read
    // byte 5, the start of the next row, if only the buffer's length were checked.
    const std::vector<Case> cases = {
        {"in place", 0, 0, 4, {0, 12, 43, 21}},
        {"moved one right: (4, 3) leaves", 1, 0, 4, {10, 22, 31}},
        {"moved up and left: (0, 0) leaves", -1, -1, 4, {1, 32, 10}},
        {"every pixel moved out", 5, 0, 4, {}},
        {"every pixel moved below", 0, 4, 4, {}},
        {"the first two pixels only", 0, 0, 2, {0, 12}},
        {"no pixels", 0, 0, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        double sum = 0;
        for (int level : c.levels)
        {
            sum += intensity(level);
        }
        // No pixel left means a mean of 0, not a division by zero.
        const double expected = c.levels.empty() ? 0.0 : sum / double(c.levels.size());
        const float mean = algm.MeanRoiIntensity(grey.data(), 5, 4, c.dx, c.dy, {pixels.data(), c.count});
        EXPECT_EQ(mean, static_cast<float>(expected));
    }
    EXPECT_EQ(algm.MeanRoiIntensity(nullptr, 5, 4, 0, 0, {pixels.data(), 4}), 0.0F);
}

namespace
{
// An elliptic region inside the contrast rectangle, as the pixels the
// region study hands over.
std::vector<UPoint> EllipsePixels(int32_t cx, int32_t cy, int32_t rx, int32_t ry)
{
    // Goes row by row through the bounding box and keeps the rim: for centre (20, 14) and radii 9
    // and 6, (29, 14) gives exactly 1 and belongs to the region. Both radii must be above zero, as
    // they are divisors.
    std::vector<UPoint> out;
    for (int32_t y = cy - ry; y <= cy + ry; ++y)
    {
        for (int32_t x = cx - rx; x <= cx + rx; ++x)
        {
            const double u = double(x - cx) / rx;
            const double v = double(y - cy) / ry;
            if (u * u + v * v <= 1.0)
            {
                out.emplace_back(int16_t(x), int16_t(y));
            }
        }
    }
    return out;
}

// Serves for pixel positions and for per-frame offsets; for offsets, the line's place in the file
// is the frame index. The stream closes on return, so the text is written out before the reference
// reads it, and an earlier case's file is replaced.
void WritePairs(const std::string& path, const std::vector<std::pair<int32_t, int32_t>>& pairs)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const auto& [a, b] : pairs)
    {
        out << a << " " << b << "\n";
    }
}
} // namespace

// A bolus loop in the three conversion modes, with excluded and unreadable
// frames, and with tracked points moving the region: the curve against the
// reference's.
TEST(VaveRegionCurve, AgainstTheReference)
{
    ScopedTempDir temp;
    ScopedAnalysisEngine engine;
    BolusLoop loop;
    // The length matters to the gaps below: frame 39 has to be the last one.
    loop.frames = 40;
    struct Case
    {
        const char* name;
        int mode;
        ColorMap map;
        bool tracked;
    };
    const std::vector<Case> cases = {
        {"luma", CONVERSION_LUMA, ColorMap::Default, false},
        {"gain-compensated linear", CONVERSION_GAIN_LINEAR, ColorMap::Increasing, false},
        {"gain index", CONVERSION_GAIN_INDEX, ColorMap::FileGiven, false},
        {"luma, tracked", CONVERSION_LUMA, ColorMap::Default, true},
    };
    const std::vector<UPoint> pixels = EllipsePixels(20, 14, 9, 6);
    std::vector<std::pair<int32_t, int32_t>> pixelPairs;
    for (const UPoint& p : pixels)
    {
        pixelPairs.emplace_back(p.GetX(), p.GetY());
    }
    const std::string pixelFile = temp.Path() + "/pixels.txt";
    WritePairs(pixelFile, pixelPairs);
    // Frames 5 to 7 fall within the first ten, so bridged values enter the baseline. Frames 12 and
    // 13 are bridged from 11 to 14, and 38 and 39 form one trailing gap of two causes that repeats
    // frame 37. The same numbers are spelled out in the reference's arguments and must be changed
    // together.
    const std::vector<FrameRange> excluded = {{5, 7}, {39, 39}};
    const std::set<int32_t> missing = {12, 13, 38};

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Built anew and zeroed for each case, so no colour map or gain carries over. The frames,
        // the image info and the reference's JSON must all come from this one value.
        UVavePrivateInfo priv{};
        SetColorMap(priv, c.map);
        SetFixtureGains(priv);
        const bool colours = c.mode != CONVERSION_LUMA;
        MemoryFrameReader reader;
        reader.frames = loop.Make(colours ? &priv : nullptr);
        reader.missing = missing;
        ContrastImageInfo info = ImageInfo(&reader, loop.frames, loop.frameWidth, loop.frameHeight, loop.left,
                                           loop.top, loop.width, loop.height, c.mode);
        info.PrivateInfo = priv;
        ASSERT_TRUE(engine->InitWithWholeTic(info, std::vector<float>(size_t(loop.frames)).data(), 0, 0));

        ContrastRoiInfo roi;
        roi.nRoiIndex = 5;
        roi.Pixels = pixels;
        roi.nPixelCount = int32_t(pixels.size());
        roi.ExcludedFrames = excluded;
        roi.bTracking = c.tracked;
        // Tracked points about the reference point, moving each frame, some
        // far enough to take pixels out of the rectangle.
        std::vector<UPoint> track(size_t(loop.frames) + 10, engine->GetTrackReference());
        std::vector<std::pair<int32_t, int32_t>> offsets;
        for (int32_t f = 0; f < loop.frames; ++f)
        {
            // dx steps through -12, -6, 0, 6, 12 from frame to frame, while dy takes -9, 0, 9 and
            // holds each for three frames. At frame 0 the move is (-12, -9), which takes the
            // ellipse's leftmost pixel (11, 14) to x = -1, out of the rectangle.
            const int32_t dx = c.tracked ? (f % 5 - 2) * 6 : 0;
            const int32_t dy = c.tracked ? (f / 3 % 3 - 1) * 9 : 0;
            // The engine gets the move added to its reference point, the reference program gets
            // the bare difference. Untracked cases write zeros, so the offsets argument can be
            // passed in every case.
            track[size_t(f)].Offset(int16_t(dx), int16_t(dy));
            offsets.emplace_back(dx, dy);
        }
        const std::string offsetFile = temp.Path() + "/offsets.txt";
        WritePairs(offsetFile, offsets);
        std::map<int32_t, std::vector<float>> curves;
        curves[5].assign(size_t(loop.frames), 0.0F);
        ContrastAlgmParam param;
        param.pResultMap = &curves;
        // The points are lent to the call, so the vector has to stay alive and unresized until
        // CalcTic returns.
        param.pTrackPoints = c.tracked ? track.data() : nullptr;
        ASSERT_TRUE(engine->GetAnalyseAlgm().CalcTic(&param, roi, loop.width * loop.height * 3));

        const std::string framesFile = temp.Path() + "/frames.raw";
        std::vector<std::vector<uint8_t>> written = reader.frames;
        WriteFrames(framesFile, written);
        const std::string json = temp.Path() + "/private.json";
        WritePrivateJson(json, priv);
        std::vector<std::string> args = ReferenceFrameArgs(json, c.mode, framesFile, info);
        args.insert(args.begin(), "roi-tic");
        // The raw file holds the missing frames too, as they are withheld by the reader alone, so
        // the reference has to be told which ones to leave out.
        for (const std::string& more : {std::string("--pixels"), pixelFile, std::string("--offsets"), offsetFile,
                                        std::string("--exclude=5-7"), std::string("--exclude=39-39"),
                                        std::string("--missing=12,13,38")})
        {
            args.push_back(more);
        }
        const std::vector<double> reference = Reference(args);
        ASSERT_EQ(reference.size(), size_t(loop.frames));
        for (size_t i = 0; i < reference.size(); ++i)
        {
            // The tolerance is relative above 1 and absolute below: 4e-4 at a value of 40, but
            // 1e-5 near zero, where a relative one would shrink to nothing.
            EXPECT_NEAR(curves[5][i], reference[i], 1e-5 * std::max(1.0, std::fabs(reference[i]))) << "frame " << i;
        }
        // The bolus is there: the curve rises well above its baseline.
        EXPECT_GT(*std::max_element(reference.begin(), reference.end()), 15.0);
    }
}

TEST(VaveRegionCurve, Misuse)
{
    // Declared before the engine, so reports made while the engine is torn down are still
    // recorded.
    ScopedAssertRecorder asserts;
    ScopedAnalysisEngine engine;
    MemoryFrameReader reader;
    reader.frames = GreyFrames({10, 20, 30});
    ASSERT_TRUE(engine->InitWithWholeTic(ImageInfo(&reader, 3, kTicWidth, kTicHeight, 0, 0, kTicWidth, kTicHeight),
                                         std::vector<float>(3).data(), 0, 0));
    UContrastAnalyseAlgm& algm = engine->GetAnalyseAlgm();
    ContrastRoiInfo roi = SmallRoi();
    // A missing parameter block, or one without a result map, is refused by the return value
    // alone; no assertion is reported.
    EXPECT_FALSE(algm.CalcTic(nullptr, roi, 0));
    ContrastAlgmParam noMap;
    EXPECT_FALSE(algm.CalcTic(&noMap, roi, 0));
    EXPECT_EQ(asserts.Count(), 0u);

    // No array for the region: every readable frame reports it.
    std::map<int32_t, std::vector<float>> curves;
    ContrastAlgmParam param;
    param.pResultMap = &curves;
    EXPECT_TRUE(algm.CalcTic(&param, roi, 0));
    // The empty map is reported once for the call and the absent array once for each of the three
    // frames, four reports in order. The call still returns true.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"!m_pAlgmParam->pResultMap->empty()", "NULL != pfResult",
                                                             "NULL != pfResult", "NULL != pfResult"}));
    asserts.Clear();
    roi.bTracking = true;
    EXPECT_TRUE(algm.CalcTic(&param, roi, 0));
    // Again one report for the map and three for the frames, now with the text of the tracked
    // path.
    EXPECT_EQ(asserts.Count(), 4u);
    EXPECT_EQ(asserts.Reported().back(), "NULL != pTrackPoint || NULL != pfResult");
    // The lookup must not create an entry, as the map's index operator would.
    EXPECT_TRUE(curves.empty());
    asserts.Clear();

    // Another region's array is left alone; a pixel count beyond the list,
    // or a region without pixels, reads what there is.
    curves[99].assign(3, 1.5F);
    roi.bTracking = false;
    roi.nPixelCount = 1000;
    // One value for a loop of three frames: CalcTic has to grow the array to the frame count.
    curves[roi.nRoiIndex].assign(1, 0.0F);
    EXPECT_TRUE(algm.CalcTic(&param, roi, 0));
    EXPECT_EQ(curves[99], std::vector<float>(3, 1.5F));
    ASSERT_EQ(curves[roi.nRoiIndex].size(), 3u);
    // 30 less the baseline of 20.
    EXPECT_NEAR(curves[roi.nRoiIndex][2], 10 * 0.3765, 1e-5);
    // Without pixels the mean of each frame is 0, and so is the baseline, which leaves a curve of
    // zeros.
    roi.nPixelCount = 0;
    EXPECT_TRUE(algm.CalcTic(&param, roi, 0));
    EXPECT_EQ(curves[roi.nRoiIndex], std::vector<float>(3, 0.0F));
    // Counts from the last Clear, so neither the oversized count, the short array nor the empty
    // region is reported.
    EXPECT_EQ(asserts.Count(), 0u);
}
