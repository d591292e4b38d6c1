// The baseline JPEG frame decoder and the colour type names: frames made by
// DCMTK's dcmcjpeg, decoded here and compared with pydicom's pixel_array of
// DCMTK's dcmdjpeg copy; damaged and mismatching streams refused.

#include <gtest/gtest.h>

#include "DicomTestSupport.h"
#include "FileTestSupport.h"
#include "FuzzReplay.h"
#include "StringToColorType.h"
#include "TurboJpegDecodeInput.h"
#include "UDcmTurboJpegCoder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The stored frames of a file, as pixel_peer.py writes them.
std::vector<std::string> TurboStoredFrames(const std::string& path, const std::string& folder)
{
    // Each call writes the same stored.bin in the folder, so a second call replaces what the first
    // left; callers keep the returned strings, not the file.
    const std::string out = folder + "/stored.bin";
    std::vector<std::string> frames;
    // A failed run gives no frames rather than a test failure here, so callers must check the
    // number of frames before they index into the result.
    if (RunProgram({dicom_test::kPython, std::string(TEST_DATA_DIR) + "/pixel_peer.py", "stored", path, out}) != 0)
        return frames;
    const std::string all = dicom_test::ReadAll(out);
    size_t at = 0;
    // The file is a run of records, each a 4-byte length followed by that many bytes: a 10-byte
    // frame at offset 0 moves the position to 4 and then to 14. Fewer than 4 bytes left over end
    // the loop. A length past the end gives a shortened last frame, since substr stops at the end
    // of the string.
    while (at + 4 <= all.size())
    {
        uint32_t length = 0;
        // Copied with memcpy because the position after a frame of odd length need not be aligned
        // for a 32-bit read. The length is taken in the byte order of the machine.
        std::memcpy(&length, all.data() + at, 4);
        at += 4;
        frames.push_back(all.substr(at, length));
        at += length;
    }
    return frames;
}

std::string TurboReference(const std::string& path, const std::string& folder)
{
    // Both intermediate files have fixed names in the folder and are overwritten by the next call.
    const std::string plain = folder + "/plain.dcm";
    const std::string out = folder + "/array.bin";
    // The script runs only if dcmdjpeg succeeded, so an array is never read from an older
    // plain.dcm. Either failure gives an empty string, which the callers catch by comparing sizes
    // before they compare pixels.
    if (RunProgram({"dcmdjpeg", path, plain}) != 0 ||
        RunProgram({dicom_test::kPython, std::string(TEST_DATA_DIR) + "/pixel_peer.py", "array", plain, out}) != 0)
        return std::string();
    return dicom_test::ReadAll(out);
}

// Columns come before rows, the reverse of the order in which the test files' options are written.
UCODER_OPTION TurboOption(COLOR_TYPE color, int columns, int rows)
{
    UCODER_OPTION option;
    option.eCodedColor = color;
    // Grey stays grey; every other coded colour is to come out as RGB, which is why the colour
    // cases count three bytes a pixel. The depth is fixed at 8 bits, also for the case that feeds
    // in a 12-bit stream.
    option.eRawColor = color == COLOR_MONOCHROME2 ? color : COLOR_RGB;
    option.nColumns = columns;
    option.nRows = rows;
    option.nBitsAllocated = 8;
    option.nBitsStored = 8;
    return option;
}

