// The DICOM JPEG coders: JPEG lossless and baseline against DCMTK's tools,
// JPEG 2000 through round trips and damaged code-streams.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <type_traits>

#include "DcmtkPeer.h"
#include "JpegSegments.h"
#include "UDcmJpeg2000Coder.h"
#include "UDcmJpegBaseLineCoder.h"
#include "UDcmJpegLosslessCoder.h"
#include "UJpeg2000Encoder.h"

using namespace dcmtk_peer;

namespace
{

// Copying a coder has to stay a compile error. Two of the classes are checked for copy
// construction and the baseline one for copy assignment.
static_assert(!std::is_copy_constructible_v<UDcmJpegLosslessCoder>);
static_assert(!std::is_copy_assignable_v<UDcmJpegBaseLineCoder>);
static_assert(!std::is_copy_constructible_v<UDcmJpeg2000Coder>);

// Turns a frame description into coder options. The colours are passed separately because
// f.photometric is not consulted, so a test can declare a colour model that differs from the
// description. The default quality of 1 is the level the tests use for lossless coding.
UCODER_OPTION Option(const FrameDesc& f, COLOR_TYPE raw, COLOR_TYPE coded, int32_t quality = 1)
{
    UCODER_OPTION o;
    o.nQuality = quality;
    o.eRawColor = raw;
    o.eCodedColor = coded;
    o.bRawByPlane = f.planar != 0;
    o.nColumns = f.columns;
    o.nRows = f.rows;
    o.nBitsAllocated = f.bitsAllocated;
    o.nBitsStored = f.bitsStored;
    return o;
}

// Copies out the coder's current result, offering exactly the room that Size() asks for. It must
// be called before the next run on the same coder, which replaces that result.
std::vector<uint8_t> Result(UCoder& coder)
{
    std::vector<uint8_t> out(coder.Size());
    EXPECT_EQ(coder.Write(out.data(), uint32_t(out.size())), 1);
    return out;
}

// Runs one frame in the order the tests rely on: options, then input, then the conversion. Only a
// return of 1 counts as success. Both `o` and `in` are handed over by pointer, so they have to
// stay alive throughout the call.
bool RunCoder(UCoder& coder, const UCODER_OPTION& o, const std::vector<uint8_t>& in, bool encode)
{
    coder.SetOption(&o);
    coder.Read(in.data(), int32_t(in.size()));
    return (encode ? coder.Encode() : coder.Decode()) == 1;
}

// `allocated` is the container width and `stored` the bits in use, so 12-bit samples in words are
// (16, 12). Samples per pixel keeps its default of 1.
FrameDesc Mono(uint16_t rows, uint16_t columns, uint16_t allocated, uint16_t stored, const char* p = "MONOCHROME2")
{
    FrameDesc f;
    f.rows = rows;
    f.columns = columns;
    f.bitsAllocated = allocated;
    f.bitsStored = stored;
    f.photometric = p;
    return f;
}

// Bit depths keep their defaults, so this is always 8 bits per sample. A nonzero `planar` means
// whole colour planes one after the other instead of interleaved pixels.
FrameDesc Rgb(uint16_t rows, uint16_t columns, uint16_t planar = 0)
{
    FrameDesc f;
    f.rows = rows;
    f.columns = columns;
    f.samples = 3;
    f.photometric = "RGB";
    f.planar = planar;
    return f;
}

// Compresses raw pixels with dcmcjpeg; returns the first fragment and, in
// `peer`, what dcmdjpeg makes of it.
std::vector<uint8_t> PeerCompress(const FrameDesc& f, const std::vector<uint8_t>& raw, const char* option,
                                  std::vector<uint8_t>* peer = nullptr)
{
    // `option` picks the JPEG process: +e1 is lossless with first-order prediction, +eb is 8-bit
    // baseline and +ee is extended sequential. The returned fragment may end in a pad byte.
    TempDir dir;
    EXPECT_TRUE(WriteNative(dir.File("raw.dcm"), f, raw));
    EXPECT_EQ(RunTool({"dcmcjpeg", option, dir.File("raw.dcm"), dir.File("jpeg.dcm")}), 0);
    std::vector<uint8_t> stream;
    EXPECT_TRUE(ReadFirstFragment(dir.File("jpeg.dcm"), stream));
    if (peer) {
        // +px asks for interleaved colour, so the result can be compared directly with the coders'
        // interleaved output.
        EXPECT_EQ(RunTool({"dcmdjpeg", "+px", dir.File("jpeg.dcm"), dir.File("peer.dcm")}), 0);
        EXPECT_TRUE(ReadNative(dir.File("peer.dcm"), *peer));
        // Drops the pad byte of an odd-sized frame, which would otherwise break an exact
        // comparison.
        peer->resize(raw.size());
    }
    return stream;
}

// Lets dcmdjpeg decode a stream made or edited by a test. `f` goes into the file's header, so it
// has to describe the compressed stream, not the pixels it was made from, and `xfer` has to name
// the stream's own process. The result is cut or zero-filled to `size`, so a wrong length shows up
// as wrong pixels.
std::vector<uint8_t> PeerDecompress(const FrameDesc& f, E_TransferSyntax xfer, const std::vector<uint8_t>& stream,
                                    size_t size)
{
    TempDir dir;
    EXPECT_TRUE(WriteEncapsulated(dir.File("ours.dcm"), f, xfer, stream));
    EXPECT_EQ(RunTool({"dcmdjpeg", "+px", dir.File("ours.dcm"), dir.File("peer.dcm")}), 0);
    std::vector<uint8_t> peer;
    EXPECT_TRUE(ReadNative(dir.File("peer.dcm"), peer));
    peer.resize(size);
    return peer;
}

struct LosslessCase
{
    const char* name;
    FrameDesc frame;
    COLOR_TYPE color;
    int precision;  // written by DCMTK
};

// Holds no state; it lets one table of cases drive both directions, DCMTK to coder and coder to
// DCMTK.
class LosslessCoderPeer : public ::testing::TestWithParam<LosslessCase>
{
};

TEST_P(LosslessCoderPeer, DecodesDcmtkFramesExactly)
{
    const LosslessCase& c = GetParam();
    const std::vector<uint8_t> raw = MakePixels(c.frame, 21);
    const std::vector<uint8_t> stream = PeerCompress(c.frame, raw, "+e1");
    UDcmJpegLosslessCoder coder;
    ASSERT_TRUE(RunCoder(coder, Option(c.frame, c.color, c.color), stream, false));
    // Output size follows the container, not the stored bits: a 12-bit sample in a word counts as
    // 16 bits per pixel, and an RGB pixel as 3 * 1 * 8 = 24.
    const int spp = c.frame.samples, bytes = c.frame.bitsAllocated / 8;
    EXPECT_EQ(coder.Size(), raw.size());
    EXPECT_EQ(coder.OutRows(), c.frame.rows);
    EXPECT_EQ(coder.OutColumns(), c.frame.columns);
    EXPECT_EQ(coder.OutBitsPerPixel(), spp * bytes * 8);
    // One-component frames keep the colour they were declared with, so MONOCHROME1 is not turned
    // into MONOCHROME2. Colour frames come out as interleaved RGB.
    EXPECT_EQ(coder.OutColor(), spp == 1 ? c.color : COLOR_RGB);
    EXPECT_FALSE(coder.OutByPlane());
    EXPECT_TRUE(Result(coder) == raw);
}

TEST_P(LosslessCoderPeer, EncodesFramesDcmtkReadsExactly)
{
    const LosslessCase& c = GetParam();
    const std::vector<uint8_t> raw = MakePixels(c.frame, 22);
    // Kept to show that the encoder leaves the caller's buffer alone; it works on a plain pointer
    // into `raw`.
    const std::vector<uint8_t> before = raw;
    UDcmJpegLosslessCoder coder;
    ASSERT_TRUE(RunCoder(coder, Option(c.frame, c.color, c.color), raw, true));
    const std::vector<uint8_t> stream = Result(coder);
    // The coder has to pad the stream itself. WriteEncapsulated would hide a missing pad byte, so
    // the length is checked first.
    EXPECT_EQ(stream.size() % 2, 0u);
    EXPECT_TRUE(PeerDecompress(c.frame, EXS_JPEGProcess14SV1, stream, raw.size()) == raw);
    EXPECT_TRUE(raw == before);
}

// The 37 by 45 frame has 1665 bytes, an odd count that exercises the padding in both directions.
// The others cover 10, 12 and 16 stored bits in words, both monochrome kinds and colour.
const LosslessCase kLosslessCases[] = {
    {"mono8", Mono(37, 45, 8, 8), COLOR_MONOCHROME2, 8},
    {"mono12", Mono(40, 52, 16, 12), COLOR_MONOCHROME2, 16},
    {"mono16", Mono(33, 30, 16, 16), COLOR_MONOCHROME2, 16},
    {"mono1_10bit", Mono(20, 24, 16, 10, "MONOCHROME1"), COLOR_MONOCHROME1, 16},
    {"rgb8", Rgb(30, 34), COLOR_RGB, 8},
};

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Dcmtk, LosslessCoderPeer, ::testing::ValuesIn(kLosslessCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LosslessCoder, EightBitSamplesInWordsUseTheTwelveBitEncoder)
{
    const FrameDesc f = Mono(16, 20, 16, 8);
    const std::vector<uint8_t> raw = MakePixels(f, 4);
    UDcmJpegLosslessCoder coder;
    ASSERT_TRUE(RunCoder(coder, Option(f, COLOR_MONOCHROME2, COLOR_MONOCHROME2), raw, true));
    const std::vector<uint8_t> stream = Result(coder);
    size_t sof = 0;
    // Looks for the lossless frame header, marker 0xFFC3. The bound keeps the precision byte at
    // sof + 4 inside the stream, and a missing header ends the loop at a position that the next
    // assertion rejects.
    while (sof + 4 < stream.size() && !(stream[sof] == 0xFF && stream[sof + 1] == 0xC3))
        ++sof;
    ASSERT_LT(sof + 4, stream.size());
    // The precision follows two marker bytes and two length bytes. It reads 12 although the
    // samples use 8 bits, because they are stored in words.
    EXPECT_EQ(stream[sof + 4], 12);
    // And it decodes (12-bit decoder) back to the words.
    ASSERT_TRUE(RunCoder(coder, Option(f, COLOR_MONOCHROME2, COLOR_MONOCHROME2), stream, false));
    EXPECT_EQ(coder.OutBitsPerPixel(), 16);
    EXPECT_TRUE(Result(coder) == raw);
}

TEST(LosslessCoder, ColourConversionWorksOnACopy)
{
    // Planar RGB coded as interleaved YBR_FULL: converted, and the caller's
    // pixels stay as they were, whether the encode succeeds or fails.
    const FrameDesc f = Rgb(12, 16, 1);
    const std::vector<uint8_t> raw = MakePixels(f, 8);
    const std::vector<uint8_t> before = raw;
    UDcmJpegLosslessCoder coder;
    EXPECT_TRUE(RunCoder(coder, Option(f, COLOR_RGB, COLOR_YBR_FULL), raw, true));
    EXPECT_TRUE(raw == before);
    // The lossless encoder does not accept subsampled colour. Running this after a success also
    // shows that a failure clears the earlier result, so Size() is 0 and not the length of the
    // previous stream.
    EXPECT_FALSE(RunCoder(coder, Option(f, COLOR_RGB, COLOR_YBR_FULL_422), raw, true));
    EXPECT_TRUE(raw == before);
    EXPECT_EQ(coder.Size(), 0u);
}

TEST(LosslessCoder, RefusesBadFramesAndShortInput)
{
    const FrameDesc f = Mono(16, 16, 16, 12);
    const std::vector<uint8_t> raw = MakePixels(f, 9);
    UDcmJpegLosslessCoder coder;
    UCODER_OPTION o = Option(f, COLOR_MONOCHROME2, COLOR_MONOCHROME2);
    // One bit more than the 16-bit container can hold.
    o.nBitsStored = 17;
    EXPECT_FALSE(RunCoder(coder, o, raw, true));
    o = Option(f, COLOR_MONOCHROME2, COLOR_MONOCHROME2);
    // 17 rows of 16 words need 544 bytes, but the buffer has 16 * 16 * 2 = 512. The encoder has to
    // compare the two before it reads.
    o.nRows = 17;  // more rows than the buffer holds
    EXPECT_FALSE(RunCoder(coder, o, raw, true));
    o = Option(f, COLOR_MONOCHROME2, COLOR_MONOCHROME2);
    // JPEG frame headers keep each dimension in 16 bits, so 65535 is the largest width that can be
    // written.
    o.nColumns = 70000;
    EXPECT_FALSE(RunCoder(coder, o, raw, true));
    // Decoding: unknown colour, truncated and empty streams.
    ASSERT_TRUE(RunCoder(coder, Option(f, COLOR_MONOCHROME2, COLOR_MONOCHROME2), raw, true));
    const std::vector<uint8_t> stream = Result(coder);
    // The stream itself is good, so the declared colour alone has to cause the refusal.
    EXPECT_FALSE(RunCoder(coder, Option(f, COLOR_YBR_FULL_422, COLOR_YBR_FULL_422), stream, false));
    const std::vector<uint8_t> cut(stream.begin(), stream.begin() + stream.size() / 2);
    EXPECT_FALSE(RunCoder(coder, Option(f, COLOR_MONOCHROME2, COLOR_MONOCHROME2), cut, false));
    EXPECT_EQ(coder.Size(), 0u);
    // An empty vector passes a length of 0 and possibly a null pointer.
    EXPECT_FALSE(RunCoder(coder, Option(f, COLOR_MONOCHROME2, COLOR_MONOCHROME2), {}, false));
}

TEST(LosslessCoder, WriteChecksTheDestination)
{
    const FrameDesc f = Mono(8, 8, 8, 8);
    const std::vector<uint8_t> raw = MakePixels(f, 2);
    UDcmJpegLosslessCoder coder;
    ASSERT_TRUE(RunCoder(coder, Option(f, COLOR_MONOCHROME2, COLOR_MONOCHROME2), raw, true));
    // The four extra bytes stay 0xEE unless Write goes past the result.
    std::vector<uint8_t> out(coder.Size() + 4, 0xEE);
    EXPECT_EQ(coder.Write(nullptr, 1000), 0);
    // With one byte too little room Write has to refuse without copying a part; the untouched
    // first byte shows this.
    EXPECT_EQ(coder.Write(out.data(), coder.Size() - 1), 0);
    EXPECT_EQ(out[0], 0xEE);
    EXPECT_EQ(coder.Write(out.data(), coder.Size()), 1);
    EXPECT_EQ(out[coder.Size()], 0xEE);
}

TEST(LosslessCoder, OneCoderWritesOnlyItsLastResult)
{
    // Decoded pixels and encoded streams are kept in different places: each
    // Write must copy the result of the last call, and check its room.
    const FrameDesc f = Mono(16, 12, 8, 8);
    const std::vector<uint8_t> raw = MakePixels(f, 3);
    const UCODER_OPTION o = Option(f, COLOR_MONOCHROME2, COLOR_MONOCHROME2);
    UDcmJpegLosslessCoder coder;
    ASSERT_TRUE(RunCoder(coder, o, raw, true));
    const std::vector<uint8_t> stream = Result(coder);

    // The same coder now holds decoded pixels. If Size() or Write still referred to the encoded
    // stream, the size check would fail.
    ASSERT_TRUE(RunCoder(coder, o, stream, false));
    ASSERT_EQ(coder.Size(), raw.size());
    std::vector<uint8_t> out(raw.size() + 1, 0xEE);
    EXPECT_EQ(coder.Write(nullptr, 1000), 0);
    EXPECT_EQ(coder.Write(out.data(), coder.Size() - 1), 0);
    EXPECT_EQ(out[0], 0xEE);
    EXPECT_EQ(coder.Write(out.data(), coder.Size()), 1);
    EXPECT_EQ(out.back(), 0xEE);
    out.pop_back();
    EXPECT_TRUE(out == raw);

    // Going back to encoding must not return the pixels just decoded. The comparison also requires
    // that equal input gives an identical stream.
    ASSERT_TRUE(RunCoder(coder, o, raw, true));
    EXPECT_TRUE(Result(coder) == stream);

    ASSERT_TRUE(RunCoder(coder, o, stream, false));
    // Eight bytes hold no complete frame. The good decode just before leaves a result that this
    // failure must discard.
    const std::vector<uint8_t> damaged(stream.begin(), stream.begin() + 8);
    EXPECT_FALSE(RunCoder(coder, o, damaged, false));
    EXPECT_EQ(coder.Size(), 0u);
}

TEST(LosslessCoder, SecondFrameReplacesTheFirst)
{
    // The large frame comes first, so anything left over from its 4096 pixels would show in the 35
    // pixels of the small one.
    const FrameDesc big = Mono(64, 64, 8, 8), small = Mono(5, 7, 8, 8);
    const std::vector<uint8_t> a = MakePixels(big, 1), b = MakePixels(small, 2);
    UDcmJpegLosslessCoder enc;
    ASSERT_TRUE(RunCoder(enc, Option(big, COLOR_MONOCHROME2, COLOR_MONOCHROME2), a, true));
    // Copied out now, because the next encode on this coder replaces it.
    const std::vector<uint8_t> sa = Result(enc);
    ASSERT_TRUE(RunCoder(enc, Option(small, COLOR_MONOCHROME2, COLOR_MONOCHROME2), b, true));
    const std::vector<uint8_t> sb = Result(enc);
    UDcmJpegLosslessCoder dec;
    ASSERT_TRUE(RunCoder(dec, Option(big, COLOR_MONOCHROME2, COLOR_MONOCHROME2), sa, false));
    ASSERT_TRUE(RunCoder(dec, Option(small, COLOR_MONOCHROME2, COLOR_MONOCHROME2), sb, false));
    EXPECT_EQ(dec.Size(), b.size());
    EXPECT_TRUE(Result(dec) == b);
}

// Deriving from the coder base lets the test call its bit-depth scan directly, with hand-made
// bytes and without setting up a coder.
class ScanProbe : public UDcmJpegCoder
{
public:
    static int32_t Scan(const std::vector<uint8_t>& d) { return ScanJpegDataForBitDepth(d.data(), int32_t(d.size())); }
};

TEST(JpegCoderScan, WalksMarkersToTheFrameHeader)
{
    // A one-component 8 by 8 frame header of precision 12. Its length field of 11 counts itself
    // but not the marker, so the segment takes 13 bytes.
    const std::vector<uint8_t> sof = {0xFF, 0xC3, 0x00, 0x0B, 12, 0, 8, 0, 8, 1, 1, 0x11, 0};
    // Start of image and 0xFF01 have no length field, so the scan must step over two bytes for
    // each. The 0xFFE0 segment has a length of 4, which includes the length field and leaves two
    // bytes of content.
    std::vector<uint8_t> s = {0xFF, 0xD8, 0xFF, 0x01, 0xFF, 0xE0, 0x00, 0x04, 0xAA, 0xBB};
    s.insert(s.end(), sof.begin(), sof.end());
    EXPECT_EQ(ScanProbe::Scan(s), 12);
    // 0xFF00 is not a marker. The scan has to give up with 0 here, even though a valid frame
    // header follows.
    std::vector<uint8_t> stray = {0xFF, 0xD8, 0xFF, 0x00};
    stray.insert(stray.end(), sof.begin(), sof.end());
    EXPECT_EQ(ScanProbe::Scan(stray), 0);
    // The image ends before a frame header appears; 0 is the answer when no depth was found.
    EXPECT_EQ(ScanProbe::Scan({0xFF, 0xD8, 0xFF, 0xD9}), 0);
    EXPECT_EQ(ScanProbe::Scan({}), 0);
}

// Sequential frames made by DCMTK's encoder (12-bit extended and 8-bit
// baseline), as made and in the forms that other encoders write and DCMTK's
// decoder reads as well (it only warns about them): each decodes to exactly
// what dcmdjpeg makes of it.
TEST(SequentialFrames, DecodeWhereDcmdjpegDecodes)
{
    struct Case
    {
        const char* option;
        FrameDesc frame;
        uint8_t sofMarker;
        E_TransferSyntax xfer;
    };
    const Case cases[] = {
        {"+ee", Mono(40, 56, 16, 12), 0xC1, EXS_JPEGProcess2_4},
        {"+eb", Mono(40, 56, 8, 8), 0xC0, EXS_JPEGProcess1},
    };
    // A Huffman table that no scan uses, with more 1-bit codes than fit.
    const std::vector<uint8_t> unusedTable = {0xFF, 0xC4, 0x00, 0x16, 0x03, 3, 0, 0, 0, 0, 0, 0, 0, 0,
                                              0,    0,    0,    0,    0,    0, 0, 1, 2, 3};
    struct Variant
    {
        const char* name;
        // Changes a private copy of the stream; `sos` is the offset of the start-of-scan marker in
        // the unedited stream.
        std::function<void(std::vector<uint8_t>&, size_t sos)> edit;
    };
    // Sequential decoders ignore the spectral selection and successive
    // approximation bytes (Ss, Se, Ah/Al at 7, 8, 9 of a one-component
    // scan); some encoders leave them all zero.
    const Variant variants[] = {
        {"as made", [](std::vector<uint8_t>&, size_t) {}},
        {"scan bytes all zero", [](std::vector<uint8_t>& s, size_t sos) { s[sos + 7] = s[sos + 8] = s[sos + 9] = 0; }},
        {"spectral end 0", [](std::vector<uint8_t>& s, size_t sos) { s[sos + 8] = 0; }},
        {"spectral end 64", [](std::vector<uint8_t>& s, size_t sos) { s[sos + 8] = 64; }},
        {"spectral start 1", [](std::vector<uint8_t>& s, size_t sos) { s[sos + 7] = 1; }},
        {"approximation bits set", [](std::vector<uint8_t>& s, size_t sos) { s[sos + 9] = 0x11; }},
        {"unused table with a code too many",
         [&](std::vector<uint8_t>& s, size_t sos) { s.insert(s.begin() + long(sos), unusedTable.begin(), unusedTable.end()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        const std::vector<uint8_t> raw = MakePixels(c.frame, 31);
        const std::vector<uint8_t> made = PeerCompress(c.frame, raw, c.option);
        // An offset of 0 is treated as not found, which loses nothing because a JPEG stream starts
        // with its start-of-image marker.
        const size_t sof = FindSegment(made, c.sofMarker);
        ASSERT_GT(sof, 0u);
        // Confirms that DCMTK wrote the process the case is about, 12-bit or 8-bit, before
        // anything is built on it.
        ASSERT_EQ(made[sof + 4], c.frame.bitsStored);
        const size_t sos = FindSegment(made, 0xDA);
        ASSERT_GT(sos, 0u);
        // The fixed offsets in the edits depend on this: marker, length and count take 5 bytes and
        // each component 2 more, so the spectral bytes start at 7. With three components they
        // would start at 11.
        ASSERT_EQ(made[sos + 4], 1) << "one component";
        for (const Variant& v : variants) {
            SCOPED_TRACE(v.name);
            std::vector<uint8_t> stream = made;
            v.edit(stream, sos);
            // Padded here so that both decoders get the same bytes; WriteEncapsulated would
            // otherwise pad only DCMTK's copy.
            if (stream.size() % 2)
                stream.push_back(0);
            const std::vector<uint8_t> peer = PeerDecompress(c.frame, c.xfer, stream, raw.size());
            ASSERT_EQ(peer.size(), raw.size());
            // A new coder for each variant, so a table or setting from the previous stream cannot
            // help a damaged one to decode. The lossless class has to read these lossy frames too.
            UDcmJpegLosslessCoder coder;
            ASSERT_TRUE(RunCoder(coder, Option(c.frame, COLOR_MONOCHROME2, COLOR_MONOCHROME2), stream, false));
            EXPECT_EQ(coder.OutBitsPerPixel(), c.frame.bitsAllocated);
            // Compared with DCMTK's output and not with `raw`, since the compression is lossy.
            EXPECT_TRUE(Result(coder) == peer);
        }
    }
}

TEST(BaseLineCoder, DecodesLikeDcmdjpeg)
{
    // `coded` is the colour model declared to the coder. The RGB frame is declared as YBR because
    // dcmcjpeg converts colour to YCbCr for baseline compression by default.
    struct
    {
        FrameDesc frame;
        COLOR_TYPE coded;
    } cases[] = {{Mono(48, 40, 8, 8, "MONOCHROME1"), COLOR_MONOCHROME1}, {Rgb(40, 48), COLOR_YBR_FULL_422}};
    for (const auto& c : cases) {
        const std::vector<uint8_t> raw = MakePixels(c.frame, 12);
        std::vector<uint8_t> peer;
        const std::vector<uint8_t> stream = PeerCompress(c.frame, raw, "+eb", &peer);
        UDcmJpegBaseLineCoder coder;
        ASSERT_TRUE(RunCoder(coder, Option(c.frame, c.coded, c.coded), stream, false));
        // Colour is converted back to RGB on decoding, while MONOCHROME1 passes through without
        // inversion.
        EXPECT_EQ(coder.OutColor(), c.frame.samples == 1 ? COLOR_MONOCHROME1 : COLOR_RGB);
        EXPECT_EQ(coder.OutBitsPerPixel(), c.frame.samples * 8);
        EXPECT_TRUE(Result(coder) == peer);
        // Data declared RGB is not a baseline colour model.
        EXPECT_FALSE(RunCoder(coder, Option(c.frame, COLOR_RGB, COLOR_RGB), stream, false));
    }
}

TEST(BaseLineCoder, EncodesWhatDcmdjpegReads)
{
    // Planar input, so the encoder has to interleave the planes as well as convert the colour.
    const FrameDesc f = Rgb(64, 80, 1);
    const std::vector<uint8_t> raw = MakePixels(f, 13);
    const std::vector<uint8_t> before = raw;
    UDcmJpegBaseLineCoder coder;
    ASSERT_TRUE(RunCoder(coder, Option(f, COLOR_RGB, COLOR_YBR_FULL_422, 3), raw, true));
    EXPECT_TRUE(raw == before);
    const std::vector<uint8_t> stream = Result(coder);
    // Describes the encoded stream and not the input: interleaved and subsampled. DCMTK takes the
    // colour model from this header, so keeping the source's RGB here would change how it reads
    // the frame.
    FrameDesc stored = f;
    stored.planar = 0;
    stored.photometric = "YBR_FULL_422";
    const std::vector<uint8_t> peer = PeerDecompress(stored, EXS_JPEGProcess1, stream, raw.size());
    // dcmdjpeg gives interleaved RGB; compare with the planar input.
    std::vector<uint8_t> interleaved(raw.size());
    // Pixels per plane, here 64 * 80 = 5120. The blue sample of pixel 1 is then raw[2 * 5120 + 1]
    // = raw[10241] and moves to position 3 * 1 + 2 = 5.
    const size_t n = raw.size() / 3;
    for (size_t i = 0; i < n; ++i)
        for (size_t k = 0; k < 3; ++k)
            interleaved[3 * i + k] = raw[k * n + i];
    // The test pixels carry independent noise per channel, which 4:2:2
    // chroma sampling cannot keep: a colour mix-up would score near 10 dB.
    EXPECT_GT(Psnr(peer, interleaved, 1, 8), 25.0);
    // Our own decoder gives DCMTK's pixels exactly.
    ASSERT_TRUE(RunCoder(coder, Option(stored, COLOR_YBR_FULL_422, COLOR_YBR_FULL_422), stream, false));
    EXPECT_TRUE(Result(coder) == peer);
}

TEST(BaseLineCoder, LosslessLevelGetsTheHighestQuality)
{
    const FrameDesc f = Mono(64, 64, 8, 8);
    const std::vector<uint8_t> raw = MakePixels(f, 14);
    // Each level gets its own coder, so equal streams come from the level and not from state left
    // by an earlier call.
    auto encode = [&](int32_t level) {
        UDcmJpegBaseLineCoder coder;
        EXPECT_TRUE(RunCoder(coder, Option(f, COLOR_MONOCHROME2, COLOR_MONOCHROME2, level), raw, true));
        return Result(coder);
    };
    // Level 1 (lossless, which baseline cannot do) and the unknown level 9 both have to give the
    // stream of level 2. Level 4 has to differ, which proves that the level has an effect at all.
    const std::vector<uint8_t> high = encode(2), lossless = encode(1), other = encode(9), low = encode(4);
    EXPECT_TRUE(lossless == high);
    EXPECT_TRUE(other == high);
    EXPECT_FALSE(low == high);
    UDcmJpegBaseLineCoder decoder;
    ASSERT_TRUE(RunCoder(decoder, Option(f, COLOR_MONOCHROME2, COLOR_MONOCHROME2), lossless, false));
    // 40 dB at 8 bits allows a mean squared error of about 6.5, or some 2.5 grey levels per
    // sample.
    EXPECT_GT(Psnr(Result(decoder), raw, 1, 8), 40.0);
}

TEST(BaseLineCoder, RefusesOtherWidths)
{
    const FrameDesc f = Mono(8, 8, 16, 12);
    const std::vector<uint8_t> raw = MakePixels(f, 1);
    UDcmJpegBaseLineCoder coder;
    // Baseline JPEG has 8-bit samples. Level 2 is accepted for 8-bit frames, so the refusal is due
    // to the width.
    EXPECT_FALSE(RunCoder(coder, Option(f, COLOR_MONOCHROME2, COLOR_MONOCHROME2, 2), raw, true));
}

// JPEG 2000.

double Jpeg2000Rate(double q)
{
    // Expected rate for a quality from 1 to 100. The two branches nearly meet at 50 (about 0.0196
    // for 49 and 0.0202 for 50). The split is needed because the first one divides by zero at 100
    // and the second is negative for low values, for instance about -0.073 at 1.
    return q < 50 ? 1.0 / (100 - q) : q * q * 0.0000374 - 0.0733;
}

TEST(Jpeg2000Encoder, QualityIsClampedAndSetsTheRate)
{
    UJpeg2000Encoder e;
    // Until a quality is set the encoder has no rate, and this has to be distinguishable from a
    // rate that was chosen.
    EXPECT_FALSE(e.IsRateSet());
    // Values outside 1 to 100 are pulled to the nearer end: 120 becomes 100, with a rate of about
    // 0.3007, and 0 becomes 1.
    e.SetQuality(120);
    EXPECT_TRUE(e.IsRateSet());
    EXPECT_DOUBLE_EQ(e.GetQuality(), 100);
    EXPECT_DOUBLE_EQ(e.GetRate(), Jpeg2000Rate(100));
    e.SetQuality(0);
    EXPECT_DOUBLE_EQ(e.GetQuality(), 1);
    EXPECT_DOUBLE_EQ(e.GetRate(), 1.0 / 99);
    e.SetQuality(65);
    // The formula is written out here, so this check does not depend on the helper; 65 gives about
    // 0.0847.
    EXPECT_DOUBLE_EQ(e.GetRate(), 65.0 * 65.0 * 0.0000374 - 0.0733);
}

// bytesOut is the size of a decoded sample, used for the expected bits per pixel and for reading
// the samples in Psnr. It is 2 for 12-bit data, which stays in words.
struct J2kCase
{
    const char* name;
    FrameDesc frame;
    COLOR_TYPE color;
    int bytesOut;
};

class Jpeg2000RoundTrip : public ::testing::TestWithParam<J2kCase>
{
};

TEST_P(Jpeg2000RoundTrip, LosslessIsExactAndLossyIsClose)
{
    const J2kCase& c = GetParam();
    const std::vector<uint8_t> raw = MakePixels(c.frame, 31);
    const std::vector<uint8_t> before = raw;
    UDcmJpeg2000Coder coder;
    // One coder does all four runs, switching between encoding and decoding, so each result is
    // copied out before the next run.
    ASSERT_TRUE(RunCoder(coder, Option(c.frame, c.color, c.color, 1), raw, true));
    const std::vector<uint8_t> lossless = Result(coder);
    // Guards the fixed positions read below.
    ASSERT_GE(lossless.size(), 4u);
    // A raw code-stream: SOC then SIZ, ending with EOC.
    EXPECT_EQ(lossless[0], 0xFF);
    EXPECT_EQ(lossless[1], 0x4F);
    EXPECT_EQ(lossless[2], 0xFF);
    EXPECT_EQ(lossless[3], 0x51);
    EXPECT_EQ(lossless[lossless.size() - 2], 0xFF);
    EXPECT_EQ(lossless[lossless.size() - 1], 0xD9);
    EXPECT_TRUE(raw == before);

    ASSERT_TRUE(RunCoder(coder, Option(c.frame, c.color, c.color), lossless, false));
    EXPECT_EQ(coder.OutRows(), c.frame.rows);
    EXPECT_EQ(coder.OutColumns(), c.frame.columns);
    EXPECT_EQ(coder.OutBitsPerPixel(), c.frame.samples * c.bytesOut * 8);
    EXPECT_EQ(coder.OutColor(), c.frame.samples == 1 ? c.color : COLOR_RGB);
    EXPECT_TRUE(Result(coder) == raw);

    // Level 2 is the first lossy level. The stream must get smaller, which shows that the level
    // reaches the encoder.
    ASSERT_TRUE(RunCoder(coder, Option(c.frame, c.color, c.color, 2), raw, true));
    const std::vector<uint8_t> lossy = Result(coder);
    EXPECT_LT(lossy.size(), lossless.size());
    ASSERT_TRUE(RunCoder(coder, Option(c.frame, c.color, c.color), lossy, false));
    // The peak comes from the stored bits, not the container. 30 dB allows a root mean square
    // error of about 3.2 percent of it: roughly 8 for 8-bit data and 129 for 12-bit data.
    EXPECT_GT(Psnr(Result(coder), raw, c.bytesOut, c.frame.bitsStored), 30.0);
}

const J2kCase kJ2kCases[] = {
    {"mono8", Mono(64, 72, 8, 8), COLOR_MONOCHROME2, 1},
    {"mono12", Mono(64, 64, 16, 12), COLOR_MONOCHROME2, 2},
    {"mono16", Mono(40, 48, 16, 16), COLOR_MONOCHROME1, 2},
    {"rgb", Rgb(48, 64), COLOR_RGB, 1},
};

INSTANTIATE_TEST_SUITE_P(Codec, Jpeg2000RoundTrip, ::testing::ValuesIn(kJ2kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Gives a losslessly coded frame for the tests below. It uses seed 5, and a test that compares
// decoded pixels has to call MakePixels with the same seed.
std::vector<uint8_t> J2kStream(const FrameDesc& f, COLOR_TYPE color)
{
    const std::vector<uint8_t> raw = MakePixels(f, 5);
    UDcmJpeg2000Coder coder;
    EXPECT_TRUE(RunCoder(coder, Option(f, color, color, 1), raw, true));
    return Result(coder);
}

TEST(Jpeg2000Coder, YbrNeedsALossyLevel)
{
    FrameDesc f = Rgb(16, 16);
    f.photometric = "YBR_FULL";
    const std::vector<uint8_t> raw = MakePixels(f, 3);
    UDcmJpeg2000Coder coder;
    // The same pixels are refused at the lossless level and accepted at level 2, so the level
    // decides and not the data.
    EXPECT_FALSE(RunCoder(coder, Option(f, COLOR_YBR_FULL, COLOR_YBR_FULL, 1), raw, true));
    EXPECT_TRUE(RunCoder(coder, Option(f, COLOR_YBR_FULL, COLOR_YBR_FULL, 2), raw, true));
}

TEST(Jpeg2000Coder, TruncatedAndDamagedStreamsFail)
{
    const FrameDesc f = Mono(64, 64, 16, 12);
    const std::vector<uint8_t> good = J2kStream(f, COLOR_MONOCHROME2);
    UDcmJpeg2000Coder coder;
    const UCODER_OPTION o = Option(f, COLOR_MONOCHROME2, COLOR_MONOCHROME2);
    // Shows that the untouched stream decodes, so the failures below come from the damage.
    ASSERT_TRUE(RunCoder(coder, o, good, false));
    for (double keep : {0.0, 0.1, 0.5, 0.9}) {
        // A share of 0.0 gives an empty stream. Even with nine tenths present the decode must fail
        // instead of returning a partly filled picture.
        const std::vector<uint8_t> cut(good.begin(), good.begin() + size_t(keep * good.size()));
        EXPECT_FALSE(RunCoder(coder, o, cut, false)) << keep;
        EXPECT_EQ(coder.Size(), 0u);
    }
    // Damage every header byte and a sample of the data: never a crash, and
    // a frame that decodes has the size it claims.
    for (size_t at = 0; at < good.size(); at += (at < 200 ? 1 : 53))
        for (uint8_t v : {uint8_t(0x00), uint8_t(0xFF), uint8_t(good[at] ^ 0x33)}) {
            // A fresh copy each time, so exactly one position is changed. The first 200 bytes are
            // all tried, then every 53rd to keep the run short.
            std::vector<uint8_t> bad(good);
            bad[at] = v;
            // Either outcome is allowed, since a changed data byte may still decode. What must
            // hold is the size: an intact frame here claims 64 * 64 * 16 / 8 = 8192 bytes.
            if (RunCoder(coder, o, bad, false)) {
                EXPECT_EQ(coder.Size(), uint32_t(coder.OutRows() * coder.OutColumns() * coder.OutBitsPerPixel() / 8));
            }
        }
    // Neither a code-stream nor a JP2 file.
    EXPECT_FALSE(RunCoder(coder, o, std::vector<uint8_t>(64, 0x11), false));
}

// Overwrites four bytes in place, highest byte first, so at + 3 must lie inside the buffer. 60000
// is written as 00 00 EA 60.
void PutBe32(std::vector<uint8_t>& s, size_t at, uint32_t v)
{
    s[at] = uint8_t(v >> 24);
    s[at + 1] = uint8_t(v >> 16);
    s[at + 2] = uint8_t(v >> 8);
    s[at + 3] = uint8_t(v);
}

TEST(Jpeg2000Coder, HugeOrOddImagesAreRefusedBeforeDecoding)
{
    const FrameDesc f = Rgb(32, 32);
    const std::vector<uint8_t> good = J2kStream(f, COLOR_RGB);
    UDcmJpeg2000Coder coder;
    const UCODER_OPTION o = Option(f, COLOR_RGB, COLOR_RGB);
    ASSERT_TRUE(RunCoder(coder, o, good, false));
    // SIZ: Xsiz at 8, Ysiz at 12, tile size at 24 and 28, components from 42.
    std::vector<uint8_t> huge(good);
    // Each side fits in 16 bits, but the picture would need 60000 * 60000 * 3 bytes, about 10.8
    // GB. The tile grows with it, so the header still describes a single tile and the total size
    // is what remains to be refused.
    PutBe32(huge, 8, 60000);
    PutBe32(huge, 12, 60000);
    PutBe32(huge, 24, 60000);
    PutBe32(huge, 28, 60000);
    EXPECT_FALSE(RunCoder(coder, o, huge, false));
    std::vector<uint8_t> wide(good);
    // Here the total is small, 70000 * 32 * 3 bytes, but the width is beyond 65535 and does not
    // fit a 16-bit DICOM dimension.
    PutBe32(wide, 8, 70000);
    PutBe32(wide, 24, 70000);
    EXPECT_FALSE(RunCoder(coder, o, wide, false));
    // Components of different sizes (the second one subsampled).
    std::vector<uint8_t> subsampled(good);
    // Each component has three bytes: depth, horizontal step and vertical step. Offset 46 is the
    // horizontal step of the second one, and 2 halves its width, so the planes no longer match.
    subsampled[42 + 3 + 1] = 2;
    EXPECT_FALSE(RunCoder(coder, o, subsampled, false));
}

// The growing counterpart of PutBe32, for building data from front to back.
void AppendBe32(std::vector<uint8_t>& s, uint32_t v)
{
    s.push_back(uint8_t(v >> 24));
    s.push_back(uint8_t(v >> 16));
    s.push_back(uint8_t(v >> 8));
    s.push_back(uint8_t(v));
}

// Writes a length, a type and the body. The length includes the 8 bytes of the box header, so a
// 14-byte body gives 22. Exactly four characters are read from `type`.
void AppendBox(std::vector<uint8_t>& s, const char* type, const std::vector<uint8_t>& body)
{
    AppendBe32(s, uint32_t(8 + body.size()));
    s.insert(s.end(), type, type + 4);
    s.insert(s.end(), body.begin(), body.end());
}

// A minimal JP2 file around a code-stream: signature, file type, header
// (image header and enumerated colour) and the code-stream box.
std::vector<uint8_t> WrapJp2(const std::vector<uint8_t>& codestream, const FrameDesc& f, bool grey)
{
    // This box already contains its own length of 12, so it does not go through AppendBox.
    std::vector<uint8_t> file = {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50, 0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A};
    std::vector<uint8_t> ftyp = {'j', 'p', '2', ' ', 0, 0, 0, 0, 'j', 'p', '2', ' '};
    AppendBox(file, "ftyp", ftyp);
    std::vector<uint8_t> ihdr;
    // Height comes before width in the image header, and the fields must add up to 14 bytes in
    // this order.
    AppendBe32(ihdr, f.rows);
    AppendBe32(ihdr, f.columns);
    ihdr.push_back(0);
    ihdr.push_back(uint8_t(f.samples));
    // The depth is stored minus one, so 8 bits are written as 7.
    ihdr.push_back(uint8_t(f.bitsStored - 1));
    ihdr.push_back(7);
    ihdr.push_back(0);
    ihdr.push_back(0);
    std::vector<uint8_t> colr = {1, 0, 0};
    // The enumerated colour space: 17 is greyscale and 16 is sRGB.
    AppendBe32(colr, grey ? 17 : 16);
    std::vector<uint8_t> jp2h;
    // Both boxes are nested in the header box, whose length covers them, so they are built first:
    // 22 + 15 bytes of content make a box of 45.
    AppendBox(jp2h, "ihdr", ihdr);
    AppendBox(jp2h, "colr", colr);
    AppendBox(file, "jp2h", jp2h);
    AppendBox(file, "jp2c", codestream);
    return file;
}

TEST(Jpeg2000Coder, DecodesJp2Files)
{
    for (const FrameDesc& f : {Mono(30, 40, 8, 8), Rgb(20, 24)}) {
        const bool grey = f.samples == 1;
        const COLOR_TYPE color = grey ? COLOR_MONOCHROME2 : COLOR_RGB;
        const std::vector<uint8_t> raw = MakePixels(f, 5);
        // The wrapper gets the same description as the code-stream, so the two headers agree on
        // size, components and depth.
        const std::vector<uint8_t> jp2 = WrapJp2(J2kStream(f, color), f, grey);
        UDcmJpeg2000Coder coder;
        ASSERT_TRUE(RunCoder(coder, Option(f, color, color), jp2, false));
        EXPECT_TRUE(Result(coder) == raw);
        // A JP2 file whose code-stream box is cut short fails.
        const std::vector<uint8_t> cut(jp2.begin(), jp2.end() - 40);
        // The box still announces its full length while the last 40 bytes are gone. The decoder
        // must report this and not return the part it could read.
        EXPECT_FALSE(RunCoder(coder, Option(f, color, color), cut, false));
    }
}

}  // namespace
