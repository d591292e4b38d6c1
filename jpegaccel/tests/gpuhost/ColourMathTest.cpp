// The per-sample arithmetic of the GPU colour kernels, run on the host.

#include "ColourMath.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using namespace jpegaccel;

TEST(ColourMathTest, PixelWordToYuv)
{
    struct Case
    {
        uint32_t word;
        int y, u, v;
    };
    const Case cases[] = {
        {0xFF000000u, 0, 128, 128},  // black
        {0x00FF0000u, 76, 84, 255},  // red: V = 255.5 is clamped
        {0x0000FF00u, 149, 43, 21},  // green
        {0x000000FFu, 29, 255, 107}, // blue
        {0xFFFFFFFFu, 255, 128, 128},
        {0x12030303u, 3, 128, 128}, // alpha is not read
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.word);
        const Yuv yuv = PixelWordToYuv(c.word);
        EXPECT_EQ(yuv.y, c.y);
        EXPECT_EQ(yuv.u, c.u);
        EXPECT_EQ(yuv.v, c.v);
    }
}

TEST(ColourMathTest, GreyKeepsItsLevelButForTheValuesJustBelow)
{
    // For these levels the weighted sum comes out a hair below the level and
    // truncation takes one off.
    const int below[] = {1, 2, 4, 8, 13, 16};
    for (int v : below)
    {
        const Yuv yuv = PixelWordToYuv(static_cast<uint32_t>(v) * 0x010101u);
        EXPECT_EQ(yuv.y, v - 1) << v;
        EXPECT_EQ(yuv.u, 128) << v;
        EXPECT_EQ(yuv.v, 128) << v;
    }
    for (int v : {0, 3, 255})
        EXPECT_EQ(PixelWordToYuv(static_cast<uint32_t>(v) * 0x010101u).y, v) << v;
}

TEST(ColourMathTest, NeutralChromaGivesGrey)
{
    for (int y = 0; y < 256; ++y)
    {
        const Rgb rgb = YCbCrToRgb(static_cast<unsigned char>(y), 128, 128);
        EXPECT_EQ(rgb.r, y);
        EXPECT_EQ(rgb.g, y);
        EXPECT_EQ(rgb.b, y);
    }
    const Rgb red = YCbCrToRgb(76, 84, 255);
    EXPECT_EQ(red.r, 254);
    EXPECT_EQ(red.g, 0);
    EXPECT_EQ(red.b, 0);
}

TEST(ColourMathTest, OddWidthResize)
{
    // Width 5 makes 3 chroma columns; the last samples columns 3 and 4 with
    // weights 1/3 and 2/3, the first columns 0 and 1 with 2/3 and 1/3. In
    // single precision both sums land a hair below 150 and 10 and are
    // truncated.
    const unsigned char row[2][5] = {{0, 30, 60, 90, 180}, {0, 30, 60, 90, 180}};
    EXPECT_EQ(ResizeSample(&row[0][0], 5, 2, 3, 1, 2, 0), 149);
    EXPECT_EQ(ResizeSample(&row[0][0], 5, 2, 3, 1, 0, 0), 9);
    // Equal rows and a column step of 60 land exactly.
    const unsigned char even[2][5] = {{0, 60, 120, 180, 240}, {0, 60, 120, 180, 240}};
    EXPECT_EQ(ResizeSample(&even[0][0], 5, 2, 3, 1, 1, 0), 120);
}

TEST(ColourMathTest, ResizeOfASingleRowOrColumnStaysInsideThePlane)
{
    // Exact-size heap planes: a read outside shows under the sanitizers.
    struct Case
    {
        int width, height;
    };
    for (const Case& c : {Case{1, 1}, Case{1, 7}, Case{9, 1}, Case{2, 1}, Case{1, 2}})
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const size_t n = static_cast<size_t>(c.width) * c.height;
        std::unique_ptr<unsigned char[]> plane(new unsigned char[n]);
        for (size_t i = 0; i < n; ++i)
            plane[i] = 200;
        const int cw = (c.width + 1) / 2;
        const int ch = (c.height + 1) / 2;
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x)
                EXPECT_EQ(ResizeSample(plane.get(), c.width, c.height, cw, ch, x, y), 200);
    }
}

TEST(ColourMathTest, ClampAndPixelWord)
{
    EXPECT_EQ(ClampSample(-0.99), 0);
    EXPECT_EQ(ClampSample(-5.0), 0);
    EXPECT_EQ(ClampSample(255.99), 255);
    EXPECT_EQ(ClampSample(1000.0), 255);
    EXPECT_EQ(ClampSample(12.9), 12);
    const unsigned char rgb[3] = {0x12, 0x34, 0x56};
    EXPECT_EQ(RgbToPixelWord(rgb), 0xFF123456u);
}
} // namespace