// The comparison allows a difference of one per sample, because two JPEG decoders may round the
// inverse transform and the colour conversion differently.
TEST(TurboJpegCoder, FramesEqualTheReferenceDecoderWithinOneStep)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> options;
        COLOR_TYPE color;
        int samples;
    };
    // The 13 x 21 case has a size that is no multiple of a JPEG block in either direction and an
    // odd width, so the last chroma sample of a 4:2:2 row covers a single pixel: 21 columns need
    // 11 chroma samples.
    const std::vector<Case> cases = {
        {"colour", {"--photometric", "RGB", "--pattern", "random", "--frames", "3"}, COLOR_YBR_FULL_422, 3},
        {"grey", {"--frames", "2"}, COLOR_MONOCHROME2, 1},
        {"colour_odd_size", {"--photometric", "RGB", "--rows", "13", "--columns", "21"}, COLOR_YBR_FULL_422, 3},
    };
    ScopedTempDir dir;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Path() + "/" + c.name + ".dcm";
        std::vector<std::string> options = c.options;
        options.insert(options.end(), {"--compress", "jpeg-baseline"});
        // Only cases that name no size get 32 x 48. The rows and columns worked out below from the
        // case's name must agree with what is passed here.
        if (std::find(options.begin(), options.end(), "--rows") == options.end())
            options.insert(options.end(), {"--rows", "32", "--columns", "48"});
        ASSERT_TRUE(dicom_test::MakeDicom(path, options));
        const int rows = std::string(c.name) == "colour_odd_size" ? 13 : 32;
        const int columns = std::string(c.name) == "colour_odd_size" ? 21 : 48;
        const std::vector<std::string> stored = TurboStoredFrames(path, dir.Path());
        const std::string reference = TurboReference(path, dir.Path());
        // Bytes of one decoded frame: 32 * 48 * 3 = 4608 for colour, 1536 for grey, 13 * 21 * 3 =
        // 819 for the odd size.
        const size_t frameBytes = static_cast<size_t>(rows) * columns * c.samples;
        ASSERT_FALSE(stored.empty());
        // The reference holds all frames end to end, 3 * 4608 = 13824 bytes for the first case.
        // This check keeps the index f * frameBytes + b below within the string.
        ASSERT_EQ(reference.size(), frameBytes * stored.size());

        // One coder takes all frames of a file in turn, so state left over from one frame would
        // show in the next.
        UDcmTurboJpegCoder coder;
        const UCODER_OPTION option = TurboOption(c.color, columns, rows);
        coder.SetOption(&option);
        for (size_t f = 0; f < stored.size(); ++f)
        {
            SCOPED_TRACE("frame " + std::to_string(f));
            std::vector<unsigned char> out(frameBytes);
            // Starts at a value no decode can give, so the check below proves that Decode set it.
            int length = -1;
            ASSERT_NE(coder.Decode(reinterpret_cast<const unsigned char*>(stored[f].data()),
                                   static_cast<int>(stored[f].size()), out.data(), static_cast<int>(out.size()),
                                   length),
                      0);
            ASSERT_EQ(length, static_cast<int>(frameBytes));
            // Only the largest difference is kept, so a bad frame reports one failure instead of
            // one for each byte.
            int worst = 0;
            for (size_t b = 0; b < frameBytes; ++b)
            {
                // The cast to unsigned char comes before the one to int because char may be
                // signed: a sample of 200 would otherwise count as -56.
                worst = std::max(worst, std::abs(int(out[b]) - int(static_cast<unsigned char>(
                                                                    reference[f * frameBytes + b]))));
            }
            EXPECT_LE(worst, 1);
        }
    }
}

