// The JPEG-LS frame decode: a table of streams around the one DCMTK's
// encoder writes for an 8 x 8 grey gradient (application segments, comments,
// fill bytes and preset parameters the syntax allows, and hostile streams,
// preset parameters among them), each decoded to the gradient or refused
// with its reason (the header read's up to the frame header, CharLS's in
// the decoder program after it); and the same streams as the one frame of a JPEG-LS
// file read through the library's pixel data, which gives the gradient for
// every stream the decoder takes and logs every one it refuses.

#include <gtest/gtest.h>

#include "CaptureLogOutput.h"
#include "DcmJpegLsDecoder.h"
#include "DicomTestSupport.h"
#include "FileTestSupport.h"
#include "FuzzReplay.h"
#include "JpegLsDecodeInput.h"
#include "JpegTestStreams.h"
#include "PixelDataElement.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace
{
using LsBytes = jpeg_test_stream::Bytes;

using jpeg_test_stream::Join;
using jpeg_test_stream::kEoi;
using jpeg_test_stream::kSoi;
using jpeg_test_stream::Segment;

// 8 lines of 8 columns, one component (id 1, sampling 1 x 1); 13 bytes.
LsBytes LsFrameHeader(std::uint8_t precision = 8, std::uint8_t columns = 8)
{
    return Segment(0xF7, {precision, 0, 8, 0, columns, 1, 1, 0x11, 0});
}
// Component 1, `near` the allowed error, no interleave, no point transform;
// 10 bytes.
LsBytes LsScanHeader(std::uint8_t component = 1, std::uint8_t interleave = 0, std::uint8_t near = 0)
{
    return Segment(0xDA, {1, component, 0, near, interleave, 0});
}
// Preset coding parameters (ID 1): MAXVAL, T1, T2, T3 and RESET.
LsBytes LsPreset(std::uint16_t maxval, std::uint16_t t1, std::uint16_t t2, std::uint16_t t3, std::uint16_t reset)
{
    LsBytes body = {1};
    for (const std::uint16_t value : {maxval, t1, t2, t3, reset})
    {
        body.push_back(static_cast<std::uint8_t>(value >> 8));
        body.push_back(static_cast<std::uint8_t>(value));
    }
    return Segment(0xF8, body);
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

struct LsCase
{
    const char* name;
    LsBytes stream;
    // Empty: the stream decodes to the gradient. Else why not: the header
    // read's reason (`inHeader`), or CharLS's in the decode.
    std::string reason;
    bool inHeader = false;
    // The library's reason where it refuses the frame before CharLS reads it.
    std::string library = std::string();
};

// The decoder's own refusal of a stream that CharLS would read for seconds.
const char* const kLsNoEnd = "the stream holds no end-of-image marker";

std::vector<LsCase> LsCases()
{
    const LsBytes coded = kLsCoded;
    const LsBytes plain = Join({kSoi, LsFrameHeader(), LsScanHeader(), coded, kEoi});
    const LsBytes exif = Segment(0xE1, {'E', 'x', 'i', 'f', 0, 0});
    const LsBytes jfif = Segment(0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
    // A colour transform as another encoder's extension gives it: none here,
    // on one component.
    const LsBytes transform = Segment(0xE8, {'m', 'r', 'f', 'x', 0});
    const LsBytes otherApp8 = Segment(0xE8, {'S', 'P', 'I', 'F', 'F', 0});
    const LsBytes last = Segment(0xEF, {0xAB});
    const LsBytes comment = Segment(0xFE, {'h', 'i'});
    const LsBytes interval = Segment(0xDD, {0, 4});
    const LsBytes firstHalf(coded.begin(), coded.begin() + 8);
    const LsBytes secondHalf(coded.begin() + 8, coded.end());
    return {
        // Sound streams.
        {"AsTheToolkitWritesIt", Join({kSoi, LsFrameHeader(), LsScanHeader(), coded, {0xFF}, kEoi}), ""},
        {"Plain", plain, ""},
        {"ApplicationSegmentAfterTheStartOfImage", Join({kSoi, exif, LsFrameHeader(), LsScanHeader(), coded, kEoi}),
         ""},
        {"EveryKindOfApplicationSegmentAndComments",
         Join({kSoi, jfif, otherApp8, comment, LsFrameHeader(), last, comment, LsScanHeader(), coded, kEoi}), ""},
        {"NoColourTransform", Join({kSoi, jfif, transform, LsFrameHeader(), LsScanHeader(), coded, kEoi}), ""},
        {"FillBytesBeforeEveryMarker",
         Join({{0xFF, 0xFF},
               kSoi,
               {0xFF},
               LsFrameHeader(),
               {0xFF, 0xFF, 0xFF},
               LsScanHeader(),
               coded,
               {0xFF, 0xFF},
               kEoi}),
         ""},
        {"FillBytesBeforeAnApplicationSegment",
         Join({kSoi, {0xFF, 0xFF}, exif, LsFrameHeader(), LsScanHeader(), coded, kEoi}), ""},
        {"PaddingAfterTheEnd", Join({plain, {0x00}}), ""},
        // CharLS takes a scan's components in the order the scan names
        // them, without matching them to the frame header's identifiers.
        {"ScanOfAnotherComponent", Join({kSoi, LsFrameHeader(), LsScanHeader(2), coded, kEoi}), ""},
        // The default parameters of 8-bit samples, given anyway.
        {"DefaultPresetParameters",
         Join({kSoi, exif, LsFrameHeader(), LsPreset(255, 3, 7, 21, 64), LsScanHeader(), coded, kEoi}), ""},

        // Preset parameters that the toolkit's bundled decoder stops the
        // process on, or that no stream may give.
        {"PresetMaxvalOneOfANearLosslessScan",
         Join({kSoi, LsFrameHeader(), LsPreset(1, 1, 1, 1, 3), LsScanHeader(1, 0, 2), coded, kEoi}),
         "Invalid JPEG-LS stream: near-lossless is outside the range [0, min(255, MAXVAL/2)]", false},
        {"PresetMaxvalOneOfALosslessScan",
         Join({kSoi, LsFrameHeader(), LsPreset(1, 1, 1, 1, 3), LsScanHeader(), coded, kEoi}),
         "Invalid JPEG-LS stream, the decoding process is ready but the source buffer still contains encoded data",
         false},
        {"PresetSmallMaxvalAndReset",
         Join({kSoi, LsFrameHeader(), LsPreset(15, 0, 0, 0, 3), LsScanHeader(1, 0, 2), coded, kEoi}),
         "Invalid JPEG-LS stream, the encoded bit stream contains a general structural problem", false},
        {"PresetThresholdsDescending",
         Join({kSoi, LsFrameHeader(), LsPreset(255, 21, 7, 3, 64), LsScanHeader(), coded, kEoi}),
         "Invalid JPEG-LS stream: JPEG-LS preset parameters segment contains invalid values", false},
        {"PresetMaxvalAboveThePrecision",
         Join({kSoi, LsFrameHeader(), LsPreset(4095, 0, 0, 0, 0), LsScanHeader(), coded, kEoi}),
         "Invalid JPEG-LS stream: JPEG-LS preset parameters segment contains invalid values", false},
        {"PresetOfAnUnknownKind", Join({kSoi, LsFrameHeader(), Segment(0xF8, {9, 0, 0}), LsScanHeader(), coded, kEoi}),
         "Unsupported JPEG-LS stream: JPEG-LS preset parameters segment contains an JPEG-LS Extended (ISO/IEC 14495-2) "
         "type",
         false},
        // A restart interval whose marker stands where no interval ends.
        {"RestartMarkerInsideAnInterval",
         Join({kSoi, LsFrameHeader(), interval, LsScanHeader(), firstHalf, {0xFF, 0xD0}, secondHalf, kEoi}),
         "Invalid JPEG-LS stream, the encoded bit stream contains a general structural problem", false},

        // Markers and bytes that cannot stand there.
        {"NoStartOfImage", Join({LsFrameHeader(), LsScanHeader(), coded, kEoi}),
         "the stream does not start with a start-of-image marker (at byte 0)", true},
        {"NoMarkerAtAll",
         {0x12, 0x34, 0x56, 0xFF, 0xD9},
         "the stream does not start with a start-of-image marker (at byte 0)",
         true},
        {"OnlyFillBytes",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xD9},
         "the stream does not start with a start-of-image marker (at byte 0)",
         true},
        {"SecondStartOfImage", Join({kSoi, kSoi, LsFrameHeader(), kEoi}),
         "a marker that cannot stand before a JPEG-LS frame header (at byte 2)", true},
        {"SecondStartOfImageAfterTheScan", Join({kSoi, LsFrameHeader(), LsScanHeader(), coded, kSoi, kEoi}),
         "Invalid JPEG-LS stream: missing End Of Image (EOI) marker", false},
        {"StrayByteAfterTheStartOfImage", Join({kSoi, {0x00}, LsFrameHeader(), kEoi}),
         "a byte that starts no marker before the frame header (at byte 2)", true},
        {"StuffedByteWhereAMarkerMustStand", Join({kSoi, {0xFF, 0x1F}, LsFrameHeader(), kEoi}),
         "a marker that cannot stand before a JPEG-LS frame header (at byte 2)", true},
        {"StrayByteAfterASegment", Join({kSoi, exif, {0x00}, LsFrameHeader(), kEoi}),
         "a byte that starts no marker before the frame header (at byte 12)", true},
        {"BaselineFrameHeader", Join({kSoi, Segment(0xC0, {8, 0, 8, 0, 8, 1, 1, 0x11, 0}), kEoi}),
         "a marker that cannot stand before a JPEG-LS frame header (at byte 2)", true},
        {"HuffmanTable", Join({kSoi, LsFrameHeader(), Segment(0xC4, {0, 1}), kEoi}),
         "Invalid JPEG-LS stream: an unknown JPEG marker code was found", false},
        {"ReservedMarker", Join({kSoi, {0xFF, 0x9F}, LsFrameHeader(), kEoi}),
         "a marker that cannot stand before a JPEG-LS frame header (at byte 2)", true},
        {"RestartMarkerBeforeTheScan", Join({kSoi, LsFrameHeader(), {0xFF, 0xD0}, LsScanHeader(), kEoi}),
         "Invalid JPEG-LS stream: restart (RTSm) marker found outside encoded entropy data", false},

        // Segments that do not fit.
        {"LengthFieldCut", Join({kSoi, {0xFF, 0xE1, 0x00}, kEoi}),
         "a marker segment longer than the rest of the stream (at byte 2)", true},
        {"LengthBelowTwo", Join({kSoi, {0xFF, 0xE1, 0x00, 0x01}, LsFrameHeader(), kEoi}),
         "a marker segment whose length is below 2 (at byte 2)", true},
        {"ApplicationSegmentPastTheEnd", Join({kSoi, {0xFF, 0xE1, 0x01, 0x00, 'x'}, kEoi}),
         "a marker segment longer than the rest of the stream (at byte 2)", true},
        {"CommentPastTheEnd", Join({kSoi, LsFrameHeader(), {0xFF, 0xFE, 0xFF, 0xFF}, LsScanHeader(), kEoi}),
         "Invalid JPEG-LS stream: segment size of a marker segment is invalid", false},
        {"ScanHeaderPastTheEnd", Join({kSoi, LsFrameHeader(), {0xFF, 0xDA, 0x00, 0x08, 1, 1}, kEoi}),
         "Invalid JPEG-LS stream: segment size of a marker segment is invalid", false},

        // Frame headers.
        {"PrecisionOne", Join({kSoi, LsFrameHeader(1), LsScanHeader(), coded, kEoi}),
         "a frame header out of range (at byte 2)", true},
        {"PrecisionSeventeen", Join({kSoi, LsFrameHeader(17), LsScanHeader(), coded, kEoi}),
         "a frame header out of range (at byte 2)", true},
        {"NoColumns", Join({kSoi, LsFrameHeader(8, 0), LsScanHeader(), coded, kEoi}),
         "a frame header out of range (at byte 2)", true},
        {"NoComponents", Join({kSoi, Segment(0xF7, {8, 0, 8, 0, 8, 0}), LsScanHeader(), coded, kEoi}),
         "a frame header out of range (at byte 2)", true},
        {"ComponentsAndLengthDisagree",
         Join({kSoi, Segment(0xF7, {8, 0, 8, 0, 8, 2, 1, 0x11, 0}), LsScanHeader(), coded, kEoi}),
         "a frame header whose length disagrees with its components (at byte 2)", true},
        {"OneComponentIdTwice",
         Join({kSoi, Segment(0xF7, {8, 0, 8, 0, 8, 2, 1, 0x11, 0, 1, 0x11, 0}), LsScanHeader(), coded, kEoi}),
         "Invalid JPEG-LS stream: duplicate component identifier in the (SOF) segment", false,
         "its frame header says rows 8, columns 8, components 2, precision 8; the image rows 8, columns 8, samples 1, "
         "bits allocated 8"},
        {"SecondFrameHeader", Join({kSoi, LsFrameHeader(), LsFrameHeader(), LsScanHeader(), coded, kEoi}),
         "Invalid JPEG-LS stream: more then one Start Of Frame (SOF) marker", false},

        // Scans.
        {"ScanBeforeTheFrameHeader", Join({kSoi, LsScanHeader(), coded, kEoi}),
         "a marker that cannot stand before a JPEG-LS frame header (at byte 2)", true},
        {"InterleaveModeThree", Join({kSoi, LsFrameHeader(), LsScanHeader(1, 3), coded, kEoi}),
         "Invalid JPEG-LS stream: interleave mode is outside the range [0, 2] or conflicts with component count",
         false},
        {"ScanOfMoreComponentsThanTheFrame",
         Join({kSoi, LsFrameHeader(), Segment(0xDA, {2, 1, 0, 1, 0, 0, 1, 0}), coded, kEoi}),
         "Invalid JPEG-LS stream: component count in the SOF segment is outside the range [1, 255]", false},

        // Ends.
        {"EndBeforeAnyScan", Join({kSoi, LsFrameHeader(), kEoi}),
         "Invalid JPEG-LS stream: unexpected End Of Image (EOI) marker", false},
        {"NoEndOfImage", Join({kSoi, LsFrameHeader(), LsScanHeader(), coded}), kLsNoEnd, true},
        {"EndsInAFillByte", Join({kSoi, LsFrameHeader(), LsScanHeader(), coded, {0xFF}}), kLsNoEnd, true},
        {"CodedDataCut", Join({kSoi, LsFrameHeader(), LsScanHeader(), firstHalf}), kLsNoEnd, true},
        {"CodedDataCutBeforeTheEnd", Join({kSoi, LsFrameHeader(), LsScanHeader(), firstHalf, kEoi}),
         "Invalid JPEG-LS stream, the encoded bit stream contains a general structural problem"},
        {"ZerosAfterTheEnd", Join({plain, {0x00, 0x00, 0x00}}), ""},
        // DCMTK's encoder may pad a frame of odd length with a byte of any
        // value.
        {"PaddingOfAnyValue", Join({plain, {0x6F}}), ""},
        {"PaddingThatLooksLikeCodedData", Join({plain, {0xFF, 0x1F, 0x8A, 0x52}}), ""},
    };
}

// Reads and decodes a stream: empty for the gradient's samples, else the
// reason, with "header: " before a reason the header read gave.
std::string LsDecode(const LsBytes& stream, LsBytes& out)
{
    DcmJpegLsDecoder decoder;
    if (!decoder.ReadHeader(stream.data(), stream.size()))
        return "header: " + decoder.Error();
    out.assign(static_cast<std::size_t>(decoder.DecodedBytes()), 0xEE);
    if (!decoder.Decode(out.data(), out.size()))
        return decoder.Error();
    return out == LsGradient() ? std::string() : std::string("other samples");
}

// The NEAR of a stream's scans, read from their headers: the largest of
// several, the coded data between them passed over whatever 0xFF bytes,
// restart markers and preset segments they hold; a stream whose scan
// headers do not read is refused with the reason.
TEST(JpegLsDecoderTest, TheNearOfTheScansIsReadFromTheirHeaders)
{
    // Three components of 8 x 8, each coded in a scan of its own.
    const LsBytes threeComponents = Segment(0xF7, {8, 0, 8, 0, 8, 3, 1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0});
    const LsBytes restart = {0xFF, 0xD0};
    struct NearCase
    {
        const char* name;
        LsBytes stream;
        int nearLossless;
        const char* reason;
    };
    const std::vector<NearCase> cases = {
        {"lossless", Join({kSoi, LsFrameHeader(), LsScanHeader(), kLsCoded, kEoi}), 0, ""},
        {"NEAR 7", Join({kSoi, LsFrameHeader(), LsScanHeader(1, 0, 7), kLsCoded, kEoi}), 7, ""},
        {"a preset segment before the scan",
         Join({kSoi, LsFrameHeader(), LsPreset(255, 3, 7, 21, 64), LsScanHeader(1, 0, 3), kLsCoded, kEoi}), 3, ""},
        {"three scans, the largest NEAR in the middle",
         Join({kSoi, threeComponents, LsScanHeader(1, 0, 2), kLsCoded, LsScanHeader(2, 0, 9), kLsCoded,
               LsScanHeader(3, 0, 4), kLsCoded, kEoi}),
         9, ""},
        {"a restart marker and a preset segment between scans",
         Join({kSoi, threeComponents, LsScanHeader(1, 0, 1), kLsCoded, restart, kLsCoded,
               LsPreset(255, 3, 7, 21, 64), LsScanHeader(2, 0, 6), kLsCoded, kEoi}),
         6, ""},
        {"fill bytes before a scan header",
         Join({kSoi, LsFrameHeader(), {0xFF, 0xFF}, LsScanHeader(1, 0, 5), kLsCoded, kEoi}), 5, ""},
        {"no scan", Join({kSoi, LsFrameHeader(), kEoi}), -1, "the stream ends before any scan (at byte 15)"},
        {"a scan header longer than its components", Join({kSoi, LsFrameHeader(), Segment(0xDA, {1, 1, 0, 4, 0, 0, 0}),
                                                         kLsCoded, kEoi}),
         -1, "a scan header whose length disagrees with its components (at byte 15)"},
        {"coded data without an end", Join({kSoi, LsFrameHeader(), LsScanHeader(1, 0, 2), kLsCoded}), -1,
         "the coded data run to the end of the stream (at byte 40)"},
        {"no frame header", Join({kSoi, LsScanHeader(1, 0, 2), kLsCoded, kEoi}), -1,
         "a marker that cannot stand before a JPEG-LS frame header (at byte 2)"},
    };
    for (const NearCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        DcmJpegLsDecoder decoder;
        int nearLossless = -1;
        EXPECT_EQ(decoder.ReadNear(c.stream.data(), c.stream.size(), nearLossless), c.reason[0] == '\0');
        EXPECT_EQ(nearLossless, c.nearLossless);
        EXPECT_EQ(decoder.Error(), c.reason);
        // Every cut of the stream is refused, and none is read past its end.
        for (std::size_t cut = 0; cut < c.stream.size(); ++cut)
        {
            const LsBytes part(c.stream.begin(), c.stream.begin() + std::ptrdiff_t(cut));
            int ignored = -1;
            EXPECT_FALSE(decoder.ReadNear(part.data(), part.size(), ignored)) << cut;
        }
    }
}

TEST(JpegLsDecoderTest, EachStreamDecodesToTheGradientOrIsRefusedWithItsReason)
{
    for (const LsCase& c : LsCases())
    {
        SCOPED_TRACE(c.name);
        LsBytes out;
        const std::string result = LsDecode(c.stream, out);
        if (c.reason.empty())
        {
            EXPECT_EQ(result, "");
            continue;
        }
        EXPECT_EQ(result, (c.inHeader ? "header: " : "") + c.reason);
    }
}

// Every prefix of a sound stream short of its end-of-image marker is
// refused at once, as it is with that marker put after it: CharLS never
// reads coded data that run to the end of their buffer, and no read goes
// past the bytes given (the sanitiser would tell). A decoder reads one
// stream after another, and decodes a frame once.
TEST(JpegLsDecoderTest, EveryCutOfASoundStreamIsRefusedAndEachStreamIsDecodedOnce)
{
    const LsBytes full = LsCases()[3].stream;
    const std::size_t codedEnd = full.size() - 2;
    DcmJpegLsDecoder decoder;
    for (std::size_t length = 1; length < codedEnd; ++length)
    {
        SCOPED_TRACE(length);
        const LsBytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(decoder.ReadHeader(cut.data(), cut.size()));
        EXPECT_EQ(decoder.Error(), kLsNoEnd);
        const LsBytes ended = Join({cut, kEoi});
        LsBytes out(64);
        EXPECT_FALSE(decoder.ReadHeader(ended.data(), ended.size()) && decoder.Decode(out.data(), out.size()));
        EXPECT_FALSE(decoder.Error().empty());
    }
    LsBytes out(64);
    EXPECT_FALSE(decoder.ReadHeader(nullptr, 0));
    EXPECT_FALSE(decoder.Decode(out.data(), out.size()));
    ASSERT_TRUE(decoder.ReadHeader(full.data(), full.size()));
    EXPECT_EQ(decoder.Frame().nRows, 8);
    EXPECT_EQ(decoder.Frame().nColumns, 8);
    EXPECT_EQ(decoder.Frame().nComponents, 1);
    EXPECT_EQ(decoder.Frame().nPrecision, 8);
    // One byte short of the frame: refused before a sample is written.
    EXPECT_FALSE(decoder.Decode(out.data(), 63));
    ASSERT_TRUE(decoder.ReadHeader(full.data(), full.size()));
    ASSERT_TRUE(decoder.Decode(out.data(), out.size()));
    EXPECT_EQ(out, LsGradient());
    EXPECT_FALSE(decoder.Decode(out.data(), out.size()));
}

// CharLS's own assertions end only the decoder program. The stream
// is DCMTK's near-lossless coding of a random 64 x 64 image (NEAR 2) with a
// preset segment inside T.87's ranges after its frame header (MAXVAL 15,
// default thresholds, RESET 3): both CharLS and the toolkit's bundled
// decoder stop on an assertion there. The frame is refused with the signal
// named, and the same decoder goes on to the next stream.
TEST(JpegLsDecoderTest, AnAssertionOfCharLsRefusesTheFrameAndTheProcessGoesOn)
{
    const std::string hostile =
        fuzz_replay::Bytes(std::string(TEST_DATA_DIR) + "/jpegls/preset_small_maxval_near.jls");
    const LsBytes stream(hostile.begin(), hostile.end());
    DcmJpegLsDecoder decoder;
    ASSERT_TRUE(decoder.ReadHeader(stream.data(), stream.size()));
    EXPECT_EQ(decoder.DecodedBytes(), 64u * 64u);
    LsBytes out(64 * 64, 0xEE);
    EXPECT_FALSE(decoder.Decode(out.data(), out.size()));
    EXPECT_EQ(decoder.Error(), "the JPEG-LS decoder stopped on signal 6 (Aborted)");
    // Nothing of the child's reaches the caller's buffer.
    EXPECT_EQ(out, LsBytes(64 * 64, 0xEE));
    const LsBytes plain = LsCases()[1].stream;
    ASSERT_TRUE(decoder.ReadHeader(plain.data(), plain.size()));
    LsBytes grey(64);
    ASSERT_TRUE(decoder.Decode(grey.data(), grey.size()));
    EXPECT_EQ(grey, LsGradient());
}

// The fuzz program's checks over the table's streams, its seed corpus, the
// inputs it found, and random variations of them (fixed seed).
TEST(JpegLsDecoderTest, FuzzCorpusAndVariationsRunCleanly)
{
    std::vector<std::string> inputs;
    for (const LsCase& c : LsCases())
        inputs.emplace_back(c.stream.begin(), c.stream.end());
    for (const std::string& path :
         fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("JpegLsDecodeFuzz"), fuzz_replay::DataFolder("jpegls-fuzz"),
                                 fuzz_replay::DataFolder("jpegls")}))
        inputs.push_back(fuzz_replay::Bytes(path));
    ASSERT_GE(inputs.size(), LsCases().size() + 3);
    std::mt19937 random(8711);
    const std::string alphabet("\x00\x01\x7f\x80\xd0\xd8\xd9\xda\xe1\xf7\xf8\xfe\xff", 13);
    for (const std::string& bytes : inputs)
    {
        dicom_fuzz::RunJpegLsDecodeInput(fuzz_replay::Data(bytes), bytes.size());
        // Each input is a few requests to the decoder program: a few
        // variations each.
        for (int n = 0; n < 8; ++n)
        {
            const std::string mutated = fuzz_replay::Mutated(bytes, random, alphabet, 1 + n % 4);
            dicom_fuzz::RunJpegLsDecodeInput(fuzz_replay::Data(mutated), mutated.size());
        }
    }
}

