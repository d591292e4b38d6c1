// The IJG codec adapters against DCMTK's command-line tools.

#include <gtest/gtest.h>

#include <memory>

#include "DcmtkPeer.h"
#include "UJCompressIJG12Bit.h"
#include "UJCompressIJG16Bit.h"
#include "UJCompressIJG8Bit.h"
#include "UJDecompressIJG12Bit.h"
#include "UJDecompressIJG16Bit.h"
#include "UJDecompressIJG8Bit.h"

using namespace dcmtk_peer;

namespace
{

// Checks the JPEG codec adapters in both directions against peer tools, then checks how they
// refuse bad input. One parameterised test compresses a synthetic frame with dcmcjpeg and compares
// our decoded pixels with those of dcmdjpeg; the other encodes with our classes and lets dcmdjpeg
// read the result. The remaining tests make streams with our own encoders and cut, alter or
// mismatch them before decoding. Decoding goes through DecodeWith, which returns this struct; its
// pixels are filled only when ok is true.
struct JpegDecoded
{
    bool ok = false;
    std::vector<uint8_t> pixels;
    uint16_t columns = 0;
    uint16_t rows = 0;
    int32_t model = 0;
    uint16_t bytes = 0;
};

// Maps a sample precision to the narrowest decoder that holds it: 8 gives the 8-bit class, 12 the
// 12-bit class and 16 the 16-bit class. A result of 0 from StreamPrecision also lands on the 8-bit
// class.
std::unique_ptr<UJpegDecoder> DecoderFor(int precision)
{
    if (precision <= 8)
        return std::make_unique<UJDecompressIJG8Bit>();
    if (precision <= 12)
        return std::make_unique<UJDecompressIJG12Bit>();
    return std::make_unique<UJDecompressIJG16Bit>();
}

// Tests each byte pair for the frame headers SOF0, SOF1 and SOF3 instead of walking segments by
// length. The precision follows the two marker bytes and the two length bytes, so FF C3 00 0B 10
// gives 0x10, or 16. Returns 0 when no such header is found.
int StreamPrecision(const std::vector<uint8_t>& s)
{
    for (size_t i = 0; i + 4 < s.size(); ++i)
        if (s[i] == 0xFF && (s[i + 1] == 0xC0 || s[i + 1] == 0xC1 || s[i + 1] == 0xC3))
            return s[i + 4];
    return 0;
}

// Runs one complete decode in the order colour model, Init, Decode, so one decoder object can be
// passed in repeatedly. On success the decoder hands over an array that is copied and then
// released here with delete[].
JpegDecoded DecodeWith(UJpegDecoder& decoder, const std::vector<uint8_t>& stream, int32_t model)
{
    JpegDecoded d;
    decoder.SetColorModel(model);
    EXPECT_TRUE(decoder.Init());
    // A non-null start value makes the null check after a failure meaningful: it passes only if
    // the decoder itself cleared the pointer.
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    d.ok = decoder.Decode(stream.data(), int32_t(stream.size()), out, d.columns, d.rows);
    if (!d.ok) {
        EXPECT_EQ(out, nullptr);
        return d;
    }
    d.model = decoder.GetDecompressedColorModel();
    d.bytes = decoder.GetBytesPerSample();
    const size_t spp = d.model == UJpegDecoder::COLOR_MODEL_GRAY ? 1 : 3;
    // The cast comes first so that the product is formed in size_t; two 16-bit sizes of 65535
    // would overflow int. A grey frame of 70 columns and 64 rows with two bytes per sample copies
    // 8960 bytes.
    d.pixels.assign(out, out + size_t(d.columns) * d.rows * spp * d.bytes);
    delete[] out;
    return d;
}

// One compression made by dcmcjpeg, then decoded by both sides.
struct PeerCase
{
    // Becomes the last part of the test's name, so it must be unique in its table and use only
    // letters, digits and underscores.
    const char* name;
    FrameDesc frame;
    std::vector<std::string> options;  // dcmcjpeg options
    // Selects the comparison with the raw frame: exact equality when true, a PSNR limit when
    // false.
    bool lossless;
    int32_t model;                     // colour model given to our decoder
    int precision;                     // precision DCMTK writes in the frame header
};

class JpegPeerDecode : public ::testing::TestWithParam<PeerCase>
{
};

// The peer's output is compared exactly for lossy streams too, while the raw frame is the
// reference for how much the compression itself may lose.
TEST_P(JpegPeerDecode, MatchesRawPixelsAndDcmdjpeg)
{
    const PeerCase& c = GetParam();
    TempDir dir;
    const std::vector<uint8_t> raw = MakePixels(c.frame, 7);
    ASSERT_TRUE(WriteNative(dir.File("raw.dcm"), c.frame, raw));
    std::vector<std::string> args = {"dcmcjpeg"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(dir.File("raw.dcm"));
    args.push_back(dir.File("jpeg.dcm"));
    // Both tool runs are asserted because the reads that follow depend on the files they write.
    ASSERT_EQ(RunTool(args), 0);
    ASSERT_EQ(RunTool({"dcmdjpeg", dir.File("jpeg.dcm"), dir.File("peer.dcm")}), 0);
    std::vector<uint8_t> stream, peer;
    ASSERT_TRUE(ReadFirstFragment(dir.File("jpeg.dcm"), stream));
    // The 61 x 83 grey case has 5063 bytes, an odd count, so the element read here may carry one
    // pad byte that must be cut before the vectors are compared.
    ASSERT_TRUE(ReadNative(dir.File("peer.dcm"), peer));

    // As the coders do: the decoder is chosen by the stream's own precision
    // (DCMTK codes every lossless frame above 8 bits at 16).
    auto decoder = DecoderFor(StreamPrecision(stream));
    const JpegDecoded d = DecodeWith(*decoder, stream, c.model);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.columns, c.frame.columns);
    EXPECT_EQ(d.rows, c.frame.rows);
    EXPECT_EQ(d.bytes, c.frame.bitsAllocated / 8);
    EXPECT_EQ(StreamPrecision(stream), c.precision);
    EXPECT_EQ(d.model, c.frame.samples == 1 ? UJpegDecoder::COLOR_MODEL_GRAY : UJpegDecoder::COLOR_MODEL_RGB);
    // Same IJG code on both sides: bit-exact with DCMTK's own decoder.
    peer.resize(raw.size());  // DICOM pads odd-length pixel data
    EXPECT_TRUE(d.pixels == peer) << c.name;
    // Lossy cases only have to stay above 30 dB, measured against the stored bit depth and not the
    // allocated one.
    if (c.lossless)
        EXPECT_TRUE(d.pixels == raw) << c.name;
    else
        EXPECT_GT(Psnr(d.pixels, raw, c.frame.bitsAllocated / 8, c.frame.bitsStored), 30.0) << c.name;
}

// Takes rows before columns, the reverse of the encoders' Encode, which takes columns first.
// Samples and photometric interpretation keep the defaults of FrameDesc.
FrameDesc JpegMono(uint16_t rows, uint16_t columns, uint16_t allocated, uint16_t stored)
{
    FrameDesc f;
    f.rows = rows;
    f.columns = columns;
    f.bitsAllocated = allocated;
    f.bitsStored = stored;
    return f;
}

// Leaves the bit depths at the defaults of FrameDesc; the callers here rely on those being 8-bit
// samples.
FrameDesc JpegRgb(uint16_t rows, uint16_t columns)
{
    FrameDesc f;
    f.rows = rows;
    f.columns = columns;
    f.samples = 3;
    f.photometric = "RGB";
    return f;
}

// The last column describes the stream, not the frame: 12 stored bits are expected as precision 16
// in the lossless case but 12 in the extended one, so the same depth reaches two different
// decoders. The colour baseline case passes YCBCR in and still expects RGB back.
const PeerCase kPeerCases[] = {
    {"lossless_8bit_mono", JpegMono(61, 83, 8, 8), {"+e1"}, true, UJpegDecoder::COLOR_MODEL_GRAY, 8},
    {"lossless_8bit_rgb", JpegRgb(40, 57), {"+e1"}, true, UJpegDecoder::COLOR_MODEL_RGB, 8},
    {"lossless_12bit_mono", JpegMono(64, 70, 16, 12), {"+e1"}, true, UJpegDecoder::COLOR_MODEL_GRAY, 16},
    {"lossless_16bit_mono", JpegMono(50, 66, 16, 16), {"+e1"}, true, UJpegDecoder::COLOR_MODEL_GRAY, 16},
    {"baseline_8bit_mono", JpegMono(64, 80, 8, 8), {"+eb"}, false, UJpegDecoder::COLOR_MODEL_GRAY, 8},
    {"baseline_8bit_rgb", JpegRgb(48, 72), {"+eb", "+q", "95"}, false, UJpegDecoder::COLOR_MODEL_YCBCR, 8},
    {"extended_12bit_mono", JpegMono(64, 64, 16, 12), {"+ee"}, false, UJpegDecoder::COLOR_MODEL_GRAY, 12},
};

INSTANTIATE_TEST_SUITE_P(Dcmtk, JpegPeerDecode, ::testing::ValuesIn(kPeerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Our encoders, decoded by dcmdjpeg.
struct EncodeCase
{
    const char* name;
    FrameDesc frame;
    int encoder;  // 8, 12 or 16
    int mode;
    // Labels the DICOM file that wraps the stream, so it has to agree with the process that mode
    // selects.
    E_TransferSyntax xfer;
    int32_t colorSpace;
};

class JpegPeerEncode : public ::testing::TestWithParam<EncodeCase>
{
};

// The encoder's own output is wrapped in a DICOM file and judged by dcmdjpeg, so an error shared
// by our encoder and decoder cannot hide here.
TEST_P(JpegPeerEncode, DcmdjpegReadsOurStreams)
{
    const EncodeCase& c = GetParam();
    const std::vector<uint8_t> raw = MakePixels(c.frame, 3);
    std::unique_ptr<UJpegEncoder> encoder;
    const bool lossless = c.mode == UJpegEncoder::MODE_LOSSLESS;
    // Lossless encoders are built with three arguments and lossy ones with two. The 16-bit branch
    // has no lossy form, since that encoder is expected to refuse lossy modes.
    if (c.encoder == 8)
        encoder = lossless ? std::make_unique<UJCompressIJG8Bit>(c.mode, 1, 0) : std::make_unique<UJCompressIJG8Bit>(c.mode, 90);
    else if (c.encoder == 12)
        encoder = lossless ? std::make_unique<UJCompressIJG12Bit>(c.mode, 1, 0) : std::make_unique<UJCompressIJG12Bit>(c.mode, 90);
    else
        encoder = std::make_unique<UJCompressIJG16Bit>(c.mode, 1, 0);
    EXPECT_EQ(encoder->GetBitsPerSample(), c.encoder);
    EXPECT_EQ(encoder->GetBytesPerSample(), c.encoder == 8 ? 1 : 2);

    unsigned char* out = nullptr;
    uint32_t length = 0;
    bool ok;
    // The pointer type picks the Encode overload for 8-bit or 16-bit samples, so the raw bytes of
    // a 16-bit frame must be passed as uint16_t.
    if (c.frame.bitsAllocated == 8)
        ok = encoder->Encode(c.frame.columns, c.frame.rows, c.colorSpace, c.frame.samples, raw.data(), out, length);
    else
        ok = encoder->Encode(c.frame.columns, c.frame.rows, c.colorSpace, c.frame.samples,
                             reinterpret_cast<const uint16_t*>(raw.data()), out, length);
    ASSERT_TRUE(ok);
    ASSERT_NE(out, nullptr);
    // DICOM requires fragments of even length, so the encoder has to deliver a stream that can be
    // stored as it is.
    EXPECT_EQ(length % 2, 0u);
    std::vector<uint8_t> stream(out, out + length);
    delete[] out;

    TempDir dir;
    // Describes the coded stream and not the input: lossy colour is labelled YBR_FULL_422, while
    // lossless colour stays RGB. The result is still compared with the RGB input, so dcmdjpeg has
    // to convert it back.
    FrameDesc stored = c.frame;
    if (!lossless && c.frame.samples == 3)
        stored.photometric = "YBR_FULL_422";
    ASSERT_TRUE(WriteEncapsulated(dir.File("ours.dcm"), stored, c.xfer, stream));
    ASSERT_EQ(RunTool({"dcmdjpeg", dir.File("ours.dcm"), dir.File("peer.dcm")}), 0);
    std::vector<uint8_t> peer;
    ASSERT_TRUE(ReadNative(dir.File("peer.dcm"), peer));
    peer.resize(raw.size());  // DICOM pads odd-length pixel data
    if (lossless)
        EXPECT_TRUE(peer == raw) << c.name;
    else
        EXPECT_GT(Psnr(peer, raw, c.frame.bitsAllocated / 8, c.frame.bitsStored), 30.0) << c.name;
}

// The encoder width follows the stored bits, so 12-bit lossless data goes through the 12-bit class
// here, unlike the streams made by dcmcjpeg.
const EncodeCase kEncodeCases[] = {
    {"lossless_8bit_mono", JpegMono(33, 45, 8, 8), 8, UJpegEncoder::MODE_LOSSLESS, EXS_JPEGProcess14SV1,
     UJpegEncoder::COLOR_SPACE_GRAY},
    {"lossless_8bit_rgb", JpegRgb(30, 41), 8, UJpegEncoder::MODE_LOSSLESS, EXS_JPEGProcess14SV1,
     UJpegEncoder::COLOR_SPACE_RGB},
    {"lossless_12bit_mono", JpegMono(40, 50, 16, 12), 12, UJpegEncoder::MODE_LOSSLESS, EXS_JPEGProcess14SV1,
     UJpegEncoder::COLOR_SPACE_GRAY},
    {"lossless_16bit_mono", JpegMono(40, 52, 16, 16), 16, UJpegEncoder::MODE_LOSSLESS, EXS_JPEGProcess14SV1,
     UJpegEncoder::COLOR_SPACE_GRAY},
    {"baseline_8bit_mono", JpegMono(64, 64, 8, 8), 8, UJpegEncoder::MODE_BASELINE, EXS_JPEGProcess1,
     UJpegEncoder::COLOR_SPACE_GRAY},
    {"baseline_8bit_rgb", JpegRgb(64, 64), 8, UJpegEncoder::MODE_BASELINE, EXS_JPEGProcess1,
     UJpegEncoder::COLOR_SPACE_RGB},
    {"extended_12bit_mono", JpegMono(64, 64, 16, 12), 12, UJpegEncoder::MODE_SEQUENTIAL, EXS_JPEGProcess2_4,
     UJpegEncoder::COLOR_SPACE_GRAY},
};

INSTANTIATE_TEST_SUITE_P(Dcmtk, JpegPeerEncode, ::testing::ValuesIn(kEncodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JpegEncoders, RefuseTheOtherSampleWidthAndLossy16Bit)
{
    // Encode is given no input length, so the buffers must cover the whole frame: 16 x 16 with one
    // sample and 16 x 8 with two samples both need 256 values.
    const std::vector<uint8_t> bytes(16 * 16, 10);
    const std::vector<uint16_t> words(16 * 16, 10);
    // Neither start value is what a refusal must leave, so the checks below show that a refused
    // call resets both the pointer and the length.
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    uint32_t length = 5;
    UJCompressIJG8Bit e8(UJpegEncoder::MODE_LOSSLESS, 1, 0);
    EXPECT_FALSE(e8.Encode(16, 16, 1, 1, words.data(), out, length));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(length, 0u);
    UJCompressIJG12Bit e12(UJpegEncoder::MODE_LOSSLESS, 1, 0);
    EXPECT_FALSE(e12.Encode(16, 16, 1, 1, bytes.data(), out, length));
    UJCompressIJG16Bit e16(UJpegEncoder::MODE_BASELINE, 90);
    EXPECT_FALSE(e16.Encode(16, 16, 1, 1, words.data(), out, length));
    EXPECT_EQ(out, nullptr);
    // Two or four samples per pixel are not frames the coders describe.
    EXPECT_FALSE(e8.Encode(16, 8, 1, 2, bytes.data(), out, length));
    EXPECT_FALSE(e8.SetChromaSubsampling(3, 1));
    EXPECT_TRUE(e8.SetChromaSubsampling(2, 1));
}

// Any frame that is not allocated at 8 bits goes through the 16-bit encoder, whatever its stored
// bits. The optional rawOut receives the source pixels for an exact comparison after decoding.
std::vector<uint8_t> LosslessStream(const FrameDesc& f, std::vector<uint8_t>* rawOut = nullptr)
{
    const std::vector<uint8_t> raw = MakePixels(f, 11);
    if (rawOut)
        *rawOut = raw;
    unsigned char* out = nullptr;
    uint32_t length = 0;
    bool ok;
    if (f.bitsAllocated == 8) {
        UJCompressIJG8Bit e(UJpegEncoder::MODE_LOSSLESS, 1, 0);
        ok = e.Encode(f.columns, f.rows, f.samples == 1 ? 1 : 2, f.samples, raw.data(), out, length);
    } else {
        UJCompressIJG16Bit e(UJpegEncoder::MODE_LOSSLESS, 1, 0);
        ok = e.Encode(f.columns, f.rows, 1, f.samples, reinterpret_cast<const uint16_t*>(raw.data()), out, length);
    }
    EXPECT_TRUE(ok);
    std::vector<uint8_t> stream(out, out + length);
    delete[] out;
    return stream;
}

// Serves 8-bit frames only and returns no source pixels, because a lossy stream cannot be compared
// with them exactly.
std::vector<uint8_t> BaselineStream(const FrameDesc& f)
{
    const std::vector<uint8_t> raw = MakePixels(f, 5);
    UJCompressIJG8Bit e(UJpegEncoder::MODE_BASELINE, 90);
    unsigned char* out = nullptr;
    uint32_t length = 0;
    EXPECT_TRUE(e.Encode(f.columns, f.rows, f.samples == 1 ? 1 : 2, f.samples, raw.data(), out, length));
    std::vector<uint8_t> stream(out, out + length);
    delete[] out;
    return stream;
}

TEST(JpegDecoders, TruncatedStreamsFail)
{
    const std::vector<uint8_t> lossless = LosslessStream(JpegMono(64, 64, 8, 8));
    const std::vector<uint8_t> lossless16 = LosslessStream(JpegMono(64, 64, 16, 16));
    const std::vector<uint8_t> baseline = BaselineStream(JpegRgb(64, 64));
    struct
    {
        const std::vector<uint8_t>* stream;
        int precision;
        int32_t model;
    } streams[] = {{&lossless, 8, 1}, {&lossless16, 16, 1}, {&baseline, 8, 3}};
    for (const auto& s : streams) {
        auto decoder = DecoderFor(s.precision);
        // The whole stream must decode first, so that the failures below can be put down to the
        // cut alone.
        ASSERT_TRUE(DecodeWith(*decoder, *s.stream, s.model).ok);
        // Zero gives an empty stream, and the smaller shares leave little data or none after the
        // headers. The IJG library on its own pads missing data with a warning, so the cuts late
        // in the data need the adapter to report a failure.
        for (double keep : {0.0, 0.05, 0.2, 0.5, 0.8, 0.95}) {
            std::vector<uint8_t> cut(s.stream->begin(), s.stream->begin() + size_t(keep * s.stream->size()));
            EXPECT_FALSE(DecodeWith(*decoder, cut, s.model).ok) << "kept " << keep;
        }
    }
}

TEST(JpegDecoders, HugeClaimsAreRefusedBeforeAllocation)
{
    std::vector<uint8_t> stream = LosslessStream(JpegMono(32, 32, 8, 8));
    const long sof = [&] {
        for (size_t i = 0; i + 1 < stream.size(); ++i)
            if (stream[i] == 0xFF && stream[i + 1] == 0xC3)
                return long(i);
        return -1L;
    }();
    // The start-of-image marker occupies offset 0, so a found frame header lies above it and -1
    // means none. From the header's marker, bytes 5 and 6 hold the rows and 7 and 8 the columns,
    // high byte first.
    ASSERT_GT(sof, 0);
    // Rows and columns of 65535: far more samples than the stream can carry.
    for (int i = 5; i <= 8; ++i)
        stream[size_t(sof) + size_t(i)] = 0xFF;
    UJDecompressIJG8Bit decoder;
    EXPECT_FALSE(DecodeWith(decoder, stream, 1).ok);
    // Zero rows (a height given later by a DNL marker) is refused too.
    stream[size_t(sof) + 5] = 0;
    stream[size_t(sof) + 6] = 0;
    EXPECT_FALSE(DecodeWith(decoder, stream, 1).ok);
}

TEST(JpegDecoders, DamagedStreamsNeverCrash)
{
    std::vector<uint8_t> raw;
    const std::vector<uint8_t> good = LosslessStream(JpegRgb(40, 40), &raw);
    UJDecompressIJG8Bit decoder;
    // Damage one byte at a time over the headers and a sample of the data:
    // either the frame fails, or it comes back with the header's size.
    int failures = 0;
    // Each of the first 700 bytes is damaged, then every 37th, which keeps the number of decodes
    // small.
    for (size_t at = 0; at < good.size(); at += (at < 700 ? 1 : 37)) {
        // A byte that is already 0x00 or 0xFF makes one variant equal to the good stream, which
        // may decode. The exclusive-or always changes the byte, so each position gets real damage.
        for (uint8_t value : {uint8_t(0x00), uint8_t(0xFF), uint8_t(good[at] ^ 0x5A)}) {
            std::vector<uint8_t> bad(good);
            bad[at] = value;
            const JpegDecoded d = DecodeWith(decoder, bad, 2);
            if (!d.ok) {
                ++failures;
                continue;
            }
            // No bytes-per-sample factor is needed because the 8-bit decoder delivers one byte per
            // sample. DecodeWith has by then read the full claimed size from the decoder's array.
            EXPECT_EQ(d.pixels.size(), size_t(d.columns) * d.rows * (d.model == 1 ? 1 : 3));
        }
    }
    // Guards against a decoder that accepts everything, which would otherwise pass the loop.
    EXPECT_GT(failures, 0);
    // Four components (CMYK-like) are not a frame the coders describe.
    std::vector<uint8_t> four(good);
    for (size_t i = 0; i + 9 < four.size(); ++i)
        if (four[i] == 0xFF && four[i + 1] == 0xC3) {
            // The component count follows marker, length, precision, rows and columns: 2 + 2 + 1 +
            // 2 + 2 puts it at offset 9. Only the first frame header is changed.
            four[i + 9] = 4;
            break;
        }
    EXPECT_FALSE(DecodeWith(decoder, four, 2).ok);
    // Garbage and empty input.
    EXPECT_FALSE(DecodeWith(decoder, std::vector<uint8_t>(100, 0x42), 2).ok);
    EXPECT_FALSE(DecodeWith(decoder, std::vector<uint8_t>(), 2).ok);
}

TEST(JpegDecoders, WrongPrecisionDecoderFails)
{
    const std::vector<uint8_t> stream16 = LosslessStream(JpegMono(16, 16, 16, 16));
    // A narrower IJG build would silently drop the high bits.
    UJDecompressIJG8Bit decoder8;
    EXPECT_FALSE(DecodeWith(decoder8, stream16, 1).ok);
    UJDecompressIJG12Bit decoder12;
    EXPECT_FALSE(DecodeWith(decoder12, stream16, 1).ok);
    UJDecompressIJG16Bit decoder16;
    // Success with the matching decoder shows that the stream is good, so the two refusals above
    // come from its precision.
    EXPECT_TRUE(DecodeWith(decoder16, stream16, 1).ok);
}

// The second frame is smaller, 120 pixels after 600, so size or data left over from the first
// decode would show in the comparison.
TEST(JpegDecoders, ReuseGivesOnlyTheLatestFrame)
{
    std::vector<uint8_t> raw1, raw2;
    const std::vector<uint8_t> first = LosslessStream(JpegMono(30, 20, 8, 8), &raw1);
    FrameDesc second = JpegMono(10, 12, 8, 8);
    const std::vector<uint8_t> s2 = LosslessStream(second, &raw2);
    UJDecompressIJG8Bit decoder;
    EXPECT_TRUE(DecodeWith(decoder, first, 1).pixels == raw1);
    const JpegDecoded d = DecodeWith(decoder, s2, 1);
    EXPECT_EQ(d.columns, 12);
    EXPECT_EQ(d.rows, 10);
    EXPECT_TRUE(d.pixels == raw2);
}

}  // namespace
