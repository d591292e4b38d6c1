// The per-pixel parameter maps of the global region: the baseline image and
// the pass against the numpy reference (tracked, with excluded and
// unreadable frames, pixels outside the image), against the truth of
// boluses of known arrival and peak, the pass's rules per pixel as a table,
// pixels beyond the map, maps placed in a region's box, the frame contrast
// image, and the maps' life (allocation, restore, release, progress).

#include "FileTestSupport.h"
#include "ParamMapSupport.h"
#include "ScopedAssertRecorder.h"
#include "UZuzudadoDOParamImg.h"
#include "VaveAnalysisSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace vave_analysis_test;
using namespace vave_map_test;

namespace
{
constexpr float kMapTheta = 20.0F;

struct MapReferenceRun
{
    std::vector<double> baseline;
    SixMaps maps;
};

// The reference's baseline and raw maps of a loop's region.
MapReferenceRun ReferencePass(const std::string& folder, const std::vector<std::vector<uint8_t>>& frames,
                              const ContrastImageInfo& info, const ContrastGlobalRoiInfo& roi,
                              const std::vector<std::pair<int32_t, int32_t>>& offsets, const std::set<int32_t>& missing,
                              bool skipMaps = false)
{
    const std::string framesFile = folder + "/map_frames.raw";
    WriteFrames(framesFile, frames);
    const std::string json = folder + "/map_private.json";
    WritePrivateJson(json, info.PrivateInfo);
    const std::string pixelFile = folder + "/map_pixels.txt";
    WritePixelPairs(pixelFile, roi.Pixels);
    std::vector<std::string> args = ReferenceFrameArgs(json, info.nConversionMode, framesFile, info);
    args.insert(args.begin(), "param-maps");
    const std::string out = folder + "/map_out.raw";
    for (const std::string& more : {std::string("--pixels"), pixelFile,
                                    "--map-size=" + SizeText(roi.nMapWidth, roi.nMapHeight),
                                    "--threshold=" + Exact(kMapTheta), std::string("--out"), out})
    {
        args.push_back(more);
    }
    if (roi.bTracking && !offsets.empty())
    {
        const std::string offsetFile = folder + "/map_offsets.txt";
        std::ofstream o(offsetFile, std::ios::binary | std::ios::trunc);
        for (const auto& [dx, dy] : offsets)
        {
            o << dx << " " << dy << "\n";
        }
        o.close();
        args.push_back("--offsets");
        args.push_back(offsetFile);
    }
    for (const FrameRange& r : roi.ExcludedFrames)
    {
        args.push_back("--exclude=" + std::to_string(r.nFirst) + "-" + std::to_string(r.nLast));
    }
    if (!missing.empty())
    {
        std::string list;
        for (int32_t m : missing)
        {
            list += (list.empty() ? "" : ",") + std::to_string(m);
        }
        args.push_back("--missing=" + list);
    }
    if (skipMaps)
    {
        args.push_back("--skip-maps");
    }
    Reference(args);
    MapReferenceRun run;
    ArrayReader in(out);
    const size_t cells = size_t(roi.nMapWidth) * size_t(roi.nMapHeight);
    run.baseline = in.Next<double>(cells);
    run.maps = ReadMaps(in, cells);
    EXPECT_TRUE(in.AtEnd());
    return run;
}

void ExpectBaselineMatches(const UZuzudadoDOParamImg& img, const std::vector<double>& reference)
{
    const double* ours = img.GetBaseline();
    ASSERT_NE(ours, nullptr);
    for (size_t i = 0; i < reference.size(); ++i)
    {
        ASSERT_NEAR(ours[i], reference[i], 1e-12 * std::max(1.0, std::fabs(reference[i]))) << "cell " << i;
    }
}

// The region of the fixture loops: a box of the contrast image widened by
// one column left of the image (whose cells keep the outside marks).
ContrastGlobalRoiInfo FixtureRegion()
{
    ContrastGlobalRoiInfo roi;
    roi.Pixels = BoxPixels(-1, 2, 47, 28);
    roi.nMapWidth = 47;
    roi.nMapHeight = 28;
    return roi;
}
} // namespace

