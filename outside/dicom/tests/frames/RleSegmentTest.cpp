// RLE frames held to what their segments hold: a frame whose segment ends
// before it codes its plane's bytes (cut short, as a lost end of a transfer
// leaves it), is refused by the check and by every read, with a line that names the segment and the bytes it
// codes (as pydicom's own segment decoder counts them), and not one byte
// of the caller's buffer is written; the frames after a cut one still read.
// Whole frames of every layout pass and read as pydicom reads them, also
// those whose runs go on past their plane (both drop what lies past it).

#include "CaptureLogOutput.h"
#include "DicomTestSupport.h"
#include "FrameTestSupport.h"
#include "PixelDataElement.h"

#include <algorithm>
#include <cstring>
#include <sstream>

using namespace dicom_test;
using namespace DcmFrmDataStruct;

namespace
{
// pydicom's own decoder of one segment, run over each segment of the first
// frame as its header bounds them: the bytes each decodes to, joined by
// spaces.
constexpr const char* kSegmentPeer = R"(
import struct, sys
import pydicom
from pydicom.encaps import generate_pixel_data_frame
from pydicom.pixel_data_handlers.rle_handler import _rle_decode_segment
dataset = pydicom.dcmread(sys.argv[1])
frame = next(iter(generate_pixel_data_frame(dataset.PixelData, int(dataset.get("NumberOfFrames", 1) or 1))))
count, *offsets = struct.unpack("<16I", frame[:64])
ends = offsets[1:count] + [len(frame)]
print(" ".join(str(len(_rle_decode_segment(frame[a:b]))) for a, b in zip(offsets[:count], ends)))
)";

std::vector<uint64_t> RleSegmentPeerCounts(const std::string& path)
{
    std::string output;
    EXPECT_TRUE(RunPython(kSegmentPeer, {path}, output)) << output;
    std::vector<uint64_t> counts;
    std::istringstream in(output);
    for (uint64_t count = 0; in >> count;)
        counts.push_back(count);
    return counts;
}

// The 64 bytes of a one-segment RLE header, then the segment.
std::string RleFrameOfOneSegment(const std::vector<unsigned char>& segment)
{
    std::string frame(64, '\0');
    frame[0] = 1;
    frame[4] = 64;
    frame.append(segment.begin(), segment.end());
    return frame;
}

// Sixteen literal bytes 0 to 15: the whole plane of a 4 x 4 grey image.
std::vector<unsigned char> RleWholeRun()
{
    std::vector<unsigned char> run = {0x0F};
    for (unsigned char i = 0; i < 16; ++i)
        run.push_back(i);
    return run;
}

