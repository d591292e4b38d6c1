// The smoothing of the parameter maps: windows of 1 x 1 to 11 x 11 (and
// uneven ones) against the reference's uniform_filter form, and the rules
// of the bordered copy worked by hand.

#include "FileTestSupport.h"
#include "ParamMapSupport.h"
#include "UZuzudadoDOParamImg.h"
#include "VaveAnalysisSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace vave_analysis_test;
using namespace vave_map_test;

namespace
{
// Raw maps of a noisy bolus loop over an elliptic region, whose top rows
// stay below the arrival threshold (cells without arrival or end).
struct SmoothingFixture
{
    SixMaps raw;
    int32_t width = 0;
    int32_t height = 0;
};

SmoothingFixture MakeSmoothingFixture(UImgImpContrastAnalyseProc& proc, MemoryFrameReader& reader)
{
    MapBolusLoop loop;
    loop.noise = 4.0;
    loop.heightTop = 20.0;
    loop.heightBottom = 140.0;
    reader.frames = loop.Make();
    EXPECT_TRUE(proc.InitWithWholeTic(loop.Info(&reader), std::vector<float>(size_t(loop.frames)).data(), 0, 0));
    ContrastGlobalRoiInfo roi;
    const double cx = 23.5, cy = 15.5, rx = 23.0, ry = 15.5;
    for (int32_t y = 0; y < loop.height; ++y)
    {
        for (int32_t x = 0; x < loop.width; ++x)
        {
            const double u = (x - cx) / rx, v = (y - cy) / ry;
            if (u * u + v * v <= 1.0)
            {
                roi.Pixels.emplace_back(int16_t(x), int16_t(y));
            }
        }
    }
    roi.nMapWidth = loop.width;
    roi.nMapHeight = loop.height;
    proc.CalcParamImages(roi, 0, 0);
    SmoothingFixture f;
    f.raw = RawMapsOf(proc.GetParamImg());
    f.width = roi.nMapWidth;
    f.height = roi.nMapHeight;
    return f;
}
} // namespace

TEST(VaveParamSmoothing, AgainstTheReference)
{
    ScopedTempDir temp;
    ScopedAnalysisEngine engine;
    MemoryFrameReader reader;
    const SmoothingFixture fixture = MakeSmoothingFixture(*engine, reader);
    const size_t cells = fixture.raw.Cells();
    // The fixture has cells of every kind.
    const auto count = [&](int32_t v) { return std::count(fixture.raw.arrival.begin(), fixture.raw.arrival.end(), v); };
    ASSERT_GT(count(-1), 0);
    ASSERT_GT(count(-2), 0);
    ASSERT_GT(int64_t(cells) - count(-1) - count(-2), int64_t(cells / 2));

    const std::string mapsFile = temp.Path() + "/smooth_in.raw";
    WriteMaps(mapsFile, fixture.raw);
    const std::vector<std::pair<int32_t, int32_t>> windows = {{1, 1}, {2, 2},  {3, 3}, {5, 5}, {7, 7},  {9, 9},
                                                              {11, 11}, {3, 7}, {4, 1}, {1, 6}, {11, 2}, {10, 10}};
    size_t nearHalves = 0;
    for (const auto& [a, b] : windows)
    {
        SCOPED_TRACE(testing::Message() << "window " << a << " x " << b);
        ASSERT_TRUE(SetMapsOf(*engine, fixture.raw, fixture.width, fixture.height, a, b));
        const SixMaps ours = ShownMapsOf(engine->GetParamImg());
        const std::string out = temp.Path() + "/smooth_out.raw";
        Reference({"smooth-maps", "--maps", mapsFile, "--map-size=" + SizeText(fixture.width, fixture.height),
                   "--window=" + SizeText(a, b), "--means", "--out", out});
        ArrayReader in(out);
        SixMaps reference = ReadMaps(in, cells);
        const std::vector<double> means[3] = {in.Next<double>(cells), in.Next<double>(cells), in.Next<double>(cells)};
        ASSERT_TRUE(in.AtEnd());
        // An integer cell whose mean lies within 1e-4 of a half may round
        // either way: it takes ours.
        std::vector<int32_t>* refInts[3] = {&reference.arrival, &reference.peakFrame, &reference.endFrame};
        const std::vector<int32_t>* ourInts[3] = {&ours.arrival, &ours.peakFrame, &ours.endFrame};
        for (size_t m = 0; m < 3; ++m)
        {
            for (size_t i = 0; i < cells; ++i)
            {
                const double mean = means[m][i];
                if (!std::isnan(mean) && std::fabs(mean - (std::floor(mean) + 0.5)) < 1e-4 &&
                    std::abs((*ourInts[m])[i] - (*refInts[m])[i]) == 1)
                {
                    (*refInts[m])[i] = (*ourInts[m])[i];
                    ++nearHalves;
                }
            }
        }
        ExpectMapsMatch(ours, reference);
        if (a == 1 && b == 1)
        {
            ExpectMapsMatch(ours, fixture.raw);
        }
        else
        {
            EXPECT_NE(ours.peak, fixture.raw.peak);
        }
    }
    EXPECT_LT(nearHalves, cells);
}

