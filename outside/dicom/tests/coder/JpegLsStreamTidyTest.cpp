// The JPEG-LS frame tidy: a table of streams around the one DCMTK's encoder
// writes for an 8 x 8 grey gradient (application segments, comments and fill
// bytes the syntax allows, and hostile streams), each with its verdict, the
// offset it stops at and the stream it writes; and the same streams as the
// one frame of a JPEG-LS file read through the library's pixel data, which
// gives the gradient for every stream the tidy admits and logs every one it
// refuses.

#include <gtest/gtest.h>

#include "CaptureLogOutput.h"
#include "DcmJpegLsStreamTidy.h"
#include "DicomTestSupport.h"
#include "FileTestSupport.h"
#include "FuzzReplay.h"
#include "JpegLsTidyInput.h"
#include "JpegTestStreams.h"
#include "PixelDataElement.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace
{
using LsBytes = jpeg_test_stream::Bytes;
using LsVerdict = DcmJpegLsStreamTidy::Verdict;

using jpeg_test_stream::Join;
using jpeg_test_stream::kEoi;
using jpeg_test_stream::kSoi;
using jpeg_test_stream::Segment;

// 8 bits, 8 lines of 8 columns, one component (id 1, sampling 1 x 1); 13 bytes.
LsBytes LsFrameHeader(std::uint8_t precision = 8, std::uint8_t columns = 8)
{
    return Segment(0xF7, {precision, 0, 8, 0, columns, 1, 1, 0x11, 0});
}
// Component 1, lossless, no interleave, no point transform; 10 bytes.
LsBytes LsScanHeader(std::uint8_t component = 1, std::uint8_t interleave = 0)
{
    return Segment(0xDA, {1, component, 0, 0, interleave, 0});
}
// The gradient's coded data as DCMTK's encoder writes it: 16 bytes, one of
// them a 0xFF followed by a byte with its top bit clear.
const LsBytes kLsCoded = {0x8A, 0x52, 0xFE, 0x97, 0xD9, 0x93, 0x69, 0x35,
                          0x57, 0x4F, 0xFB, 0xFE, 0xFF, 0x1F, 0xEF, 0xF0};
// The gradient make_dicom.py draws, row by row.
LsBytes LsGradient()
{
    LsBytes pixels;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            pixels.push_back(static_cast<std::uint8_t>(3 * row + 5 * column));
    return pixels;
}

// The stream the tidy writes for every sound variant below (43 bytes).
LsBytes LsPlain()
{
    return Join({kSoi, LsFrameHeader(), LsScanHeader(), kLsCoded, kEoi});
}

constexpr std::size_t kLsAfterFrameHeader = 15;
constexpr std::size_t kLsCodedAt = 25;
constexpr std::size_t kLsPlainEnd = 41;

struct TidyCase
{
    const char* name;
    LsBytes stream;
    LsVerdict verdict;
    std::size_t offset;
    // For a sound stream, what the tidy writes (empty: LsPlain()).
    LsBytes tidied;
    // Whether DCMTK's decoder takes the tidied stream: it knows no restart
    // intervals.
    bool decodes = true;
};

std::vector<TidyCase> TidyCases()
{
    const LsBytes plain = LsPlain();
    const LsBytes exif = Segment(0xE1, {'E', 'x', 'i', 'f', 0, 0});
    const LsBytes jfif = Segment(0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
    // A colour transform as another encoder's extension gives it: kept, the
    // decoder undoes it (none here, on one component).
    const LsBytes transform = Segment(0xE8, {'m', 'r', 'f', 'x', 0});
    const LsBytes otherApp8 = Segment(0xE8, {'S', 'P', 'I', 'F', 'F', 0});
    const LsBytes last = Segment(0xEF, {0xAB});
    const LsBytes comment = Segment(0xFE, {'h', 'i'});
    // The default thresholds of 8-bit samples, given anyway.
    const LsBytes preset = Segment(0xF8, {1, 0, 255, 0, 3, 0, 7, 0, 21, 0, 64});
    const LsBytes interval = Segment(0xDD, {0, 4});
    const LsBytes coded(kLsCoded.begin(), kLsCoded.end());
    const LsBytes firstHalf(kLsCoded.begin(), kLsCoded.begin() + 8);
    const LsBytes secondHalf(kLsCoded.begin() + 8, kLsCoded.end());
    return {
        // Sound streams.
        {"AsTheToolkitWritesIt", Join({kSoi, LsFrameHeader(), LsScanHeader(), coded, {0xFF}, kEoi}),
         LsVerdict::kSound, kLsPlainEnd + 1, {}},
        {"Plain", plain, LsVerdict::kSound, kLsPlainEnd, {}},
        {"ApplicationSegmentAfterTheStartOfImage",
         Join({kSoi, exif, LsFrameHeader(), LsScanHeader(), coded, kEoi}), LsVerdict::kSound,
         kLsPlainEnd + exif.size(), {}},
        {"EveryKindOfApplicationSegmentAndComments",
         Join({kSoi, jfif, otherApp8, comment, LsFrameHeader(), last, comment, LsScanHeader(), coded, kEoi}),
         LsVerdict::kSound, kLsPlainEnd + jfif.size() + otherApp8.size() + last.size() + 2 * comment.size(), {}},
        {"ColourTransformIsKept", Join({kSoi, jfif, transform, LsFrameHeader(), LsScanHeader(), coded, kEoi}),
         LsVerdict::kSound, kLsPlainEnd + jfif.size() + transform.size(),
         Join({kSoi, transform, LsFrameHeader(), LsScanHeader(), coded, kEoi})},
        {"FillBytesBeforeEveryMarker",
         Join({{0xFF, 0xFF}, kSoi, {0xFF}, LsFrameHeader(), {0xFF, 0xFF, 0xFF}, LsScanHeader(), coded, {0xFF, 0xFF},
               kEoi}),
         LsVerdict::kSound, kLsPlainEnd + 8, {}},
        {"FillBytesBeforeAnApplicationSegment",
         Join({kSoi, {0xFF, 0xFF}, exif, LsFrameHeader(), LsScanHeader(), coded, kEoi}), LsVerdict::kSound,
         kLsPlainEnd + 2 + exif.size(), {}},
        {"PaddingAfterTheEnd", Join({plain, {0x00}}), LsVerdict::kSound, kLsPlainEnd, {}},
        {"PresetParametersAreKept", Join({kSoi, exif, LsFrameHeader(), preset, LsScanHeader(), coded, kEoi}),
         LsVerdict::kSound, kLsPlainEnd + exif.size() + preset.size(),
         Join({kSoi, LsFrameHeader(), preset, LsScanHeader(), coded, kEoi})},
        // A restart marker inside the scan belongs to it; fill bytes before
        // it go like any other.
        {"RestartIntervalAndMarkersAreKept",
         Join({kSoi, LsFrameHeader(), interval, LsScanHeader(), firstHalf, {0xFF, 0xFF, 0xD0}, secondHalf, kEoi}),
         LsVerdict::kSound, kLsPlainEnd + interval.size() + 3,
         Join({kSoi, LsFrameHeader(), interval, LsScanHeader(), firstHalf, {0xFF, 0xD0}, secondHalf, kEoi}),
         false},

        // Markers and bytes that cannot stand there.
        {"NoStartOfImage", Join({LsFrameHeader(), LsScanHeader(), coded, kEoi}), LsVerdict::kNoStartOfImage, 0, {}},
        {"NoMarkerAtAll", {0x12, 0x34, 0x56}, LsVerdict::kNoStartOfImage, 0, {}},
        {"OnlyFillBytes", {0xFF, 0xFF, 0xFF}, LsVerdict::kNoStartOfImage, 2, {}},
        {"SecondStartOfImage", Join({kSoi, kSoi, LsFrameHeader()}), LsVerdict::kStartOfImageAgain, 2, {}},
        {"SecondStartOfImageAfterTheScan", Join({kSoi, LsFrameHeader(), LsScanHeader(), coded, kSoi, kEoi}),
         LsVerdict::kStartOfImageAgain, kLsPlainEnd, {}},
        {"StrayByteAfterTheStartOfImage", Join({kSoi, {0x00}, LsFrameHeader()}), LsVerdict::kNotAMarker, 2, {}},
        {"StuffedByteWhereAMarkerMustStand", Join({kSoi, {0xFF, 0x1F}, LsFrameHeader()}),
         LsVerdict::kNotAMarker, 2, {}},
        {"StrayByteAfterASegment", Join({kSoi, exif, {0x00}, LsFrameHeader()}), LsVerdict::kNotAMarker,
         2 + exif.size(), {}},
        {"BaselineFrameHeader", Join({kSoi, Segment(0xC0, {8, 0, 8, 0, 8, 1, 1, 0x11, 0})}),
         LsVerdict::kForeignMarker, 2, {}},
        {"HuffmanTable", Join({kSoi, LsFrameHeader(), Segment(0xC4, {0, 1})}), LsVerdict::kForeignMarker,
         kLsAfterFrameHeader, {}},
        {"ReservedMarker", Join({kSoi, {0xFF, 0x9F}, LsFrameHeader()}), LsVerdict::kForeignMarker, 2, {}},
        {"RestartMarkerBeforeTheScan", Join({kSoi, LsFrameHeader(), {0xFF, 0xD0}, LsScanHeader()}),
         LsVerdict::kForeignMarker, kLsAfterFrameHeader, {}},

        // Segments that do not fit.
        {"LengthFieldCut", Join({kSoi, {0xFF, 0xE1, 0x00}}), LsVerdict::kSegmentCut, 2, {}},
        {"LengthBelowTwo", Join({kSoi, {0xFF, 0xE1, 0x00, 0x01}, LsFrameHeader()}), LsVerdict::kLengthBelowTwo,
         2, {}},
        {"ApplicationSegmentPastTheEnd", Join({kSoi, {0xFF, 0xE1, 0x01, 0x00, 'x'}}), LsVerdict::kSegmentPastEnd,
         2, {}},
        {"CommentPastTheEnd", Join({kSoi, LsFrameHeader(), {0xFF, 0xFE, 0xFF, 0xFF}, LsScanHeader()}),
         LsVerdict::kSegmentPastEnd, kLsAfterFrameHeader, {}},
        {"ScanHeaderPastTheEnd", Join({kSoi, LsFrameHeader(), {0xFF, 0xDA, 0x00, 0x08, 1, 1}}),
         LsVerdict::kSegmentPastEnd, kLsAfterFrameHeader, {}},

        // Frame headers.
        {"PrecisionOne", Join({kSoi, LsFrameHeader(1), LsScanHeader(), coded, kEoi}),
         LsVerdict::kFrameHeaderOutOfRange, 2, {}},
        {"PrecisionSeventeen", Join({kSoi, LsFrameHeader(17), LsScanHeader(), coded, kEoi}),
         LsVerdict::kFrameHeaderOutOfRange, 2, {}},
        {"NoColumns", Join({kSoi, LsFrameHeader(8, 0), LsScanHeader(), coded, kEoi}),
         LsVerdict::kFrameHeaderOutOfRange, 2, {}},
        {"NoComponents", Join({kSoi, Segment(0xF7, {8, 0, 8, 0, 8, 0}), LsScanHeader(), coded, kEoi}),
         LsVerdict::kFrameHeaderOutOfRange, 2, {}},
        {"ComponentsAndLengthDisagree",
         Join({kSoi, Segment(0xF7, {8, 0, 8, 0, 8, 2, 1, 0x11, 0}), LsScanHeader(), coded, kEoi}),
         LsVerdict::kFrameHeaderOutOfRange, 2, {}},
        {"OneComponentIdTwice",
         Join({kSoi, Segment(0xF7, {8, 0, 8, 0, 8, 2, 1, 0x11, 0, 1, 0x11, 0}), LsScanHeader(), coded, kEoi}),
         LsVerdict::kFrameHeaderOutOfRange, 2, {}},
        {"SecondFrameHeader", Join({kSoi, LsFrameHeader(), LsFrameHeader(), LsScanHeader(), coded, kEoi}),
         LsVerdict::kFrameHeaderAgain, kLsAfterFrameHeader, {}},

        // Scans.
        {"ScanBeforeTheFrameHeader", Join({kSoi, LsScanHeader(), coded, kEoi}),
         LsVerdict::kScanBeforeFrameHeader, 2, {}},
        {"ScanOfAnotherComponent", Join({kSoi, LsFrameHeader(), LsScanHeader(2), coded, kEoi}),
         LsVerdict::kScanHeaderOutOfRange, kLsAfterFrameHeader, {}},
        {"InterleaveModeThree", Join({kSoi, LsFrameHeader(), LsScanHeader(1, 3), coded, kEoi}),
         LsVerdict::kScanHeaderOutOfRange, kLsAfterFrameHeader, {}},
        {"ScanOfMoreComponentsThanTheFrame",
         Join({kSoi, LsFrameHeader(), Segment(0xDA, {2, 1, 0, 1, 0, 0, 1, 0}), coded, kEoi}),
         LsVerdict::kScanHeaderOutOfRange, kLsAfterFrameHeader, {}},

        // Ends.
        {"EndBeforeAnyScan", Join({kSoi, LsFrameHeader(), kEoi}), LsVerdict::kEndsBeforeAnyScan,
         kLsAfterFrameHeader, {}},
        {"NoEndOfImage", Join({kSoi, LsFrameHeader(), LsScanHeader(), coded}), LsVerdict::kNoEndOfImage,
         kLsPlainEnd, {}},
        {"EndsInAFillByte", Join({kSoi, LsFrameHeader(), LsScanHeader(), coded, {0xFF}}),
         LsVerdict::kNoEndOfImage, kLsPlainEnd, {}},
    };
}

TEST(JpegLsStreamTidyTest, EachStreamGetsItsVerdictWhereItStopsAndItsTidiedCopy)
{
    for (const TidyCase& c : TidyCases())
    {
        SCOPED_TRACE(c.name);
        LsBytes out = {1, 2, 3};
        const DcmJpegLsStreamTidy::Result tidy = DcmJpegLsStreamTidy::Tidy(c.stream.data(), c.stream.size(), out);
        EXPECT_EQ(tidy.eVerdict, c.verdict) << DcmJpegLsStreamTidy::Describe(tidy.eVerdict);
        EXPECT_EQ(tidy.nOffset, c.offset);
        EXPECT_EQ(tidy.Sound(), c.verdict == LsVerdict::kSound);
        EXPECT_LE(out.size(), c.stream.size());
        if (c.verdict != LsVerdict::kSound)
            continue;
        const LsBytes expected = c.tidied.empty() ? LsPlain() : c.tidied;
        EXPECT_EQ(out, expected);
        // Everything left out was a fill byte or a whole segment, and what
        // follows the end of the image was not read.
        const std::size_t read = tidy.nOffset + 2;
        EXPECT_EQ(tidy.nDropped, read - out.size());
    }
}

// Every prefix of a sound stream short of its end-of-image marker is
// refused, and the tidy never reads past the bytes it is given (the
// sanitiser would tell).
TEST(JpegLsStreamTidyTest, EveryCutOfASoundStreamIsRefused)
{
    const LsBytes full = TidyCases()[3].stream;
    LsBytes out;
    for (std::size_t length = 0; length < full.size(); ++length)
    {
        SCOPED_TRACE(length);
        const LsBytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(DcmJpegLsStreamTidy::Tidy(cut.data(), cut.size(), out).Sound());
    }
    EXPECT_TRUE(DcmJpegLsStreamTidy::Tidy(full.data(), full.size(), out).Sound());
    EXPECT_FALSE(DcmJpegLsStreamTidy::Tidy(nullptr, 0, out).Sound());
}

// The fuzz program's checks over the table's streams, its seed corpus and
// random variations of them (fixed seed).
TEST(JpegLsStreamTidyTest, FuzzCorpusAndVariationsRunCleanly)
{
    std::vector<std::string> inputs;
    for (const TidyCase& c : TidyCases())
        inputs.emplace_back(c.stream.begin(), c.stream.end());
    for (const std::string& path : fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("JpegLsTidyFuzz")}))
        inputs.push_back(fuzz_replay::Bytes(path));
    ASSERT_GE(inputs.size(), TidyCases().size() + 3);
    std::mt19937 random(8711);
    const std::string alphabet("\x00\x01\x7f\x80\xd0\xd8\xd9\xda\xe1\xf7\xf8\xfe\xff", 13);
    for (const std::string& bytes : inputs)
    {
        dicom_fuzz::RunJpegLsTidyInput(fuzz_replay::Data(bytes), bytes.size());
        for (int n = 0; n < 40; ++n)
        {
            const std::string mutated = fuzz_replay::Mutated(bytes, random, alphabet, 1 + n % 4);
            dicom_fuzz::RunJpegLsTidyInput(fuzz_replay::Data(mutated), mutated.size());
        }
    }
}

