// The parametric images: the colour ramps against their definition, every
// type's values, display ranges and colours against the reference (the
// automatic and a manual range), the histogram walk, and the edge cases:
// no arrival, a single counted cell, a manual range in seconds, slopes in
// intensity per second, types without values or ranges, maps not yet made.

#include "FileTestSupport.h"
#include "ParamMapSupport.h"
#include "UZuzudadoDOParamImg.h"
#include "VaveAnalysisSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

using namespace vave_analysis_test;
using namespace vave_map_test;

namespace
{
constexpr int32_t kImageTypes = 14;

uint32_t Rgb(int r, int g, int b)
{
    return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

// The nearest integer to 255 k / 48, halves upwards.
int RampStep(int k)
{
    return int(std::floor(255.0 * k / 48.0 + 0.5));
}

// Maps of three cells and the engine's frame rate of 10 made for them.
struct ImageCells
{
    std::vector<int32_t> at, pf, ef;
    std::vector<float> pi, wi, wo;
};

void SetImageCells(UImgImpContrastAnalyseProc& proc, const ImageCells& c)
{
    SixMaps m;
    m.arrival = c.at;
    m.peakFrame = c.pf;
    m.endFrame = c.ef;
    m.peak = c.pi;
    m.washIn = c.wi;
    m.washOut = c.wo;
    ASSERT_TRUE(SetMapsOf(proc, m, int32_t(c.at.size()), 1, 0, 0));
}

std::vector<int32_t> RenderOf(UImgImpContrastAnalyseProc& proc, int32_t type, bool automatic, double lo = 0,
                              double hi = 0)
{
    const size_t cells = size_t(proc.GetParamImg().GetMapWidth()) * size_t(proc.GetParamImg().GetMapHeight());
    std::vector<int32_t> out(cells, 12345);
    int32_t w = 0, h = 0;
    EXPECT_TRUE(proc.GetParamImage(out.data(), w, h, type, automatic, lo, hi));
    EXPECT_EQ(size_t(w) * size_t(h), cells);
    return out;
}

int32_t Plain(int i)
{
    return int32_t(UZuzudadoDOParamImg::JetColorTable[i]);
}
int32_t Reversed(int i)
{
    return int32_t(UZuzudadoDOParamImg::ReversedJetColorTable[i]);
}

// An exam of 50 frames at 10 per second whose maps the tests set.
class ImageEngine
{
public:
    ImageEngine()
    {
        m_Reader.frames.assign(50, std::vector<uint8_t>(4 * 4 * 3, 0));
        EXPECT_TRUE(m_Engine->InitWithWholeTic(ImageInfo(&m_Reader, 50, 4, 4, 0, 0, 4, 4),
                                               std::vector<float>(50).data(), 0, 0));
    }
    UImgImpContrastAnalyseProc& operator*() { return *m_Engine; }
    UImgImpContrastAnalyseProc* operator->() { return &*m_Engine; }

private:
    ScopedAnalysisEngine m_Engine;
    MemoryFrameReader m_Reader;
};
} // namespace

TEST(VaveParamImages, ColourRamps)
{
    const uint32_t* plain = UZuzudadoDOParamImg::JetColorTable;
    const uint32_t* reversed = UZuzudadoDOParamImg::ReversedJetColorTable;
    for (int i = 0; i < 192; ++i)
    {
        uint32_t expected = 0;
        if (i <= 23)
            expected = Rgb(RampStep(24 + i), 0, 0);
        else if (i <= 72)
            expected = Rgb(255, RampStep(i - 24), 0);
        else if (i <= 120)
            expected = Rgb(RampStep(120 - i), 255, RampStep(i - 72));
        else if (i <= 168)
            expected = Rgb(0, RampStep(168 - i), 255);
        else
            expected = Rgb(0, 0, RampStep(216 - i));
        EXPECT_EQ(plain[i], expected) << i;
        EXPECT_EQ(reversed[191 - i], expected) << i;
    }
    EXPECT_EQ(plain[0], Rgb(128, 0, 0));
    EXPECT_EQ(plain[191], Rgb(0, 0, 133));
    EXPECT_EQ(plain[72], Rgb(255, 255, 0));
    EXPECT_EQ(plain[120], Rgb(0, 255, 255));
}

// Before the maps are made nothing answers; then each type has its ramp.
TEST(VaveParamImages, BeforeTheMapsAndTheRampOfEachType)
{
    ImageEngine engine;
    int32_t count = -1;
    EXPECT_EQ(engine->GetColorTable(2, count), nullptr);
    EXPECT_EQ(count, -1);
    std::vector<float> values(3, 1.0F);
    EXPECT_FALSE(engine->GetParamValues(values.data(), 2));
    EXPECT_EQ(values[0], 1.0F);
    std::vector<int32_t> colours(3, 5);
    int32_t w = -1, h = -1;
    EXPECT_FALSE(engine->GetParamImage(colours.data(), w, h, 2, true, 0, 0));
    EXPECT_EQ(w, -1);
    double lo = -3, hi = -3;
    engine->GetParamRange(lo, hi, 2);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 100.0);