// Each refusal must return 0, leave the length as it was and write nothing past the capacity it
// was told.
TEST(TurboJpegCoder, StreamsThatDoNotFitAreRefused)
{
    ScopedTempDir dir;
    const std::string colourPath = dir.Path() + "/colour.dcm";
    ASSERT_TRUE(dicom_test::MakeDicom(colourPath, {"--photometric", "RGB", "--rows", "16", "--columns", "24",
                                                   "--compress", "jpeg-baseline"}));
    const std::string native12 = dir.Path() + "/native12.dcm";
    const std::string jpeg12 = dir.Path() + "/jpeg12.dcm";
    // The overrides set Bits Stored to 12 and High Bit to 11 in a file of 16-bit samples, from
    // which dcmcjpeg then makes an extended sequential stream.
    ASSERT_TRUE(dicom_test::MakeDicom(native12, {"--bits", "16", "--rows", "16", "--columns", "24", "--override",
                                                 "00280101=US:12", "--override", "00280102=US:11"}));
    ASSERT_EQ(RunProgram({"dcmcjpeg", "+ee", "+un", native12, jpeg12}), 0);
    const std::vector<std::string> colour = TurboStoredFrames(colourPath, dir.Path());
    const std::vector<std::string> twelve = TurboStoredFrames(jpeg12, dir.Path());
    ASSERT_EQ(colour.size(), 1u);
    ASSERT_EQ(twelve.size(), 1u);
    const std::string& good = colour[0];

    struct Case
    {
        const char* name;
        std::string stream;
        UCODER_OPTION option;
        int capacity;
    };
    const std::string truncated = good.substr(0, good.size() / 2);
    std::string damaged = good;
    // Every seventh byte from a third of the way in becomes 0xFF, the byte that starts a JPEG
    // marker. The last two bytes are left as they were.
    for (size_t i = good.size() / 3; i < good.size() - 2; i += 7)
        damaged[i] = static_cast<char>(0xFF);
    // 16 rows of 24 RGB pixels, 1152 bytes.
    const int frame = 16 * 24 * 3;
    // Where the option does not match the stream, the capacity is large enough that lack of room
    // cannot be the reason for the refusal: a width of 25 needs 25 * 16 * 3 = 1200 bytes and gets
    // 2304. The reverse holds for output_too_small, where everything matches and one byte is
    // missing.
    const std::vector<Case> cases = {
        {"truncated", truncated, TurboOption(COLOR_YBR_FULL_422, 24, 16), frame},
        {"damaged", damaged, TurboOption(COLOR_YBR_FULL_422, 24, 16), frame},
        {"other_width", good, TurboOption(COLOR_YBR_FULL_422, 25, 16), frame * 2},
        {"other_height", good, TurboOption(COLOR_YBR_FULL_422, 24, 15), frame * 2},
        {"grey_expected", good, TurboOption(COLOR_MONOCHROME2, 24, 16), frame},
        {"output_too_small", good, TurboOption(COLOR_YBR_FULL_422, 24, 16), frame - 1},
        {"twelve_bit", twelve[0], TurboOption(COLOR_MONOCHROME2, 24, 16), frame * 2},
        {"not_jpeg", std::string(200, 'x'), TurboOption(COLOR_YBR_FULL_422, 24, 16), frame},
        {"empty", std::string(), TurboOption(COLOR_YBR_FULL_422, 24, 16), frame},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UDcmTurboJpegCoder coder;
        coder.SetOption(&c.option);
        // Sixteen bytes beyond the capacity are filled with a known pattern. Decode is told
        // c.capacity, not the size of the vector, so a write past its output lands in them and is
        // seen.
        std::vector<unsigned char> out(static_cast<size_t>(c.capacity) + 16, 0x5A);
        int length = -1;
        EXPECT_EQ(coder.Decode(reinterpret_cast<const unsigned char*>(c.stream.data()),
                               static_cast<int>(c.stream.size()), out.data(), c.capacity, length),
                  0);
        EXPECT_EQ(length, -1);
        // Nothing past the output was touched.
        for (size_t i = static_cast<size_t>(c.capacity); i < out.size(); ++i)
            ASSERT_EQ(out[i], 0x5A);
    }

    // The same coder still decodes a good stream after every refusal, and a
    // null output or input is refused.
    UDcmTurboJpegCoder coder;
    UCODER_OPTION option = TurboOption(COLOR_YBR_FULL_422, 24, 16);
    coder.SetOption(&option);
    std::vector<unsigned char> out(frame);
    int length = -1;
    const auto* bytes = reinterpret_cast<const unsigned char*>(good.data());
    // The two null calls keep the nonzero sizes of a good call, so the pointer alone is what gets
    // them refused.
    EXPECT_EQ(coder.Decode(bytes, static_cast<int>(good.size()), nullptr, frame, length), 0);
    EXPECT_EQ(coder.Decode(nullptr, static_cast<int>(good.size()), out.data(), frame, length), 0);
    EXPECT_EQ(length, -1);
    EXPECT_NE(coder.Decode(bytes, static_cast<int>(good.size()), out.data(), frame, length), 0);
    EXPECT_EQ(length, frame);
    // Without a size in the option the stream's own is taken.
    option.nColumns = 0;
    option.nRows = 0;
    coder.SetOption(&option);
    // Reset because the length still holds 1152 from the decode before, which would satisfy the
    // last check even if Decode set nothing.
    length = -1;
    EXPECT_NE(coder.Decode(bytes, static_cast<int>(good.size()), out.data(), frame, length), 0);
    EXPECT_EQ(length, frame);
}

