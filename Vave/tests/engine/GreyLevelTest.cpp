// Frame grey levels: the rectangles cut out of a frame, the three conversion
// modes against the numpy reference and against frames of known echo
// levels, the colour inversion, the grey-level table and intensities.

#include "FileTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "VaveAnalysisSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

using namespace vave_analysis_test;

namespace
{
// A frame of w x h pixels whose pixel (x, y) is rgbAt(x, y).
template <typename F>
std::vector<uint8_t> GreyTestFrame(int32_t w, int32_t h, F rgbAt)
{
    std::vector<uint8_t> frame(size_t(w) * h * 3);
    for (int32_t y = 0; y < h; ++y)
    {
        for (int32_t x = 0; x < w; ++x)
        {
            const std::array<uint8_t, 3> c = rgbAt(x, y);
            std::copy(c.begin(), c.end(), frame.begin() + (size_t(y) * w + x) * 3);
        }
    }
    return frame;
}

// Reads the contrast image of frame 0 of a single-frame exam.
std::vector<uint8_t> GreyOfOnlyFrame(UImgImpContrastAnalyseProc& proc, MemoryFrameReader& reader,
                                     const ContrastImageInfo& info)
{
    proc.Initialize(info, 0, 0);
    const size_t pixels = size_t(info.nWidth) * info.nHeight;
    std::vector<uint8_t> rgb(pixels * 3);
    std::vector<float> work(pixels);
    std::vector<uint8_t> grey(pixels, 0xAA);
    if (proc.GetContrastFrame(0, rgb.data(), work.data(), grey.data()) != grey.data())
    {
        return {};
    }
    return grey;
}
} // namespace

TEST(VaveGreyLevels, LumaOfTheFourColours)
{
    ScopedAnalysisEngine engine;
    MemoryFrameReader reader;
    const std::vector<std::array<uint8_t, 3>> colours = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    reader.frames.push_back(GreyTestFrame(4, 1, [&](int32_t x, int32_t) { return colours[size_t(x)]; }));
    const std::vector<uint8_t> grey = GreyOfOnlyFrame(*engine, reader, ImageInfo(&reader, 1, 4, 1, 0, 0, 4, 1));
    EXPECT_EQ(grey, (std::vector<uint8_t>{255, 75, 149, 29}));
}

TEST(VaveGreyLevels, IntensityOfAGreyLevel)
{
    EXPECT_EQ(UImgImpContrastAnalyseProc::GreyToIntensity(255), 96.0075F);
    EXPECT_EQ(UImgImpContrastAnalyseProc::GreyToIntensity(0), 0.0F);
    EXPECT_EQ(UImgImpContrastAnalyseProc::GreyToIntensity(1), 0.3765F);
}

// The inversion table and the gain offset, against the reference, for the
// maps and both colour modes.
TEST(VaveGreyLevels, InversionTableAndGainOffsetAgainstTheReference)
{
    ScopedTempDir temp;
    for (ColorMap map : {ColorMap::Default, ColorMap::FileGiven, ColorMap::Increasing})
    {
        for (int mode : {CONVERSION_GAIN_LINEAR, CONVERSION_GAIN_INDEX})
        {
            SCOPED_TRACE(testing::Message() << "map " << int(map) << " mode " << mode);
            ScopedAnalysisEngine engine;
            MemoryFrameReader reader;
            ContrastImageInfo info = ImageInfo(&reader, 1, 4, 4, 0, 0, 4, 4, mode);
            SetColorMap(info.PrivateInfo, map);
            SetFixtureGains(info.PrivateInfo);
            engine->Initialize(info, 0, 0);
            const std::string json = temp.Path() + "/private.json";
            WritePrivateJson(json, info.PrivateInfo);

            const std::vector<double> table = Reference({"inversion", "--private", json});
            ASSERT_EQ(table.size(), 766u);
            int differing = 0;
            for (size_t v = 0; v < table.size(); ++v)
            {
                differing += engine->GetInversionTable()[v] != table[v] ? 1 : 0;
            }
            EXPECT_EQ(differing, 0);

            const std::vector<double> offset = Reference({"gain-offset", "--private", json, "--mode", std::to_string(mode)});
            ASSERT_EQ(offset.size(), 1u);
            EXPECT_EQ(engine->GetGainOffset(), float(offset[0]));
        }
    }
}

