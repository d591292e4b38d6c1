// The DICOM RLE coder: run building, and round trips against DCMTK's own RLE
// tools (dcmcrle, dcmdrle) as the peer; damaged streams.

#include "DcmPeerSupport.h"
#include "UDcmRLECoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
using dcmpeer::Bytes;
using dcmpeer::Frame;

// Bits allocated means bits per pixel for 8-bit colour (24) but bits per sample for 16-bit colour
// (16), so callers pick the number by format. The coded side is marked planar even when the raw
// side is interleaved.
UCODER_OPTION RleOption(COLOR_TYPE raw, bool rawPlanes, COLOR_TYPE coded, int columns, int rows, int bitsAllocated,
                     int bitsStored)
{
    UCODER_OPTION o;
    o.eRawColor = raw;
    o.bRawByPlane = rawPlanes;
    o.eCodedColor = coded;
    o.bCodedByPlane = true;
    o.nColumns = columns;
    o.nRows = rows;
    o.nBitsAllocated = bitsAllocated;
    o.nBitsStored = bitsStored;
    return o;
}

// A fresh coder for each call, so nothing carries over between encodings. Size() is read after
// Encode() because it gives the length that Write() needs. When Encode() refuses, the function
// returns before touching out, which then keeps its old contents.
bool EncodeWith(const UCODER_OPTION& o, const Bytes& raw, Bytes& out)
{
    UDcmRLECoder coder;
    coder.SetOption(&o);
    coder.Read(raw.data(), static_cast<int32_t>(raw.size()));
    if (coder.Encode() != 1)
        return false;
    out.assign(coder.Size(), 0);
    return coder.Write(out.data(), static_cast<uint32_t>(out.size())) == 1;
}

// The caller owns the coder, so it can ask for Size(), OutColor() and the like afterwards, or
// decode several streams with one object. A failed decode returns 0 before out is assigned, so out
// still holds the previous frame and must not be read as the result.
int RleDecodeWith(UDcmRLECoder& coder, const UCODER_OPTION& o, const Bytes& stream, Bytes& out)
{
    coder.SetOption(&o);
    coder.Read(stream.data(), static_cast<int32_t>(stream.size()));
    if (coder.Decode() != 1)
        return 0;
    out.assign(coder.Size(), 0);
    return coder.Write(out.data(), static_cast<uint32_t>(out.size()));
}

// The segment bytes of a one-segment encoding.
Bytes Segment(const Bytes& row, int columns)
{
    Bytes out;
    // EXPECT is used because the fatal ASSERT macros need a function that returns void. The size
    // check that follows then keeps begin() + 64 inside the vector when the encoding failed.
    EXPECT_TRUE(EncodeWith(RleOption(COLOR_MONOCHROME2, false, COLOR_MONOCHROME2, columns, 1, 8, 8), row, out));
    if (out.size() < 64)
        return {};
    return Bytes(out.begin() + 64, out.end());
}

// Pixels with runs of several lengths and stretches without repeats.
Bytes Pattern(size_t n, unsigned seed)
{
    Bytes p(n);
    for (size_t i = 0; i < n; ++i)
    {
        // Blocks of 11 bytes cycle through four kinds: one constant equal to the seed, one of 0xFF
        // and two that vary. With seed 5, byte 0 gives (0 + 5) % 4 = 1, so the data starts with
        // eleven 0xFF; byte 33 gives (3 + 5) % 4 = 0, so eleven bytes of 5 follow there. In the
        // varying blocks neighbours differ by 37 or 38 modulo 256, so they hold no runs.
        const size_t block = (i / 11 + seed) % 4;
        p[i] = block == 0 ? static_cast<unsigned char>(seed) : block == 1 ? 0xFF
                                                            : static_cast<unsigned char>(i * 37 + seed * 13 + (i >> 5));
    }
    return p;
}

TEST(RleRuns, RunBuildingTable)
{
    struct Case
    {
        const char* name;
        Bytes row;
        Bytes runs;
    };
    Bytes literal300(300);
    for (size_t i = 0; i < 300; ++i)
        literal300[i] = static_cast<unsigned char>(i % 2 ? i : 255 - i / 2); // no two neighbours equal
    Bytes expect300;
    // A literal run holds at most 128 bytes, so 300 bytes split into 128 + 128 + 44. The control
    // byte is the length less one: 0x7F, 0x7F and 0x2B.
    for (size_t start : {0u, 128u, 256u})
    {
        const size_t n = start == 256 ? 44 : 128;
        expect300.push_back(static_cast<unsigned char>(n - 1));
        expect300.insert(expect300.end(), literal300.begin() + start, literal300.begin() + start + n);
    }
    // A control byte up to 0x7F copies that many plus one bytes; one from 0x81 up repeats the next
    // byte 257 minus its value times. So 0xFE is three equal bytes and 0x81 is 128, the longest
    // run, which is why 130 equal bytes need a second run 0xFF for the last two. A pair stays a
    // run at the end of the row, but joins the literal when a different byte follows.
    const Case cases[] = {
        {"three then one", {0, 0, 0, 1}, {0xFE, 0x00, 0x00, 0x01}},
        {"pending pair", {5, 5}, {0xFF, 0x05}},
        {"pair then different", {5, 5, 6}, {0x02, 5, 5, 6}},
        {"single", {9}, {0x00, 9}},
        {"130 equal", Bytes(130, 7), {0x81, 7, 0xFF, 7}},
        {"128 equal", Bytes(128, 7), {0x81, 7}},
        {"300 literal", literal300, expect300},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Segment(c.row, static_cast<int>(c.row.size())), c.runs) << c.name;
}