// A progressive frame of as many scans as the DICOM library's marker walk
// lets through decodes, as the reference decoder decodes it; one scan more
// is refused by TurboJPEG's own scan limit, as is a frame of thousands of
// empty refinement scans, before the decoder spends a pass over the frame
// on each of them.
TEST(TurboJpegCoder, AFrameOfMoreScansThanAnEncoderWritesIsRefused)
{
    ScopedTempDir dir;
    struct Case
    {
        std::vector<std::string> scans;
        bool decodes;
    };
    // The first two cases sit on either side of the limit, 500 and 501 scans; the third is far
    // beyond it.
    const std::vector<Case> cases = {
        {{"--jpeg-scans", "500"}, true},
        {{"--jpeg-scans", "501"}, false},
        {{"--jpeg-extra-scans", "5000"}, false},
    };
    std::vector<dicom_test::Fixture> fixtures;
    for (const Case& c : cases)
    {
        // The UID is that of JPEG Baseline, although the compression asked for is progressive.
        std::vector<std::string> options = {"--rows", "16", "--columns", "24", "--pattern", "random", "--compress",
                                            "jpeg-progressive", "--relabel", "1.2.840.10008.1.2.4.50"};
        options.insert(options.end(), c.scans.begin(), c.scans.end());
        // The number in the name is the count of fixtures so far, so scans0.dcm belongs to the
        // first case. The loop below relies on fixtures and cases having the same order.
        fixtures.push_back({dir.Path() + "/scans" + std::to_string(fixtures.size()) + ".dcm", options});
    }
    ASSERT_TRUE(dicom_test::MakeDicoms(dir.Path() + "/list.txt", fixtures));
    const UCODER_OPTION option = TurboOption(COLOR_MONOCHROME2, 24, 16);
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].scans[0] + " " + cases[i].scans[1]);
        const std::vector<std::string> frames = TurboStoredFrames(fixtures[i].path, dir.Path());
        ASSERT_EQ(frames.size(), 1u);
        UDcmTurboJpegCoder coder;
        coder.SetOption(&option);
        std::vector<unsigned char> out(16 * 24);
        int length = -1;
        const int decoded = coder.Decode(reinterpret_cast<const unsigned char*>(frames[0].data()),
                                         static_cast<int>(frames[0].size()), out.data(),
                                         static_cast<int>(out.size()), length);
        ASSERT_EQ(decoded != 0, cases[i].decodes);
        if (!cases[i].decodes)
        {
            EXPECT_EQ(length, -1);
            continue;
        }
        ASSERT_EQ(length, 16 * 24);
        // Made only for a frame that decoded; the refused ones have left the loop by now.
        const std::string reference = TurboReference(fixtures[i].path, dir.Path());
        ASSERT_EQ(reference.size(), out.size());
        for (size_t k = 0; k < out.size(); ++k)
            ASSERT_LE(std::abs(int(out[k]) - int(static_cast<unsigned char>(reference[k]))), 1) << k;
    }
}