// A sum exactly between two entries takes the lower index; a sum farther
// than 255 from every entry keeps what the table held.
TEST(VaveGreyLevels, InversionTiesAndUnreachedSums)
{
    ScopedAnalysisEngine engine;
    MemoryFrameReader reader;
    ContrastImageInfo info = ImageInfo(&reader, 1, 4, 4, 0, 0, 4, 4, CONVERSION_GAIN_INDEX);
    // Every entry sums to 10 except entry 7 (sum 20).
    for (int k = 0; k < 256; ++k)
    {
        info.PrivateInfo.m_Red[k] = 10;
    }
    info.PrivateInfo.m_Red[7] = 20;
    engine->Initialize(info, 0, 0);
    EXPECT_EQ(engine->GetInversionTable()[15], 0);
    EXPECT_EQ(engine->GetInversionTable()[16], 7);
    EXPECT_EQ(engine->GetInversionTable()[14], 0);
    EXPECT_EQ(engine->GetInversionTable()[275], 7);
    // 276 is 256 away from 20: no entry; it stays 0.
    EXPECT_EQ(engine->GetInversionTable()[276], 0);
    EXPECT_EQ(engine->GetInversionTable()[765], 0);
}

// Whole frames through both colour modes, byte for byte against the
// reference, in the default and the file's colour map.
TEST(VaveGreyLevels, ColourModesAgainstTheReference)
{
    ScopedTempDir temp;
    for (ColorMap map : {ColorMap::Default, ColorMap::FileGiven})
    {
        for (int mode : {CONVERSION_GAIN_LINEAR, CONVERSION_GAIN_INDEX})
        {
            SCOPED_TRACE(testing::Message() << "map " << int(map) << " mode " << mode);
            ScopedAnalysisEngine engine;
            MemoryFrameReader reader;
            BolusLoop loop;
            loop.frames = 12;
            ContrastImageInfo info =
                ImageInfo(&reader, loop.frames, loop.frameWidth, loop.frameHeight, 3, 2, 50, 30, mode);
            SetColorMap(info.PrivateInfo, map);
            SetFixtureGains(info.PrivateInfo);
            reader.frames = loop.Make(&info.PrivateInfo);
            // Colours of no map entry too.
            for (size_t i = 0; i < reader.frames[3].size(); ++i)
            {
                reader.frames[3][i] = uint8_t(i * 37 % 256);
            }
            engine->Initialize(info, 0, 0);

            const std::string json = temp.Path() + "/private.json";
            const std::string frames = temp.Path() + "/frames.raw";
            const std::string out = temp.Path() + "/grey.raw";
            WritePrivateJson(json, info.PrivateInfo);
            WriteFrames(frames, reader.frames);
            std::vector<std::string> args = ReferenceFrameArgs(json, mode, frames, info);
            args.insert(args.begin(), "grey");
            args.insert(args.end(), {"--out", out});
            Reference(args);
            const std::string expected = ReadWholeFile(out);
            const size_t pixels = size_t(info.nWidth) * info.nHeight;
            ASSERT_EQ(expected.size(), pixels * size_t(loop.frames));

            std::vector<uint8_t> rgb(pixels * 3);
            std::vector<float> work(pixels);
            std::vector<uint8_t> grey(pixels);
            for (int32_t f = 0; f < loop.frames; ++f)
            {
                ASSERT_EQ(engine->GetContrastFrame(f, rgb.data(), work.data(), grey.data()), grey.data());
                const std::string want = expected.substr(size_t(f) * pixels, pixels);
                EXPECT_EQ(std::string(grey.begin(), grey.end()), want) << "frame " << f;
                if (mode == CONVERSION_GAIN_LINEAR)
                {
                    // The linear mode's own steps, pixel by pixel.
                    std::fill(grey.begin(), grey.end(), 0);
                    ASSERT_TRUE(engine->ReadGainCompensatedFrame(f, rgb.data(), work.data(), grey.data()));
                    EXPECT_EQ(std::string(grey.begin(), grey.end()), want) << "frame " << f;
                }
            }
        }
    }
}

