// Frames read through the pixel data element against independent readers:
// pydicom's pixel_array for native and RLE data (YBR colour converted by its
// convert_color_space), and for JPEG and JPEG-LS pydicom reading DCMTK's
// dcmdjpeg or dcmdjpls output (lossless kinds also against the uncompressed
// source); stored frames against pydicom's generate_pixel_data_frame.

#include "BoundedChild.h"
#include "CaptureLogOutput.h"
#include "DcmTransferSyntax.h"
#include "DicomTestSupport.h"
#include "FrameTestSupport.h"
#include "HeapLimit.h"
#include "HostileJpegFrames.h"
#include "PixelDataElement.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

using namespace dicom_test;
using namespace DcmFrmDataStruct;

namespace
{
enum class Peer
{
    // pixel_array of the file itself
    Self,
    // pixel_array of the file itself, YBR converted to RGB
    SelfRgb,
    // pixel_array of dcmdjpeg's decompressed copy
    Dcmdjpeg,
    // pixel_array of dcmdjpls's decompressed copy
    Dcmdjpls,
    // pixel_array of the uncompressed file the fixture was made from
    Source,
};

struct FrameCase
{
    const char* name;
    std::vector<std::string> options;
    Peer peer;
    // 3 samples (RGB) or 1 (grey).
    int samples;
    // Largest difference of a sample from the peer's: 0 where both sides
    // decode alike; 1 for YBR colour, which pydicom converts with rounding
    // and the platform's coders (whose conversion the reader shares) with
    // truncation.
    int tolerance = 0;
};

// Frames of a --stored peer output.
std::vector<std::string> StoredFrames(const std::string& bytes)
{
    std::vector<std::string> frames;
    size_t at = 0;
    while (at + 4 <= bytes.size())
    {
        const uint32_t length = static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
                                static_cast<uint8_t>(bytes[at + 2]) << 16 |
                                static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
        frames.push_back(bytes.substr(at + 4, length));
        at += 4 + length;
    }
    return frames;
}

class FrameTest : public ::testing::TestWithParam<FrameCase>
{
protected:
    ScopedTempDir m_Dir;
};

// Makes the case's file in `dir` and beside it the same image before
// compression: the options without --compress and its value, the fragment
// options and what is put into the compressed streams. `expected` receives
// the case's peer's bytes of the file's frames, `bound` the file with its
// pixel data bound.
void MakeCaseBesidePeer(const ScopedTempDir& dir, const FrameCase& c, std::string& expected, BoundFrames& bound)
{
    const std::string path = dir / "file.dcm";
    const std::string source = dir / "source.dcm";
    std::vector<std::string> sourceOptions;
    for (size_t i = 0; i < c.options.size(); ++i)
    {
        const std::string& option = c.options[i];
        if (option == "--compress" || option == "--fragment-kb" || option == "--jpeg-insert" ||
            option == "--jpeg-fill")
            ++i;
        else if (option != "--no-offset-table")
            sourceOptions.push_back(option);
    }
    ASSERT_TRUE(MakeDicoms(dir / "list.txt", {{path, c.options}, {source, sourceOptions}}));

    if (c.peer == Peer::Self)
        expected = PixelPeerBytes("array", path, dir / "peer.raw");
    else if (c.peer == Peer::SelfRgb)
        expected = PixelPeerBytes("rgb", path, dir / "peer.raw");
    else if (c.peer == Peer::Source)
        expected = PixelPeerBytes("array", source, dir / "peer.raw");
    else
    {
        const std::string decompressed = dir / "decompressed.dcm";
        ASSERT_EQ(RunProgram({c.peer == Peer::Dcmdjpeg ? "dcmdjpeg" : "dcmdjpls", path, decompressed}), 0);
        expected = PixelPeerBytes("array", decompressed, dir / "peer.raw");
    }
    ASSERT_FALSE(expected.empty());
    ASSERT_NO_FATAL_FAILURE(BindFrames(path, expected, bound));
}

TEST_P(FrameTest, FramesEqualTheIndependentReader)
{
    const FrameCase& c = GetParam();
    std::string expected;
    BoundFrames bound;
    ASSERT_NO_FATAL_FAILURE(MakeCaseBesidePeer(m_Dir, c, expected, bound));
    PixelDataElement* pixels = bound.pixels;
    const size_t frameBytes = bound.frameBytes;
    const size_t pixelsPerFrame = frameBytes / static_cast<size_t>(c.samples);

    // Out of order, so that no reader relies on going front to back.
    std::vector<int> order;
    for (int i = bound.frames - 1; i >= 0; --i)
        order.push_back(i);
    for (int index : order)
    {
        SCOPED_TRACE(index);
        const std::string want = expected.substr(static_cast<size_t>(index) * frameBytes, frameBytes);
        // Exactly the frame's size: no slack for a reader that writes past it.
        std::vector<unsigned char> rgb(pixelsPerFrame * 3);
        int length = 0;
        ASSERT_TRUE(pixels->GetFrame24(index, rgb.data(), static_cast<int>(rgb.size()), length));
        ASSERT_EQ(static_cast<size_t>(length), rgb.size());
        if (c.samples == 3)
            EXPECT_LE(LargestSampleDifference(std::string(rgb.begin(), rgb.end()), want), c.tolerance);
        else
        {
            std::string tripled;
            for (char grey : want)
                tripled.append(3, grey);
            EXPECT_TRUE(std::string(rgb.begin(), rgb.end()) == tripled);
            std::vector<unsigned char> grey(pixelsPerFrame);
            ASSERT_TRUE(pixels->GetFrame8(index, grey.data(), static_cast<int>(grey.size()), length));
            ASSERT_EQ(static_cast<size_t>(length), grey.size());
            EXPECT_TRUE(std::string(grey.begin(), grey.end()) == want);
        }
        // Bound again after every read, as the platform's reader does.
        ASSERT_TRUE(pixels->Bind(bound.file.dataset, nullptr));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FrameTest,
    ::testing::Values(
        FrameCase{"NativeGrey", {"--frames", "3", "--rows", "15", "--columns", "21"}, Peer::Self, 1},
        FrameCase{"NativeGreyOneFrame", {"--rows", "7", "--columns", "9", "--pattern", "random"}, Peer::Self, 1},
        FrameCase{"NativeRgb", {"--frames", "2", "--photometric", "RGB", "--rows", "600", "--columns", "800"},
                  Peer::Self, 3},
        FrameCase{"NativeRgbByPlane", {"--frames", "3", "--photometric", "RGB", "--planar", "1", "--rows", "31",
                                       "--columns", "17", "--pattern", "random"},
                  Peer::Self, 3},
        FrameCase{"ImplicitGrey", {"--frames", "2", "--transfer-syntax", "implicit"}, Peer::Self, 1},
        FrameCase{"RleGrey", {"--frames", "3", "--rows", "33", "--columns", "47", "--compress", "rle"}, Peer::Self,
                  1},
        FrameCase{"RleRgb", {"--frames", "3", "--photometric", "RGB", "--rows", "40", "--columns", "30",
                             "--pattern", "random", "--compress", "rle"},
                  Peer::Self, 3},
        FrameCase{"RleRgbByPlane", {"--frames", "2", "--photometric", "RGB", "--planar", "1", "--rows", "20",
                                    "--columns", "26", "--pattern", "random", "--compress", "rle"},
                  Peer::Self, 3},
        FrameCase{"JpegLosslessGrey", {"--frames", "3", "--rows", "40", "--columns", "50", "--pattern", "random",
                                       "--compress", "jpeg-lossless"},
                  Peer::Source, 1},
        FrameCase{"JpegLosslessGreyDecompressed", {"--frames", "2", "--compress", "jpeg-lossless"}, Peer::Dcmdjpeg,
                  1},
        FrameCase{"JpegLosslessRgb", {"--frames", "2", "--photometric", "RGB", "--rows", "24", "--columns", "36",
                                      "--pattern", "random", "--compress", "jpeg-lossless"},
                  Peer::Source, 3},
        FrameCase{"JpegLosslessAnyPredictor", {"--frames", "2", "--rows", "32", "--columns", "32",
                                               "--compress", "jpeg-lossless-any"},
                  Peer::Source, 1},
        FrameCase{"JpegLosslessFragmentsNoTable", {"--frames", "3", "--rows", "64", "--columns", "64", "--pattern",
                                                   "random", "--compress", "jpeg-lossless", "--fragment-kb", "1",
                                                   "--no-offset-table"},
                  Peer::Source, 1},
        FrameCase{"JpegBaselineRgb", {"--frames", "3", "--photometric", "RGB", "--rows", "48", "--columns", "64",
                                      "--compress", "jpeg-baseline"},
                  Peer::Dcmdjpeg, 3},
        FrameCase{"JpegBaselineRgbLarge", {"--photometric", "RGB", "--rows", "600", "--columns", "800",
                                           "--compress", "jpeg-baseline"},
                  Peer::Dcmdjpeg, 3},
        FrameCase{"JpegBaselineGrey", {"--frames", "2", "--rows", "50", "--columns", "70", "--compress",
                                       "jpeg-baseline"},
                  Peer::Dcmdjpeg, 1},
        FrameCase{"JpegBaselineFragments", {"--frames", "3", "--photometric", "RGB", "--rows", "64", "--columns",
                                            "64", "--pattern", "random", "--compress", "jpeg-baseline",
                                            "--fragment-kb", "2", "--no-offset-table"},
                  Peer::Dcmdjpeg, 3},
        FrameCase{"JpegExtendedGrey", {"--frames", "2", "--rows", "40", "--columns", "40", "--compress",
                                       "jpeg-extended"},
                  Peer::Dcmdjpeg, 1},
        // Restart markers in the coded data, spectral selection and
        // progressive scans: streams the marker walk lets through.
        FrameCase{"JpegBaselineRestartsGrey", {"--frames", "2", "--rows", "40", "--columns", "48", "--pattern",
                                               "random", "--compress", "jpeg-restart"},
                  Peer::Dcmdjpeg, 1},
        FrameCase{"JpegSpectralSelectionRgb", {"--frames", "2", "--photometric", "RGB", "--rows", "40", "--columns",
                                               "48", "--compress", "jpeg-spectral"},
                  Peer::Dcmdjpeg, 3},
        FrameCase{"JpegProgressiveRgb", {"--photometric", "RGB", "--rows", "40", "--columns", "48", "--pattern",
                                         "random", "--compress", "jpeg-progressive"},
                  Peer::Dcmdjpeg, 3},
        FrameCase{"JpegProgressiveGreyFragments", {"--frames", "2", "--rows", "64", "--columns", "64", "--pattern",
                                                   "random", "--compress", "jpeg-progressive", "--fragment-kb", "1"},
                  Peer::Dcmdjpeg, 1},
        FrameCase{"DeflatedGrey", {"--frames", "2", "--rows", "9", "--columns", "13", "--transfer-syntax", "deflate"},
                  Peer::Self, 1},
        // Frames larger than a value the parse reads at once: a value of a
        // deflated data set can only be read as it is inflated, never later
        // from the file.
        FrameCase{"DeflatedLargeGrey", {"--frames", "2", "--rows", "96", "--columns", "128", "--pattern", "random",
                                        "--transfer-syntax", "deflate"},
                  Peer::Self, 1},
        FrameCase{"BigEndianRgb", {"--photometric", "RGB", "--rows", "5", "--columns", "7", "--transfer-syntax",
                                   "big"},
                  Peer::Self, 3},
        FrameCase{"JpegLsGrey", {"--frames", "3", "--rows", "40", "--columns", "50", "--pattern", "random",
                                 "--compress", "jpeg-ls"},
                  Peer::Source, 1},
        FrameCase{"JpegLsRgb", {"--frames", "2", "--photometric", "RGB", "--rows", "24", "--columns", "36",
                                "--pattern", "random", "--compress", "jpeg-ls"},
                  Peer::Source, 3},
        FrameCase{"JpegLsRgbByPlane", {"--frames", "2", "--photometric", "RGB", "--planar", "1", "--rows", "20",
                                       "--columns", "18", "--pattern", "random", "--compress", "jpeg-ls"},
                  Peer::Dcmdjpls, 3},
        // Streams the syntax allows and DCMTK's decoder refuses as stored:
        // an application segment after the start of the image, fill bytes
        // before the frame and scan headers.
        FrameCase{"JpegLsApplicationSegmentRgb", {"--frames", "3", "--photometric", "RGB", "--rows", "24", "--columns",
                                                  "36", "--pattern", "random", "--compress", "jpeg-ls",
                                                  "--jpeg-insert", "FFE10008457869660000"},
                  Peer::Source, 3},
        FrameCase{"JpegLsFillBeforeTheScanGrey", {"--frames", "2", "--rows", "40", "--columns", "50", "--pattern",
                                                  "random", "--compress", "jpeg-ls", "--jpeg-fill", "DA=3"},
                  Peer::Source, 1},
        FrameCase{"JpegLsApplicationSegmentAndFillRgb", {"--frames", "2", "--photometric", "RGB", "--rows", "30",
                                                         "--columns", "20", "--compress", "jpeg-ls", "--jpeg-insert",
                                                         "FFEF0004ABCDFFFE000568690A", "--jpeg-fill", "F7=2"},
                  Peer::Source, 3},
        FrameCase{"JpegLsNearLosslessGrey", {"--frames", "2", "--rows", "30", "--columns", "40", "--pattern",
                                             "random", "--compress", "jpeg-ls-near"},
                  Peer::Dcmdjpls, 1},
        FrameCase{"JpegLsNearLosslessRgb", {"--photometric", "RGB", "--rows", "30", "--columns", "40", "--compress",
                                            "jpeg-ls-near"},
                  Peer::Dcmdjpls, 3},
        FrameCase{"YbrFullNative", {"--frames", "2", "--photometric", "YBR_FULL", "--rows", "12", "--columns", "10",
                                    "--pattern", "random"},
                  Peer::SelfRgb, 3, 1},
        FrameCase{"YbrFullNativeByPlane", {"--photometric", "YBR_FULL", "--planar", "1", "--rows", "11", "--columns",
                                           "13", "--pattern", "random"},
                  Peer::SelfRgb, 3, 1},
        FrameCase{"YbrFullRle", {"--frames", "3", "--photometric", "YBR_FULL", "--rows", "20", "--columns", "24",
                                 "--pattern", "random", "--compress", "rle"},
                  Peer::SelfRgb, 3, 1},
        FrameCase{"YbrFull422Native", {"--frames", "2", "--photometric", "YBR_FULL_422", "--rows", "9", "--columns",
                                       "14", "--pattern", "random"},
                  Peer::SelfRgb, 3, 1}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

// The largest difference of two equally long strings of 16-bit samples in
// this machine's byte order; 65536 when their lengths differ.
int LargestDeepSampleDifference(const std::vector<unsigned char>& a, const std::string& b)
{
    if (a.size() != b.size() || a.size() % 2 != 0)
        return 65536;
    int largest = 0;
    for (size_t i = 0; i < a.size(); i += 2)
    {
        uint16_t x = 0;
        uint16_t y = 0;
        std::memcpy(&x, a.data() + i, 2);
        std::memcpy(&y, b.data() + i, 2);
        largest = std::max(largest, std::abs(static_cast<int>(x) - static_cast<int>(y)));
    }
    return largest;
}

class DeepColourFrameTest : public ::testing::TestWithParam<FrameCase>
{
protected:
    ScopedTempDir m_Dir;
};

// Colour of 16-bit samples reads as RGB of 16-bit samples in every transfer
// syntax the reader decodes, against pydicom (YBR converted at the image's
// Bits Stored by the peer's own numpy formulas), dcmdjpeg's output or the
// uncompressed source; the 8-, 16- and 24-bit reads refuse such an image.
TEST_P(DeepColourFrameTest, FramesEqualTheIndependentReader)
{
    const FrameCase& c = GetParam();
    std::string expected;
    BoundFrames bound;
    ASSERT_NO_FATAL_FAILURE(MakeCaseBesidePeer(m_Dir, c, expected, bound));
    PixelDataElement* pixels = bound.pixels;
    const size_t frameBytes = bound.frameBytes;
    for (int index = bound.frames - 1; index >= 0; --index)
    {
        SCOPED_TRACE(index);
        // Exactly the frame's size: no slack for a reader that writes past it.
        std::vector<unsigned char> rgb(frameBytes);
        int length = 0;
        ASSERT_TRUE(pixels->GetFrame48(index, rgb.data(), static_cast<int>(rgb.size()), length));
        ASSERT_EQ(static_cast<size_t>(length), frameBytes);
        EXPECT_LE(LargestDeepSampleDifference(rgb, expected.substr(static_cast<size_t>(index) * frameBytes,
                                                                   frameBytes)),
                  c.tolerance);
        EXPECT_FALSE(pixels->GetFrame48(index, rgb.data(), static_cast<int>(rgb.size()) - 1, length));
        EXPECT_EQ(length, 0);
        std::vector<unsigned char> other(frameBytes);
        EXPECT_FALSE(pixels->GetFrame24(index, other.data(), static_cast<int>(other.size()), length));
        EXPECT_FALSE(pixels->GetFrame16(index, other.data(), static_cast<int>(other.size()), length));
        EXPECT_FALSE(pixels->GetFrame8(index, other.data(), static_cast<int>(other.size()), length));
        ASSERT_TRUE(pixels->Bind(bound.file.dataset, nullptr));
    }
}

// Twelve of sixteen bits stored unless a case says otherwise: a reader that
// took the samples for 16-bit ones would convert YBR around the wrong middle.
std::vector<std::string> DeepColour(std::vector<std::string> options)
{
    const std::vector<std::string> image = {"--bits", "16", "--pattern", "random", "--rows", "13", "--columns", "10"};
    options.insert(options.begin(), image.begin(), image.end());
    return options;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DeepColourFrameTest,
    ::testing::Values(
        FrameCase{"NativeRgb", DeepColour({"--photometric", "RGB", "--bits-stored", "12", "--frames", "2"}),
                  Peer::SelfRgb, 3},
        FrameCase{"NativeRgbByPlane", DeepColour({"--photometric", "RGB", "--planar", "1", "--frames", "2"}),
                  Peer::SelfRgb, 3},
        FrameCase{"BigEndianRgb", DeepColour({"--photometric", "RGB", "--transfer-syntax", "big"}), Peer::SelfRgb,
                  3},
        FrameCase{"DeflatedRgb", DeepColour({"--photometric", "RGB", "--transfer-syntax", "deflate"}),
                  Peer::SelfRgb, 3},
        FrameCase{"RleRgb", DeepColour({"--photometric", "RGB", "--frames", "2", "--compress", "rle"}),
                  Peer::SelfRgb, 3},
        FrameCase{"RleRgbByPlane", DeepColour({"--photometric", "RGB", "--planar", "1", "--compress", "rle"}),
                  Peer::SelfRgb, 3},
        FrameCase{"JpegLosslessRgb", DeepColour({"--photometric", "RGB", "--frames", "2", "--compress",
                                                 "jpeg-lossless"}),
                  Peer::Source, 3},
        FrameCase{"JpegExtended12BitRgb", DeepColour({"--photometric", "RGB", "--bits-stored", "12", "--frames", "2",
                                                      "--compress", "jpeg-extended"}),
                  Peer::Dcmdjpeg, 3},
        FrameCase{"JpegLsRgb", DeepColour({"--photometric", "RGB", "--frames", "2", "--compress", "jpeg-ls"}),
                  Peer::Source, 3},
        FrameCase{"YbrFullNative", DeepColour({"--photometric", "YBR_FULL", "--bits-stored", "12", "--frames", "2"}),
                  Peer::SelfRgb, 3, 1},
        FrameCase{"YbrFullNativeByPlane", DeepColour({"--photometric", "YBR_FULL", "--bits-stored", "14", "--planar",
                                                      "1"}),
                  Peer::SelfRgb, 3, 1},
        FrameCase{"YbrFullRle", DeepColour({"--photometric", "YBR_FULL", "--bits-stored", "12", "--compress", "rle"}),
                  Peer::SelfRgb, 3, 1},
        FrameCase{"YbrFull422Native", DeepColour({"--photometric", "YBR_FULL_422", "--bits-stored", "12", "--frames",
                                                  "2"}),
                  Peer::SelfRgb, 3, 1}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

struct StoredCase
{
    const char* name;
    std::vector<std::string> options;
};

class StoredFrameTest : public ::testing::TestWithParam<StoredCase>
{
protected:
    ScopedTempDir m_Dir;
};

TEST_P(StoredFrameTest, StoredFramesEqualPydicom)
{
    const std::string path = m_Dir / "file.dcm";
    ASSERT_TRUE(MakeDicom(path, GetParam().options));
    const std::vector<std::string> expected = StoredFrames(PixelPeerBytes("stored", path, m_Dir / "peer.raw"));
    ASSERT_FALSE(expected.empty());

    Parsed file = Parse(path);
    PixelDataElement* pixels = BoundPixels(file);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(static_cast<size_t>(pixels->GetFrameCount()), expected.size());
    std::vector<unsigned char> scratch;
    for (size_t i = expected.size(); i-- > 0;)
    {
        SCOPED_TRACE(i);
        std::vector<unsigned char> buffer(expected[i].size() + 16, 0xEE);
        int length = 0;
        ASSERT_TRUE(pixels->GetStoredFrame(static_cast<int>(i), buffer.data(), static_cast<int>(buffer.size()),
                                           length, nullptr, nullptr, scratch));
        ASSERT_EQ(static_cast<size_t>(length), expected[i].size());
        EXPECT_TRUE(std::string(buffer.begin(), buffer.begin() + length) == expected[i]);
        EXPECT_EQ(buffer[static_cast<size_t>(length)], 0xEE);
        // A buffer of exactly the frame's size takes it; one byte less is
        // refused, not filled with a cut frame that reads as whole.
        const int whole = static_cast<int>(expected[i].size());
        ASSERT_TRUE(pixels->GetStoredFrame(static_cast<int>(i), buffer.data(), whole, length, nullptr, nullptr,
                                           scratch));
        EXPECT_EQ(length, whole);
        length = 7;
        EXPECT_FALSE(pixels->GetStoredFrame(static_cast<int>(i), buffer.data(), whole - 1, length, nullptr, nullptr,
                                            scratch));
        EXPECT_EQ(length, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StoredFrameTest,
    ::testing::Values(
        StoredCase{"Native", {"--frames", "3", "--rows", "9", "--columns", "7"}},
        StoredCase{"NativeYbr422", {"--frames", "2", "--photometric", "YBR_FULL_422", "--rows", "3", "--columns", "6"}},
        StoredCase{"JpegLs", {"--frames", "2", "--photometric", "RGB", "--compress", "jpeg-ls"}},
        StoredCase{"NativeBig16", {"--frames", "2", "--bits", "16", "--transfer-syntax", "big"}},
        StoredCase{"Rle", {"--frames", "3", "--photometric", "RGB", "--compress", "rle"}},
        StoredCase{"JpegBaseline", {"--frames", "3", "--photometric", "RGB", "--compress", "jpeg-baseline"}},
        StoredCase{"JpegLosslessFragmentsNoTable", {"--frames", "3", "--rows", "64", "--columns", "64",
                                                    "--pattern", "random", "--compress", "jpeg-lossless",
                                                    "--fragment-kb", "1", "--no-offset-table"}},
        StoredCase{"JpegLosslessFragmentsTable", {"--frames", "3", "--rows", "64", "--columns", "64", "--pattern",
                                                  "random", "--compress", "jpeg-lossless", "--fragment-kb", "1"}},
        StoredCase{"Jpeg2000TwoFragments", {"--encapsulate", "1.2.840.10008.1.2.4.90", "--frames", "3",
                                            "--fragments-per-frame", "2"}},
        StoredCase{"Jpeg2000OneFrameNoTable", {"--encapsulate", "1.2.840.10008.1.2.4.91",
                                               "--fragments-per-frame", "3", "--no-offset-table"}},
        StoredCase{"Jpeg2000OneFragmentEachNoTable", {"--encapsulate", "1.2.840.10008.1.2.4.91", "--frames", "4",
                                                      "--no-offset-table"}}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return info.param.name; });

class FrameLimitsTest : public ::testing::Test
{
protected:
    ScopedTempDir m_Dir;
};

TEST_F(FrameLimitsTest, ReadsOutsideTheFramesOrTheBufferAreRefused)
{
    const std::string path = m_Dir / "file.dcm";
    ASSERT_TRUE(MakeDicom(path, {"--frames", "2", "--rows", "10", "--columns", "10"}));
    Parsed file = Parse(path);
    ASSERT_TRUE(file.ok);
    PixelDataElement* pixels = file.dataset->FindElement(0x7FE00010)->ToPixelData();
    ASSERT_NE(pixels, nullptr);
    std::vector<unsigned char> buffer(300);
    std::vector<unsigned char> scratch;
    int length = 7;
    // Not bound yet.
    EXPECT_EQ(pixels->GetFrameCount(), 0);
    EXPECT_FALSE(pixels->GetFrame8(0, buffer.data(), 300, length));
    EXPECT_EQ(length, 0);
    EXPECT_FALSE(pixels->GetStoredFrame(0, buffer.data(), 300, length, nullptr, nullptr, scratch));
    // Another syntax than the file's, or no dataset.
    EXPECT_FALSE(pixels->Bind(file.dataset, "1.2.840.10008.1.2.4.50"));
    EXPECT_FALSE(pixels->Bind(nullptr, nullptr));
    Parsed other = Parse(path);
    ASSERT_TRUE(other.ok);
    EXPECT_FALSE(pixels->Bind(other.dataset, nullptr));
    ASSERT_TRUE(pixels->Bind(file.dataset, "1.2.840.10008.1.2.1"));
    EXPECT_EQ(pixels->GetFrameCount(), 2);
    for (int index : {-1, 2, 1000})
    {
        EXPECT_FALSE(pixels->GetFrame8(index, buffer.data(), 300, length));
        EXPECT_FALSE(pixels->GetFrame24(index, buffer.data(), 300, length));
        EXPECT_FALSE(pixels->GetStoredFrame(index, buffer.data(), 300, length, nullptr, nullptr, scratch));
    }
    EXPECT_FALSE(pixels->GetFrame8(0, buffer.data(), 99, length));
    EXPECT_FALSE(pixels->GetFrame24(0, buffer.data(), 299, length));
    EXPECT_FALSE(pixels->GetFrame8(0, nullptr, 300, length));
    EXPECT_TRUE(pixels->GetFrame8(1, buffer.data(), 100, length));
    EXPECT_EQ(length, 100);
    EXPECT_TRUE(pixels->GetFrame24(1, buffer.data(), 300, length));
    EXPECT_EQ(length, 300);
}

// Sixteen-bit images are not decoded to 8 or 24 bits (only to 16), JPEG 2000
// frames are not decoded here: their stored frames still read.
TEST_F(FrameLimitsTest, UndecodedKindsGiveOnlyStoredBytes)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> options;
        int storedLength;
        uint32_t plainLength;
    };
    const std::vector<Case> cases = {
        {"sixteen", {"--bits", "16", "--rows", "4", "--columns", "4"}, 32, 32},
        {"jpeg2000", {"--encapsulate", "1.2.840.10008.1.2.4.90", "--rows", "4", "--columns", "4"}, 16, 0},
    };
    std::vector<Fixture> fixtures;
    for (const Case& c : cases)
        fixtures.push_back({m_Dir / (std::string(c.name) + ".dcm"), c.options});
    ASSERT_TRUE(MakeDicoms(m_Dir / "list.txt", fixtures));
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        Parsed file = Parse(fixtures[i].path);
        PixelDataElement* pixels = BoundPixels(file);
        ASSERT_NE(pixels, nullptr);
        std::vector<unsigned char> buffer(200);
        std::vector<unsigned char> scratch;
        int length = 0;
        EXPECT_FALSE(pixels->GetFrame8(0, buffer.data(), 200, length));
        EXPECT_FALSE(pixels->GetFrame24(0, buffer.data(), 200, length));
        EXPECT_EQ(pixels->GetFrame16(0, buffer.data(), 200, length), cases[i].plainLength > 0);
        EXPECT_TRUE(pixels->GetStoredFrame(0, buffer.data(), 200, length, nullptr, nullptr, scratch));
        EXPECT_EQ(length, cases[i].storedLength);
        // Encapsulated pixel data has no plain bytes.
        EXPECT_EQ(pixels->GetLength(), cases[i].plainLength);
    }
}

// Sixteen-bit grey frames, native and compressed, sample for sample as
// pydicom reads the file or its uncompressed source.
TEST_F(FrameLimitsTest, SixteenBitFramesEqualTheIndependentReader)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> compression;
    };
    const std::vector<Case> cases = {
        {"native", {}},
        {"rle", {"--compress", "rle"}},
        {"jpeg-lossless", {"--compress", "jpeg-lossless"}},
        {"jpeg-ls", {"--compress", "jpeg-ls"}},
    };
    const std::vector<std::string> image = {"--bits", "16", "--frames", "2", "--rows", "12", "--columns", "10",
                                            "--pattern", "random"};
    const std::string source = m_Dir / "source.dcm";
    std::vector<Fixture> fixtures = {{source, image}};
    for (const Case& c : cases)
    {
        std::vector<std::string> options = image;
        options.insert(options.end(), c.compression.begin(), c.compression.end());
        fixtures.push_back({m_Dir / (std::string(c.name) + ".dcm"), options});
    }
    ASSERT_TRUE(MakeDicoms(m_Dir / "list.txt", fixtures));
    const std::string expected = PixelPeerBytes("array", source, m_Dir / "peer.raw");
    ASSERT_EQ(expected.size(), 2u * 12 * 10 * 2);
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        Parsed file = Parse(fixtures[i + 1].path);
        PixelDataElement* pixels = BoundPixels(file);
        ASSERT_NE(pixels, nullptr);
        for (int index : {1, 0})
        {
            std::vector<unsigned char> frame(12 * 10 * 2);
            int length = 0;
            ASSERT_TRUE(pixels->GetFrame16(index, frame.data(), static_cast<int>(frame.size()), length));
            ASSERT_EQ(static_cast<size_t>(length), frame.size());
            EXPECT_TRUE(std::string(frame.begin(), frame.end()) ==
                        expected.substr(static_cast<size_t>(index) * frame.size(), frame.size()));
            EXPECT_FALSE(pixels->GetFrame16(index, frame.data(), static_cast<int>(frame.size()) - 1, length));
            ASSERT_TRUE(pixels->Bind(file.dataset, nullptr));
        }
    }
}

// Pure red in every YBR form reads as red: the stored samples are not taken
// for RGB.
TEST_F(FrameLimitsTest, RedStaysRedInEveryYbrForm)
{
    const std::vector<std::vector<std::string>> forms = {
        {"--photometric", "YBR_FULL"},
        {"--photometric", "YBR_FULL", "--planar", "1"},
        {"--photometric", "YBR_FULL", "--compress", "rle"},
        {"--photometric", "YBR_FULL_422"},
        {"--photometric", "RGB", "--compress", "jpeg-baseline"},
    };
    std::vector<Fixture> fixtures;
    for (const std::vector<std::string>& form : forms)
    {
        std::vector<std::string> options = {"--pattern", "red", "--rows", "8", "--columns", "8"};
        options.insert(options.end(), form.begin(), form.end());
        fixtures.push_back({m_Dir / ("red" + std::to_string(fixtures.size()) + ".dcm"), options});
    }
    ASSERT_TRUE(MakeDicoms(m_Dir / "list.txt", fixtures));
    for (const Fixture& fixture : fixtures)
    {
        SCOPED_TRACE(fixture.path);
        Parsed file = Parse(fixture.path);
        PixelDataElement* pixels = BoundPixels(file);
        ASSERT_NE(pixels, nullptr);
        std::vector<unsigned char> rgb(8 * 8 * 3);
        int length = 0;
        ASSERT_TRUE(pixels->GetFrame24(0, rgb.data(), static_cast<int>(rgb.size()), length));
        for (size_t i = 0; i < rgb.size(); i += 3)
        {
            ASSERT_GE(rgb[i], 250) << i;
            ASSERT_LE(rgb[i + 1], 5) << i;
            ASSERT_LE(rgb[i + 2], 5) << i;
        }
    }
}

// RLE frames whose header the decoder cannot trust fail cleanly; the same
// file with its own header written back decodes.
TEST_F(FrameLimitsTest, HostileRleHeadersFailTheFrame)
{
    struct Case
    {
        const char* name;
        const char* header;
        bool decodes;
    };
    // One grey frame of 16 x 16: one segment, at offset 64, of a fragment
    // shorter than 1,000 bytes.
    const Case cases[] = {
        {"own header", "1,64", true},
        {"no segment", "0,64", false},
        {"sixteen segments", "16,64", false},
        {"more segments than samples", "2,64,80", false},
        {"offset past the fragment", "1,9000", false},
        {"offset far past the fragment", "1,0xFFFFFFF0", false},
        {"offset inside the header", "1,32", false},
        {"offsets descending", "3,64,200,100", false},
    };
    std::vector<Fixture> fixtures;
    for (const Case& c : cases)
        fixtures.push_back({m_Dir / ("rle" + std::to_string(fixtures.size()) + ".dcm"),
                            {"--compress", "rle", "--pattern", "random", "--rle-header", c.header}});
    // The last case has three segments: an RGB frame.
    fixtures[fixtures.size() - 1].options.insert(fixtures.back().options.end(), {"--photometric", "RGB"});
    ASSERT_TRUE(MakeDicoms(m_Dir / "list.txt", fixtures));
    for (size_t i = 0; i < fixtures.size(); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        Parsed file = Parse(fixtures[i].path);
        PixelDataElement* pixels = BoundPixels(file);
        ASSERT_NE(pixels, nullptr);
        std::vector<unsigned char> rgb(16 * 16 * 3);
        int length = 0;
        EXPECT_EQ(pixels->GetFrame24(0, rgb.data(), static_cast<int>(rgb.size()), length), cases[i].decodes);
        EXPECT_EQ(length, cases[i].decodes ? 16 * 16 * 3 : 0);
        EXPECT_EQ(pixels->GetFrame8(0, rgb.data(), static_cast<int>(rgb.size()), length),
                  cases[i].decodes && fixtures[i].options.back() != "RGB");
    }
}

// A TEM marker right after the JFIF segment of each frame, labelled with
// each JPEG syntax the library decodes: DCMTK's search for the precision
// never returns from it. Every frame read answers false with a line that
// says why; the stored bytes are still given as stored, and the same file
// without the marker decodes. The reads run in a child with a bound, so a
// reader that hands such a frame to the decoder fails instead of hanging.
TEST_F(FrameLimitsTest, JpegFramesWithATemMarkerBeforeTheFrameHeaderAreRefusedWithALogLine)
{
    struct Case
    {
        const char* syntax;
        const char* insert;
    };
    const Case cases[] = {
        {"1.2.840.10008.1.2.4.70", "FF01"}, {"1.2.840.10008.1.2.4.57", "FF01"}, {"1.2.840.10008.1.2.4.50", "FF01"},
        {"1.2.840.10008.1.2.4.51", "FF01"}, {"1.2.840.10008.1.2.4.70", ""},
    };
    std::vector<Fixture> fixtures;
    for (const Case& c : cases)
    {
        std::vector<std::string> options = {"--rows", "8", "--columns", "8", "--frames", "2", "--compress",
                                            "jpeg-lossless", "--relabel", c.syntax, "--sop-uid",
                                            "1.2.3.4." + std::to_string(fixtures.size() + 1)};
        if (c.insert[0] != '\0')
            options.insert(options.end(), {"--jpeg-insert", c.insert});
        fixtures.push_back({m_Dir / ("tem" + std::to_string(fixtures.size()) + ".dcm"), options});
    }
    ASSERT_TRUE(MakeDicoms(m_Dir / "list.txt", fixtures));
    EXPECT_TRUE(bounded_child::Returns([&] {
        ScopedCaptureLog log;
        for (size_t i = 0; i < fixtures.size(); ++i)
        {
            SCOPED_TRACE(fixtures[i].path);
            const bool hostile = cases[i].insert[0] != '\0';
            const size_t before = log.LinesOf("zuvavir.dicom").size();
            Parsed file = Parse(fixtures[i].path);
            PixelDataElement* pixels = BoundPixels(file);
            ASSERT_NE(pixels, nullptr);
            std::vector<unsigned char> out(8 * 8 * 3);
            for (int frame = 0; frame < 2; ++frame)
            {
                int length = -1;
                EXPECT_EQ(pixels->GetFrame8(frame, out.data(), 64, length), !hostile);
                EXPECT_EQ(length, hostile ? 0 : 64);
                EXPECT_EQ(pixels->GetFrame24(frame, out.data(), static_cast<int>(out.size()), length), !hostile);
                std::vector<unsigned char> scratch;
                ASSERT_TRUE(pixels->GetStoredFrame(frame, out.data(), static_cast<int>(out.size()), length, nullptr,
                                                   DcmFileHandle(), scratch));
                ASSERT_GE(length, 22);
                EXPECT_EQ(HexOf(std::string(out.begin() + 20, out.begin() + 22)), hostile ? "ff01" : "ffc3");
            }
            std::vector<std::string> lines;
            const std::vector<CapturedLine> all = log.LinesOf("zuvavir.dicom");
            for (size_t k = before; k < all.size(); ++k)
                lines.push_back(all[k].level + " " + all[k].text);
            std::vector<std::string> expected;
            const std::string uid = "1.2.3.4." + std::to_string(i + 1);
            for (int frame = 0; hostile && frame < 2; ++frame)
                expected.insert(expected.end(), 2,
                                "Error DcmtkPixelDataElement, JPEG frame " + std::to_string(frame) + " of " + uid +
                                    " refused: a TEM marker before the frame header, which the decoder's search for "
                                    "the precision never passes (at byte 20)");
            EXPECT_EQ(lines, expected);
        }
    }));
}

// What the reader's decode of one frame may take past its output buffer:
// the decoder's tables and rows and the frame's stream, for a frame of 64 x
// 64 samples a few times over. A decoder that builds the frame a hostile
// header claims (gigabytes) ends the child at that allocation.
constexpr size_t kDecodeHeapBound = size_t{2} << 20;

// Reads frame 0 of a bound image through the reader its description takes:
// 16-bit colour or grey, 8-bit grey or colour. The output buffer is the
// caller's: made before the bound.
struct FrameRead
{
    explicit FrameRead(PixelDataElement* pixels, uint64_t rows, uint64_t columns, int samples, int bits)
        : m_pPixels(pixels), m_nSamples(samples), m_nBits(bits),
          m_Buffer(static_cast<size_t>(rows * columns * static_cast<uint64_t>(samples == 3 ? 3 : 1) *
                                       static_cast<uint64_t>(bits == 16 ? 2 : 1)))
    {
    }
    bool Read(int& length)
    {
        const int capacity = static_cast<int>(m_Buffer.size());
        if (m_nBits == 16 && m_nSamples == 3)
            return m_pPixels->GetFrame48(0, m_Buffer.data(), capacity, length);
        if (m_nBits == 16)
            return m_pPixels->GetFrame16(0, m_Buffer.data(), capacity, length);
        if (m_nSamples == 1)
            return m_pPixels->GetFrame8(0, m_Buffer.data(), capacity, length);
        return m_pPixels->GetFrame24(0, m_Buffer.data(), capacity, length);
    }
    PixelDataElement* m_pPixels;
    int m_nSamples;
    int m_nBits;
    std::vector<unsigned char> m_Buffer;
};

// JPEG and JPEG-LS frames whose frame header disagrees with the image
// (larger or smaller, in rows, columns, components or sample width), an
// image larger than its stream, and a frame of more scans than an encoder
// writes: each is refused before its decoder gets it, by CheckFrame and by
// the frame read, with a line that says why, and no decoder builds the size
// it claims (the reads run in a child under a heap bound of a few times the
// real frame). A sound frame read right after each decodes under the same
// bound. Without the checks the toolkit builds gigabytes for the larger
// headers, and reads the smaller ones back whole with the rest of the image
// as the buffer held it.
TEST_F(FrameLimitsTest, JpegFramesThatDisagreeWithTheirImageAreRefusedBeforeTheDecoder)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> options;
        // The image as its attributes describe it.
        uint64_t rows, columns;
        int samples, bits;
        // "JPEG" or "JPEG-LS", and the start of the reason the line gives.
        const char* kind;
        std::string reason;
    };
    const auto says = hostile_jpeg::FrameHeaderSays;
    const std::vector<std::string> progressive = hostile_jpeg::ProgressiveUnderTheBaselineLabel();
    const auto with = hostile_jpeg::With;
    const std::vector<Case> cases = {
        {"ProgressiveFrameLarger", with(progressive, {"--jpeg-frame-size", "32768,32768"}), 64, 64, 1, 8, "JPEG",
         says(32768, 32768, 1, 8, 64, 64, 1, 8)},
        {"ProgressiveFrameSmallerUnderTheExtendedLabel",
         {"--compress", "jpeg-progressive", "--relabel", "1.2.840.10008.1.2.4.51", "--jpeg-frame-size", "32,32"}, 64,
         64, 1, 8, "JPEG", says(32, 32, 1, 8, 64, 64, 1, 8)},
        {"BaselineOfSeparateScansLarger",
         {"--rows", "48", "--photometric", "RGB", "--compress", "jpeg-separate-scans", "--jpeg-frame-size",
          "16384,16384"},
         48, 64, 3, 8, "JPEG", says(16384, 16384, 3, 8, 48, 64, 3, 8)},
        {"BaselineLarger", {"--compress", "jpeg-baseline", "--jpeg-frame-size", "32768,32768"}, 64, 64, 1, 8, "JPEG",
         says(32768, 32768, 1, 8, 64, 64, 1, 8)},
        {"BaselineColourSmaller", {"--photometric", "RGB", "--compress", "jpeg-baseline", "--jpeg-frame-size", "32,32"},
         64, 64, 3, 8, "JPEG", says(32, 32, 3, 8, 64, 64, 3, 8)},
        {"LosslessSmaller", {"--compress", "jpeg-lossless", "--jpeg-frame-size", "32,32"}, 64, 64, 1, 8, "JPEG",
         says(32, 32, 1, 8, 64, 64, 1, 8)},
        {"LosslessLarger", {"--compress", "jpeg-lossless", "--jpeg-frame-size", "32768,32768"}, 64, 64, 1, 8, "JPEG",
         says(32768, 32768, 1, 8, 64, 64, 1, 8)},
        {"LosslessOneRowMore", {"--compress", "jpeg-lossless", "--jpeg-frame-size", "65,64"}, 64, 64, 1, 8, "JPEG",
         says(65, 64, 1, 8, 64, 64, 1, 8)},
        {"LosslessOneColumnLess", {"--compress", "jpeg-lossless", "--jpeg-frame-size", "64,63"}, 64, 64, 1, 8, "JPEG",
         says(64, 63, 1, 8, 64, 64, 1, 8)},
        {"GreyStreamInAColourImage",
         {"--compress", "jpeg-baseline", "--override", "00280002=US:3", "--override", "00280004=CS:RGB"}, 64, 64, 3,
         8, "JPEG", says(64, 64, 1, 8, 64, 64, 3, 8)},
        {"ColourStreamInAGreyImage",
         {"--photometric", "RGB", "--compress", "jpeg-baseline", "--override", "00280002=US:1", "--override",
          "00280004=CS:MONOCHROME2"},
         64, 64, 1, 8, "JPEG", says(64, 64, 3, 8, 64, 64, 1, 8)},
        {"SixteenBitStreamInAnEightBitImage",
         {"--bits", "16", "--compress", "jpeg-lossless", "--override", "00280100=US:8", "--override",
          "00280101=US:8", "--override", "00280102=US:7"},
         64, 64, 1, 8, "JPEG", says(64, 64, 1, 16, 64, 64, 1, 8)},
        {"ImageLargerThanItsStream",
         {"--rows", "96", "--columns", "128", "--compress", "jpeg-baseline", "--override", "00280010=US:8192",
          "--override", "00280011=US:8192"},
         8192, 8192, 1, 8, "JPEG", says(96, 128, 1, 8, 8192, 8192, 1, 8)},
        {"ImageAndFrameLargerThanTheirStream",
         with(progressive, {"--jpeg-frame-size", "8192,8192", "--override", "00280010=US:8192", "--override",
                            "00280011=US:8192"}),
         8192, 8192, 1, 8, "JPEG", "its frame header says rows 8192, columns 8192, more than its "},
        {"MoreScansThanAnEncoderWrites", with(progressive, {"--jpeg-scans", "501"}), 64, 64, 1, 8, "JPEG",
         "more scans than any encoder writes (at byte "},
        {"ThousandsOfEmptyRefinementScans", with(progressive, {"--jpeg-extra-scans", "5000"}), 64, 64, 1, 8, "JPEG",
         "more scans than any encoder writes (at byte "},
        {"JpegLsLarger", {"--compress", "jpeg-ls", "--jpeg-frame-size", "32768,32768"}, 64, 64, 1, 8, "JPEG-LS",
         says(32768, 32768, 1, 8, 64, 64, 1, 8)},
        {"JpegLsSmaller", {"--photometric", "RGB", "--compress", "jpeg-ls", "--jpeg-frame-size", "32,32"}, 64, 64, 3, 8,
         "JPEG-LS", says(32, 32, 3, 8, 64, 64, 3, 8)},
        {"JpegLsColourStreamInAGreyImage",
         {"--photometric", "RGB", "--compress", "jpeg-ls", "--override", "00280002=US:1", "--override",
          "00280004=CS:MONOCHROME2"},
         64, 64, 1, 8, "JPEG-LS", says(64, 64, 3, 8, 64, 64, 1, 8)},
        {"JpegLsSixteenBitStreamInAnEightBitImage",
         {"--bits", "16", "--compress", "jpeg-ls", "--override", "00280100=US:8", "--override", "00280101=US:8",
          "--override", "00280102=US:7"},
         64, 64, 1, 8, "JPEG-LS", says(64, 64, 1, 16, 64, 64, 1, 8)},
        // A 12-bit extended stream whose header says 16, as some encoders
        // write one: the DCT processes code 8 or 12 bits, and the
        // toolkit's decoder has nothing for 16.
        {"ExtendedDeclaringSixteenBits",
         {"--bits", "16", "--bits-stored", "12", "--compress", "jpeg-extended", "--jpeg-precision", "16"}, 64, 64, 1,
         16, "JPEG", "precision 16 is no lossy JPEG precision (8 or 12)"},
        {"ColourStreamOfEightBitsInSixteenAllocated",
         {"--photometric", "RGB", "--compress", "jpeg-baseline", "--override", "00280100=US:16", "--override",
          "00280101=US:8", "--override", "00280102=US:7"},
         64, 64, 3, 16, "JPEG", says(64, 64, 3, 8, 64, 64, 3, 16)},
    };
    // Sound frames of each kind, the last of as many scans as a frame may
    // hold: each decodes under the bound.
    const std::vector<Case> sound = {
        {"Progressive", progressive, 64, 64, 1, 8, "", ""},
        {"ProgressiveOfTheMostScans", with(progressive, {"--jpeg-scans", "500"}), 64, 64, 1, 8, "", ""},
        {"BaselineOfSeparateScans", {"--rows", "48", "--photometric", "RGB", "--compress", "jpeg-separate-scans"}, 48,
         64, 3, 8, "", ""},
        {"BaselineColour", {"--photometric", "RGB", "--compress", "jpeg-baseline"}, 64, 64, 3, 8, "", ""},
        {"Lossless", {"--compress", "jpeg-lossless"}, 64, 64, 1, 8, "", ""},
        {"LosslessSixteenBits", {"--bits", "16", "--compress", "jpeg-lossless"}, 64, 64, 1, 16, "", ""},
        {"JpegLsColour", {"--photometric", "RGB", "--compress", "jpeg-ls"}, 64, 64, 3, 8, "", ""},
        {"ExtendedOfTwelveBits", {"--bits", "16", "--bits-stored", "12", "--compress", "jpeg-extended"}, 64, 64, 1,
         16, "", ""},
    };
    std::vector<Fixture> fixtures;
    const auto add = [&](const Case& c, const std::string& prefix, size_t n) {
        std::vector<std::string> options = {"--rows", "64", "--columns", "64", "--pattern", "random", "--sop-uid",
                                            "1.2.3.5." + std::to_string(n)};
        options.insert(options.end(), c.options.begin(), c.options.end());
        fixtures.push_back({m_Dir / (prefix + c.name + ".dcm"), options});
    };
    for (size_t i = 0; i < cases.size(); ++i)
        add(cases[i], "hostile_", i + 1);
    for (size_t i = 0; i < sound.size(); ++i)
        add(sound[i], "sound_", 100 + i);
    ASSERT_TRUE(MakeDicoms(m_Dir / "list.txt", fixtures));

