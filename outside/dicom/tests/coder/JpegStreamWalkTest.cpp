// The marker walk a JPEG frame passes before DCMTK's decoder gets it: a table
// of sound and hostile streams (a lossless 8 x 8 grey image whose entropy-coded
// data decode to one grey), each with the verdict and the offset it stops at,
// and the same streams as files given to DCMTK's dcmdjpeg, which decodes every
// stream the walk lets through, never returns from a TEM marker before the
// frame header and fails on every other stream the walk refuses.

#include <gtest/gtest.h>

#include "DcmJpegStreamWalk.h"
#include "DicomTestSupport.h"
#include "FileTestSupport.h"
#include "JpegTestStreams.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using WalkBytes = jpeg_test_stream::Bytes;
using Verdict = DcmJpegStreamWalk::Verdict;

using jpeg_test_stream::Join;
using jpeg_test_stream::kEoi;
using jpeg_test_stream::kSoi;
using jpeg_test_stream::Segment;

// 18 bytes.
const WalkBytes kJfif = Segment(0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
// Lossless, 8 bits, 8 x 8, one component (id 1, sampling 1 x 1); 13 bytes.
WalkBytes FrameHeader(std::uint8_t precision = 8, std::uint8_t rows = 8, std::uint8_t columns = 8,
                      std::uint8_t sampling = 0x11, std::uint8_t quantisation = 0)
{
    return Segment(0xC3, {precision, 0, rows, 0, columns, 1, 1, sampling, quantisation});
}
// Two codes of one bit, both of difference category 0: every bit decodes a
// sample equal to its prediction. 23 bytes.
const WalkBytes kTables = Segment(0xC4, {0x00, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
// Component 1 with tables 0, predictor 1, no point transform; 10 bytes.
WalkBytes ScanHeader(std::uint8_t component = 1, std::uint8_t tables = 0x00, std::uint8_t predictor = 1,
                     std::uint8_t transform = 0)
{
    return Segment(0xDA, {1, component, tables, predictor, 0, transform});
}
// 64 samples, one bit each.
const WalkBytes kCodedData(8, 0x00);

// SOI, JFIF, frame header, tables, scan header: 66 bytes before the coded data.
WalkBytes Head()
{
    return Join({kSoi, kJfif, FrameHeader(), kTables, ScanHeader()});
}

WalkBytes Plain()
{
    return Join({Head(), kCodedData, kEoi});
}

constexpr std::size_t kAfterJfif = 20;
constexpr std::size_t kAfterFrameHeader = 33;
constexpr std::size_t kAfterTables = 56;
constexpr std::size_t kEndOfHead = 66;

struct WalkCase
{
    const char* name;
    WalkBytes stream;
    // Bytes of the first fragment; 0: the whole stream.
    std::size_t firstFragment;
    Verdict verdict;
    std::size_t offset;
};

std::vector<WalkCase> WalkCases()
{
    const WalkBytes plain = Plain();
    const std::size_t end = plain.size() - 2;
    const WalkBytes comment = Segment(0xFE, {'h', 'i'});
    return {
        // Sound streams.
        {"Plain", plain, 0, Verdict::kSound, end},
        {"WithoutJfif", Join({kSoi, FrameHeader(), kTables, ScanHeader(), kCodedData, kEoi}), 0, Verdict::kSound,
         end - kJfif.size()},
        {"CommentRestartAndFillBeforeTheFrameHeader",
         Join({kSoi, kJfif, comment, {0xFF, 0xD3}, {0xFF, 0xFF}, FrameHeader(), kTables, ScanHeader(), kCodedData,
               kEoi}),
         0, Verdict::kSound, end + comment.size() + 4},
        {"TemAfterTheFrameHeader",
         Join({kSoi, kJfif, FrameHeader(), {0xFF, 0x01}, kTables, ScanHeader(), kCodedData, kEoi}), 0,
         Verdict::kSound, end + 2},
        {"StrayBytesBetweenSegmentsAfterTheFrameHeader",
         Join({kSoi, kJfif, FrameHeader(), {0x12, 0x00}, kTables, ScanHeader(), kCodedData, kEoi}), 0,
         Verdict::kSound, end + 2},
        // A restart every 32 samples; the first interval holds a stuffed
        // 0xFF byte and the data end in fill bytes.
        {"RestartsAndStuffedBytesInTheCodedData",
         Join({kSoi, kJfif, FrameHeader(), kTables, Segment(0xDD, {0, 32}), ScanHeader(), {0, 0, 0, 0xFF, 0x00},
               {0xFF, 0xD0}, {0, 0, 0, 0}, {0xFF, 0xFF}, kEoi}),
         0, Verdict::kSound, end + 6 + 1 + 2 + 2},
        {"DnlAfterTheScanAndPaddingAfterTheEnd",
         Join({Head(), kCodedData, Segment(0xDC, {0, 8}), kEoi, {0x00, 0x12}}), 0, Verdict::kSound, end + 6},
        {"SplitInTheCodedData", plain, kEndOfHead + 4, Verdict::kSound, end},
        // The decoder takes any precision but 0, scaling one above 16 down,
        // and any point transform.
        {"PrecisionOne", Join({kSoi, kJfif, FrameHeader(1), kTables, ScanHeader(), kCodedData, kEoi}), 0,
         Verdict::kSound, end},
        {"PrecisionSeventeen", Join({kSoi, kJfif, FrameHeader(17), kTables, ScanHeader(), kCodedData, kEoi}), 0,
         Verdict::kSound, end},
        {"QuantisationTableFourOfALosslessFrame",
         Join({kSoi, kJfif, FrameHeader(8, 8, 8, 0x11, 4), kTables, ScanHeader(), kCodedData, kEoi}), 0,
         Verdict::kSound, end},
        {"PointTransformOfTheWholeSample",
         Join({kSoi, kJfif, FrameHeader(), kTables, ScanHeader(1, 0, 1, 8), kCodedData, kEoi}), 0, Verdict::kSound,
         end},

        // A TEM marker where the decoder's search for the precision stops
        // moving.
        {"TemAfterTheJfifSegment", Join({kSoi, kJfif, {0xFF, 0x01}, FrameHeader(), kTables, ScanHeader(), kCodedData,
                                         kEoi}),
         0, Verdict::kStandAloneBeforeFrameHeader, kAfterJfif},
        {"TemAfterTheStartOfImage", Join({kSoi, {0xFF, 0x01}, kJfif, FrameHeader(), kTables, ScanHeader(),
                                          kCodedData, kEoi}),
         0, Verdict::kStandAloneBeforeFrameHeader, 2},
        {"TemAfterFillBytes", Join({kSoi, {0xFF, 0xFF, 0x01}, FrameHeader(), kTables, ScanHeader(), kCodedData,
                                    kEoi}),
         0, Verdict::kStandAloneBeforeFrameHeader, 3},

        // Markers and bytes that cannot stand there.
        {"NoStartOfImage", Join({FrameHeader(), kTables, ScanHeader(), kCodedData, kEoi}), 0,
         Verdict::kNoStartOfImage, 0},
        {"FillBeforeTheStartOfImage", Join({{0xFF}, plain}), 0, Verdict::kNoStartOfImage, 0},
        {"SecondStartOfImage", Join({kSoi, kJfif, kSoi, FrameHeader()}), 0, Verdict::kStartOfImageAgain, kAfterJfif},
        {"SecondStartOfImageAfterTheScan", Join({Head(), kCodedData, kSoi, kEoi}), 0, Verdict::kStartOfImageAgain,
         end},
        {"ReservedMarker", Join({kSoi, kJfif, {0xFF, 0x02}, FrameHeader(), kTables, ScanHeader(), kCodedData, kEoi}),
         0, Verdict::kReservedMarker, kAfterJfif},
        {"ReservedMarkerAfterTheFrameHeader",
         Join({kSoi, kJfif, FrameHeader(), {0xFF, 0xBF}, kTables, ScanHeader(), kCodedData, kEoi}), 0,
         Verdict::kReservedMarker, kAfterFrameHeader},
        {"StuffedZeroBeforeTheFrameHeader",
         Join({kSoi, kJfif, {0xFF, 0x00}, FrameHeader(), kTables, ScanHeader(), kCodedData, kEoi}), 0,
         Verdict::kNotAMarker, kAfterJfif},
        {"StrayByteBeforeTheFrameHeader",
         Join({kSoi, kJfif, {0x00}, FrameHeader(), kTables, ScanHeader(), kCodedData, kEoi}), 0, Verdict::kNotAMarker,
         kAfterJfif},

        // Segments that do not fit.
        {"LengthFieldCut", Join({kSoi, kJfif, {0xFF, 0xFE, 0x00}}), 0, Verdict::kSegmentCut, kAfterJfif},
        {"LengthBelowTwo", Join({kSoi, kJfif, {0xFF, 0xFE, 0x00, 0x01}, FrameHeader(), kTables, ScanHeader(),
                                 kCodedData, kEoi}),
         0, Verdict::kLengthBelowTwo, kAfterJfif},
        {"SegmentPastTheEnd", Join({kSoi, kJfif, {0xFF, 0xFE, 0x01, 0x00, 'x'}}), 0, Verdict::kSegmentPastEnd,
         kAfterJfif},
        {"FrameHeaderInTheSecondFragment", plain, kAfterJfif, Verdict::kFrameHeaderPastFirstFragment, kAfterJfif},
        {"FrameHeaderCutByTheFirstFragment", plain, kAfterJfif + 4, Verdict::kFrameHeaderPastFirstFragment,
         kAfterJfif},

        // Frame headers.
        {"PrecisionZero", Join({kSoi, kJfif, FrameHeader(0), kTables, ScanHeader(), kCodedData, kEoi}), 0,
         Verdict::kFrameHeaderOutOfRange, kAfterJfif},
        {"NoRows", Join({kSoi, kJfif, FrameHeader(8, 0), kTables, ScanHeader(), kCodedData, kEoi}), 0,
         Verdict::kFrameHeaderOutOfRange, kAfterJfif},
        {"NoColumns", Join({kSoi, kJfif, FrameHeader(8, 8, 0), kTables, ScanHeader(), kCodedData, kEoi}), 0,
         Verdict::kFrameHeaderOutOfRange, kAfterJfif},
        {"SamplingFive", Join({kSoi, kJfif, FrameHeader(8, 8, 8, 0x51), kTables, ScanHeader(), kCodedData, kEoi}), 0,
         Verdict::kFrameHeaderOutOfRange, kAfterJfif},
        {"ComponentsAndLengthDisagree",
         Join({kSoi, kJfif, Segment(0xC3, {8, 0, 8, 0, 8, 2, 1, 0x11, 0}), kTables, ScanHeader(), kCodedData, kEoi}), 0,
         Verdict::kFrameHeaderOutOfRange, kAfterJfif},
        {"OneComponentIdTwice",
         Join({kSoi, kJfif, Segment(0xC3, {8, 0, 8, 0, 8, 2, 1, 0x11, 0, 1, 0x11, 0}), kTables, ScanHeader(),
               kCodedData, kEoi}),
         0, Verdict::kFrameHeaderOutOfRange, kAfterJfif},
        {"SecondFrameHeader", Join({kSoi, kJfif, FrameHeader(), FrameHeader(), kTables, ScanHeader(), kCodedData,
                                    kEoi}),
         0, Verdict::kFrameHeaderAgain, kAfterFrameHeader},

        // Scans.
        {"ScanBeforeTheFrameHeader", Join({kSoi, kJfif, kTables, ScanHeader(), kCodedData, kEoi}), 0,
         Verdict::kScanBeforeFrameHeader, kAfterJfif + kTables.size()},
        {"ScanOfAnotherComponent", Join({kSoi, kJfif, FrameHeader(), kTables, ScanHeader(2), kCodedData, kEoi}), 0,
         Verdict::kScanHeaderOutOfRange, kAfterTables},
        {"ScanTableFour", Join({kSoi, kJfif, FrameHeader(), kTables, ScanHeader(1, 0x40), kCodedData, kEoi}), 0,
         Verdict::kScanHeaderOutOfRange, kAfterTables},
        {"PredictorZero", Join({kSoi, kJfif, FrameHeader(), kTables, ScanHeader(1, 0, 0), kCodedData, kEoi}), 0,
         Verdict::kScanHeaderOutOfRange, kAfterTables},
        {"PredictorEight", Join({kSoi, kJfif, FrameHeader(), kTables, ScanHeader(1, 0, 8), kCodedData, kEoi}), 0,
         Verdict::kScanHeaderOutOfRange, kAfterTables},

        // Tables.
        {"HuffmanClassTwo",
         Join({kSoi, kJfif, FrameHeader(), Segment(0xC4, {0x20, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
               ScanHeader(), kCodedData, kEoi}),
         0, Verdict::kTableOutOfRange, kAfterFrameHeader},
        {"HuffmanSymbolsPastTheSegment",
         Join({kSoi, kJfif, FrameHeader(), Segment(0xC4, {0x00, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
               ScanHeader(), kCodedData, kEoi}),
         0, Verdict::kTableOutOfRange, kAfterFrameHeader},
        {"RestartIntervalOfThreeBytes",
         Join({kSoi, kJfif, FrameHeader(), kTables, Segment(0xDD, {0, 32, 0}), ScanHeader(), kCodedData, kEoi}), 0,
         Verdict::kTableOutOfRange, kAfterTables},

        // Ends.
        {"EndBeforeAnyScan", Join({kSoi, kJfif, FrameHeader(), kTables, kEoi}), 0, Verdict::kEndsBeforeAnyScan,
         kAfterTables},
        {"NoEndOfImage", Join({Head(), kCodedData}), 0, Verdict::kNoEndOfImage, kEndOfHead + kCodedData.size()},
        {"EndsInAFillByte", Join({Head(), kCodedData, {0xFF}}), 0, Verdict::kNoEndOfImage,
         kEndOfHead + kCodedData.size() + 1},
    };
}

std::size_t FirstFragmentOf(const WalkCase& c)
{
    return c.firstFragment == 0 ? c.stream.size() : c.firstFragment;
}

TEST(JpegStreamWalkTest, EachStreamGetsItsVerdictWhereItStops)
{
    for (const WalkCase& c : WalkCases())
    {
        SCOPED_TRACE(c.name);
        const DcmJpegStreamWalk::Result walk =
            DcmJpegStreamWalk::Walk(c.stream.data(), c.stream.size(), FirstFragmentOf(c));
        EXPECT_EQ(walk.eVerdict, c.verdict) << DcmJpegStreamWalk::Describe(walk.eVerdict);
        EXPECT_EQ(walk.nOffset, c.offset);
        EXPECT_EQ(walk.Sound(), c.verdict == Verdict::kSound);
    }
}

// Every prefix of a sound stream short of its end-of-image marker is
// refused, and the walk never reads past the bytes it is given (the
// sanitiser would tell).
TEST(JpegStreamWalkTest, EveryCutOfASoundStreamIsRefused)
{
    const WalkBytes plain = Plain();
    for (std::size_t length = 0; length < plain.size(); ++length)
    {
        SCOPED_TRACE(length);
        const WalkBytes cut(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(DcmJpegStreamWalk::Walk(cut.data(), cut.size()).Sound());
    }
    EXPECT_FALSE(DcmJpegStreamWalk::Walk(nullptr, 0).Sound());
}

// The walk hands back what the frame header says, and counts the scans and
// their coded bytes; a frame may hold kMaxScans scans, and one more is
// refused at the scan header past the limit (the decoder would spend a pass
// over the frame on each).
TEST(JpegStreamWalkTest, FrameHeaderScansAndCodedBytesAreHandedBackAndScansPastTheLimitRefused)
{
    const WalkBytes sound = Plain();
    const DcmJpegStreamWalk::Result plain = DcmJpegStreamWalk::Walk(sound.data(), sound.size());
    ASSERT_TRUE(plain.Sound());
    EXPECT_EQ(plain.frame.nPrecision, 8);
    EXPECT_EQ(plain.frame.nRows, 8);
    EXPECT_EQ(plain.frame.nColumns, 8);
    EXPECT_EQ(plain.frame.nComponents, 1);
    EXPECT_TRUE(plain.frame.bLossless);
    EXPECT_EQ(plain.nScans, 1u);
    EXPECT_EQ(plain.nCodedBytes, kCodedData.size());

    const WalkBytes wide = Join({kSoi, Segment(0xC3, {12, 0x01, 0x02, 0x03, 0x04, 1, 1, 0x11, 0}), kTables,
                                 ScanHeader(), kCodedData, kEoi});
    const DcmJpegStreamWalk::Result read = DcmJpegStreamWalk::Walk(wide.data(), wide.size());
    EXPECT_EQ(read.frame.nPrecision, 12);
    EXPECT_EQ(read.frame.nRows, 0x0102);
    EXPECT_EQ(read.frame.nColumns, 0x0304);
    // Out of range, as far as it was read.
    const WalkBytes zero = Join({kSoi, FrameHeader(0, 9, 7), kTables, ScanHeader(), kCodedData, kEoi});
    const DcmJpegStreamWalk::Result refused = DcmJpegStreamWalk::Walk(zero.data(), zero.size());
    EXPECT_EQ(refused.eVerdict, Verdict::kFrameHeaderOutOfRange);
    EXPECT_EQ(refused.frame.nRows, 9);
    EXPECT_EQ(refused.frame.nColumns, 7);
    EXPECT_EQ(refused.nScans, 0u);

    for (const std::size_t scans : {DcmJpegStreamWalk::kMaxScans, DcmJpegStreamWalk::kMaxScans + 1})
    {
        SCOPED_TRACE(scans);
        std::vector<WalkBytes> parts = {Head(), kCodedData};
        for (std::size_t i = 1; i < scans; ++i)
            parts.insert(parts.end(), {ScanHeader(), kCodedData});
        parts.push_back(kEoi);
        const WalkBytes stream = Join(parts);
        const DcmJpegStreamWalk::Result walk = DcmJpegStreamWalk::Walk(stream.data(), stream.size());
        const std::size_t scan = ScanHeader().size() + kCodedData.size();
        if (scans <= DcmJpegStreamWalk::kMaxScans)
        {
            EXPECT_EQ(walk.eVerdict, Verdict::kSound);
            EXPECT_EQ(walk.nScans, scans);
            EXPECT_EQ(walk.nCodedBytes, scans * kCodedData.size());
        }
        else
        {
            EXPECT_EQ(walk.eVerdict, Verdict::kTooManyScans) << DcmJpegStreamWalk::Describe(walk.eVerdict);
            EXPECT_EQ(walk.nOffset, kEndOfHead + kCodedData.size() + (scans - 2) * scan);
            EXPECT_EQ(walk.nScans, DcmJpegStreamWalk::kMaxScans);
        }
    }
}

// Each stream as the one frame of an 8 x 8 JPEG Lossless file, fragments as
// the case splits them, given to dcmdjpeg.
TEST(JpegStreamWalkTest, TheToolkitDecodesWhatTheWalkAdmitsAndNothingItRefuses)
{
    ScopedTempDir dir;
    const std::vector<WalkCase> cases = WalkCases();
    std::vector<dicom_test::Fixture> files;
    for (const WalkCase& c : cases)
    {
        const std::string stream = dir / (std::string(c.name) + ".jpg");
        dicom_test::WriteAll(stream, std::string(c.stream.begin(), c.stream.end()));
        std::vector<std::string> options = {"--rows", "8", "--columns", "8", "--compress", "jpeg-lossless",
                                            "--jpeg-stream", stream};
        if (c.firstFragment != 0)
            options.insert(options.end(), {"--jpeg-split", std::to_string(c.firstFragment)});
        files.push_back({dir / (std::string(c.name) + ".dcm"), options});
    }
    ASSERT_TRUE(dicom_test::MakeDicoms(dir / "walk.list", files));
    constexpr int kTimedOut = 124;
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const WalkCase& c = cases[i];
        SCOPED_TRACE(c.name);
        // A stream the decoder never gets through is given a few seconds;
        // every other one the bound of a program that ends.
        const bool stalls = c.verdict == Verdict::kStandAloneBeforeFrameHeader;
        std::string quiet;
        const int code = RunProgram(
            {"timeout", stalls ? "2" : "120", "dcmdjpeg", files[i].path, dir / (std::string(c.name) + ".out.dcm")},
            quiet);
        if (c.verdict == Verdict::kSound)
            EXPECT_EQ(code, 0);
        else if (stalls)
            EXPECT_EQ(code, kTimedOut);
        else
            EXPECT_TRUE(code != 0 && code != kTimedOut) << "exit code " << code;
    }
}
} // namespace