// Gain index mode with a gain offset of 0 gives each pixel's colour-map
// index.
TEST(VaveGreyLevels, GainIndexWithoutGainIsTheColourIndex)
{
    ScopedAnalysisEngine engine;
    MemoryFrameReader reader;
    ContrastImageInfo info = ImageInfo(&reader, 1, 16, 16, 0, 0, 16, 16, CONVERSION_GAIN_INDEX);
    SetColorMap(info.PrivateInfo, ColorMap::Increasing);
    reader.frames.push_back(GreyTestFrame(16, 16, [&](int32_t x, int32_t y) {
        const int k = y * 16 + x;
        return std::array<uint8_t, 3>{info.PrivateInfo.m_Red[k], info.PrivateInfo.m_Green[k], info.PrivateInfo.m_Blue[k]};
    }));
    const std::vector<uint8_t> grey = GreyOfOnlyFrame(*engine, reader, info);
    ASSERT_EQ(grey.size(), 256u);
    for (int k = 0; k < 256; ++k)
    {
        EXPECT_EQ(grey[size_t(k)], k);
    }
}

// Frames the scanner made from known echo levels L, with its gains applied
// and its colour map: the linear mode gives back the grey level of L without
// the gains within one level, the index mode the gain-free index exactly.
TEST(VaveGreyLevels, GainCompensationGivesBackTheEchoLevels)
{
    // A slope whole in 16.16 fixed point, so that the table itself adds no
    // drift to the scanner's rounding; the shown levels stay within 0 .. 255
    // for every gain.
    const double slope = 3.0 / 1024.0;
    const double offsetIn = 0;
    const double offsetOut = 30;
    for (int gain = -10; gain <= 10; ++gain)
    {
        SCOPED_TRACE(testing::Message() << "gain " << gain << " dB");
        ScopedAnalysisEngine engine;
        MemoryFrameReader reader;
        ContrastImageInfo info = ImageInfo(&reader, 2, 64, 64, 0, 0, 64, 64, CONVERSION_GAIN_LINEAR);
        UVavePrivateInfo& p = info.PrivateInfo;
        SetColorMap(p, ColorMap::Increasing);
        p.m_dMapSlope = slope;
        p.m_dMapOffsetIn = offsetIn;
        p.m_dMapOffsetOut = offsetOut;
        p.m_dOverallGain = gain;
        p.m_dGainConstant = 0;
        auto colour = [&p](int k) { return std::array<uint8_t, 3>{p.m_Red[k], p.m_Green[k], p.m_Blue[k]}; };
        // Frame 0: echo levels 0 .. 65535 as the scanner shows them.
        auto level = [](int32_t x, int32_t y) { return double((y * 64 + x) * 16 + (x % 16)); };
        reader.frames.push_back(GreyTestFrame(64, 64, [&](int32_t x, int32_t y) {
            const double shown = slope * (level(x, y) + gain * 65535.0 / 96.0 - offsetIn) + offsetOut;
            return colour(int(std::clamp(std::lround(shown), 0L, 255L)));
        }));
        // Frame 1: every colour-map index.
        reader.frames.push_back(
            GreyTestFrame(64, 64, [&](int32_t x, int32_t y) { return colour((y * 64 + x) % 256); }));

        const std::vector<uint8_t> linear = GreyOfOnlyFrame(*engine, reader, info);
        ASSERT_EQ(linear.size(), 4096u);
        int worst = 0;
        int compared = 0;
        for (int32_t y = 0; y < 64; ++y)
        {
            for (int32_t x = 0; x < 64; ++x)
            {
                // The scanner's linear range holds the level with its gain
                // (0 .. 65535); beyond it the shown colour says no more.
                const double gained = level(x, y) + gain * 65535.0 / 96.0;
                if (gained < 0 || gained > 65535)
                {
                    continue;
                }
                ++compared;
                const long want = std::clamp(std::lround(slope * (level(x, y) - offsetIn) + offsetOut), 0L, 255L);
                worst = std::max(worst, int(std::labs(linear[size_t(y) * 64 + x] - want)));
            }
        }
        EXPECT_LE(worst, 1);
        EXPECT_GT(compared, 3600);

        info.nConversionMode = CONVERSION_GAIN_INDEX;
        engine->Initialize(info, 0, 0);
        std::vector<uint8_t> rgb(4096 * 3);
        std::vector<float> work(4096);
        std::vector<uint8_t> grey(4096);
        ASSERT_NE(engine->GetContrastFrame(1, rgb.data(), work.data(), grey.data()), nullptr);
        for (int i = 0; i < 4096; ++i)
        {
            const double want = std::max(0.0, std::floor((i % 256) - gain * 255.0 / 96.0));
            ASSERT_EQ(grey[size_t(i)], std::min(want, 255.0)) << "index " << i % 256;
        }
    }
}