TEST(RleRuns, NoRunCrossesARowEnd)
{
    // Two rows of four equal bytes: one run per row, not one run of eight.
    EXPECT_EQ(Segment(Bytes(8, 3), 4), (Bytes{0xFD, 3, 0xFD, 3}));
}

TEST(RleRuns, OddSegmentsArePaddedBeforeTheNext)
{
    struct Case
    {
        const char* name;
        Bytes red;
        // Coded length of the red segment before any padding byte is added.
        size_t redLen;
    };
    const Case cases[] = {
        {"odd red plane", {1, 2, 3, 3, 3, 3, 3, 3, 3}, 5}, // 01 01 02 FA 03
        {"even red plane", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 10},
        {"run and literal", {1, 1, 1, 1, 1, 1, 1, 1, 2}, 4}, // F9 01 00 02
    };
    for (const auto& c : cases)
    {
        // Three planes of nine bytes one after the other. Green and blue are constant, so each
        // codes to two bytes (257 - 9 = 0xF8, then the value), and only the red segment's length
        // varies between cases.
        Bytes planar = c.red;
        planar.insert(planar.end(), 9, 0x40);
        planar.insert(planar.end(), 9, 0x41);
        Bytes enc;
        ASSERT_TRUE(EncodeWith(RleOption(COLOR_RGB, true, COLOR_RGB, 9, 1, 24, 8), planar, enc)) << c.name;
        uint32_t head[4];
        // The header starts with the segment count, followed by the offsets of the segments. The
        // values are little-endian in the stream, so this plain copy reads them correctly on a
        // little-endian machine.
        std::memcpy(head, enc.data(), 16);
        EXPECT_EQ(head[0], 3u);
        EXPECT_EQ(head[1], 64u);
        // Rounds the red length up to even. For the odd red plane 5 becomes 6, so green starts at
        // 70, blue at 72 and the stream ends at 74.
        const size_t padded = c.redLen + (c.redLen & 1);
        EXPECT_EQ(head[2], 64u + padded) << c.name;
        EXPECT_EQ(head[3], 64u + padded + 2u) << c.name; // green F8 40
        if (c.redLen & 1)
        {
            EXPECT_EQ(enc[64 + c.redLen], 0) << c.name;
        }
        EXPECT_EQ(enc.size(), head[3] + 2u) << c.name; // blue F8 41, not padded
        EXPECT_EQ(Bytes(enc.begin() + head[2], enc.begin() + head[2] + 2), (Bytes{0xF8, 0x40})) << c.name;
    }
}

TEST(RleCoder, EncodeRefusesWhatItCannotCode)
{
    const Bytes raw(12, 1);
    Bytes out;
    // The 12 raw bytes are exactly enough for the 16-bit, 48-bit, 4:2:2 and RGB to monochrome
    // shapes below, so those refusals come from the format and not from a short buffer. The
    // 11-byte case tests the short buffer itself: 4 x 1 RGB pixels need 12.
    EXPECT_FALSE(EncodeWith(RleOption(COLOR_MONOCHROME2, false, COLOR_MONOCHROME2, 0, 1, 8, 8), raw, out));
    EXPECT_FALSE(EncodeWith(RleOption(COLOR_MONOCHROME2, false, COLOR_MONOCHROME2, 6, 1, 16, 12), raw, out));
    EXPECT_FALSE(EncodeWith(RleOption(COLOR_RGB, false, COLOR_RGB, 2, 1, 16, 16), raw, out));
    EXPECT_FALSE(EncodeWith(RleOption(COLOR_RGB, false, COLOR_RGB, 2, 1, 48, 16), raw, out));
    EXPECT_FALSE(EncodeWith(RleOption(COLOR_YBR_FULL_422, false, COLOR_YBR_FULL_422, 4, 1, 24, 8), raw, out));
    EXPECT_FALSE(EncodeWith(RleOption(COLOR_RGB, false, COLOR_MONOCHROME2, 4, 1, 24, 8), raw, out));
    EXPECT_FALSE(EncodeWith(RleOption(COLOR_RGB, false, COLOR_RGB, 4, 1, 24, 8), Bytes(11, 1), out));
    UDcmRLECoder coder;
    UCODER_OPTION o = RleOption(COLOR_MONOCHROME2, false, COLOR_MONOCHROME2, 4, 1, 8, 8);
    coder.SetOption(&o);
    // Calls the coder directly because EncodeWith takes its pointer from a vector. Here a null
    // pointer comes with a length that would fit the 4 x 1 frame, so the length check alone cannot
    // catch it.
    coder.Read(nullptr, 4);
    EXPECT_EQ(coder.Encode(), 0);
}

