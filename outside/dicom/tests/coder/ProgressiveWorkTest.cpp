// The marker walk's bound on the blocks a progressive frame's scans pass
// over together: each scan counts the blocks of the components it names (as
// sampled), the frames of the sizes and progressions encoders write pass,
// and the scan that takes the sum past the bound is where the walk stops.
// Sequential and lossless frames, whose scans cost at least a bit a block
// or sample of coded data, count none.

#include <gtest/gtest.h>

#include "DcmJpegStreamWalk.h"
#include "JpegTestStreams.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using ProgressiveBytes = jpeg_test_stream::Bytes;

struct ProgressiveComponent
{
    std::uint8_t id;
    std::uint8_t sampling;
};

ProgressiveBytes ProgressiveFrameHeader(std::uint8_t marker, std::uint16_t rows, std::uint16_t columns,
                                        const std::vector<ProgressiveComponent>& components)
{
    ProgressiveBytes body = {8,
                             static_cast<std::uint8_t>(rows >> 8),
                             static_cast<std::uint8_t>(rows),
                             static_cast<std::uint8_t>(columns >> 8),
                             static_cast<std::uint8_t>(columns),
                             static_cast<std::uint8_t>(components.size())};
    for (const ProgressiveComponent& c : components)
        body.insert(body.end(), {c.id, c.sampling, 0});
    return jpeg_test_stream::Segment(marker, body);
}

// A scan of `ids` over coefficients `first` to `last`, tables 0, and a few
// bytes of coded data.
ProgressiveBytes ProgressiveScan(const std::vector<std::uint8_t>& ids, std::uint8_t first, std::uint8_t last)
{
    ProgressiveBytes body = {static_cast<std::uint8_t>(ids.size())};
    for (std::uint8_t id : ids)
        body.insert(body.end(), {id, 0x00});
    body.insert(body.end(), {first, last, 0});
    return jpeg_test_stream::Join({jpeg_test_stream::Segment(0xDA, body), ProgressiveBytes(4, 0x00)});
}

struct WorkCase
{
    const char* name;
    std::uint8_t marker;
    std::uint16_t rows, columns;
    std::vector<ProgressiveComponent> components;
    // Each scan's components; every scan after the first codes AC
    // coefficients.
    std::vector<std::vector<std::uint8_t>> scans;
    DcmJpegStreamWalk::Verdict verdict;
    std::uint64_t blockPasses;
    // Scans read before the walk stopped.
    std::size_t scansRead;
};

std::vector<std::vector<std::uint8_t>> Times(std::size_t count, const std::vector<std::uint8_t>& ids)
{
    return std::vector<std::vector<std::uint8_t>>(count, ids);
}