// The table against an independent 16.16 fixed-point build and against the
// rounded mapping, clamped.
TEST(VaveGreyLevels, GreyLevelTable)
{
    struct Mapping
    {
        float slope;
        uint16_t offsetIn;
        uint16_t offsetOut;
    };
    for (const Mapping& m : {Mapping{0.0075F, 28000, 80}, Mapping{0.00373535F, 28884, 82}, Mapping{0.003F, 0, 25},
                             Mapping{0.0249023F, 28884, 82}})
    {
        SCOPED_TRACE(testing::Message() << "slope " << m.slope);
        UGreyLevelLut lut;
        std::vector<float> levels(65536);
        for (int i = 0; i < 65536; ++i)
        {
            levels[size_t(i)] = float(i) + 0.75F;
        }
        std::vector<uint8_t> out(65536);
        lut.Map(out.data(), levels.data(), 65536, m.slope, m.offsetIn, m.offsetOut);
        const std::vector<double> fixed = Reference({"lut", "--slope", Exact(m.slope), "--offset-in",
                                                     std::to_string(m.offsetIn), "--offset-out",
                                                     std::to_string(m.offsetOut)});
        ASSERT_EQ(fixed.size(), 65536u);
        int differing = 0;
        int worst = 0;
        for (int i = 0; i < 65536; ++i)
        {
            differing += out[size_t(i)] != fixed[size_t(i)] ? 1 : 0;
            const double rounded = std::clamp(std::round(double(m.slope) * (i - m.offsetIn) + m.offsetOut), 0.0, 255.0);
            worst = std::max(worst, int(std::fabs(out[size_t(i)] - rounded)));
        }
        EXPECT_EQ(differing, 0);
        EXPECT_LE(worst, 1);
    }
}

// Levels beyond the table take its nearest entry; the table is built once
// per mapping.
TEST(VaveGreyLevels, GreyLevelTableEdges)
{
    UGreyLevelLut lut;
    const float levels[] = {-5000.0F, -0.5F, 0.0F, 65535.0F, 70000.0F, 1e30F};
    uint8_t out[6] = {};
    lut.Map(out, levels, 6, 0.003F, 0, 25);
    EXPECT_EQ(out[0], lut.GetTable()[0]);
    EXPECT_EQ(out[1], lut.GetTable()[0]);
    EXPECT_EQ(out[2], 25);
    EXPECT_EQ(out[3], lut.GetTable()[65535]);
    EXPECT_EQ(out[4], lut.GetTable()[65535]);
    EXPECT_EQ(out[5], lut.GetTable()[65535]);
    EXPECT_EQ(lut.GetBuildCount(), 1);
    lut.Map(out, levels, 6, 0.003F, 0, 25);
    lut.Map(out, levels, 6, 0.003000001F, 0, 25);
    EXPECT_EQ(lut.GetBuildCount(), 1);
    lut.Map(out, levels, 6, 0.0031F, 0, 25);
    EXPECT_EQ(lut.GetBuildCount(), 2);
    lut.Map(out, levels, 6, 0.0031F, 1, 25);
    lut.Map(out, levels, 6, 0.0031F, 1, 26);
    EXPECT_EQ(lut.GetBuildCount(), 4);
}