// Bolus loops with and without noise, in two conversion modes, tracked by
// known points that take pixels out of the image, with excluded and
// unreadable frames (frame 0 and the last among them): the baseline and the
// raw maps against the reference's.
TEST(VaveParamMaps, AgainstTheReference)
{
    ScopedTempDir temp;
    ScopedAnalysisEngine engine;
    struct Case
    {
        const char* name;
        int mode;
        double noise;
        bool tracked;
        std::vector<FrameRange> excluded;
        std::set<int32_t> missing;
    };
    const std::vector<Case> cases = {
        {"luma, no noise", CONVERSION_LUMA, 0.0, false, {}, {}},
        {"luma, noise, tracked, gaps", CONVERSION_LUMA, 3.0, true, {{5, 6}, {40, 41}}, {20, 33}},
        {"linear colours, noise, first and last frames left out", CONVERSION_GAIN_LINEAR, 2.0, true,
         {{0, 0}, {59, 59}}, {58}},
        {"index colours, frame 0 unreadable", CONVERSION_GAIN_INDEX, 2.0, false, {}, {0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MapBolusLoop loop;
        loop.noise = c.noise;
        UVavePrivateInfo priv{};
        SetColorMap(priv, c.mode == CONVERSION_LUMA ? ColorMap::Default : ColorMap::Increasing);
        SetFixtureGains(priv);
        MemoryFrameReader reader;
        reader.frames = loop.Make();
        if (c.mode != CONVERSION_LUMA)
        {
            // The grey levels shown through the colour map.
            for (std::vector<uint8_t>& frame : reader.frames)
            {
                for (size_t p = 0; p < frame.size(); p += 3)
                {
                    const uint8_t g = frame[p];
                    frame[p] = priv.m_Red[g];
                    frame[p + 1] = priv.m_Green[g];
                    frame[p + 2] = priv.m_Blue[g];
                }
            }
        }
        reader.missing = c.missing;
        ContrastImageInfo info = loop.Info(&reader);
        info.nConversionMode = c.mode;
        info.PrivateInfo = priv;
        ASSERT_TRUE(engine->InitWithWholeTic(info, std::vector<float>(size_t(loop.frames)).data(), 0, 0));

        ContrastGlobalRoiInfo roi = FixtureRegion();
        roi.bTracking = c.tracked;
        roi.ExcludedFrames = c.excluded;
        std::vector<std::pair<int32_t, int32_t>> offsets;
        std::vector<UPoint> points;
        for (int32_t f = 0; f < loop.frames; ++f)
        {
            const int32_t dx = c.tracked ? (f % 5 - 2) * 2 : 0;
            const int32_t dy = c.tracked ? (f / 4 % 3 - 1) * 3 : 0;
            offsets.emplace_back(dx, dy);
            UPoint p = engine->GetTrackReference();
            p.Offset(int16_t(dx), int16_t(dy));
            points.push_back(p);
        }
        // The tracked points come in as restored ones: without a tissue
        // image no tracking pass replaces them.
        SixMaps blank;
        const size_t cells = size_t(roi.nMapWidth) * size_t(roi.nMapHeight);
        blank.arrival.assign(cells, -1);
        blank.peakFrame = blank.endFrame = blank.arrival;
        blank.peak.assign(cells, -1.0F);
        blank.washIn = blank.washOut = blank.peak;
        ASSERT_TRUE(SetMapsOf(*engine, blank, roi.nMapWidth, roi.nMapHeight, 0, 0, points));
        engine->CalcParamImages(roi, 0, 0);

        const MapReferenceRun reference = ReferencePass(temp.Path(), reader.frames, info, roi, offsets, c.missing);
        ExpectBaselineMatches(engine->GetParamImg(), reference.baseline);
        const SixMaps ours = RawMapsOf(engine->GetParamImg());
        ExpectMapsMatch(ours, reference.maps);
        // The boluses arrived: most cells have an arrival and an end.
        const auto arrived = std::count_if(ours.arrival.begin(), ours.arrival.end(), [](int32_t v) { return v >= 0; });
        EXPECT_GT(arrived, int64_t(cells * 9 / 10));
        // The column left of the image keeps the outside marks.
        EXPECT_EQ(ours.arrival[0], -1);
        EXPECT_EQ(ours.peak[size_t(roi.nMapWidth)], -1.0F);
    }
}

// Without noise: the arrival within one frame of the true crossing of the
// threshold, the peak frame where the true curve lies within one grey step
// of its peak, and the peak intensity within one grey step of it.
TEST(VaveParamMaps, BolusTruth)
{
    ScopedAnalysisEngine engine;
    MapBolusLoop loop;
    MemoryFrameReader reader;
    reader.frames = loop.Make();
    ASSERT_TRUE(engine->InitWithWholeTic(loop.Info(&reader), std::vector<float>(size_t(loop.frames)).data(), 0, 0));
    ContrastGlobalRoiInfo roi;
    roi.Pixels = BoxPixels(0, 0, loop.width, loop.height);
    roi.nMapWidth = loop.width;
    roi.nMapHeight = loop.height;
    engine->CalcParamImages(roi, 0, 0);
    const SixMaps maps = RawMapsOf(engine->GetParamImg());
    ASSERT_EQ(maps.Cells(), size_t(loop.width * loop.height));
    const double step = 0.3765;
    const float theta = engine->GetParamImg().GetArrivalThreshold();
    ASSERT_EQ(theta, kMapTheta);
    for (int32_t y = 0; y < loop.height; ++y)
    {
        for (int32_t x = 0; x < loop.width; ++x)
        {
            const size_t c = size_t(y) * loop.width + x;
            SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
            int32_t crossing = -1;
            double peak = 0.0;
            for (int32_t f = 0; f < loop.frames; ++f)
            {
                const double e = step * loop.Enhancement(x, y, f);
                if (crossing < 0 && e >= theta)
                {
                    crossing = f;
                }
                peak = std::max(peak, e);
            }
            ASSERT_GE(crossing, 0);
            EXPECT_LE(std::abs(maps.arrival[c] - crossing), 1);
            ASSERT_GE(maps.peakFrame[c], 0);
            EXPECT_LE(peak - step * loop.Enhancement(x, y, maps.peakFrame[c]), step);
            EXPECT_LE(std::fabs(maps.peak[c] - peak), step);
            EXPECT_GT(maps.endFrame[c], maps.peakFrame[c]);
            EXPECT_GT(maps.washIn[c], 0.0F);
            EXPECT_GT(maps.washOut[c], maps.peak[c]);
        }
    }
}

namespace
{
constexpr int32_t kEdgeBase = 50;
constexpr int32_t kEdgeFrames = 16;

// The enhancement of a grey level kEdgeBase + d over a baseline of
// kEdgeBase, as a cell of the pass sees it.
float EdgeEnhancement(int32_t d)
{
    const float intensity = static_cast<float>(kEdgeBase + d) * 0.3765F;
    const double baseline = static_cast<float>(kEdgeBase) * 0.3765F;
    return std::max(0.0F, static_cast<float>(double(intensity) - baseline));
}

struct EdgePixel
{
    const char* name;
    // The grey levels above kEdgeBase of frames 10 to 15 (0 before).
    std::vector<int32_t> rise;
    int32_t arrival, peakFrame, endFrame;
    // The frames (above kEdgeBase by rise[f - 10]) summed into each value.
    int32_t peakAt;
    std::vector<int32_t> washInFrames, washOutFrames;
};

const std::vector<EdgePixel> kEdgePixels = {
    {"never reaching the threshold ends at the last frame", {10, 30, 50, 40, 20, 0}, -2, 12, 15, 12, {}, {}},
    {"never enhanced", {0, 0, 0, 0, 0, 0}, -2, -2, -2, -1, {}, {}},
    {"falls to the threshold at E", {60, 100, 150, 100, 50, 0}, 10, 12, 14, 12, {11, 12}, {12, 13, 14}},
    {"still enhanced at the end", {60, 100, 120, 110, 100, 90}, 10, 12, 15, 12, {11, 12}, {12, 13, 14, 15}},
    {"peaks where it arrives", {150, 100, 60, 40, 0, 0}, 10, 10, 13, 10, {}, {11, 12, 13}},
};

std::vector<std::vector<uint8_t>> EdgeFrames()
{
    std::vector<std::vector<uint8_t>> frames;
    for (int32_t f = 0; f < kEdgeFrames; ++f)
    {
        std::vector<uint8_t> frame;
        for (const EdgePixel& p : kEdgePixels)
        {
            const uint8_t g = uint8_t(kEdgeBase + (f >= 10 ? p.rise[size_t(f - 10)] : 0));
            frame.insert(frame.end(), {g, g, g});
        }
        frames.push_back(frame);
    }
    return frames;
}

float EdgeSum(const EdgePixel& p, const std::vector<int32_t>& frames)
{
    double sum = 0.0;
    for (int32_t f : frames)
    {
        sum += EdgeEnhancement(p.rise[size_t(f - 10)]);
    }
    return static_cast<float>(sum);
}

// The engine on the edge frames, the pixels in one row, with the region
// that covers them all, one cell each.
bool InitEdgeRow(ScopedAnalysisEngine& engine, MemoryFrameReader& reader, ContrastGlobalRoiInfo& roi)
{
    reader.frames = EdgeFrames();
    const int32_t w = int32_t(kEdgePixels.size());
    roi.Pixels = BoxPixels(0, 0, w, 1);
    roi.nMapWidth = w;
    roi.nMapHeight = 1;
    return engine->InitWithWholeTic(ImageInfo(&reader, kEdgeFrames, w, 1, 0, 0, w, 1),
                                    std::vector<float>(kEdgeFrames).data(), 0, 0);
}
} // namespace

// The pass's rules per pixel, one pixel each in one row; a 1 x 1 window
// shows the raw maps as they are.
TEST(VaveParamMaps, PixelRules)
{
    ScopedAnalysisEngine engine;
    MemoryFrameReader reader;
    ContrastGlobalRoiInfo roi;
    ASSERT_TRUE(InitEdgeRow(engine, reader, roi));
    engine->CalcParamImages(roi, 1, 1);
    const SixMaps raw = RawMapsOf(engine->GetParamImg());
    const SixMaps shown = ShownMapsOf(engine->GetParamImg());
    for (size_t i = 0; i < kEdgePixels.size(); ++i)
    {
        const EdgePixel& p = kEdgePixels[i];
        SCOPED_TRACE(p.name);
        EXPECT_EQ(raw.arrival[i], p.arrival);
        EXPECT_EQ(raw.peakFrame[i], p.peakFrame);
        EXPECT_EQ(raw.endFrame[i], p.endFrame);
        EXPECT_EQ(raw.peak[i], p.peakAt < 0 ? 0.0F : EdgeEnhancement(p.rise[size_t(p.peakAt - 10)]));
        EXPECT_NEAR(raw.washIn[i], EdgeSum(p, p.washInFrames), 1e-4);
        EXPECT_NEAR(raw.washOut[i], EdgeSum(p, p.washOutFrames), 1e-4);
    }
    EXPECT_EQ(shown.arrival, raw.arrival);
    EXPECT_EQ(shown.peakFrame, raw.peakFrame);
    EXPECT_EQ(shown.endFrame, raw.endFrame);
    EXPECT_EQ(shown.peak, raw.peak);
    EXPECT_EQ(shown.washIn, raw.washIn);
    EXPECT_EQ(shown.washOut, raw.washOut);
}

// Frames left out are not read: with frame 0 and the last frame left out
// each cell starts at frame 1 and a cell still enhanced ends at the last
// frame read; frames 12 and 13 left out move the peak and the fall.
TEST(VaveParamMaps, ExcludedFramesInThePass)
{
    ScopedAnalysisEngine engine;
    MemoryFrameReader reader;
    ContrastGlobalRoiInfo roi;
    ASSERT_TRUE(InitEdgeRow(engine, reader, roi));
    struct Case
    {
        const char* name;
        std::vector<FrameRange> excluded;
        std::set<int32_t> missing;
        // Per pixel: arrival, peak frame, end frame.
        std::vector<std::vector<int32_t>> frames;
    };
    const std::vector<Case> cases = {
        {"frame 0 and the last frame left out", {{0, 0}, {15, 15}}, {},
         {{-2, 12, 14}, {-2, -2, -2}, {10, 12, 14}, {10, 12, 14}, {10, 10, 13}}},
        {"the last frame unreadable", {}, {15}, {{-2, 12, 14}, {-2, -2, -2}, {10, 12, 14}, {10, 12, 14}, {10, 10, 13}}},
        {"frames 12 and 13 left out", {{12, 13}}, {},
         {{-2, 11, 15}, {-2, -2, -2}, {10, 11, 14}, {10, 11, 15}, {10, 10, 14}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        roi.ExcludedFrames = c.excluded;
        reader.missing = c.missing;
        engine->CalcParamImages(roi, 0, 0);
        const SixMaps raw = RawMapsOf(engine->GetParamImg());
        for (size_t i = 0; i < kEdgePixels.size(); ++i)
        {
            SCOPED_TRACE(kEdgePixels[i].name);
            EXPECT_EQ(raw.arrival[i], c.frames[i][0]);
            EXPECT_EQ(raw.peakFrame[i], c.frames[i][1]);
            EXPECT_EQ(raw.endFrame[i], c.frames[i][2]);
        }
    }
}

// An enhancement equal to the threshold arrives, and ends the fall (the
// threshold of the configuration set to such an enhancement).
TEST(VaveParamMaps, EnhancementAtTheThreshold)
{
    const float theta = EdgeEnhancement(60);
    ScopedTrackingEngine engine("", "ContrastParamImage_IAT=" + Exact(theta) + "\n");
    ASSERT_EQ(engine->GetParamImg().GetArrivalThreshold(), theta);
    MemoryFrameReader reader;
    const std::vector<int32_t> rise = {0, 60, 100, 60, 0, 0};
    for (int32_t f = 0; f < kEdgeFrames; ++f)
    {
        reader.frames.emplace_back(3, uint8_t(kEdgeBase + (f >= 10 ? rise[size_t(f - 10)] : 0)));
    }
    ASSERT_TRUE(engine->InitWithWholeTic(ImageInfo(&reader, kEdgeFrames, 1, 1, 0, 0, 1, 1),
                                         std::vector<float>(kEdgeFrames).data(), 0, 0));
    ContrastGlobalRoiInfo roi;
    roi.Pixels = {UPoint(0, 0)};
    roi.nMapWidth = 1;
    roi.nMapHeight = 1;
    engine->CalcParamImages(roi, 0, 0);
    const SixMaps raw = RawMapsOf(engine->GetParamImg());
    EXPECT_EQ(raw.arrival[0], 11);
    EXPECT_EQ(raw.peakFrame[0], 12);
    EXPECT_EQ(raw.endFrame[0], 13);
    EXPECT_EQ(raw.peak[0], EdgeEnhancement(100));
}

// The arrival threshold of the configuration: a number, a negative one
// reported and used, anything else the default.
TEST(VaveParamMaps, ArrivalThresholdOfTheConfiguration)
{
    struct Case
    {
        const char* line;
        float theta;
        size_t reports;
    };
    const std::vector<Case> cases = {
        {"", 20.0F, 0}, {"ContrastParamImage_IAT=12.5\n", 12.5F, 0}, {"ContrastParamImage_IAT=-5\n", -5.0F, 1},
        {"ContrastParamImage_IAT=high\n", 20.0F, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        ScopedAssertRecorder asserts;
        ScopedTrackingEngine engine("", c.line);
        EXPECT_EQ(engine->GetParamImg().GetArrivalThreshold(), c.theta);
        EXPECT_EQ(asserts.Count(), c.reports);
        if (c.reports > 0)
        {
            EXPECT_EQ(asserts.Reported()[0], "FLOAT_GREATER_EQUAL(seg, 0.0F)");
        }
    }
}

// Pixels whose cells fall beyond the map (a trace leaving its rectangle)
// are left out and reported; the cells inside are those of the same region
// without them.
TEST(VaveParamMaps, PixelsBeyondTheMap)
{
    ScopedAssertRecorder asserts;
    ScopedAnalysisEngine engine;
    MapBolusLoop loop;
    loop.noise = 2.0;
    MemoryFrameReader reader;
    reader.frames = loop.Make();
    ASSERT_TRUE(engine->InitWithWholeTic(loop.Info(&reader), std::vector<float>(size_t(loop.frames)).data(), 0, 0));
    ContrastGlobalRoiInfo inside;
    inside.Pixels = BoxPixels(4, 4, 20, 12);
    inside.nMapWidth = 20;
    inside.nMapHeight = 12;
    ContrastGlobalRoiInfo leaving = inside;
    // Beyond the right edge and below the bottom of the 20 x 12 map.
    for (const UPoint& p : BoxPixels(24, 6, 30, 3))
    {
        leaving.Pixels.push_back(p);
    }
    for (const UPoint& p : BoxPixels(8, 16, 5, 40))
    {
        leaving.Pixels.push_back(p);
    }
    engine->CalcParamImages(inside, 3, 3);
    EXPECT_EQ(asserts.Count(), 0u);
    const SixMaps expectedRaw = RawMapsOf(engine->GetParamImg());
    const SixMaps expectedShown = ShownMapsOf(engine->GetParamImg());
    engine->CalcParamImages(leaving, 3, 3);
    ASSERT_EQ(asserts.Count(), size_t(30 * 3 + 5 * 40));
    const std::vector<std::string>& reported = asserts.Reported();
    EXPECT_EQ(std::count(reported.begin(), reported.end(), "k >= 0 && k < m_nParamImageWidth"), 30 * 3);
    EXPECT_EQ(std::count(reported.begin(), reported.end(), "j >= 0 && j < m_nParamImageHeight"), 5 * 40);
    const SixMaps raw = RawMapsOf(engine->GetParamImg());
    EXPECT_EQ(raw.arrival, expectedRaw.arrival);
    EXPECT_EQ(raw.washOut, expectedRaw.washOut);
    const SixMaps shown = ShownMapsOf(engine->GetParamImg());
    EXPECT_EQ(shown.peakFrame, expectedShown.peakFrame);
    EXPECT_EQ(shown.peak, expectedShown.peak);
}

// Maps placed at a box's corner: cell (cx, cy) is pixel (left + cx, top +
// cy), the box's rows and columns without pixels kept outside; the raw maps,
// the baseline and the frame contrast are those of the same pixels laid from
// their smallest x and y, moved by the box's margin. A box placed at that
// corner lays them alike.
TEST(VaveParamMaps, MapsPlacedInTheRegionsBox)
{
    ScopedAnalysisEngine engine;
    MapBolusLoop loop;
    loop.noise = 2.0;
    MemoryFrameReader reader;
    reader.frames = loop.Make();
    ASSERT_TRUE(engine->InitWithWholeTic(loop.Info(&reader), std::vector<float>(size_t(loop.frames)).data(), 0, 0));
    ContrastGlobalRoiInfo laid;
    laid.Pixels = BoxPixels(5, 6, 20, 12);
    laid.nMapWidth = 20;
    laid.nMapHeight = 12;
    engine->CalcParamImages(laid, 0, 0);
    const SixMaps expected = RawMapsOf(engine->GetParamImg());
    const std::vector<double> baseline(engine->GetParamImg().GetBaseline(),
                                       engine->GetParamImg().GetBaseline() + expected.Cells());
    std::vector<float> contrast(expected.Cells(), -7.0F);
    ASSERT_TRUE(engine->GetFrameContrastImage(laid, 30, contrast.data()));

    const struct
    {
        const char* name;
        int32_t left, top, right, bottom;
    } margins[] = {
        {"at the pixels' corner", 0, 0, 0, 0},
        {"a column left and a row up", 1, 1, 0, 0},
        {"two columns left, three rows up, a column and a row after", 2, 3, 1, 1},
    };
    for (const auto& m : margins)
    {
        SCOPED_TRACE(m.name);
        ContrastGlobalRoiInfo placed = laid;
        placed.nMapLeft = 5 - m.left;
        placed.nMapTop = 6 - m.top;
        placed.nMapWidth = 20 + m.left + m.right;
        placed.nMapHeight = 12 + m.top + m.bottom;
        engine->CalcParamImages(placed, 0, 0);
        const SixMaps maps = RawMapsOf(engine->GetParamImg());
        ASSERT_EQ(maps.Cells(), size_t(placed.nMapWidth) * size_t(placed.nMapHeight));
        const double* placedBaseline = engine->GetParamImg().GetBaseline();
        ASSERT_NE(placedBaseline, nullptr);
        std::vector<float> placedContrast(maps.Cells(), -7.0F);
        ASSERT_TRUE(engine->GetFrameContrastImage(placed, 30, placedContrast.data()));
        int differ = 0, filled = 0;
        for (int32_t cy = 0; cy < placed.nMapHeight; ++cy)
            for (int32_t cx = 0; cx < placed.nMapWidth; ++cx)
            {
                const size_t c = size_t(cy) * size_t(placed.nMapWidth) + size_t(cx);
                const int32_t x = cx - m.left, y = cy - m.top;
                if (x < 0 || y < 0 || x >= 20 || y >= 12)
                {
                    filled += maps.arrival[c] != -1 || maps.peak[c] != -1.0F || placedContrast[c] != -7.0F ? 1 : 0;
                    continue;
                }
                const size_t e = size_t(y) * 20U + size_t(x);
                differ += maps.arrival[c] != expected.arrival[e] || maps.peakFrame[c] != expected.peakFrame[e] ||
                                  maps.endFrame[c] != expected.endFrame[e] || maps.peak[c] != expected.peak[e] ||
                                  maps.washIn[c] != expected.washIn[e] || maps.washOut[c] != expected.washOut[e] ||
                                  placedBaseline[c] != baseline[e] || placedContrast[c] != contrast[e]
                              ? 1
                              : 0;
            }
        EXPECT_EQ(differ, 0) << "cells unlike those of their pixels";
        EXPECT_EQ(filled, 0) << "cells of the margin filled";
    }
}

// A frame's enhancement over the region: the intensity less the baseline,
// moved with the tracked points; computed on demand after a restore; other
// cells untouched.
TEST(VaveParamMaps, FrameContrast)
{
    ScopedTempDir temp;
    ScopedAnalysisEngine engine;
    MapBolusLoop loop;
    loop.noise = 2.0;
    MemoryFrameReader reader;
    reader.frames = loop.Make();
    const ContrastImageInfo info = loop.Info(&reader);
    ASSERT_TRUE(engine->InitWithWholeTic(info, std::vector<float>(size_t(loop.frames)).data(), 0, 0));
    ContrastGlobalRoiInfo roi;
    roi.Pixels = BoxPixels(2, 3, 30, 20);
    roi.nMapWidth = 32;
    roi.nMapHeight = 20;
    roi.bTracking = true;
    const size_t cells = size_t(roi.nMapWidth) * size_t(roi.nMapHeight);
    std::vector<float> out(cells, -7.0F);
    // No map yet.
    EXPECT_FALSE(engine->GetFrameContrastImage(roi, 20, out.data()));

    std::vector<std::pair<int32_t, int32_t>> offsets;
    std::vector<UPoint> points;
    for (int32_t f = 0; f < loop.frames; ++f)
    {
        offsets.emplace_back(f % 3, -(f % 2));
        UPoint p = engine->GetTrackReference();
        p.Offset(int16_t(f % 3), int16_t(-(f % 2)));
        points.push_back(p);
    }
    SixMaps blank;
    blank.arrival.assign(cells, -1);
    blank.peakFrame = blank.endFrame = blank.arrival;
    blank.peak.assign(cells, -1.0F);
    blank.washIn = blank.washOut = blank.peak;
    ASSERT_TRUE(SetMapsOf(*engine, blank, roi.nMapWidth, roi.nMapHeight, 0, 0, points));
    EXPECT_EQ(engine->GetParamImg().GetBaseline(), nullptr);
    EXPECT_FALSE(engine->GetFrameContrastImage(roi, 20, nullptr));
    EXPECT_FALSE(engine->GetFrameContrastImage(roi, loop.frames, out.data()));
    EXPECT_FALSE(engine->GetFrameContrastImage(roi, -1, out.data()));
    ContrastGlobalRoiInfo other = roi;
    other.nMapWidth = 31;
    EXPECT_FALSE(engine->GetFrameContrastImage(other, 20, out.data()));
    ASSERT_TRUE(engine->GetFrameContrastImage(roi, 25, out.data()));

    const MapReferenceRun reference = ReferencePass(temp.Path(), reader.frames, info, roi, offsets, {}, true);
    ExpectBaselineMatches(engine->GetParamImg(), reference.baseline);
    const std::string greyFile = temp.Path() + "/map_grey.raw";
    std::vector<std::string> args =
        ReferenceFrameArgs(temp.Path() + "/map_private.json", CONVERSION_LUMA, temp.Path() + "/map_frames.raw", info);
    args.insert(args.begin(), "grey");
    args.push_back("--out");
    args.push_back(greyFile);
    Reference(args);
    ArrayReader greys(greyFile);
    greys.Next<uint8_t>(size_t(25) * loop.width * loop.height);
    const std::vector<uint8_t> grey = greys.Next<uint8_t>(size_t(loop.width) * loop.height);
    size_t written = 0;
    for (const UPoint& p : roi.Pixels)
    {
        const size_t c = size_t(p.GetY() - 3) * roi.nMapWidth + size_t(p.GetX() - 2);
        const int32_t x = p.GetX() + offsets[25].first;
        const int32_t y = p.GetY() + offsets[25].second;
        const float intensity = float(grey[size_t(y) * loop.width + x]) * 0.3765F;
        EXPECT_EQ(out[c], std::max(0.0F, float(double(intensity) - reference.baseline[c]))) << c;
        ++written;
    }
    // The last two columns hold no pixel.
    for (int32_t y = 0; y < roi.nMapHeight; ++y)
    {
        EXPECT_EQ(out[size_t(y) * roi.nMapWidth + 30], -7.0F);
        EXPECT_EQ(out[size_t(y) * roi.nMapWidth + 31], -7.0F);
    }
    EXPECT_EQ(written, roi.Pixels.size());
}

// Maps made, refused, restored and released; a skipped pass makes only the
// baseline; the progress of a computation and of a re-smoothing.
TEST(VaveParamMaps, LifeOfTheMaps)
{
    ScopedAssertRecorder asserts;
    ScopedAnalysisEngine engine;
    UZuzudadoDOParamImg& img = engine->GetParamImg();
    MapBolusLoop loop;
    MemoryFrameReader reader;
    reader.frames = loop.Make();
    ASSERT_TRUE(engine->InitWithWholeTic(loop.Info(&reader), std::vector<float>(size_t(loop.frames)).data(), 0, 0));

    const int32_t *at = nullptr, *pf = nullptr, *ef = nullptr;
    const float *pi = nullptr, *wi = nullptr, *wo = nullptr;
    int32_t count = -1;
    EXPECT_FALSE(engine->GetRawParamMaps(at, pf, ef, pi, wi, wo, count));
    EXPECT_EQ(count, -1);
    EXPECT_FALSE(img.Allocate(0, 5, false));
    EXPECT_FALSE(img.Allocate(5, -1, false));
    EXPECT_FALSE(img.Allocate(5000, 5000, false));
    EXPECT_EQ(img.GetMapWidth(), 0);

    // Restored maps: too few points leave the rest at the reference point.
    const int32_t w = 4, h = 3;
    SixMaps stored;
    stored.arrival = {-1, 12, 13, 14, -2, 15, 16, 17, -1, 18, 19, 20};
    stored.peakFrame = {-1, 20, 21, 22, -2, 23, 24, 25, -1, 26, 27, 28};
    stored.endFrame = {-1, 30, 31, 32, -2, 33, 34, 35, -1, 36, 37, 38};
    stored.peak = {-1, 30, 31, 32, 0, 33, 34, 35, -1, 36, 37, 38};
    stored.washIn = stored.peak;
    stored.washOut = stored.peak;
    std::vector<UPoint> points(3, UPoint(-4, 9));
    EXPECT_FALSE(engine->SetParamMaps(points.data(), 3, nullptr, stored.peakFrame.data(), stored.endFrame.data(),
                                      stored.peak.data(), stored.washIn.data(), stored.washOut.data(), w, h, 0, 0));
    EXPECT_FALSE(SetMapsOf(*engine, stored, 0, h, 0, 0, points));
    ASSERT_TRUE(SetMapsOf(*engine, stored, w, h, 0, 0, points));
    ASSERT_TRUE(engine->GetRawParamMaps(at, pf, ef, pi, wi, wo, count));
    EXPECT_EQ(count, w * h);
    EXPECT_EQ(std::vector<int32_t>(at, at + count), stored.arrival);
    EXPECT_EQ(std::vector<float>(wo, wo + count), stored.washOut);
    EXPECT_EQ(ShownMapsOf(img).endFrame, stored.endFrame);
    int32_t frames = 0;
    const UPoint* tracked = engine->GetTrackPoints(frames);
    ASSERT_NE(tracked, nullptr);
    ASSERT_EQ(frames, loop.frames);
    EXPECT_EQ(tracked[2], UPoint(-4, 9));
    EXPECT_EQ(tracked[3], engine->GetTrackReference());
    EXPECT_EQ(tracked[frames - 1], engine->GetTrackReference());
    // Smoothed when restored with a window.
    ASSERT_TRUE(SetMapsOf(*engine, stored, w, h, 3, 3, points));
    EXPECT_NE(ShownMapsOf(img).arrival, stored.arrival);
    img.Release();
    EXPECT_FALSE(img.AreMapsValid());
    EXPECT_FALSE(engine->GetRawParamMaps(at, pf, ef, pi, wi, wo, count));
    EXPECT_EQ(img.GetShownArrival(), nullptr);

    // Only the baseline when the pass is skipped.
    ContrastGlobalRoiInfo roi;
    roi.Pixels = BoxPixels(0, 0, 10, 10);
    roi.nMapWidth = 10;
    roi.nMapHeight = 10;
    roi.nSkipMaps = 1;
    engine->ResetProgress();
    engine->CalcParamImages(roi, 3, 3);
    ASSERT_TRUE(img.AreMapsValid());
    ASSERT_NE(img.GetBaseline(), nullptr);
    EXPECT_GT(img.GetBaseline()[0], 0.0);
    const SixMaps skipped = RawMapsOf(img);
    EXPECT_TRUE(std::all_of(skipped.arrival.begin(), skipped.arrival.end(), [](int32_t v) { return v == -1; }));
    EXPECT_TRUE(std::all_of(skipped.peak.begin(), skipped.peak.end(), [](float v) { return v == -1.0F; }));

    // Without a tissue image no tracking pass: the pass has all of its
    // share, 98 % of the total; a re-smoothing counts the six maps to the
    // total.
    roi.nSkipMaps = 0;
    engine->ResetProgress();
    engine->CalcParamImages(roi, 3, 3);
    EXPECT_FLOAT_EQ(engine->GetProgressDone(), 0.98F * engine->GetProgressTotal());
    EXPECT_FALSE(img.IsTrackingDone());
    engine->ResetProgress();
    engine->SmoothParamImages(5, 5);
    EXPECT_EQ(engine->GetProgressDone(), engine->GetProgressTotal());
    // Windows of 0 leave the shown maps; windows too large are refused.
    const SixMaps before = ShownMapsOf(img);
    engine->SmoothParamImages(0, 5);
    EXPECT_EQ(ShownMapsOf(img).arrival, before.arrival);
    EXPECT_EQ(asserts.Count(), 0u);
    engine->SmoothParamImages(UZuzudadoDOParamImg::kMaxSmoothWindow + 1, 3);
    EXPECT_EQ(ShownMapsOf(img).arrival, before.arrival);
    EXPECT_EQ(asserts.Count(), 1u);

    // A map too large is refused and reported, and nothing is computed.
    asserts.Clear();
    roi.nMapWidth = 5000;
    roi.nMapHeight = 5000;
    engine->CalcParamImages(roi, 3, 3);
    EXPECT_FALSE(img.AreMapsValid());
    EXPECT_EQ(asserts.Count(), 1u);

    // Without a frame source only the progress is completed.
    engine->ResetProgress();
    ContrastImageInfo none = loop.Info(nullptr);
    engine->InitWithWholeTic(none, std::vector<float>(size_t(loop.frames)).data(), 0, 0);
    roi.nMapWidth = 10;
    roi.nMapHeight = 10;
    engine->CalcParamImages(roi, 3, 3);
    EXPECT_EQ(engine->GetProgressDone(), engine->GetProgressTotal());
    EXPECT_FALSE(img.AreMapsValid());
}