    // Each case in a child of its own, so that one that goes past the
    // bound still leaves the others to tell.
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        const Case& next = sound[i % sound.size()];
        const auto refusedThenNextDecodes = [&] {
            ScopedCaptureLog log;
            Parsed file = Parse(fixtures[i].path);
            PixelDataElement* pixels = BoundPixels(file);
            ASSERT_NE(pixels, nullptr);
            FrameRead read(pixels, c.rows, c.columns, c.samples, c.bits);
            int length = -1;
            {
                const heap_limit::Bound bound(kDecodeHeapBound);
                EXPECT_FALSE(pixels->CheckFrame(0));
                EXPECT_FALSE(read.Read(length));
            }
            EXPECT_EQ(length, 0);
            const std::vector<CapturedLine> lines = log.LinesOf("zuvavir.dicom");
            ASSERT_EQ(lines.size(), 2u);
            const std::string expected = std::string("DcmtkPixelDataElement, ") + c.kind + " frame 0 of 1.2.3.5." +
                                         std::to_string(i + 1) + " refused: " + c.reason;
            for (const CapturedLine& line : lines)
            {
                EXPECT_EQ(line.level, "Error");
                EXPECT_EQ(line.text.substr(0, expected.size()), expected);
            }
            // The caller is told the line's reason, whole.
            EXPECT_EQ(std::string("DcmtkPixelDataElement, ") + c.kind + " frame 0 of 1.2.3.5." +
                          std::to_string(i + 1) + " refused: " + pixels->FrameRefusal(),
                      lines.back().text);
            // The stored bytes are still given as stored.
            std::vector<unsigned char> stored(1 << 20);
            std::vector<unsigned char> scratch;
            EXPECT_TRUE(pixels->GetStoredFrame(0, stored.data(), static_cast<int>(stored.size()), length, nullptr,
                                               DcmFileHandle(), scratch));

            SCOPED_TRACE(std::string("then ") + next.name);
            Parsed soundFile = Parse(fixtures[cases.size() + i % sound.size()].path);
            PixelDataElement* soundPixels = BoundPixels(soundFile);
            ASSERT_NE(soundPixels, nullptr);
            FrameRead soundRead(soundPixels, next.rows, next.columns, next.samples, next.bits);
            {
                const heap_limit::Bound bound(kDecodeHeapBound);
                EXPECT_TRUE(soundPixels->CheckFrame(0));
                EXPECT_TRUE(soundRead.Read(length));
            }
            EXPECT_EQ(static_cast<size_t>(length), soundRead.m_Buffer.size());
            EXPECT_EQ(soundPixels->FrameRefusal(), "");
            EXPECT_EQ(log.LinesOf("zuvavir.dicom").size(), 2u);
        };
        EXPECT_TRUE(bounded_child::Returns(refusedThenNextDecodes)) << c.name;
    }
    // Every sound kind decodes under the bound; the frame of the most scans
    // a frame may hold as DCMTK's dcmdjpeg decodes it.
    const std::string mostScans = m_Dir / "most_scans_plain.dcm";
    ASSERT_EQ(RunProgram({"dcmdjpeg", fixtures[cases.size() + 1].path, mostScans}), 0);
    const std::string mostScansPeer = PixelPeerBytes("array", mostScans, m_Dir / "most_scans.raw");
    const auto soundFramesDecode = [&] {
        std::vector<std::vector<unsigned char>> decoded;
        for (size_t i = 0; i < sound.size(); ++i)
        {
            SCOPED_TRACE(sound[i].name);
            Parsed soundFile = Parse(fixtures[cases.size() + i].path);
            PixelDataElement* soundPixels = BoundPixels(soundFile);
            ASSERT_NE(soundPixels, nullptr);
            FrameRead soundRead(soundPixels, sound[i].rows, sound[i].columns, sound[i].samples, sound[i].bits);
            int length = 0;
            {
                const heap_limit::Bound bound(kDecodeHeapBound);
                EXPECT_TRUE(soundRead.Read(length));
            }
            decoded.push_back(soundRead.m_Buffer);
        }
        EXPECT_TRUE(std::string(decoded[1].begin(), decoded[1].end()) == mostScansPeer);
    };
    EXPECT_TRUE(bounded_child::Returns(soundFramesDecode));
}

