// JPEG-LS frames read through the pixel data element against DCMTK's
// dcmdjpls: every option set of dcmcjpls (lossless, near-lossless, custom
// thresholds and RESET, each interleave mode, 8, 12 and 16 bits, frames
// split into fragments, multi-frame), and streams of CharLS's own encoder
// with each colour transform (tests/data/jpegls/), sample for sample as
// pydicom reads dcmdjpls's output; and the preset segments on which a
// JPEG-LS decoder stops on an assertion, which dcmdjpls dies of and the
// reader refuses with a log line, the process going on to the next frame.

#include "CaptureLogOutput.h"
#include "DicomTestSupport.h"
#include "FrameTestSupport.h"
#include "HostileJpegFrames.h"
#include "PixelDataElement.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace dicom_test;
using namespace DcmFrmDataStruct;

namespace
{
// Frame `index` as the reader gives it to a caller of the image's kind:
// 16-bit grey samples, 8-bit grey or interleaved RGB.
bool LsReadFrame(PixelDataElement* pixels, int index, int bits, int samples, size_t bytes, std::string& frame)
{
    std::vector<unsigned char> buffer(bytes);
    int length = 0;
    const int capacity = static_cast<int>(buffer.size());
    const bool read = bits == 16     ? pixels->GetFrame16(index, buffer.data(), capacity, length)
                      : samples == 1 ? pixels->GetFrame8(index, buffer.data(), capacity, length)
                                     : pixels->GetFrame24(index, buffer.data(), capacity, length);
    frame.assign(buffer.begin(), buffer.begin() + (read ? length : 0));
    return read && static_cast<size_t>(length) == bytes;
}

struct LsOptionSet
{
    const char* name;
    std::vector<std::string> options;
    int bits;
    int samples;
    // YBR is compared as RGB: pydicom converts with rounding, the reader
    // (as the platform's coders) with truncation.
    bool ybr = false;
};

// The colour-transform streams: 20 x 12 RGB samples, sample i of the image
// (i * 37 + i / 7) mod 256, coded losslessly by CharLS 2.4 with transform
// HP1 (line interleaved), HP2 (sample interleaved) and HP3 (line).
std::vector<std::string> LsColourTransform(const char* file)
{
    return {"--rows", "12", "--columns", "20", "--photometric", "RGB", "--compress", "jpeg-ls", "--jpeg-stream",
            std::string(TEST_DATA_DIR) + "/jpegls/" + file};
}

std::string LsColourTransformSource()
{
    std::string samples;
    for (int i = 0; i < 20 * 12 * 3; ++i)
        samples.push_back(static_cast<char>((i * 37 + i / 7) & 0xFF));
    return samples;
}

TEST(JpegLsPeerTest, EveryEncoderOptionSetEqualsDcmdjplsSampleForSample)
{
    ScopedTempDir dir;
    const std::vector<std::string> grey = {"--rows", "30", "--columns", "41", "--pattern", "random"};
    const std::vector<std::string> rgb = {"--rows", "22", "--columns", "27", "--photometric", "RGB", "--pattern",
                                          "random"};
    const auto with = hostile_jpeg::With;
    const std::vector<LsOptionSet> sets = {
        {"lossless_grey_frames", with(grey, {"--frames", "3", "--compress", "jpeg-ls"}), 8, 1},
        {"near_lossless_grey", with(grey, {"--compress", "jpeg-ls-near"}), 8, 1},
        {"near_lossless_deviation_5",
         with(grey, {"--frames", "2", "--compress", "jpeg-ls-near", "--compress-args", "+md 5"}), 8, 1},
        {"lossless_custom_thresholds_and_reset",
         with(grey, {"--compress", "jpeg-ls", "--compress-args", "+t1 2 +t2 5 +t3 9 +rs 20"}), 8, 1},
        {"near_lossless_custom_thresholds_and_reset",
         with(grey, {"--compress", "jpeg-ls-near", "--compress-args", "+md 3 +t1 12 +t2 20 +t3 40 +rs 31"}), 8, 1},
        {"lossless_cooked", with(grey, {"--compress", "jpeg-ls", "--compress-args", "+pc"}), 8, 1},
        {"rgb_line_interleaved", with(rgb, {"--frames", "2", "--compress", "jpeg-ls", "--compress-args", "+il"}), 8, 3},
        {"rgb_sample_interleaved", with(rgb, {"--compress", "jpeg-ls", "--compress-args", "+is"}), 8, 3},
        {"rgb_not_interleaved", with(rgb, {"--frames", "2", "--compress", "jpeg-ls", "--compress-args", "+in"}), 8, 3},
        {"rgb_fastest_interleave", with(rgb, {"--compress", "jpeg-ls", "--compress-args", "+iv"}), 8, 3},
        {"rgb_by_plane_not_interleaved",
         with(rgb, {"--planar", "1", "--compress", "jpeg-ls", "--compress-args", "+in"}), 8, 3},
        {"rgb_near_lossless_sample_interleaved",
         with(rgb, {"--compress", "jpeg-ls-near", "--compress-args", "+is +md 4"}), 8, 3},
        {"ybr_full_line_interleaved",
         {"--rows", "16", "--columns", "18", "--photometric", "YBR_FULL", "--pattern", "random", "--compress",
          "jpeg-ls"},
         8,
         3,
         true},
        {"twelve_bits_lossless_frames",
         with(grey, {"--bits", "16", "--bits-stored", "12", "--frames", "2", "--compress", "jpeg-ls"}), 16, 1},
        {"twelve_bits_near_lossless_custom",
         with(grey, {"--bits", "16", "--bits-stored", "12", "--compress", "jpeg-ls-near", "--compress-args",
                     "+md 7 +t1 40 +t2 90 +t3 300 +rs 100"}),
         16, 1},
        {"sixteen_bits_lossless", with(grey, {"--bits", "16", "--compress", "jpeg-ls"}), 16, 1},
        {"sixteen_bits_near_lossless", with(grey, {"--bits", "16", "--frames", "2", "--compress", "jpeg-ls-near"}), 16,
         1},
        {"fragments_without_a_table",
         {"--rows", "64", "--columns", "64", "--pattern", "random", "--frames", "3", "--compress", "jpeg-ls",
          "--fragment-kb", "1", "--no-offset-table"},
         8,
         1},
        {"colour_transform_hp1", LsColourTransform("colour-transform-hp1-line.jls"), 8, 3},
        {"colour_transform_hp2", LsColourTransform("colour-transform-hp2-sample.jls"), 8, 3},
        {"colour_transform_hp3", LsColourTransform("colour-transform-hp3-line.jls"), 8, 3},
    };
    std::vector<Fixture> fixtures;
    for (const LsOptionSet& set : sets)
        fixtures.push_back({dir / (std::string(set.name) + ".dcm"), set.options});
    ASSERT_TRUE(MakeDicoms(dir / "sets.list", fixtures));
    for (size_t i = 0; i < sets.size(); ++i)
    {
        const LsOptionSet& set = sets[i];
        SCOPED_TRACE(set.name);
        const std::string decompressed = dir / (std::string(set.name) + "_plain.dcm");
        // Its warnings (a colour transform is an extension) go nowhere.
        std::string peerSays;
        ASSERT_EQ(RunProgram({"dcmdjpls", fixtures[i].path, decompressed}, peerSays), 0);
        const std::string expected =
            PixelPeerBytes(set.ybr ? "rgb" : "array", decompressed, dir / (std::string(set.name) + ".raw"));
        ASSERT_FALSE(expected.empty());
        if (std::string(set.name).rfind("colour_transform", 0) == 0)
        {
            EXPECT_TRUE(expected == LsColourTransformSource());
        }

        BoundFrames bound;
        ASSERT_NO_FATAL_FAILURE(BindFrames(fixtures[i].path, expected, bound));
        ScopedCaptureLog log;
        // Last frame first, so that no read relies on the one before.
        for (int index = bound.frames - 1; index >= 0; --index)
        {
            SCOPED_TRACE(index);
            std::string frame;
            ASSERT_TRUE(LsReadFrame(bound.pixels, index, set.bits, set.samples, bound.frameBytes, frame));
            const std::string want =
                expected.substr(static_cast<size_t>(index) * bound.frameBytes, bound.frameBytes);
            if (set.ybr)
            {
                EXPECT_LE(LargestSampleDifference(frame, want), 1);
            }
            else
            {
                EXPECT_TRUE(frame == want);
            }
        }
        EXPECT_TRUE(log.LinesOf("zuvavir.dicom").empty());
    }
}

// The two preset-parameter objects: dcmdjpls stops on an assertion on each
// (no output). Their frame header agrees with the image, so the check
// before a buffer is made passes; the decode refuses the frame, with one
// line naming it and CharLS's reason or the signal its child stopped on
// (after a line saying that the frame went to a second child, which
// stopped on it too).
// The stored bytes are still given, and the same image without the segment
// decodes in the same process as dcmdjpls decodes it.
TEST(JpegLsPeerTest, PresetSegmentsThatStopADecoderAreRefusedAndTheProcessDecodesTheNextFrame)
{
    struct PresetCase
    {
        const char* name;
        std::vector<std::string> options;
        std::string says;
        bool stopsTheDecoder;
    };
    const std::vector<PresetCase> cases = {
        {"out_of_range", hostile_jpeg::PresetOutOfRange(), hostile_jpeg::kPresetOutOfRangeSays, false},
        {"inside_the_ranges", hostile_jpeg::PresetInsideTheRanges(), hostile_jpeg::kPresetInsideTheRangesSays, true},
    };
    ScopedTempDir dir;
    std::vector<std::string> base = hostile_jpeg::PresetOutOfRange();
    base.resize(base.size() - 2);
    std::vector<Fixture> fixtures = {{dir / "base.dcm", base}};
    for (size_t i = 0; i < cases.size(); ++i)
        fixtures.push_back({dir / (std::string(cases[i].name) + ".dcm"),
                            hostile_jpeg::With(cases[i].options, {"--sop-uid", "1.2.3.6." + std::to_string(i + 1)})});
    ASSERT_TRUE(MakeDicoms(dir / "presets.list", fixtures));
    const std::string decompressed = dir / "base_plain.dcm";
    ASSERT_EQ(RunProgram({"dcmdjpls", fixtures[0].path, decompressed}), 0);
    const std::string expected = PixelPeerBytes("array", decompressed, dir / "base.raw");
    ASSERT_EQ(expected.size(), 64u * 64u);

    for (size_t i = 0; i < cases.size(); ++i)
    {
        const PresetCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::string peerOut = dir / (std::string(c.name) + "_plain.dcm");
        std::string peerSays;
        EXPECT_EQ(RunProgram({"dcmdjpls", fixtures[i + 1].path, peerOut}, peerSays), -1);
        EXPECT_FALSE(std::filesystem::exists(peerOut));

        ScopedCaptureLog log;
        Parsed file = Parse(fixtures[i + 1].path);
        PixelDataElement* pixels = BoundPixels(file);
        ASSERT_NE(pixels, nullptr);
        EXPECT_TRUE(pixels->CheckFrame(0));
        std::vector<unsigned char> grey(64 * 64, 0xEE);
        int length = -1;
        EXPECT_FALSE(pixels->GetFrame8(0, grey.data(), static_cast<int>(grey.size()), length));
        EXPECT_EQ(length, 0);
        const std::string line =
            "DcmtkPixelDataElement, JPEG-LS frame 0 of 1.2.3.6." + std::to_string(i + 1) + " refused: " + c.says;
        std::vector<std::string> lines;
        for (const CapturedLine& captured : log.LinesOf("zuvavir.dicom"))
            lines.push_back(captured.level + " " + captured.text);
        std::vector<std::string> expectedLines = {"Error " + line};
        if (c.stopsTheDecoder)
            expectedLines.insert(expectedLines.begin(),
                                 "Warn " + c.says + "; the frame is decoded once more in a new process");
        EXPECT_EQ(lines, expectedLines);
        std::vector<unsigned char> stored(8192);
        std::vector<unsigned char> scratch;
        EXPECT_TRUE(pixels->GetStoredFrame(0, stored.data(), static_cast<int>(stored.size()), length, nullptr, nullptr,
                                           scratch));

        Parsed sound = Parse(fixtures[0].path);
        PixelDataElement* soundPixels = BoundPixels(sound);
        ASSERT_NE(soundPixels, nullptr);
        std::string frame;
        ASSERT_TRUE(LsReadFrame(soundPixels, 0, 8, 1, expected.size(), frame));
        EXPECT_TRUE(frame == expected);
    }
}
} // namespace