TEST(ProgressiveWork, ScansPassOverAtMostTheBoundOfBlocksTogether)
{
    using V = DcmJpegStreamWalk::Verdict;
    const std::vector<ProgressiveComponent> grey = {{1, 0x11}};
    // 4:2:0: luma 2 x 2, both chromas 1 x 1.
    const std::vector<ProgressiveComponent> colour = {{1, 0x22}, {2, 0x11}, {3, 0x11}};
    // 23168 x 23168: 2896 x 2896 blocks, the largest square grey frame the
    // decoded bound allows; 8 passes over it stay within the bound, 9 do
    // not.
    const std::uint64_t largest = 2896ull * 2896;
    // 16384 x 16384 in 4:2:0: 2048 x 2048 luma blocks, 1024 x 1024 of each
    // chroma; the encoders' colour progression (DC of all three, then
    // eight scans of one component).
    const std::uint64_t luma = 2048ull * 2048;
    const std::uint64_t chroma = 1024ull * 1024;
    const std::vector<std::vector<std::uint8_t>> colourScript = {{1, 2, 3}, {1}, {3}, {2}, {1}, {1},
                                                                 {1, 2, 3}, {2}, {3}, {1}};
    const std::vector<WorkCase> cases = {
        {"grey_2048_of_the_most_scans", 0xC2, 2048, 2048, grey, Times(DcmJpegStreamWalk::kMaxScans, {1}),
         V::kSound, 500ull * 256 * 256, 500},
        {"grey_largest_of_8_scans", 0xC2, 23168, 23168, grey, Times(8, {1}), V::kSound, 8 * largest, 8},
        {"grey_largest_of_9_scans", 0xC2, 23168, 23168, grey, Times(9, {1}), V::kTooMuchScanWork, 9 * largest, 8},
        {"grey_largest_of_500_scans", 0xC2, 23168, 23168, grey, Times(500, {1}), V::kTooMuchScanWork, 9 * largest,
         8},
        {"arithmetic_grey_largest_of_9_scans", 0xCA, 23168, 23168, grey, Times(9, {1}), V::kTooMuchScanWork,
         9 * largest, 8},
        {"colour_4_2_0_encoders_progression", 0xC2, 16384, 16384, colour, colourScript, V::kSound,
         2 * (luma + 2 * chroma) + 4 * luma + 4 * chroma, 10},
        // A colour frame whose scans each pass over its chromas only.
        {"colour_4_2_0_chroma_scans", 0xC2, 16384, 16384, colour, Times(32, {2, 3}), V::kSound, 32 * 2 * chroma, 32},
        {"colour_4_2_0_chroma_scans_past_the_bound", 0xC2, 16384, 16384, colour, Times(33, {2, 3}),
         V::kTooMuchScanWork, 33 * 2 * chroma, 32},
        // Sequential frames of the largest size, one scan per component,
        // and a lossless one: nothing counted.
        {"sequential_largest", 0xC0, 23168, 23168, grey, Times(1, {1}), V::kSound, 0, 1},
        {"sequential_colour_separate_scans", 0xC1, 16384, 16384, colour, {{1}, {2}, {3}}, V::kSound, 0, 3},
        {"lossless_largest", 0xC3, 23168, 23168, grey, Times(1, {1}), V::kSound, 0, 1},
    };
    for (const WorkCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<ProgressiveBytes> parts = {jpeg_test_stream::kSoi,
                                               ProgressiveFrameHeader(c.marker, c.rows, c.columns, c.components)};
        std::vector<std::size_t> scanAt;
        std::size_t at = parts[0].size() + parts[1].size();
        for (std::size_t i = 0; i < c.scans.size(); ++i)
        {
            const bool lossless = (c.marker & 0x03) == 0x03;
            parts.push_back(ProgressiveScan(c.scans[i], lossless ? 1 : i == 0 ? 0 : 1, lossless || i == 0 ? 0 : 63));
            scanAt.push_back(at);
            at += parts.back().size();
        }
        parts.push_back(jpeg_test_stream::kEoi);
        const ProgressiveBytes stream = jpeg_test_stream::Join(parts);
        const DcmJpegStreamWalk::Result walk = DcmJpegStreamWalk::Walk(stream.data(), stream.size());
        EXPECT_EQ(walk.eVerdict, c.verdict) << DcmJpegStreamWalk::Describe(walk.eVerdict);
        EXPECT_EQ(walk.nBlockPasses, c.blockPasses);
        EXPECT_EQ(walk.nScans, c.scansRead);
        if (c.verdict == V::kTooMuchScanWork)
        {
            // At the scan that went past the bound, the first one past it.
            EXPECT_EQ(walk.nOffset, scanAt[c.scansRead]);
            EXPECT_GT(walk.nBlockPasses, DcmJpegStreamWalk::kMaxProgressiveBlockPasses);
            EXPECT_LE(walk.nBlockPasses - (c.blockPasses / (c.scansRead + 1)),
                      DcmJpegStreamWalk::kMaxProgressiveBlockPasses);
        }
        else
            EXPECT_LE(walk.nBlockPasses, DcmJpegStreamWalk::kMaxProgressiveBlockPasses);
    }
    EXPECT_EQ(std::string(DcmJpegStreamWalk::Describe(V::kTooMuchScanWork)),
              "progressive scans that pass over more blocks than a frame may take");
}
} // namespace