// Each stream as the one frame of an 8 x 8 JPEG-LS file, read through the
// library's pixel data: the gradient for every stream the decoder takes, no
// frame and one log line naming the frame and the reason (the decoder's, or
// the frame header against the image) for every other one.
TEST(JpegLsDecoderTest, TheLibraryDecodesWhatCharLsTakesAndLogsWhatItRefuses)
{
    ScopedTempDir dir;
    const std::vector<LsCase> cases = LsCases();
    std::vector<dicom_test::Fixture> files;
    for (const LsCase& c : cases)
    {
        const std::string stream = dir / (std::string(c.name) + ".jls");
        dicom_test::WriteAll(stream, std::string(c.stream.begin(), c.stream.end()));
        files.push_back({dir / (std::string(c.name) + ".dcm"),
                         {"--rows", "8", "--columns", "8", "--compress", "jpeg-ls", "--sop-uid", "1.2.3.4.5",
                          "--jpeg-stream", stream}});
    }
    ASSERT_TRUE(dicom_test::MakeDicoms(dir / "decode.list", files));
    const LsBytes gradient = LsGradient();
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const LsCase& c = cases[i];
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
        // A stream of odd length is stored with a zero after it, which
        // CharLS may read as more coded data: the line gives what it found
        // in the stored bytes.
        LsBytes stored(c.stream.size() + 1);
        std::vector<unsigned char> scratch;
        int storedLength = 0;
        ASSERT_TRUE(pixels->GetStoredFrame(0, stored.data(), static_cast<int>(stored.size()), storedLength, nullptr,
                                           nullptr, scratch));
        stored.resize(static_cast<std::size_t>(storedLength));
        LsBytes out;
        std::string reason = LsDecode(stored, out);
        if (c.stream.size() % 2 == 0)
        {
            EXPECT_EQ(reason, c.reason.empty() ? "" : (c.inHeader ? "header: " : "") + c.reason);
        }
        if (reason.empty())
        {
            ASSERT_TRUE(read);
            EXPECT_EQ(length, 64);
            EXPECT_EQ(grey, gradient);
            EXPECT_TRUE(lines.empty());
            continue;
        }
        EXPECT_FALSE(read);
        EXPECT_EQ(length, 0);
        if (reason.rfind("header: ", 0) == 0)
            reason = reason.substr(8);
        if (!c.library.empty())
            reason = c.library;
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, "Error");
        EXPECT_EQ(lines[0].text, "DcmtkPixelDataElement, JPEG-LS frame 0 of 1.2.3.4.5 refused: " + reason);
    }
}
} // namespace
