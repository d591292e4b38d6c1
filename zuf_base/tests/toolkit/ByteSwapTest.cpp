#include "ByteSwap.h"

#include "CaptureLogOutput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace
{
constexpr size_t kGuard = 16;

// Fills a buffer with random bytes, runs `swap` on `count` elements of
// width W starting `offset` bytes past a 16-byte aligned address, and
// checks every element against the compiler's own byte reversal and every
// byte outside the array for being untouched.
template <typename T, T (*Reference)(T)>
void CheckArraySwap(void (*swap)(T*, int32_t), int32_t count, size_t offset, std::mt19937& rng)
{
    const size_t span = static_cast<size_t>(count > 0 ? count : 0) * sizeof(T);
    alignas(16) unsigned char buffer[2 * kGuard + 70 * sizeof(T) + 16];
    ASSERT_LE(kGuard + offset + span + kGuard, sizeof(buffer));
    for (unsigned char& b : buffer)
        b = static_cast<unsigned char>(rng());
    unsigned char before[sizeof(buffer)];
    std::memcpy(before, buffer, sizeof(buffer));

    unsigned char* start = buffer + kGuard + offset;
    swap(reinterpret_cast<T*>(start), count);

    for (size_t i = 0; i < span / sizeof(T); ++i)
    {
        T original, swapped;
        std::memcpy(&original, before + kGuard + offset + i * sizeof(T), sizeof(T));
        std::memcpy(&swapped, start + i * sizeof(T), sizeof(T));
        ASSERT_EQ(swapped, Reference(original)) << "element " << i;
    }
    EXPECT_EQ(std::memcmp(buffer, before, kGuard + offset), 0) << "bytes before the array changed";
    const size_t end = kGuard + offset + span;
    EXPECT_EQ(std::memcmp(buffer + end, before + end, sizeof(buffer) - end), 0) << "bytes after the array changed";
}

uint16_t Builtin16(uint16_t v) { return __builtin_bswap16(v); }
uint32_t Builtin32(uint32_t v) { return __builtin_bswap32(v); }
} // namespace

TEST(ByteSwapTest, SingleValues)
{
    EXPECT_EQ(SWAP16BIT(0x1234), 0x3412);
    EXPECT_EQ(SWAP16BIT(0x00FF), 0xFF00);
    EXPECT_EQ(SWAP32BIT(0x11223344u), 0x44332211u);
    EXPECT_EQ(SWAP32BIT(0x80000001u), 0x01000080u);

    unsigned char three[4] = {0x01, 0x02, 0x03, 0xAA};
    SWAP24BIT(three);
    EXPECT_EQ(three[0], 0x03);
    EXPECT_EQ(three[1], 0x02);
    EXPECT_EQ(three[2], 0x01);
    EXPECT_EQ(three[3], 0xAA);
}

// Every count from 0 to 70 crosses the vector blocks and the scalar tail in
// each combination; offsets 1 to 3 put the values off their alignment.
TEST(ByteSwapTest, ArraysMatchSingleSwapsAtAnyCountAndAlignment)
{
    std::mt19937 rng(112);
    for (int32_t count = 0; count <= 70; ++count)
        for (size_t offset = 0; offset < 4; ++offset)
        {
            SCOPED_TRACE("count " + std::to_string(count) + ", offset " + std::to_string(offset));
            CheckArraySwap<uint16_t, Builtin16>(&SWAPWORD, count, offset, rng);
            CheckArraySwap<uint32_t, Builtin32>(&SWAPDWORD, count, offset, rng);
        }
}

TEST(ByteSwapTest, LargeArrayMatchesSingleSwaps)
{
    std::mt19937 rng(5);
    std::vector<uint32_t> values(100003), expected;
    for (auto& v : values)
        v = static_cast<uint32_t>(rng());
    expected = values;
    for (auto& v : expected)
        v = __builtin_bswap32(v);
    SWAPDWORD(values.data(), static_cast<int32_t>(values.size()));
    EXPECT_EQ(values, expected);

    std::vector<uint16_t> words(200001), wordsExpected;
    for (auto& w : words)
        w = static_cast<uint16_t>(rng());
    wordsExpected = words;
    for (auto& w : wordsExpected)
        w = __builtin_bswap16(w);
    SWAPWORD(words.data(), static_cast<int32_t>(words.size()));
    EXPECT_EQ(words, wordsExpected);
}

TEST(ByteSwapTest, NegativeCountChangesNothing)
{
    uint16_t words[4] = {0x1234, 0x5678, 0x9ABC, 0xDEF0};
    uint32_t dwords[2] = {0x11223344u, 0x55667788u};
    SWAPWORD(words, -1);
    SWAPWORD(words, INT32_MIN);
    SWAPDWORD(dwords, -3);
    EXPECT_EQ(words[0], 0x1234);
    EXPECT_EQ(words[3], 0xDEF0);
    EXPECT_EQ(dwords[0], 0x11223344u);
    EXPECT_EQ(dwords[1], 0x55667788u);
}

TEST(ByteSwapTest, NullArrayIsReportedNotTouched)
{
    ScopedCaptureLog capture;
    SWAPWORD(nullptr, 0);
    SWAPDWORD(nullptr, -2);
    EXPECT_EQ(capture.AssertCount(), 0);
    SWAPWORD(nullptr, 5);
    SWAPDWORD(nullptr, 5);
    SWAP24BIT(nullptr);
    EXPECT_EQ(capture.AssertCount(), 3);
}
