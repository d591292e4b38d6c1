#include "USurfaceBlend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace
{
int Channel(uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFFu);
}

TEST(SurfaceBlend, PlainPathFollowsItsFormula)
{
    struct Case
    {
        uint32_t source, destination, expected;
    } cases[] = {
        // Opaque: the source, alpha 255.
        {0xFF123456u, 0x80ABCDEFu, 0xFF123456u},
        // Transparent: the destination unchanged.
        {0x00123456u, 0x80ABCDEFu, 0x80ABCDEFu},
        // a = 128 of 0x80FF0000 over 0xFF0000FF:
        // red 0 + 128 * 255 / 255 = 128, blue 255 + 128 * (0 - 255) / 255 = 127,
        // alpha 255 + 128 * (128 - 255) / 255 = 255 - 63 (truncated) = 192.
        {0x80FF0000u, 0xFF0000FFu, 0xC080007Fu},
        // a = 1: 200 + 1 * (10 - 200) / 255 = 200 (truncated toward zero).
        {0x010A0A0Au, 0x00C8C8C8u, 0x00C8C8C8u},
    };
    for (const Case& c : cases)
    {
        uint32_t d = c.destination;
        USurfaceBlend::BlendRowPlain(&d, &c.source, 1);
        EXPECT_EQ(d, c.expected) << std::hex << c.source << " over " << c.destination;
    }
}

TEST(SurfaceBlend, VectorPathTakesPairsAndDividesBy256)
{
    struct Case
    {
        uint32_t source[2], destination[2], expected[2];
    } cases[] = {
        // Both opaque: both copied.
        {{0xFF010203u, 0xFF040506u}, {0u, 0u}, {0xFF010203u, 0xFF040506u}},
        // Both transparent: both left.
        {{0x00FFFFFFu, 0x00FFFFFFu}, {0x11223344u, 0x55667788u}, {0x11223344u, 0x55667788u}},
        // Mixed: the opaque one is blended too, 0 + floor(255 * 255 / 256) =
        // 254; the transparent one keeps its destination.
        {{0xFFFFFFFFu, 0x00FFFFFFu}, {0u, 0x01020304u}, {0xFEFEFEFEu, 0x01020304u}},
        // a = 128, red 255 over 0: 0 + floor(128 * 255 / 256) = 127; blue
        // 0 over 255: 255 + floor(128 * -255 / 256) = 255 - 128 = 127.
        {{0x80FF0000u, 0x80FF0000u}, {0xFF0000FFu, 0xFF0000FFu}, {0xBF7F007Fu, 0xBF7F007Fu}},
    };
    for (const Case& c : cases)
    {
        uint32_t d[2] = {c.destination[0], c.destination[1]};
        USurfaceBlend::BlendRowSse2(d, c.source, 2);
        EXPECT_EQ(d[0], c.expected[0]) << std::hex << c.source[0];
        EXPECT_EQ(d[1], c.expected[1]) << std::hex << c.source[1];
    }
}

// Every channel of the two paths within 1 over random rows of odd width,
// whose last pixel both treat the plain way.
TEST(SurfaceBlend, PathsAgreeWithinOne)
{
    std::mt19937 random(2201);
    std::uniform_int_distribution<uint32_t> word;
    const int width = 33;
    for (int row = 0; row < 200; ++row)
    {
        std::vector<uint32_t> source(width), plain(width);
        for (int i = 0; i < width; ++i)
        {
            source[i] = word(random);
            plain[i] = word(random);
        }
        // Some opaque and transparent pixels among the blended ones.
        source[3] |= 0xFF000000u;
        source[8] &= 0x00FFFFFFu;
        std::vector<uint32_t> vector = plain;
        const std::vector<uint32_t> destination = plain;
        USurfaceBlend::BlendRowPlain(plain.data(), source.data(), width);
        USurfaceBlend::BlendRowSse2(vector.data(), source.data(), width);
        for (int i = 0; i < width; ++i)
            for (int shift : {0, 8, 16, 24})
                ASSERT_LE(std::abs(Channel(plain[i], shift) - Channel(vector[i], shift)), 1)
                    << std::hex << source[i] << " over " << destination[i];
        EXPECT_EQ(vector[width - 1], plain[width - 1]);
    }
}
} // namespace