TEST(RleCoder, FailedEncodeLeavesTheCallersPixelsAlone)
{
    Bytes raw = Pattern(30, 3);
    const Bytes orig = raw;
    Bytes out;
    // Convertible colour change, then the coder codes it: the caller's pixels stay RGB.
    ASSERT_TRUE(EncodeWith(RleOption(COLOR_RGB, false, COLOR_YBR_FULL, 5, 2, 24, 8), raw, out));
    EXPECT_EQ(raw, orig);
    // Zero stored bits make this encode fail, while the change from MONOCHROME1 to MONOCHROME2
    // would call for inverted pixels. The comparison after it shows that the inversion did not
    // reach the caller's buffer.
    EXPECT_FALSE(EncodeWith(RleOption(COLOR_MONOCHROME1, false, COLOR_MONOCHROME2, 5, 2, 8, 0), raw, out));
    EXPECT_EQ(raw, orig);
}

// ---- DCMTK as the peer ----------------------------------------------------------

struct RlePeerCase
{
    const char* name;
    // The braces in the table give rows, columns, samples, bits allocated, bits stored, planar
    // flag and photometric name, then optionally the number of frames. So {9, 1, ...} is nine rows
    // of one column.
    Frame frame;
    COLOR_TYPE coded;
};

const RlePeerCase kRlePeerCases[] = {
    {"mono8", {37, 53, 1, 8, 8, 0, "MONOCHROME2"}, COLOR_MONOCHROME2},
    {"mono8 one column", {9, 1, 1, 8, 8, 0, "MONOCHROME1"}, COLOR_MONOCHROME1},
    {"mono16 12 stored", {31, 40, 1, 16, 12, 0, "MONOCHROME2"}, COLOR_MONOCHROME2},
    {"mono16 full", {17, 300, 1, 16, 16, 0, "MONOCHROME2"}, COLOR_MONOCHROME2},
    {"rgb interleaved", {13, 29, 3, 8, 8, 0, "RGB"}, COLOR_RGB},
    {"rgb planar", {21, 16, 3, 8, 8, 1, "RGB"}, COLOR_RGB},
    {"rgb16 one frame", {19, 23, 3, 16, 16, 0, "RGB"}, COLOR_RGB},
    {"rgb16 12 stored planar", {14, 9, 3, 16, 12, 1, "RGB"}, COLOR_RGB},
    {"rgb16 two frames", {11, 17, 3, 16, 16, 0, "RGB", 2}, COLOR_RGB},
};

Bytes PixelsFor(const Frame& f, unsigned seed)
{
    const size_t n = static_cast<size_t>(f.rows) * f.columns * f.samples * (f.bitsAllocated / 8) * f.frames;
    Bytes p = Pattern(n, seed);
    // In little-endian 16-bit samples the odd indexes are the high bytes. With 12 bits stored the
    // mask is (1 << 4) - 1 = 0x0F; with 16 stored it is 0xFF and changes nothing.
    if (f.bitsAllocated == 16)
        for (size_t i = 1; i < n; i += 2)
            p[i] &= static_cast<unsigned char>((1u << (f.bitsStored - 8)) - 1); // stored bits only
    return p;
}

// Interleaved order of what a planar file holds.
Bytes Interleaved(const Frame& f, const Bytes& p)
{
    // Both the coder and dcmdrle are expected to hand back colour pixel by pixel, so planar input
    // has to be reordered before it can serve as the reference. Everything else is already in that
    // order.
    if (f.samples != 3 || f.planar == 0)
        return p;
    return dcmpeer::InterleavePlanes(p, static_cast<size_t>(f.rows) * f.columns, static_cast<size_t>(f.bitsAllocated / 8));
}

