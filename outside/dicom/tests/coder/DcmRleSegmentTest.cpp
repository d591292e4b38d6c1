// One RLE segment against its plane: whole segments (with a pad byte, a
// control byte that codes nothing, runs of the longest lengths) pass and
// decode to their plane at any stride, and so do segments whose runs go on
// past the plane (what lies past it dropped); segments cut inside a run or
// whose runs end early are refused with what they code, and every cut of a
// whole segment is refused. Each segment's coded bytes are what
// pydicom's segment decoder gives.

#include "DcmRleSegment.h"
#include "DicomTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
using SegmentBytes = std::vector<uint8_t>;

SegmentBytes SegmentOf(std::initializer_list<SegmentBytes> parts)
{
    SegmentBytes joined;
    for (const SegmentBytes& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// A literal run of `n` bytes from `first` on.
SegmentBytes Literal(unsigned n, uint8_t first = 1)
{
    SegmentBytes run = {static_cast<uint8_t>(n - 1)};
    for (unsigned i = 0; i < n; ++i)
        run.push_back(static_cast<uint8_t>(first + i));
    return run;
}

// `n` copies of `byte`.
SegmentBytes Repeat(unsigned n, uint8_t byte)
{
    return {static_cast<uint8_t>(257 - n), byte};
}

// pydicom's decode of each segment, as its length.
std::vector<uint64_t> PydicomDecodedLengths(const std::vector<SegmentBytes>& segments)
{
    std::vector<std::string> hex;
    for (const SegmentBytes& segment : segments)
        hex.push_back(dicom_test::HexOf(std::string(segment.begin(), segment.end())));
    std::string output;
    EXPECT_TRUE(dicom_test::RunPython("import sys\n"
                                      "from pydicom.pixel_data_handlers.rle_handler import _rle_decode_segment\n"
                                      "print(' '.join(str(len(_rle_decode_segment(bytes.fromhex(h)))) "
                                      "for h in sys.argv[1:]))\n",
                                      hex, output))
        << output;
    std::vector<uint64_t> lengths;
    std::istringstream in(output);
    for (uint64_t length = 0; in >> length;)
        lengths.push_back(length);
    return lengths;
}

struct SegmentCase
{
    const char* name;
    SegmentBytes segment;
    uint64_t plane;
    DcmRleSegment::Verdict verdict;
};

TEST(DcmRleSegment, EachSegmentIsWholeOnlyWhenItsRunsCodeItsPlane)
{
    const std::vector<SegmentCase> cases = {
        {"one literal", Literal(16), 16, DcmRleSegment::kWhole},
        {"a literal and a repeat", SegmentOf({Literal(10), Repeat(6, 0x33)}), 16, DcmRleSegment::kWhole},
        {"the longest runs", SegmentOf({Literal(128), Repeat(128, 7), Literal(128, 9)}), 384, DcmRleSegment::kWhole},
        {"a pad byte after the plane", SegmentOf({Literal(15), {0x00}}), 15, DcmRleSegment::kWhole},
        {"a repeat's control byte after the plane", SegmentOf({Literal(15), {0xFE}}), 15, DcmRleSegment::kWhole},
        {"control bytes that code nothing", SegmentOf({{0x80}, Literal(8), {0x80, 0x80}, Repeat(8, 1), {0x80}}), 16,
         DcmRleSegment::kWhole},
        {"cut inside a literal", SegmentOf({Repeat(8, 2), {0x07, 1, 2, 3}}), 16, DcmRleSegment::kEndsInARun},
        {"cut after a repeat's control byte", SegmentOf({Literal(8), {0xF9}}), 16, DcmRleSegment::kEndsInARun},
        {"whole runs of fewer bytes", SegmentOf({Literal(8), Repeat(7, 2)}), 16, DcmRleSegment::kFewer},
        {"no run at all", {0x80}, 16, DcmRleSegment::kFewer},
        {"empty", {}, 16, DcmRleSegment::kFewer},
        {"a repeat on past the plane", SegmentOf({Literal(14), Repeat(3, 5)}), 16, DcmRleSegment::kWhole},
        {"a literal on past the plane", SegmentOf({Literal(12), Literal(5)}), 16, DcmRleSegment::kWhole},
        {"a whole run after the plane", SegmentOf({Literal(16), Literal(1)}), 16, DcmRleSegment::kWhole},
    };
    std::vector<SegmentBytes> segments;
    for (const SegmentCase& c : cases)
        segments.push_back(c.segment);
    const std::vector<uint64_t> peer = PydicomDecodedLengths(segments);
    ASSERT_EQ(peer.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const SegmentCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const DcmRleSegment::Walk walk = DcmRleSegment::Check(c.segment.data(), c.segment.size(), c.plane);
        EXPECT_EQ(walk.verdict, c.verdict);
        // pydicom decodes the bytes the walk counts, and, where runs go on
        // past the plane, those too (which both drop).
        if (c.verdict == DcmRleSegment::kWhole)
        {
            EXPECT_EQ(walk.coded, c.plane);
            EXPECT_GE(peer[i], c.plane);
        }
        else
        {
            EXPECT_EQ(walk.coded, peer[i]);
            EXPECT_LT(peer[i], c.plane);
        }
        // The decoder agrees, and writes nothing past its plane.
        SegmentBytes out(static_cast<size_t>(c.plane) + 4, 0xEE);
        EXPECT_EQ(DcmRleSegment::Decode(c.segment.data(), c.segment.size(), c.plane, out.data(), 1),
                  c.verdict == DcmRleSegment::kWhole);
        EXPECT_EQ(SegmentBytes(out.end() - 4, out.end()), SegmentBytes(4, 0xEE));
    }
}

// A whole segment decodes to its plane at every stride (the byte of one
// sample among the others of a pixel), touching no byte between; each cut
// of it is refused.
TEST(DcmRleSegment, AWholeSegmentDecodesAtAnyStrideAndEveryCutOfItIsRefused)
{
    const SegmentBytes segment = SegmentOf({Literal(5, 40), Repeat(9, 0xA5), {0x80}, Literal(2, 200)});
    const SegmentBytes plane = {40, 41, 42, 43, 44, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 200, 201};
    ASSERT_EQ(DcmRleSegment::Check(segment.data(), segment.size(), plane.size()).verdict, DcmRleSegment::kWhole);
    for (size_t stride : {size_t{1}, size_t{2}, size_t{3}, size_t{6}})
    {
        SCOPED_TRACE(stride);
        SegmentBytes out(plane.size() * stride, 0xEE);
        ASSERT_TRUE(DcmRleSegment::Decode(segment.data(), segment.size(), plane.size(), out.data(), stride));
        for (size_t i = 0; i < out.size(); ++i)
            EXPECT_EQ(out[i], i % stride == 0 ? plane[i / stride] : 0xEE) << i;
    }
    // Every cut before the last run's last byte.
    for (size_t cut = 0; cut < segment.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        const DcmRleSegment::Walk walk = DcmRleSegment::Check(segment.data(), cut, plane.size());
        EXPECT_NE(walk.verdict, DcmRleSegment::kWhole);
        EXPECT_LT(walk.coded, plane.size());
    }
}
} // namespace