    SetImageCells(*engine, {{5, -2, -1}, {9, 7, -1}, {20, -2, -1}, {30, 30, -1}, {3, 0, -1}, {4, 0, -1}});
    for (int32_t type = 0; type <= 17; ++type)
    {
        const bool plain = (type >= 2 && type <= 6) || type == 13 || type == 14;
        EXPECT_EQ(engine->GetColorTable(type, count),
                  plain ? UZuzudadoDOParamImg::JetColorTable : UZuzudadoDOParamImg::ReversedJetColorTable)
            << type;
        EXPECT_EQ(count, 192);
    }
    // Types without values: no values (every cell not a number) and a black
    // image; without a range: the caller's.
    EXPECT_FALSE(engine->GetParamValues(values.data(), 13));
    EXPECT_TRUE(std::isnan(values[0]));
    EXPECT_EQ(std::bit_cast<uint32_t>(values[2]), 0xFFFFFFFFu);
    EXPECT_EQ(RenderOf(*engine, 13, true), std::vector<int32_t>(3, 0));
    EXPECT_EQ(RenderOf(*engine, 0, false, 1, 2), std::vector<int32_t>(3, 0));
    struct RangeCase
    {
        int32_t type;
        double lo, hi;
    };
    for (const RangeCase& r : {RangeCase{0, 0, 10}, RangeCase{13, 0, 10}, RangeCase{14, 0, 10},
                               RangeCase{15, 0, 100}, RangeCase{16, 0, 100}, RangeCase{17, 0, 100}})
    {
        lo = hi = -3;
        engine->GetParamRange(lo, hi, r.type);
        EXPECT_EQ(lo, r.lo) << r.type;
        EXPECT_EQ(hi, r.hi) << r.type;
    }
}

// An arrival never reached shows the last colour of the plain ramp, a cell
// outside black; an area without a value the first colour of the reversed
// ramp.
TEST(VaveParamImages, CellsWithoutAValue)
{
    ImageEngine engine;
    SetImageCells(*engine, {{5, -2, -1, 8}, {9, 7, -1, 12}, {20, -2, -1, 30}, {30, 30, -1, 40},
                            {3, 0, -1, 4}, {4, 0, -1, 6}});
    const std::vector<int32_t> arrival = RenderOf(*engine, 2, true);
    EXPECT_EQ(arrival[1], Plain(191));
    EXPECT_EQ(arrival[1], int32_t(Rgb(0, 0, 133)));
    EXPECT_EQ(arrival[2], 0);
    // The area under the curve of the cell that did not arrive.
    const std::vector<int32_t> area = RenderOf(*engine, 7, true);
    EXPECT_EQ(area[1], Reversed(0));
    EXPECT_EQ(area[2], 0);
    std::vector<float> values(4);
    ASSERT_TRUE(engine->GetParamValues(values.data(), 7));
    EXPECT_EQ(values[1], 0.0F);
    ASSERT_TRUE(engine->GetParamValues(values.data(), 4));
    EXPECT_EQ(values[1], -1.0F);
    EXPECT_FLOAT_EQ(values[0], 0.4F);
    ASSERT_TRUE(engine->GetParamValues(values.data(), 2));
    EXPECT_FLOAT_EQ(values[2], -0.1F);
    EXPECT_FLOAT_EQ(values[3], 0.8F);
}

// One counted cell: the range is its value, values at or below it take the
// first colour and larger ones the last.
TEST(VaveParamImages, SingleCountedCell)
{
    ImageEngine engine;
    // Peak intensity counts only where the cell arrived: cell 0 (25); cells
    // 1 and 2 did not arrive but have a peak of 30 and 10.
    SetImageCells(*engine, {{5, -2, -2}, {9, 7, 6}, {20, 15, 14}, {25, 30, 10}, {3, 0, 0}, {4, 0, 0}});
    double lo = 0, hi = 0;
    engine->GetParamRange(lo, hi, 1);
    EXPECT_EQ(lo, 25.0);
    EXPECT_EQ(hi, 25.0);
    EXPECT_EQ(RenderOf(*engine, 1, true), (std::vector<int32_t>{Reversed(0), Reversed(191), Reversed(0)}));
    engine->GetParamRange(lo, hi, 2);
    EXPECT_FLOAT_EQ(lo, 0.5);
    EXPECT_FLOAT_EQ(hi, 0.5);
}