TEST(RleCoderPeer, DecodesWhatDcmcrleMakesBitExactly)
{
    dcmpeer::TempDir dir;
    ASSERT_TRUE(dir.Ok());
    unsigned seed = 1;
    for (const auto& c : kRlePeerCases)
    {
        const Frame& f = c.frame;
        // Raising the seed here gives each case other pixels and also its own file names below, so
        // no case can read a file left by an earlier one.
        const Bytes raw = PixelsFor(f, seed++);
        const std::string in = dir.File(std::string("in") + std::to_string(seed) + ".dcm");
        const std::string rle = dir.File(std::string("rle") + std::to_string(seed) + ".dcm");
        const std::string back = dir.File(std::string("back") + std::to_string(seed) + ".dcm");
        ASSERT_TRUE(dcmpeer::WriteRaw(in, f, raw)) << c.name;
        ASSERT_EQ(dcmpeer::Run({"dcmcrle", in, rle}), 0) << c.name;
        ASSERT_EQ(dcmpeer::Run({"dcmdrle", rle, back}), 0) << c.name;
        Bytes peerRaw;
        ASSERT_TRUE(dcmpeer::ReadRawPixels(back, peerRaw)) << c.name;

        // dcmcrle writes one fragment per frame; the coder decodes one frame
        // at a time.
        UDcmRLECoder coder;
        // RGB with 16-bit samples passes 16 here, not 48, yet OutBitsPerPixel() must report 48
        // after decoding. Only 8-bit colour is described by its whole pixel of 24 bits.
        const int bits = f.samples == 3 && f.bitsAllocated == 8 ? 24 : f.bitsAllocated;
        const UCODER_OPTION o = RleOption(c.coded, false, c.coded, f.columns, f.rows, bits, f.bitsStored);
        Bytes ours;
        for (int frame = 0; frame < f.frames; ++frame)
        {
            Bytes fragment, decoded;
            ASSERT_TRUE(dcmpeer::ReadFragment(rle, fragment, static_cast<unsigned long>(frame))) << c.name << " " << frame;
            ASSERT_EQ(RleDecodeWith(coder, o, fragment, decoded), 1) << c.name << " " << frame;
            ours.insert(ours.end(), decoded.begin(), decoded.end());
            EXPECT_EQ(coder.OutBitsPerPixel(), f.samples * f.bitsAllocated) << c.name;
            EXPECT_EQ(coder.OutColor(), f.samples == 3 ? COLOR_RGB : c.coded) << c.name;
            EXPECT_FALSE(coder.OutByPlane());
        }
        // Two references are used: the pixels that went in, and what dcmdrle makes of the same
        // file. The first would show a loss in the whole round trip, the second a difference
        // between the two decoders.
        EXPECT_EQ(ours, Interleaved(f, raw)) << c.name;
        EXPECT_EQ(ours, peerRaw) << c.name;
    }
}

TEST(RleCoderPeer, DcmdrleDecodesWhatWeEncode)
{
    dcmpeer::TempDir dir;
    ASSERT_TRUE(dir.Ok());
    unsigned seed = 40;
    for (const auto& c : kRlePeerCases)
    {
        // A copy, because the planar flag is changed further down to describe the coded stream
        // instead of the raw pixels.
        Frame f = c.frame;
        if (f.bitsAllocated != 8)
            continue; // 16-bit samples are not encoded
        const Bytes raw = PixelsFor(f, seed++);
        Bytes stream;
        ASSERT_TRUE(EncodeWith(RleOption(c.coded, f.planar == 1, c.coded, f.columns, f.rows, f.samples * 8, 8), raw, stream))
            << c.name;
        // RLE colour frames are always planar.
        f.planar = f.samples == 3 ? 1 : 0;
        const std::string rle = dir.File(std::string("ours") + std::to_string(seed) + ".dcm");
        const std::string back = dir.File(std::string("peer") + std::to_string(seed) + ".dcm");
        ASSERT_TRUE(dcmpeer::WriteRle(rle, f, stream)) << c.name;
        ASSERT_EQ(dcmpeer::Run({"dcmdrle", rle, back}), 0) << c.name;
        Bytes peerRaw;
        ASSERT_TRUE(dcmpeer::ReadRawPixels(back, peerRaw)) << c.name;
        // The raw bytes are still laid out as the table says, while f now claims planes for every
        // colour frame. Passing f to Interleaved would reorder pixels that were interleaved from
        // the start.
        Frame original = c.frame;
        EXPECT_EQ(peerRaw, Interleaved(original, raw)) << c.name;
    }
}