std::vector<unsigned char> RleJoined(std::vector<unsigned char> first, const std::vector<unsigned char>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

class RleSegmentTest : public ::testing::Test
{
protected:
    ScopedTempDir m_Dir;
};

// Each read the image's samples allow, into a buffer of exactly the frame's
// size filled with 0xEE: whether it answered, and whether the buffer still
// holds only 0xEE.
struct RleReads
{
    bool anyRead = false;
    bool untouched = true;
};

RleReads ReadEveryWay(PixelDataElement* pixels, int index, int samples, int bits, size_t pixelsPerFrame)
{
    RleReads reads;
    const auto tryRead = [&](bool (PixelDataElement::*read)(int, unsigned char*, int, int&), size_t bytes) {
        std::vector<unsigned char> buffer(bytes, 0xEE);
        int length = -1;
        reads.anyRead = (pixels->*read)(index, buffer.data(), static_cast<int>(buffer.size()), length) || reads.anyRead;
        reads.untouched = reads.untouched && length == 0 &&
                          std::all_of(buffer.begin(), buffer.end(), [](unsigned char b) { return b == 0xEE; });
    };
    if (bits == 8)
        tryRead(&PixelDataElement::GetFrame24, pixelsPerFrame * 3);
    if (bits == 8 && samples == 1)
        tryRead(&PixelDataElement::GetFrame8, pixelsPerFrame);
    if (bits == 16 && samples == 1)
        tryRead(&PixelDataElement::GetFrame16, pixelsPerFrame * 2);
    if (bits == 16 && samples == 3)
        tryRead(&PixelDataElement::GetFrame48, pixelsPerFrame * 6);
    return reads;
}

TEST_F(RleSegmentTest, FramesWhoseSegmentsDoNotCodeTheirPlaneAreRefusedByEveryRead)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> options;
        int rows, columns, samples, bits;
        // The segment that is refused.
        size_t segment;
    };
    const std::string endsInARun = m_Dir / "ends_in_a_run.bin";
    const std::string fewer = m_Dir / "fewer.bin";
    const std::vector<unsigned char> whole = RleWholeRun();
    // The literal run of 16 with only 10 of its bytes.
    WriteAll(endsInARun, RleFrameOfOneSegment(std::vector<unsigned char>(whole.begin(), whole.begin() + 11)));
    // Whole runs of 8 bytes, and no more.
    WriteAll(fewer, RleFrameOfOneSegment({0x07, 1, 2, 3, 4, 5, 6, 7, 8}));
    const auto random = [](int rows, int columns, std::vector<std::string> more) {
        std::vector<std::string> options = {"--rows", std::to_string(rows), "--columns", std::to_string(columns),
                                            "--pattern", "random", "--compress", "rle"};
        options.insert(options.end(), more.begin(), more.end());
        return options;
    };
    const std::vector<Case> cases = {
        // As a lost end of a transfer leaves it: one grey segment, its frame
        // cut to 40 % of its bytes, the header whole and its one offset
        // inside.
        {"grey_cut_to_40", random(48, 64, {"--frame-cut", "40"}), 48, 64, 1, 8, 0},
        {"grey_16_cut_to_90", random(24, 32, {"--bits", "16", "--frame-cut", "90"}), 24, 32, 1, 16, 1},
        {"rgb_cut_to_80", random(20, 30, {"--photometric", "RGB", "--frame-cut", "80"}), 20, 30, 3, 8, 2},
        {"rgb_by_plane_cut_to_80", random(20, 30, {"--photometric", "RGB", "--planar", "1", "--frame-cut", "80"}),
         20, 30, 3, 8, 2},
        {"rgb_16_cut_to_95", random(10, 12, {"--photometric", "RGB", "--bits", "16", "--frame-cut", "95"}), 10, 12,
         3, 16, 5},
        // A loop whose first frame is cut: the frames after it read.
        {"loop_of_three_first_cut", random(48, 64, {"--frames", "3", "--frame-cut", "40"}), 48, 64, 1, 8, 0},
        {"ends_in_a_literal_run", {"--rows", "4", "--columns", "4", "--compress", "rle", "--frame-stream", endsInARun},
         4, 4, 1, 8, 0},
        {"whole_runs_of_fewer_bytes", {"--rows", "4", "--columns", "4", "--compress", "rle", "--frame-stream", fewer},
         4, 4, 1, 8, 0},
    };
    std::vector<Fixture> fixtures;
    for (size_t i = 0; i < cases.size(); ++i)
    {
        std::vector<std::string> options = cases[i].options;
        options.insert(options.end(), {"--sop-uid", "1.2.3.77." + std::to_string(i + 1)});
        fixtures.push_back({m_Dir / (std::string(cases[i].name) + ".dcm"), options});
        // The same file uncut, for the frames after the first.
        std::vector<std::string> uncut;
        for (size_t k = 0; k < options.size(); ++k)
            if (options[k] == "--frame-cut")
                ++k;
            else
                uncut.push_back(options[k]);
        fixtures.push_back({m_Dir / (std::string(cases[i].name) + "_uncut.dcm"), uncut});
    }
    ASSERT_TRUE(MakeDicoms(m_Dir / "list.txt", fixtures));
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::string path = fixtures[2 * i].path;
        const std::vector<uint64_t> peer = RleSegmentPeerCounts(path);
        const uint64_t plane = static_cast<uint64_t>(c.rows) * static_cast<uint64_t>(c.columns);
        ASSERT_EQ(peer.size(), static_cast<size_t>(c.samples * c.bits / 8));
        // The peer finds the fault where the case says, and every segment
        // before it whole.
        ASSERT_LT(peer[c.segment], plane);
        for (size_t s = 0; s < c.segment; ++s)
            ASSERT_EQ(peer[s], plane) << s;
        const std::string reason = "its RLE segment " + std::to_string(c.segment) + " codes " +
                                   std::to_string(peer[c.segment]) + " of its " + std::to_string(plane) + " bytes";

        ScopedCaptureLog log;
        Parsed file = Parse(path);
        PixelDataElement* pixels = BoundPixels(file);
        ASSERT_NE(pixels, nullptr);
        EXPECT_FALSE(pixels->CheckFrame(0));
        EXPECT_EQ(pixels->FrameRefusal().rfind(reason, 0), 0u) << pixels->FrameRefusal();
        const RleReads reads = ReadEveryWay(pixels, 0, c.samples, c.bits, static_cast<size_t>(plane));
        EXPECT_FALSE(reads.anyRead);
        EXPECT_TRUE(reads.untouched);
        EXPECT_EQ(pixels->FrameRefusal().rfind(reason, 0), 0u) << pixels->FrameRefusal();
        const std::vector<CapturedLine> lines = log.LinesOf("zuvavir.dicom");
        ASSERT_FALSE(lines.empty());
        for (const CapturedLine& line : lines)
            EXPECT_EQ(line.text.rfind("DcmtkPixelDataElement, RLE frame 0 of 1.2.3.77." + std::to_string(i + 1) +
                                          " refused: " + reason,
                                      0),
                      0u)
                << line.text;

        // The frames after it as pydicom reads them in the uncut file.
        const int frames = pixels->GetFrameCount();
        if (frames > 1)
        {
            const std::string expected = PixelPeerBytes("array", fixtures[2 * i + 1].path, m_Dir / "peer.raw");
            ASSERT_EQ(expected.size(), plane * static_cast<uint64_t>(frames));
            for (int index = 1; index < frames; ++index)
            {
                std::vector<unsigned char> grey(static_cast<size_t>(plane));
                int length = 0;
                EXPECT_TRUE(pixels->CheckFrame(index));
                ASSERT_TRUE(pixels->GetFrame8(index, grey.data(), static_cast<int>(grey.size()), length));
                EXPECT_TRUE(std::string(grey.begin(), grey.end()) ==
                            expected.substr(static_cast<size_t>(index) * grey.size(), grey.size()));
            }
        }
    }
}