// Each stream as the one frame of an 8 x 8 JPEG-LS file, read through the
// library's pixel data: the gradient for every stream the tidy admits (but
// the restart interval DCMTK's decoder does not know), no frame and a log
// line naming the frame and the verdict for every other one.
TEST(JpegLsStreamTidyTest, TheLibraryDecodesWhatTheTidyAdmitsAndLogsWhatItRefuses)
{
    ScopedTempDir dir;
    const std::vector<TidyCase> cases = TidyCases();
    std::vector<dicom_test::Fixture> files;
    for (const TidyCase& c : cases)
    {
        const std::string stream = dir / (std::string(c.name) + ".jls");
        dicom_test::WriteAll(stream, std::string(c.stream.begin(), c.stream.end()));
        files.push_back({dir / (std::string(c.name) + ".dcm"),
                         {"--rows", "8", "--columns", "8", "--compress", "jpeg-ls", "--sop-uid", "1.2.3.4.5",
                          "--jpeg-stream", stream}});
    }
    ASSERT_TRUE(dicom_test::MakeDicoms(dir / "tidy.list", files));
    const LsBytes gradient = LsGradient();
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const TidyCase& c = cases[i];
        SCOPED_TRACE(c.name);
        dicom_test::Parsed file = dicom_test::Parse(files[i].path);
        ASSERT_TRUE(file.ok);
        DcmFrmDataStruct::PixelDataElement* pixels = file.dataset->FindElement(0x7FE00010)->ToPixelData();
        ASSERT_NE(pixels, nullptr);
        ASSERT_TRUE(pixels->Bind(file.dataset, "1.2.840.10008.1.2.4.80"));
        LsBytes grey(64, 0xEE);
        int length = -1;
        ScopedCaptureLog log;
        const bool read = pixels->GetFrame8(0, grey.data(), static_cast<int>(grey.size()), length);
        const std::vector<CapturedLine> lines = log.LinesOf("zuvavir.dicom");
        if (c.verdict == LsVerdict::kSound && c.decodes)
        {
            ASSERT_TRUE(read);
            EXPECT_EQ(length, 64);
            EXPECT_EQ(grey, gradient);
            EXPECT_TRUE(lines.empty());
            continue;
        }
        EXPECT_FALSE(read);
        EXPECT_EQ(length, 0);
        if (c.verdict == LsVerdict::kSound)
            continue;
        // A stream of odd length is stored with a zero after it, which may
        // stop the tidy elsewhere: the line tells what it found in the
        // stored bytes.
        LsBytes stored(c.stream.size() + 1);
        std::vector<unsigned char> scratch;
        ASSERT_TRUE(pixels->GetStoredFrame(0, stored.data(), static_cast<int>(stored.size()), length, nullptr,
                                           nullptr, scratch));
        LsBytes out;
        const DcmJpegLsStreamTidy::Result tidy =
            DcmJpegLsStreamTidy::Tidy(stored.data(), static_cast<std::size_t>(length), out);
        if (c.stream.size() % 2 == 0)
        {
            EXPECT_EQ(tidy.eVerdict, c.verdict);
            EXPECT_EQ(tidy.nOffset, c.offset);
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, "Error");
        EXPECT_EQ(lines[0].text, std::string("DcmtkPixelDataElement, JPEG-LS frame 0 of 1.2.3.4.5 refused: ") +
                                     DcmJpegLsStreamTidy::Describe(tidy.eVerdict) + " (at byte " +
                                     std::to_string(tidy.nOffset) + ")");
    }
}
} // namespace