TEST(RleCoderPeer, ColourConversionsOnTheWayIn)
{
    struct Case
    {
        const char* name;
        COLOR_TYPE raw;
        bool rawPlanes;
        COLOR_TYPE coded;
        const char* photometric;
    };
    const Case cases[] = {
        {"mono1 to mono2", COLOR_MONOCHROME1, false, COLOR_MONOCHROME2, "MONOCHROME2"},
        {"rgb pixels to ybr", COLOR_RGB, false, COLOR_YBR_FULL, "YBR_FULL"},
        {"rgb planes to ybr", COLOR_RGB, true, COLOR_YBR_FULL, "YBR_FULL"},
        {"ybr pixels to rgb", COLOR_YBR_FULL, false, COLOR_RGB, "RGB"},
    };
    dcmpeer::TempDir dir;
    ASSERT_TRUE(dir.Ok());
    int n = 0;
    for (const auto& c : cases)
    {
        const bool mono = c.raw == COLOR_MONOCHROME1;
        // Describes the stream after conversion, not the input: the photometric name belongs to
        // the coded colour, and colour is planar however the raw pixels were laid out.
        Frame f{11, 14, mono ? 1 : 3, 8, 8, mono ? 0 : 1, c.photometric};
        const Bytes raw = Pattern(static_cast<size_t>(11 * 14 * f.samples), 77);
        Bytes stream;
        ASSERT_TRUE(EncodeWith(RleOption(c.raw, c.rawPlanes, c.coded, 14, 11, mono ? 8 : 24, 8), raw, stream)) << c.name;
        const std::string rle = dir.File("conv" + std::to_string(n) + ".dcm");
        const std::string back = dir.File("convback" + std::to_string(n++) + ".dcm");
        ASSERT_TRUE(dcmpeer::WriteRle(rle, f, stream)) << c.name;
        ASSERT_EQ(dcmpeer::Run({"dcmdrle", rle, back}), 0) << c.name;
        Bytes peer;
        ASSERT_TRUE(dcmpeer::ReadRawPixels(back, peer)) << c.name;
        // Must stay fatal, since the loop below indexes peer by positions worked out from the raw
        // size.
        ASSERT_EQ(peer.size(), raw.size()) << c.name;
        // Compare pixel by pixel against the formulas applied to the input.
        const size_t count = raw.size() / f.samples;
        for (size_t i = 0; i < count; ++i)
        {
            if (mono)
            {
                ASSERT_EQ(peer[i], 255 - raw[i]) << c.name << " " << i;
                continue;
            }
            float a, b, d;
            // Brings both layouts to one triple per pixel: R, G, B for RGB input and Y, Cb, Cr for
            // YBR input. In planar data the three values of pixel i lie count bytes apart.
            if (c.rawPlanes)
                a = raw[i], b = raw[count + i], d = raw[2 * count + i];
            else
                a = raw[3 * i], b = raw[3 * i + 1], d = raw[3 * i + 2];
            // Cuts the fraction off before limiting to 0..255, so 84.98 gives 84 and 255.5 gives
            // 255. The comparisons below are exact, so a coder that rounded to nearest would fail
            // them.
            auto clamp = [](float v) { int x = static_cast<int>(v); return x < 0 ? 0 : x > 255 ? 255 : x; };
            int e0, e1, e2;
            if (c.coded == COLOR_YBR_FULL)
            {
                // Pure red (255, 0, 0) gives Y 76.2, Cb 84.98 and Cr 255.5, stored as 76, 84 and
                // 255. dcmdrle undoes the run coding but not the colour change, so its output is
                // compared with these values directly.
                e0 = clamp(0.299f * a + 0.587f * b + 0.114f * d);
                e1 = clamp(-0.1687f * a - 0.3313f * b + 0.5f * d + 128.0f);
                e2 = clamp(0.5f * a - 0.4187f * b - 0.0813f * d + 128.0f);
            }
            else
            {
                e0 = clamp(a + 1.402f * (d - 128.0f));
                e1 = clamp(a - 0.3441f * (b - 128.0f) - 0.7141f * (d - 128.0f));
                e2 = clamp(a + 1.772f * (b - 128.0f) - 0.0001f * (d - 128.0f));
            }
            ASSERT_EQ(peer[3 * i], e0) << c.name << " " << i;
            ASSERT_EQ(peer[3 * i + 1], e1) << c.name << " " << i;
            ASSERT_EQ(peer[3 * i + 2], e2) << c.name << " " << i;
        }
    }
}