// Rows and columns of a rectangle outside the frame read as 0; the offsets
// move the rectangle.
TEST(VaveGreyLevels, RectanglesOutsideTheFrameReadAsZero)
{
    ScopedAnalysisEngine engine;
    MemoryFrameReader reader;
    // Grey level 10 y + x + 1 at (x, y) of a 6 x 5 frame.
    reader.frames.push_back(GreyTestFrame(6, 5, [](int32_t x, int32_t y) {
        const uint8_t g = uint8_t(10 * y + x + 1);
        return std::array<uint8_t, 3>{g, g, g};
    }));
    struct Case
    {
        const char* name;
        int32_t left, top, w, h, ox, oy;
    };
    for (const Case& c : {Case{"inside", 1, 1, 3, 2, 0, 0}, Case{"left and top outside", -2, -1, 4, 3, 0, 0},
                          Case{"right and bottom outside", 4, 3, 4, 4, 0, 0}, Case{"offsets", 0, 0, 3, 3, 4, 3},
                          Case{"wholly outside", 7, 0, 2, 2, 0, 0}, Case{"wider than the frame", -1, 2, 9, 1, 0, 0}})
    {
        SCOPED_TRACE(c.name);
        ContrastImageInfo info = ImageInfo(&reader, 1, 6, 5, c.left, c.top, c.w, c.h);
        engine->Initialize(info, c.ox, c.oy);
        std::vector<uint8_t> rgb(size_t(c.w) * c.h * 3, 0xEE);
        std::vector<float> work(size_t(c.w) * c.h);
        std::vector<uint8_t> grey(size_t(c.w) * c.h, 0xEE);
        ASSERT_NE(engine->GetContrastFrame(0, rgb.data(), work.data(), grey.data()), nullptr);
        for (int32_t y = 0; y < c.h; ++y)
        {
            for (int32_t x = 0; x < c.w; ++x)
            {
                const int32_t fx = c.left + c.ox + x;
                const int32_t fy = c.top + c.oy + y;
                const int want = fx >= 0 && fx < 6 && fy >= 0 && fy < 5 ? 10 * fy + fx + 1 : 0;
                EXPECT_EQ(grey[size_t(y) * c.w + x], want) << x << "," << y;
            }
        }
    }
}

// A frame whose length does not match its geometry is reported and read as
// far as its bytes go.
TEST(VaveGreyLevels, ShortFrameIsReportedAndReadAsFarAsItGoes)
{
    ScopedAssertRecorder asserts;
    ScopedAnalysisEngine engine;
    MemoryFrameReader reader;
    std::vector<uint8_t> frame = GreyTestFrame(4, 4, [](int32_t x, int32_t y) {
        const uint8_t g = uint8_t(100 + 10 * y + x);
        return std::array<uint8_t, 3>{g, g, g};
    });
    // Two rows and two pixels of the third.
    frame.resize(size_t(4 * 3) * 2 + 7);
    reader.frames.push_back(frame);
    const std::vector<uint8_t> grey = GreyOfOnlyFrame(*engine, reader, ImageInfo(&reader, 1, 4, 4, 0, 0, 4, 4));
    ASSERT_EQ(grey.size(), 16u);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"frame_size == lTotalLen"});
    const std::vector<uint8_t> want = {100, 101, 102, 103, 110, 111, 112, 113, 120, 121, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(grey, want);
}

// The tissue image beside the contrast image, as luma, in the engine's own
// buffer, which fits rectangles larger than 2,000,000 bytes; none without a
// tissue image, before Initialize or for a missing frame.
TEST(VaveGreyLevels, TrackingFrame)
{
    ScopedAnalysisEngine engine;
    MemoryFrameReader reader;
    const int32_t w = 1500;
    const int32_t h = 1400;
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    EXPECT_EQ(engine->GetTrackingFrame(0, rgb.data()), nullptr);
    reader.frames.push_back(GreyTestFrame(2 * w, h, [](int32_t x, int32_t y) {
        return x < 1500 ? std::array<uint8_t, 3>{255, 0, 0} : std::array<uint8_t, 3>{uint8_t(y % 256), uint8_t(x % 256), 7};
    }));
    ContrastImageInfo info = ImageInfo(&reader, 2, 2 * w, h, 0, 0, w, h);
    engine->Initialize(info, 0, 0);
    EXPECT_EQ(engine->GetTrackingFrame(0, rgb.data()), nullptr);
    info.nTrackLeft = w;
    engine->Initialize(info, 0, 0);
    const uint8_t* grey = engine->GetTrackingFrame(0, rgb.data());
    ASSERT_NE(grey, nullptr);
    int wrong = 0;
    for (int32_t y = 0; y < h; ++y)
    {
        for (int32_t x = 0; x < w; ++x)
        {
            const int want = (76 * (y % 256) + 150 * ((x + w) % 256) + 30 * 7) >> 8;
            wrong += grey[size_t(y) * w + x] != want ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(engine->GetTrackingFrame(1, rgb.data()), nullptr);
}