// Every transfer syntax the library names decodable decodes a frame of a file
// written in it; JPEG 2000, not named, does not.
TEST_F(FrameLimitsTest, EveryDecodableSyntaxDecodes)
{
    const std::map<std::string, std::vector<std::string>> makers = {
        {"1.2.840.10008.1.2.1", {}},
        {"1.2.840.10008.1.2", {"--transfer-syntax", "implicit"}},
        {"1.2.840.10008.1.2.1.99", {"--transfer-syntax", "deflate"}},
        {"1.2.840.10008.1.2.2", {"--transfer-syntax", "big"}},
        {"1.2.840.10008.1.2.5", {"--compress", "rle"}},
        {"1.2.840.10008.1.2.4.50", {"--compress", "jpeg-baseline"}},
        {"1.2.840.10008.1.2.4.51", {"--compress", "jpeg-extended"}},
        {"1.2.840.10008.1.2.4.57", {"--compress", "jpeg-lossless-any"}},
        {"1.2.840.10008.1.2.4.70", {"--compress", "jpeg-lossless"}},
        {"1.2.840.10008.1.2.4.80", {"--compress", "jpeg-ls"}},
        {"1.2.840.10008.1.2.4.81", {"--compress", "jpeg-ls-near"}},
        {"1.2.840.10008.1.2.4.90", {"--encapsulate", "1.2.840.10008.1.2.4.90"}},
    };
    std::vector<std::string> uids(DcmTransferSyntax::DecodableUIDs().begin(),
                                  DcmTransferSyntax::DecodableUIDs().end());
    uids.push_back("1.2.840.10008.1.2.4.90");
    std::vector<Fixture> fixtures;
    for (const std::string& uid : uids)
    {
        ASSERT_EQ(makers.count(uid), 1u) << uid << " has no fixture";
        std::vector<std::string> options = {"--photometric", "RGB", "--rows", "6", "--columns", "8"};
        const std::vector<std::string>& maker = makers.at(uid);
        options.insert(options.end(), maker.begin(), maker.end());
        fixtures.push_back({m_Dir / ("syntax" + std::to_string(fixtures.size()) + ".dcm"), options});
    }
    ASSERT_TRUE(MakeDicoms(m_Dir / "list.txt", fixtures));
    for (size_t i = 0; i < uids.size(); ++i)
    {
        SCOPED_TRACE(uids[i]);
        Parsed file = Parse(fixtures[i].path);
        ASSERT_TRUE(file.ok);
        EXPECT_EQ(Text(file.dataset, 0x00020010), uids[i]);
        PixelDataElement* pixels = BoundPixels(file);
        ASSERT_NE(pixels, nullptr);
        std::vector<unsigned char> rgb(6 * 8 * 3);
        int length = 0;
        EXPECT_EQ(pixels->GetFrame24(0, rgb.data(), static_cast<int>(rgb.size()), length),
                  DcmTransferSyntax::IsDecodable(uids[i].c_str()));
    }
}