TEST(RleCoderPeer, YbrSegmentsDecodeToInterleavedRgb)
{
    dcmpeer::TempDir dir;
    ASSERT_TRUE(dir.Ok());
    Frame f{8, 10, 3, 8, 8, 0, "YBR_FULL"};
    Bytes ybr(240);
    for (size_t i = 0; i < 80; ++i)
    {
        ybr[3 * i] = static_cast<unsigned char>(i * 3);
        // Even pixels get the chroma of pure red (84 and 255), odd ones the neutral 128.
        // Neighbours therefore decode to a strong colour and to grey, and mixed-up segments or
        // pixels would show at once. Y rises by 3 to at most 237, so it does not wrap.
        ybr[3 * i + 1] = i % 2 ? 128 : 84;
        ybr[3 * i + 2] = i % 2 ? 128 : 255;
    }
    const std::string in = dir.File("ybr.dcm"), rle = dir.File("ybr_rle.dcm");
    ASSERT_TRUE(dcmpeer::WriteRaw(in, f, ybr));
    ASSERT_EQ(dcmpeer::Run({"dcmcrle", in, rle}), 0);
    Bytes fragment, ours;
    ASSERT_TRUE(dcmpeer::ReadFragment(rle, fragment));
    UDcmRLECoder coder;
    // The options name YBR on both sides, but decoding still delivers RGB. A caller has to take
    // the colour from OutColor() and not from what it asked for.
    ASSERT_EQ(RleDecodeWith(coder, RleOption(COLOR_YBR_FULL, false, COLOR_YBR_FULL, 10, 8, 24, 8), fragment, ours), 1);
    EXPECT_EQ(coder.OutColor(), COLOR_RGB);
    ASSERT_EQ(ours.size(), 240u);
    // Y 0, Cb 84, Cr 255: R = 1.402 * 127 = 178.05, G and B negative -> 0.
    EXPECT_EQ(ours[0], 178);
    EXPECT_EQ(ours[1], 0);
    EXPECT_EQ(ours[2], 0);
    EXPECT_EQ(ours[3], 3);   // Y 3, neutral chroma: grey 3
    EXPECT_EQ(ours[4], 3);
    EXPECT_EQ(ours[5], 3);
    EXPECT_EQ(ours[6 * 1 + 0], static_cast<unsigned char>(6 + 178)); // Y 6 + 1.402 * 127 = 184.05
}

// ---- damaged streams ------------------------------------------------------------

Bytes GoodStream(int columns, int rows, COLOR_TYPE colour)
{
    const bool rgb = colour == COLOR_RGB;
    Bytes out;
    // The fixed seed 5 matters to callers: the reuse test rebuilds the expected pixels with the
    // same seed. If the encode is refused, the result is an empty stream.
    EncodeWith(RleOption(colour, false, colour, columns, rows, rgb ? 24 : 8, 8),
               Pattern(static_cast<size_t>(columns * rows * (rgb ? 3 : 1)), 5), out);
    return out;
}

TEST(RleCoderDamage, TruncatedStreamsFail)
{
    for (COLOR_TYPE colour : {COLOR_MONOCHROME2, COLOR_RGB})
    {
        const Bytes good = GoodStream(23, 19, colour);
        ASSERT_GT(good.size(), 100u);
        UDcmRLECoder coder;
        const UCODER_OPTION o = RleOption(colour, false, colour, 23, 19, colour == COLOR_RGB ? 24 : 8, 8);
        Bytes out;
        ASSERT_EQ(RleDecodeWith(coder, o, good, out), 1);
        // The cuts fall inside the 64-byte header, exactly after it (no segment data), after a
        // single control byte, in the middle, and one or two bytes before the end.
        for (size_t cut : {size_t{0}, size_t{10}, size_t{63}, size_t{64}, size_t{65}, good.size() / 2, good.size() - 2, good.size() - 1})
        {
            const Bytes part(good.begin(), good.begin() + static_cast<long>(cut));
            EXPECT_EQ(RleDecodeWith(coder, o, part, out), 0) << "cut at " << cut;
            // The same coder decoded the whole stream just before the loop, so a size of zero
            // shows that a failed decode discards the earlier frame and does not leave it to be
            // written again.
            EXPECT_EQ(coder.Size(), 0u);
        }
    }
}