// A manual arrival range of 2 to 4 s at 10 frames per second covers frames
// 20 to 40.
TEST(VaveParamImages, ManualRangeInSeconds)
{
    ImageEngine engine;
    const std::vector<int32_t> at = {10, 20, 30, 40, 50, 35};
    SetImageCells(*engine, {at, std::vector<int32_t>(6, 45), std::vector<int32_t>(6, 49), std::vector<float>(6, 30),
                            std::vector<float>(6, 1), std::vector<float>(6, 1)});
    const std::vector<int32_t> colours = RenderOf(*engine, 2, false, 2.0, 4.0);
    EXPECT_EQ(colours, (std::vector<int32_t>{Plain(0), Plain(0), Plain(95), Plain(191), Plain(191),
                                             Plain(int(191 * 15 / 20))}));
}

// Slopes leave in intensity per second: values, ranges and manual ranges
// alike, as a region's slopes do. The slope ratio has no unit.
TEST(VaveParamImages, SlopesInIntensityPerSecond)
{
    ImageEngine engine;
    // (40 - 20) / ((20 - 10) / 10) = 20 rising; (40 - 20) / ((30 - 20) / 10)
    // = 20 falling; ratio 1.
    SetImageCells(*engine, {{10, -1}, {20, -1}, {30, -1}, {40, -1}, {1, -1}, {1, -1}});
    ASSERT_EQ(engine->GetParamImg().GetArrivalThreshold(), 20.0F);
    std::vector<float> values(2);
    for (int32_t type : {10, 11})
    {
        SCOPED_TRACE(type);
        ASSERT_TRUE(engine->GetParamValues(values.data(), type));
        EXPECT_FLOAT_EQ(values[0], 20.0F);
        EXPECT_EQ(values[1], -1.0F);
        double lo = 0, hi = 0;
        engine->GetParamRange(lo, hi, type);
        EXPECT_FLOAT_EQ(lo, 20.0);
        EXPECT_FLOAT_EQ(hi, 20.0);
        EXPECT_EQ(RenderOf(*engine, type, false, 10.0, 30.0)[0], Reversed(95));
    }
    ASSERT_TRUE(engine->GetParamValues(values.data(), 12));
    EXPECT_EQ(values[0], 1.0F);
    double lo = 0, hi = 0;
    engine->GetParamRange(lo, hi, 12);
    EXPECT_EQ(lo, 1.0);
    EXPECT_EQ(hi, 1.0);
}

// Without a counted cell every type's range is 0 to 100 in map units.
TEST(VaveParamImages, NoCountedCell)
{
    ImageEngine engine;
    SetImageCells(*engine, {{-2, -1}, {-2, -1}, {-2, -1}, {0, -1}, {0, -1}, {0, -1}});
    for (int32_t type = 1; type <= 12; ++type)
    {
        double lo = -3, hi = -3;
        engine->GetParamRange(lo, hi, type);
        const double scale = type >= 2 && type <= 9 ? 10.0 : 1.0;
        EXPECT_EQ(lo, 0.0) << type;
        EXPECT_DOUBLE_EQ(hi, 100.0 / scale) << type;
    }
}