// Names match exactly and in upper case, apart from spaces at the end: DICOM pads values to an
// even length, so RGB is stored with one. A leading space, a longer name or a cut one gives
// COLOR_UNKNOWN.
TEST(TurboJpegCoder, PhotometricNamesGiveTheirColourTypes)
{
    struct Case
    {
        const char* text;
        COLOR_TYPE expected;
    };
    const std::vector<Case> cases = {
        {"MONOCHROME1", COLOR_MONOCHROME1}, {"MONOCHROME2", COLOR_MONOCHROME2}, {"RGB", COLOR_RGB},
        {"YBR_FULL", COLOR_YBR_FULL},       {"YBR_FULL_422", COLOR_YBR_FULL_422}, {"RGB ", COLOR_RGB},
        {"YBR_FULL_422 ", COLOR_YBR_FULL_422},
        {"rgb", COLOR_UNKNOWN},             {"YBR_PARTIAL_422", COLOR_UNKNOWN},   {"YBR_ICT", COLOR_UNKNOWN},
        {"PALETTE COLOR", COLOR_UNKNOWN},   {"", COLOR_UNKNOWN},                  {" RGB", COLOR_UNKNOWN},
        {"RGBX", COLOR_UNKNOWN},            {"YBR_FULL_4", COLOR_UNKNOWN},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringToColorType(c.text), c.expected);
    }
    EXPECT_EQ(StringToColorType(nullptr), COLOR_UNKNOWN);
}

