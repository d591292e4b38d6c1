// Brightness, contrast and saturation of bitmaps: worked values, the depths
// each adjustment takes and the order Adjust applies them in.

#include "ScopedLargeBufPools.h"
#include "UDIB.h"
#include "UImageProcess.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Runs short rows of pixel bytes through UImageProcess::Adjust and compares the result with values
// worked out beforehand. Apply builds a one-row bitmap from a byte list, adjusts it in place and
// returns its bytes through BytesOf; the empty bitmap goes to Adjust directly. The fixture's pools
// exist before a test body starts and outlive the bitmaps that are local to it.
class ImageProcessTest : public ::testing::Test
{
protected:
    ScopedLargeBufPools m_Pools;
};

std::vector<uint8_t> BytesOf(const UDIB& dib)
{
    const uint8_t* p = dib.GetConstImageData();
    return std::vector<uint8_t>(p, p + dib.GetImageLen());
}

// One adjustment at a time through Adjust, the others 0.
std::vector<uint8_t> Apply(int brightness, int contrast, int saturation, int bits, const std::vector<uint8_t>& px)
{
    // The bitmap is one row high, so the byte count gives the width: 8 bytes at 32 bits are 2
    // pixels. The list must hold whole pixels, as the division drops a remainder.
    const int width = static_cast<int>(px.size()) / (bits / 8);
    UDIB dib(1, width, bits, px.data());
    UImageProcess::Adjust(brightness, contrast, saturation, dib);
    return BytesOf(dib);
}

TEST_F(ImageProcessTest, WorkedValues)
{
    struct Case
    {
        const char* what;
        int brightness, contrast, saturation, bits;
        std::vector<uint8_t> in, out;
    };
    // Contrast 50 stretches 50..205 over 0..255, so 100 gives (100 - 50) * 255 / 155 = 82 and 49
    // falls to 0. Saturation moves channels away from the middle of the largest and smallest, 125
    // for {200, 100, 50}; a grey pixel has no such distance to change.
    const Case cases[] = {
        {"brightness up", 100, 0, 0, 8, {55, 0, 255}, {133, 100, 255}},
        {"brightness down", -100, 0, 0, 8, {200, 0, 255}, {122, 0, 155}},
        {"brightness 255", 255, 0, 0, 8, {0, 17, 254}, {255, 255, 255}},
        {"brightness -255", -255, 0, 0, 8, {1, 128, 255}, {0, 0, 0}},
        {"brightness 0", 0, 0, 0, 8, {1, 128, 255}, {1, 128, 255}},
        {"contrast 50", 0, 50, 0, 24, {100, 49, 206}, {82, 0, 255}},
        {"contrast 127", 0, 127, 0, 8, {0, 127, 128, 255}, {0, 0, 255, 255}},
        {"contrast -50", 0, -50, 0, 8, {200, 0, 255}, {172, 50, 205}},
        {"contrast -126", 0, -126, 0, 8, {0, 255}, {126, 129}},
        {"contrast out of range", 0, 128, 0, 8, {0, 100, 255}, {0, 100, 255}},
        {"contrast below range", 0, -127, 0, 8, {0, 100, 255}, {0, 100, 255}},
        {"saturation up", 0, 0, 50, 24, {200, 100, 50}, {218, 94, 32}},
        {"saturation down", 0, 0, -50, 24, {200, 100, 50}, {186, 104, 64}},
        {"grey pixel keeps its value", 0, 0, 200, 24, {90, 90, 90}, {90, 90, 90}},
        {"saturation skips 8 bits", 0, 0, 50, 8, {200, 100, 50}, {200, 100, 50}},
        // Brightness first, then contrast: the other order would give 104.
        {"order of Adjust", 100, 50, 0, 8, {55}, {136}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Apply(c.brightness, c.contrast, c.saturation, c.bits, c.in), c.out) << c.what;
}

TEST_F(ImageProcessTest, ThirtyTwoBitBitmapsAreLeftAlone)
{
    // Two pixels, with all three adjustments nonzero in both directions, so a stage that accepted
    // 32 bits would show.
    const std::vector<uint8_t> px = {10, 200, 30, 255, 0, 128, 255, 7};
    EXPECT_EQ(Apply(120, 60, 80, 32, px), px);
    EXPECT_EQ(Apply(-120, -60, -80, 32, px), px);
}

TEST_F(ImageProcessTest, EmptyBitmapIsLeftAlone)
{
    UDIB empty;
    UImageProcess::Adjust(50, 50, 50, empty);
    EXPECT_EQ(empty.GetConstImageData(), nullptr);
}
} // namespace