// Whole frames of 8 and 16 bits, 1 and 3 samples, interleaved and by plane,
// of segments of odd length with their pad byte, a control byte 128 among
// the runs, loops of frames and frames over several fragments: each passes
// the check and reads as pydicom reads it.
TEST_F(RleSegmentTest, WholeFramesOfEveryLayoutPassAndReadAsPydicomReadsThem)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> options;
        int samples, bits;
        // The first segment of the first frame ends in its pad byte.
        bool padded;
        // pydicom reads the same image uncompressed, not this file (it
        // takes no frame of several fragments, which the standard does not
        // make but DCMTK's coder and reader do).
        bool fromSource = false;
    };
    const std::string skipped = m_Dir / "skipped.bin";
    const std::string trailing = m_Dir / "trailing.bin";
    const std::string straddling = m_Dir / "straddling.bin";
    const std::string straddlingLiteral = m_Dir / "straddling_literal.bin";
    // A control byte that codes nothing, runs of 15 and 1 bytes (19 bytes
    // in all), and the fragment's pad byte after them.
    std::vector<unsigned char> runs = RleWholeRun();
    runs[0] = 0x0E;
    runs.insert(runs.end() - 1, 0x00);
    WriteAll(skipped, RleFrameOfOneSegment(RleJoined({0x80}, runs)));
    // Runs that code more than the plane, which other readers take as it is
    // and drop what lies past it: the plane, then a replicate run of 2; 12
    // bytes, then a replicate or a literal run of 5.
    WriteAll(trailing, RleFrameOfOneSegment(RleJoined(RleWholeRun(), {0xFF, 0x07})));
    WriteAll(straddling, RleFrameOfOneSegment({0x0B, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0xFC, 0x33}));
    WriteAll(straddlingLiteral,
             RleFrameOfOneSegment({0x0B, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0x04, 21, 22, 23, 24, 25}));
    // Rows of 8 random samples take 9 bytes each: 27, and a pad byte.
    const std::vector<std::string> odd = {"--rows", "3", "--columns", "8", "--pattern", "random", "--compress", "rle"};
    const auto with = [](std::vector<std::string> options, const std::vector<std::string>& more) {
        options.insert(options.end(), more.begin(), more.end());
        return options;
    };
    const std::vector<Case> cases = {
        {"grey_odd", odd, 1, 8, true},
        {"grey_16_odd", with(odd, {"--bits", "16"}), 1, 16, true},
        {"rgb_odd", with(odd, {"--photometric", "RGB"}), 3, 8, true},
        {"rgb_by_plane_odd", with(odd, {"--photometric", "RGB", "--planar", "1"}), 3, 8, true},
        {"rgb_16_odd", with(odd, {"--photometric", "RGB", "--bits", "16"}), 3, 16, true},
        {"grey_loop", {"--frames", "3", "--rows", "33", "--columns", "47", "--compress", "rle"}, 1, 8, false},
        {"rgb_loop", {"--frames", "2", "--rows", "20", "--columns", "30", "--photometric", "RGB", "--pattern", "random",
                      "--compress", "rle"},
         3, 8, false},
        // Each frame's segments over four fragments.
        {"grey_loop_in_fragments", {"--frames", "2", "--rows", "48", "--columns", "64", "--pattern", "random",
                                    "--compress", "rle", "--fragment-kb", "1"},
         1, 8, false, true},
        {"a_skipped_control_byte_and_a_pad",
         {"--rows", "4", "--columns", "4", "--compress", "rle", "--frame-stream", skipped}, 1, 8, true},
        {"a_run_after_the_plane", {"--rows", "4", "--columns", "4", "--compress", "rle", "--frame-stream", trailing},
         1, 8, false},
        {"a_repeat_past_the_plane",
         {"--rows", "4", "--columns", "4", "--compress", "rle", "--frame-stream", straddling}, 1, 8, false},
        {"a_literal_past_the_plane",
         {"--rows", "4", "--columns", "4", "--compress", "rle", "--frame-stream", straddlingLiteral}, 1, 8, false},
    };
    std::vector<Fixture> fixtures;
    const auto pathOf = [&](const Case& c) { return m_Dir / (std::string(c.name) + ".dcm"); };
    const auto sourceOf = [&](const Case& c) { return m_Dir / (std::string(c.name) + "_source.dcm"); };
    for (const Case& c : cases)
    {
        fixtures.push_back({pathOf(c), c.options});
        if (!c.fromSource)
            continue;
        std::vector<std::string> source;
        for (size_t k = 0; k < c.options.size(); ++k)
            if (c.options[k] == "--compress" || c.options[k] == "--fragment-kb")
                ++k;
            else
                source.push_back(c.options[k]);
        fixtures.push_back({sourceOf(c), source});
    }
    ASSERT_TRUE(MakeDicoms(m_Dir / "list.txt", fixtures));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedCaptureLog log;
        const std::string path = pathOf(c);
        const std::string expected = PixelPeerBytes("array", c.fromSource ? sourceOf(c) : path, m_Dir / "peer.raw");
        BoundFrames bound;
        ASSERT_NO_FATAL_FAILURE(BindFrames(path, expected, bound));
        PixelDataElement* pixels = bound.pixels;
        if (c.padded)
        {
            std::vector<unsigned char> stored(4096);
            std::vector<unsigned char> scratch;
            int length = 0;
            ASSERT_TRUE(pixels->GetStoredFrame(0, stored.data(), static_cast<int>(stored.size()), length, nullptr,
                                               DcmFileHandle(), scratch));
            uint32_t second = 0;
            std::memcpy(&second, stored.data() + 8, 4);
            const size_t end = second != 0 ? second : static_cast<size_t>(length);
            ASSERT_GT(end, 64u);
            EXPECT_EQ(stored[end - 1], 0) << "the fixture's first segment ends in its pad byte";
        }
        for (int index = bound.frames - 1; index >= 0; --index)
        {
            SCOPED_TRACE(index);
            EXPECT_TRUE(pixels->CheckFrame(index)) << pixels->FrameRefusal();
            std::vector<unsigned char> frame(bound.frameBytes);
            int length = 0;
            const bool read = c.bits == 16 ? (c.samples == 3 ? pixels->GetFrame48(index, frame.data(),
                                                                                static_cast<int>(frame.size()), length)
                                                             : pixels->GetFrame16(index, frame.data(),
                                                                                static_cast<int>(frame.size()), length))
                                           : c.samples == 3 ? pixels->GetFrame24(index, frame.data(),
                                                                                static_cast<int>(frame.size()), length)
                                                            : pixels->GetFrame8(index, frame.data(),
                                                                                static_cast<int>(frame.size()), length);
            ASSERT_TRUE(read) << pixels->FrameRefusal();
            ASSERT_EQ(static_cast<size_t>(length), frame.size());
            EXPECT_TRUE(std::string(frame.begin(), frame.end()) ==
                        expected.substr(static_cast<size_t>(index) * frame.size(), frame.size()));
        }
        EXPECT_TRUE(log.LinesOf("zuvavir.dicom").empty());
    }
}
} // namespace