TEST(RleCoderDamage, BadHeadersAndShapesFail)
{
    const Bytes good = GoodStream(16, 8, COLOR_MONOCHROME2);
    const UCODER_OPTION o = RleOption(COLOR_MONOCHROME2, false, COLOR_MONOCHROME2, 16, 8, 8, 8);
    struct Case
    {
        const char* name;
        // Byte position in the header: 0 is the segment count, 4 the offset of the first segment.
        size_t at;
        uint32_t value;
    };
    // The header is 64 bytes, the count plus fifteen offsets, so sixteen segments cannot be
    // described. An offset of 12 points back into the header. 0x7FFFFFF0 lies just below the
    // signed 32-bit limit, where adding 16 would already overflow, so a bounds check must not rely
    // on such a sum.
    const Case cases[] = {
        {"no segment", 0, 0},        {"sixteen segments", 0, 16},     {"five segments", 0, 5},
        {"offset inside header", 4, 12}, {"offset past end", 4, 0x7FFFFFF0u}, {"three segments for mono", 0, 3},
        {"two segments, second missing", 0, 2},
    };
    UDcmRLECoder coder;
    Bytes out;
    for (const auto& c : cases)
    {
        Bytes bad = good;
        std::memcpy(bad.data() + c.at, &c.value, 4);
        EXPECT_EQ(RleDecodeWith(coder, o, bad, out), 0) << c.name;
    }
    // Descending offsets.
    Bytes rgb = GoodStream(16, 8, COLOR_RGB);
    const UCODER_OPTION orgb = RleOption(COLOR_RGB, false, COLOR_RGB, 16, 8, 24, 8);
    // Decoding the intact stream first shows that the failure after the swap comes from the order
    // of the offsets alone.
    ASSERT_EQ(RleDecodeWith(coder, orgb, rgb, out), 1);
    uint32_t off[3];
    std::memcpy(off, rgb.data() + 4, 12);
    std::swap(off[1], off[2]);
    std::memcpy(rgb.data() + 4, off, 12);
    EXPECT_EQ(RleDecodeWith(coder, orgb, rgb, out), 0);
    // One colour segment for an RGB frame, three for a frame of other rows.
    EXPECT_EQ(RleDecodeWith(coder, RleOption(COLOR_RGB, false, COLOR_RGB, 16, 8, 24, 8), good, out), 0);
    // The stream holds 16 x 8 = 128 pixels and a ninth row needs 144, so the segment runs out
    // early. The next two calls give a zero and a negative dimension.
    EXPECT_EQ(RleDecodeWith(coder, RleOption(COLOR_MONOCHROME2, false, COLOR_MONOCHROME2, 16, 9, 8, 8), good, out), 0);
    EXPECT_EQ(RleDecodeWith(coder, RleOption(COLOR_MONOCHROME2, false, COLOR_MONOCHROME2, 0, 8, 8, 8), good, out), 0);
    EXPECT_EQ(RleDecodeWith(coder, RleOption(COLOR_MONOCHROME2, false, COLOR_MONOCHROME2, 16, -8, 8, 8), good, out), 0);
}

TEST(RleCoderDamage, SixSegmentsOnlyForRgb)
{
    // Two pixels, each segment a literal run of two bytes.
    Bytes s(64, 0);
    s[0] = 6;
    for (unsigned char k = 0; k < 6; ++k)
    {
        // Writes only the low byte of each little-endian offset. That is enough because the
        // segments, three bytes each, start at 64, 67, 70, 73, 76 and 79. Taking the size before
        // the insert makes it the start of the new segment.
        s[4 + 4 * k] = static_cast<unsigned char>(s.size());
        s.insert(s.end(), {0x01, static_cast<unsigned char>(0x10 + k), static_cast<unsigned char>(0x20 + k)});
    }
    UDcmRLECoder coder;
    Bytes out;
    ASSERT_EQ(RleDecodeWith(coder, RleOption(COLOR_RGB, false, COLOR_RGB, 2, 1, 16, 16), s, out), 1);
    // Segments come as high byte then low byte for red, green and blue, while the output has the
    // low byte first. Red of the first pixel is 0x10 from segment 0 and 0x11 from segment 1, so it
    // comes out as 0x11, 0x10.
    EXPECT_EQ(out, (Bytes{0x11, 0x10, 0x13, 0x12, 0x15, 0x14, 0x21, 0x20, 0x23, 0x22, 0x25, 0x24}));
    // 16-bit YBR samples cannot be turned into RGB, and monochrome has no six byte planes.
    for (COLOR_TYPE colour : {COLOR_YBR_FULL, COLOR_YBR_FULL_422, COLOR_MONOCHROME2})
    {
        EXPECT_EQ(RleDecodeWith(coder, RleOption(colour, false, colour, 2, 1, 16, 16), s, out), 0) << colour;
        EXPECT_EQ(coder.Size(), 0u) << colour;
    }
}

TEST(RleCoderDamage, HugeClaimsFailWithoutAllocating)
{
    // A tiny stream for a 65535 x 65535 frame, and a frame whose size does
    // not fit in 32 bits at all.
    const Bytes good = GoodStream(16, 8, COLOR_MONOCHROME2);
    UDcmRLECoder coder;
    Bytes out;
    // 65535 x 65535 is 4294836225, which still fits in unsigned 32 bits but not in signed. Two
    // coded bytes yield at most 128 pixels, so the length of the stream is enough to rule out both
    // sizes.
    EXPECT_EQ(RleDecodeWith(coder, RleOption(COLOR_MONOCHROME2, false, COLOR_MONOCHROME2, 65535, 65535, 8, 8), good, out), 0);
    EXPECT_EQ(RleDecodeWith(coder, RleOption(COLOR_MONOCHROME2, false, COLOR_MONOCHROME2, 0x7FFFFFFF, 0x7FFFFFFF, 8, 8), good, out), 0);
    // A stream of only replicate runs really can fill a large plane: 64 x
    // its length is the most a segment can give.
    Bytes runs(64, 0);
    runs[0] = 1;
    runs[4] = 64;
    // 4096 runs of 128 bytes make 524288, exactly 1024 x 512, with eight runs to a row. One more
    // row, as in the last check, asks for 1024 pixels that the stream does not have.
    for (int i = 0; i < 4096; ++i)
    {
        runs.push_back(0x81);
        runs.push_back(static_cast<unsigned char>(i));
    }
    ASSERT_EQ(RleDecodeWith(coder, RleOption(COLOR_MONOCHROME2, false, COLOR_MONOCHROME2, 1024, 512, 8, 8), runs, out), 1);
    EXPECT_EQ(out.size(), 1024u * 512u);
    EXPECT_EQ(RleDecodeWith(coder, RleOption(COLOR_MONOCHROME2, false, COLOR_MONOCHROME2, 1024, 513, 8, 8), runs, out), 0);
}