// The histogram walk: the first and last bins dropped, the median bin
// counted twice on the way up.
TEST(VaveParamImages, PercentileWalk)
{
    ImageEngine engine;
    SetImageCells(*engine, {{1}, {1}, {1}, {1}, {1}, {1}});
    UZuzudadoDOParamImg& img = engine->GetParamImg();
    // Ten bins over 0 .. 10: 5 values in each end bin, 10 in the others.
    std::vector<float> even;
    for (int bin = 0; bin < 10; ++bin)
    {
        for (int k = 0; k < (bin == 0 || bin == 9 ? 5 : 10); ++k)
        {
            even.push_back(float(bin) + 0.25F + 0.05F * float(k));
        }
    }
    // Values outside the range are not binned.
    even.push_back(-4.0F);
    even.push_back(11.0F);
    even.push_back(std::numeric_limits<float>::quiet_NaN());
    struct Case
    {
        const char* name;
        std::vector<float> values;
        double lo, hi;
    };
    const std::vector<Case> cases = {
        // Median bin 5; 1 % left below bin 1; bin 5 twice reaches 99 % at
        // bin 8.
        {"even bins", even, 1.5, 8.5},
        {"all in one bin", std::vector<float>(100, 5.5F), 5.5, 5.5},
        // Only the two end bins: nothing left after dropping them.
        {"only the ends", {0.0F, 10.0F, 0.5F, 9.9F}, 0.5, 9.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        double lo = 0.0, hi = 10.0;
        img.PercentileRange(c.values.data(), int64_t(c.values.size()), 10, lo, hi);
        EXPECT_DOUBLE_EQ(lo, c.lo);
        EXPECT_DOUBLE_EQ(hi, c.hi);
    }
}

// Every type's values, display range and colours from the shown maps of a
// noisy bolus loop, against the reference: the automatic range and a
// manual one.
TEST(VaveParamImages, AgainstTheReference)
{
    ScopedTempDir temp;
    ScopedAnalysisEngine engine;
    MapBolusLoop loop;
    loop.noise = 4.0;
    loop.heightTop = 25.0;
    // Some cells still enhanced at the end.
    loop.delayRight = 40.0;
    MemoryFrameReader reader;
    reader.frames = loop.Make();
    ASSERT_TRUE(engine->InitWithWholeTic(loop.Info(&reader), std::vector<float>(size_t(loop.frames)).data(), 0, 0));
    ContrastGlobalRoiInfo roi;
    roi.Pixels = BoxPixels(1, 1, 44, 29);
    roi.nMapWidth = 46;
    roi.nMapHeight = 30;
    engine->CalcParamImages(roi, 3, 3);
    const UZuzudadoDOParamImg& img = engine->GetParamImg();
    const SixMaps shown = ShownMapsOf(img);
    const size_t cells = shown.Cells();
    const std::string mapsFile = temp.Path() + "/images_in.raw";
    WriteMaps(mapsFile, shown);
    const std::vector<std::string> base = {"param-images", "--maps", mapsFile,
                                           "--map-size=" + SizeText(roi.nMapWidth, roi.nMapHeight),
                                           "--rate=" + Exact(engine->GetFrameRate()),
                                           "--threshold=" + Exact(img.GetArrivalThreshold()),
                                           "--count=" + std::to_string(loop.frames)};
    for (const bool automatic : {true, false})
    {
        SCOPED_TRACE(automatic ? "automatic ranges" : "manual range 1.5 to 3.5");
        const std::string out = temp.Path() + "/images_out.raw";
        std::vector<std::string> args = base;
        args.insert(args.end(), {"--out", out});
        if (!automatic)
        {
            args.push_back("--manual=1.5,3.5");
        }
        Reference(args);
        ArrayReader in(out);
        for (int32_t type = 1; type <= 12; ++type)
        {
            const std::vector<float> expected = in.Next<float>(cells);
            std::vector<float> values(cells);
            ASSERT_TRUE(engine->GetParamValues(values.data(), type)) << type;
            for (size_t i = 0; i < cells; ++i)
            {
                ASSERT_TRUE(values[i] == expected[i] || (std::isnan(values[i]) && std::isnan(expected[i])))
                    << "type " << type << " cell " << i << ": " << values[i] << " against " << expected[i];
            }
        }
        size_t distinctColours = 0;
        for (int32_t type = 1; type <= kImageTypes; ++type)
        {
            SCOPED_TRACE(testing::Message() << "type " << type);
            const std::vector<double> range = in.Next<double>(2);
            double lo = 0, hi = 0;
            engine->GetParamRange(lo, hi, type);
            EXPECT_DOUBLE_EQ(lo, range[0]);
            EXPECT_DOUBLE_EQ(hi, range[1]);
            const std::vector<int32_t> expected = in.Next<int32_t>(cells);
            const std::vector<int32_t> ours = RenderOf(*engine, type, automatic, 1.5, 3.5);
            size_t differ = 0;
            for (size_t i = 0; i < cells; ++i)
            {
                if (ours[i] != expected[i] && differ++ < 5)
                {
                    ADD_FAILURE() << "cell " << i << ": " << std::hex << ours[i] << " against " << expected[i];
                }
            }
            if (type <= 12)
            {
                distinctColours += std::set<int32_t>(ours.begin(), ours.end()).size();
            }
        }
        EXPECT_TRUE(in.AtEnd());
        // The images are not flat.
        EXPECT_GT(distinctColours, size_t(12 * 10));
    }
}
