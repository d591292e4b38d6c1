#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "JpegStreamInfo.h"

namespace
{

// The byte-at-a-time walk the frame check used before it searched with
// memchr: the search must end where this ends, for every start.
size_t SkipEntropyCodedDataByteByByte(const uint8_t* data, size_t length, size_t at)
{
    while (at + 1 < length) {
        if (data[at] == 0xFF) {
            const uint8_t next = data[at + 1];
            if (next != 0x00 && next != 0xFF && (next < 0xD0 || next > 0xD7))
                return at;
        }
        ++at;
    }
    return length;
}

void ExpectSameEndsForEveryStart(const std::vector<uint8_t>& data)
{
    for (size_t at = 0; at <= data.size() + 1; ++at)
        ASSERT_EQ(zuf_jpeg::SkipEntropyCodedData(data.data(), data.size(), at),
                  SkipEntropyCodedDataByteByByte(data.data(), data.size(), at))
            << "length " << data.size() << " start " << at;
}

}  // namespace

TEST(JpegStreamInfoTest, EntropyDataEndsWhereTheByteWalkEnds)
{
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        {0xFF},
        {0xFF, 0xD9},
        {0x12, 0xFF},                          // 0xFF as the last byte ends nothing
        {0xFF, 0x00, 0xFF, 0xD0, 0xFF, 0xD7},  // stuffed zero and restart markers only
        {0xFF, 0xFF, 0xFF, 0xFF},              // fill bytes only
        {0xFF, 0xFF, 0xC4},                    // a marker after fill bytes
        {0x00, 0xFF, 0xCF, 0xFF, 0xD8},
        {0xFF, 0xD8, 0x01, 0x02},
        {0xFE, 0xFF, 0x01},
    };
    for (const auto& c : cases)
        ExpectSameEndsForEveryStart(c);
}

TEST(JpegStreamInfoTest, EntropyDataEndsMatchOnRandomData)
{
    std::mt19937 random(7301);
    // Each second byte value biased towards 0xFF and the values after it
    // that matter (stuffing, restart markers, fill, other markers), and
    // lengths around the memchr block sizes.
    const uint8_t interesting[] = {0xFF, 0x00, 0xD0, 0xD7, 0xD8, 0xCF, 0xD9, 0xC4, 0x01};
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> data(random() % 200);
        const unsigned ffShare = random() % 64;
        for (auto& byte : data) {
            const unsigned r = random() % 256;
            if (r < ffShare)
                byte = interesting[random() % sizeof(interesting)];
            else
                byte = uint8_t(random());
        }
        ExpectSameEndsForEveryStart(data);
    }
}