TEST(RleCoderDamage, RandomCorruptionNeverCrashes)
{
    const Bytes good = GoodStream(31, 17, COLOR_RGB);
    const UCODER_OPTION o = RleOption(COLOR_RGB, false, COLOR_RGB, 31, 17, 24, 8);
    // A fixed seed makes every run damage the same bytes, so a failure can be repeated.
    std::mt19937 rng(12345);
    UDcmRLECoder coder;
    Bytes out;
    int decoded = 0;
    for (int round = 0; round < 400; ++round)
    {
        Bytes bad = good;
        const int flips = 1 + static_cast<int>(rng() % 8);
        for (int k = 0; k < flips; ++k)
            bad[rng() % bad.size()] = static_cast<unsigned char>(rng());
        // Either outcome is acceptable, as a changed byte may alter only a pixel value. What must
        // hold is that a success gives a full frame of 31 x 17 x 3 bytes and a failure leaves
        // nothing to write.
        if (RleDecodeWith(coder, o, bad, out) == 1)
        {
            ++decoded;
            EXPECT_EQ(out.size(), 31u * 17u * 3u);
        }
        else
            EXPECT_EQ(coder.Size(), 0u);
    }
    // At least one damaged stream has to be refused; otherwise the rounds would not have exercised
    // the failure branch.
    EXPECT_LT(decoded, 400);
}

TEST(RleCoderDamage, ControlByte128IsSkippedAndOverfullRunsDropped)
{
    // Header, then: 80 (skip), FD 07 (4 x 7), 01 08 09 (literal 2), FA 00 (7 x 0, too many for the 2 left, dropped),
    // 01 0A 0B.
    Bytes s(64, 0);
    s[0] = 1;
    s[4] = 64;
    const Bytes seg = {0x80, 0xFD, 0x07, 0x01, 0x08, 0x09, 0xFA, 0x00, 0x01, 0x0A, 0x0B};
    s.insert(s.end(), seg.begin(), seg.end());
    UDcmRLECoder coder;
    Bytes out;
    // The frame has 8 pixels and 6 are filled when the run of seven arrives. It is dropped whole,
    // not shortened to two zeros, so the last literal still finds room and supplies 0x0A and 0x0B.
    ASSERT_EQ(RleDecodeWith(coder, RleOption(COLOR_MONOCHROME2, false, COLOR_MONOCHROME2, 4, 2, 8, 8), s, out), 1);
    EXPECT_EQ(out, (Bytes{7, 7, 7, 7, 8, 9, 0x0A, 0x0B}));
}

TEST(RleCoder, ReusedCoderWritesOnlyTheSecondFrameAndChecksCapacity)
{
    const Bytes big = GoodStream(200, 150, COLOR_MONOCHROME2);
    const Bytes small = GoodStream(5, 3, COLOR_MONOCHROME2);
    UDcmRLECoder coder;
    Bytes out;
    ASSERT_EQ(RleDecodeWith(coder, RleOption(COLOR_MONOCHROME2, false, COLOR_MONOCHROME2, 200, 150, 8, 8), big, out), 1);
    ASSERT_EQ(RleDecodeWith(coder, RleOption(COLOR_MONOCHROME2, false, COLOR_MONOCHROME2, 5, 3, 8, 8), small, out), 1);
    // 15 bytes and no more, although the coder held 30000 from the frame before.
    EXPECT_EQ(out, Pattern(15, 5));
    Bytes tooSmall(14, 0xAA);
    // One byte short of the 15 needed. The 0xAA filling shows that Write() refuses before copying
    // anything, so no partial frame is left in the caller's buffer.
    EXPECT_EQ(coder.Write(tooSmall.data(), 14), 0);
    EXPECT_EQ(tooSmall, Bytes(14, 0xAA));
}
} // namespace