// A stream's layout: its size, the colour of its components, its chroma
// sampling and whether it is coded sequentially over 8-bit samples with
// Huffman tables, for DCMTK's streams and for libjpeg's cjpeg streams of the
// kinds DCMTK does not write; headers that do not read give none.
TEST(TurboJpegCoder, LayoutsTellStreamsApart)
{
    using Layout = UDcmTurboJpegCoder::Layout;
    ScopedTempDir dir;
    struct Case
    {
        const char* name;
        // dcmcjpeg's options over a native colour (or, with "grey", grey)
        // file, or cjpeg's (first word "cjpeg") over a PPM of its pixels.
        std::vector<std::string> options;
        bool reads;
        Layout::Colour colour;
        Layout::Chroma chroma;
        bool sequential8;
    };
    // The two cjpeg samplings halve chroma downwards only (1x2) and quarter it across (4x1), and
    // both fall under kOtherChroma. The extended stream still counts as sequential8, being 8-bit
    // and Huffman coded; the progressive one fails for its scan order and the arithmetic one for
    // its entropy coding.
    const std::vector<Case> cases = {
        {"ybr422", {"+eb", "+un"}, true, Layout::kYcbcr, Layout::kHalfAcross, true},
        {"ybr444", {"+eb", "+un", "+s4"}, true, Layout::kYcbcr, Layout::kFull, true},
        {"ybr420", {"+eb", "+un", "+np"}, true, Layout::kYcbcr, Layout::kHalfBoth, true},
        {"rgb", {"+eb", "+un", "+cr"}, true, Layout::kRgb, Layout::kFull, true},
        {"grey", {"grey", "+eb", "+un"}, true, Layout::kGrey, Layout::kFull, true},
        {"extended", {"+ee", "+un"}, true, Layout::kYcbcr, Layout::kHalfAcross, true},
        {"ybr440", {"cjpeg", "-sample", "1x2"}, true, Layout::kYcbcr, Layout::kOtherChroma, true},
        {"ybr411", {"cjpeg", "-sample", "4x1"}, true, Layout::kYcbcr, Layout::kOtherChroma, true},
        {"progressive", {"cjpeg", "-progressive"}, true, Layout::kYcbcr, Layout::kHalfBoth, false},
        {"arithmetic", {"cjpeg", "-arithmetic"}, true, Layout::kYcbcr, Layout::kHalfBoth, false},
    };
    const std::string colour = dir.Path() + "/colour.dcm";
    const std::string grey = dir.Path() + "/grey.dcm";
    ASSERT_TRUE(dicom_test::MakeDicom(colour, {"--photometric", "RGB", "--rows", "16", "--columns", "24"}));
    ASSERT_TRUE(dicom_test::MakeDicom(grey, {"--rows", "16", "--columns", "24"}));
    // The colour file's pixels as a PPM for cjpeg.
    std::string ppm = "P6\n24 16\n255\n";
    // Three bytes a pixel, row by row. The largest values are 23 * 10 = 230, 15 * 15 = 225 and 38
    // * 5 = 190, so none wraps in a byte.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            ppm += {static_cast<char>(x * 10), static_cast<char>(y * 15), static_cast<char>((x + y) * 5)};
    const std::string ppmPath = dir.Path() + "/colour.ppm";
    dicom_test::WriteAll(ppmPath, ppm);
    // No option is set on this coder: ReadLayout has to work from the stream alone.
    UDcmTurboJpegCoder coder;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string stream;
        // For cjpeg the first word is the program itself and the list runs as it stands; the word
        // grey only picks the input file and is dropped before dcmcjpeg gets the rest.
        if (c.options.front() == "cjpeg")
        {
            const std::string out = dir.Path() + "/" + c.name + ".jpg";
            std::vector<std::string> args = c.options;
            args.insert(args.end(), {"-outfile", out, ppmPath});
            ASSERT_EQ(RunProgram(args), 0);
            stream = dicom_test::ReadAll(out);
        }
        else
        {
            const bool isGrey = c.options.front() == "grey";
            std::vector<std::string> args = {"dcmcjpeg"};
            args.insert(args.end(), c.options.begin() + (isGrey ? 1 : 0), c.options.end());
            const std::string out = dir.Path() + "/" + c.name + ".dcm";
            args.insert(args.end(), {isGrey ? grey : colour, out});
            ASSERT_EQ(RunProgram(args), 0);
            const std::vector<std::string> frames = TurboStoredFrames(out, dir.Path());
            ASSERT_EQ(frames.size(), 1u);
            stream = frames[0];
        }
        Layout layout;
        ASSERT_EQ(coder.ReadLayout(reinterpret_cast<const unsigned char*>(stream.data()),
                                   static_cast<int>(stream.size()), layout),
                  c.reads);
        EXPECT_EQ(layout.nColumns, 24);
        EXPECT_EQ(layout.nRows, 16);
        EXPECT_EQ(layout.eColour, c.colour);
        EXPECT_EQ(layout.eChroma, c.chroma);
        EXPECT_EQ(layout.bSequential8, c.sequential8);
    }

    // Streams whose header does not read leave the layout as it was.
    const std::string good = dicom_test::ReadAll(dir.Path() + "/ybr440.jpg");
    // Twenty bytes of a cjpeg stream are the start-of-image marker (2) and the JFIF segment (18),
    // so the cut falls before any frame header.
    const std::vector<std::string> bad = {std::string(), std::string(200, 'x'), good.substr(0, 20)};
    for (const std::string& stream : bad)
    {
        SCOPED_TRACE(stream.size());
        Layout layout;
        // A marker value that differs from the streams' 24 columns, to show that a failed read
        // writes nothing here.
        layout.nColumns = 7;
        EXPECT_FALSE(coder.ReadLayout(reinterpret_cast<const unsigned char*>(stream.data()),
                                      static_cast<int>(stream.size()), layout));
        EXPECT_EQ(layout.nColumns, 7);
    }
    Layout none;
    EXPECT_FALSE(coder.ReadLayout(nullptr, 10, none));
}

TEST(TurboJpegCoder, FuzzCorpusRunsCleanly)
{
    const std::vector<std::string> inputs = fuzz_replay::InputsIn(
        {fuzz_replay::CorpusFolder("TurboJpegDecodeFuzz"), fuzz_replay::DataFolder("turbojpeg-fuzz")});
    // Without a minimum, a missing or empty corpus folder would let the test pass with no input
    // run.
    ASSERT_GE(inputs.size(), 3u);
    for (const std::string& input : inputs)
    {
        SCOPED_TRACE(input);
        const std::string bytes = fuzz_replay::Bytes(input);
        // The result of a decode is not checked; an input fails the test only through what the
        // shared fuzz routine itself does, such as a crash. The string must outlive the call, as
        // the routine is handed its data and size separately.
        dicom_fuzz::RunTurboJpegDecodeInput(fuzz_replay::Data(bytes), bytes.size());
    }
}
} // namespace