// Threads decoding at once, each on its own file, the first of them
// setting up the decoders; the JPEG-LS ones fork their decoding children
// while the others decode and allocate.
TEST_F(FrameLimitsTest, ThreadsDecodeAtOnce)
{
    std::vector<Fixture> fixtures;
    for (const char* kind : {"rle", "jpeg-baseline", "jpeg-lossless", "jpeg-ls", "rle", "jpeg-ls"})
        fixtures.push_back({m_Dir / (std::string(kind) + std::to_string(fixtures.size()) + ".dcm"),
                            {"--frames", "4", "--photometric", "RGB", "--rows", "32", "--columns", "32",
                             "--compress", kind}});
    ASSERT_TRUE(MakeDicoms(m_Dir / "list.txt", fixtures));
    std::vector<std::thread> threads;
    std::vector<int> decoded(fixtures.size(), 0);
    for (size_t t = 0; t < fixtures.size(); ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 5; ++round)
            {
                Parsed file = Parse(fixtures[t].path);
                PixelDataElement* pixels = BoundPixels(file);
                if (pixels == nullptr)
                    return;
                std::vector<unsigned char> rgb(32 * 32 * 3);
                int length = 0;
                for (int f = 0; f < 4; ++f)
                    decoded[t] += pixels->GetFrame24(f, rgb.data(), static_cast<int>(rgb.size()), length) ? 1 : 0;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int count : decoded)
        EXPECT_EQ(count, 20);
}
} // namespace