// A 3 x 2 map smoothed with a 3 x 3 window, worked by hand: the first row
// repeated above as stored (its -2 counting as a value), its -2 a hole
// inside the map, the last row's -1 empty in the border rows and columns.
TEST(VaveParamSmoothing, BorderedCopyByHand)
{
    ScopedAnalysisEngine engine;
    MemoryFrameReader reader;
    reader.frames.assign(2, std::vector<uint8_t>(3 * 2 * 3, 0));
    ASSERT_TRUE(engine->InitWithWholeTic(ImageInfo(&reader, 2, 3, 2, 0, 0, 3, 2), std::vector<float>(2).data(), 0, 0));
    SixMaps m;
    m.arrival = {10, -2, 20, 30, 40, -1};
    m.peakFrame = m.arrival;
    m.endFrame = m.arrival;
    m.peak = {10.0F, -2.0F, 20.0F, 30.0F, 40.0F, -1.0F};
    m.washIn = m.peak;
    m.washOut = m.peak;
    ASSERT_TRUE(SetMapsOf(*engine, m, 3, 2, 3, 3));
    const SixMaps shown = ShownMapsOf(engine->GetParamImg());
    // (10 + 10 - 2 + 10 + 10 + 30 + 30 + 40) / 8, (10 - 2 + 20 + 10 + 20 + 30 + 40) / 7,
    // (-2 + 20 + 20 + 20 + 20 + 40) / 6, (10 + 10 + 30 + 30 + 40 + 30 + 30 + 40) / 8,
    // (10 + 20 + 30 + 40 + 30 + 40) / 6; the outside cell stays.
    const std::vector<double> means = {138.0 / 8, 128.0 / 7, 118.0 / 6, 220.0 / 8, 170.0 / 6};
    for (size_t i = 0; i < means.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown.arrival[i], int32_t(std::trunc(means[i] + 0.5)));
        EXPECT_EQ(shown.endFrame[i], shown.arrival[i]);
        EXPECT_FLOAT_EQ(shown.peak[i], float(means[i]));
    }
    EXPECT_EQ(shown.arrival[5], -1);
    EXPECT_EQ(shown.washOut[5], -1.0F);

    // A cell whose window holds no value keeps its own: the centre of a
    // 3 x 3 map without arrivals, whose window lies inside the map.
    SixMaps none;
    none.arrival.assign(9, -2);
    none.peakFrame = none.endFrame = none.arrival;
    none.peak.assign(9, -2.0F);
    none.washIn = none.washOut = none.peak;
    ASSERT_TRUE(SetMapsOf(*engine, none, 3, 3, 3, 3));
    EXPECT_EQ(ShownMapsOf(engine->GetParamImg()).arrival[4], -2);
    EXPECT_EQ(ShownMapsOf(engine->GetParamImg()).peak[4], -2.0F);
}
