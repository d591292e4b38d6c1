// The pixel coder framework: colour and plane-order conversions, the chunked
// output store, byte-order swapping and the coder's Write contract.

#include "ByteOrderSwap.h"
#include "UCoder.h"
#include "UUltraCoderMemMng.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace
{
using FrameworkBytes = std::vector<unsigned char>;

// Opens the protected conversions and lets a test place a result in the store.
class ProbeCoder : public UCoder
{
public:
    // The base class keeps the pointer, but here the probe creates the store and its destructor
    // deletes it.
    ProbeCoder() { m_pMemMng = new UUltraCoderMemMng; }
    ~ProbeCoder() override
    {
        m_pMemMng->Clear();
        delete m_pMemMng;
    }
    // Stores the converted input as it is, without compressing, so that Write gives back exactly
    // what the conversion produced. Returns 1 on success and 0 when the colours cannot be
    // converted.
    int32_t Encode() override
    {
        // Without the reset, a second Encode would append to the output of the first.
        m_pMemMng->Reset();
        // Cleared before the conversion, so a failed Encode leaves a size of 0 and not the
        // previous one.
        m_nSize = 0;
        // The plane count is fixed at 3, which suits the RGB and YBR data of these tests. A null
        // result means that the conversion was refused.
        const unsigned char* p = ConvertedInput(eRawColor, bRawByPlane, 3, nBitsStored, eCodedColor, bCodedByPlane);
        if (!p)
            return 0;
        m_pMemMng->Input(p, m_nInputLen);
        // The conversions reorder or recompute samples in place and never change the length, so
        // the input length is also the output length.
        m_nSize = static_cast<uint32_t>(m_nInputLen);
        return 1;
    }
    int32_t Decode() override { return 0; }

    using UCoder::ByPixel2ByPlane;
    using UCoder::ByPlane2ByPixel;
    using UCoder::ConvertColorSpace;
    using UCoder::Mono1Mono2Convert;
    using UCoder::NeedConvertColor;
    using UCoder::RGB2YBR;
    using UCoder::YBR2RGB;
};

// A copy would hold the same m_pMemMng, and both destructors would delete it.
static_assert(!std::is_copy_constructible_v<ProbeCoder>, "coders own their store and are not copied");
static_assert(!std::is_copy_assignable_v<ProbeCoder>, "coders own their store and are not copied");
static_assert(!std::is_copy_constructible_v<UUltraCoderMemMng>, "stores are not copied");

// The tests below rely on these defaults: they set only the fields they need and leave the others
// at zero.
TEST(CoderOption, DefaultRecordHasReservedFlagsSetAndEverythingElseZero)
{
    UCODER_OPTION o;
    EXPECT_TRUE(o.bReserved1);
    EXPECT_TRUE(o.bReserved2);
    EXPECT_EQ(o.nQuality, 0);
    EXPECT_EQ(o.eRawColor, COLOR_UNKNOWN);
    EXPECT_EQ(o.nColumns, 0);
    EXPECT_EQ(o.nBitsStored, 0);
}

struct PlaneCase
{
    const char* name;
    FrameworkBytes in;
    // Number of planes in bytes: three for 8-bit RGB, two for 16-bit grey split into its high and
    // low bytes.
    int32_t planes;
    // Takes the planes in the opposite order, last one first.
    bool reverse;
    // Chooses the function: true for ByPixel2ByPlane, false for ByPlane2ByPixel.
    bool toPlanes;
    bool ok;
    FrameworkBytes out;
};

TEST(CoderConversions, PlaneOrderTable)
{
    // Pixels (1,2,3) and (4,5,6) become planes 1 4, 2 5 and 3 6; reversed, the plane 3 6 comes
    // first. With two planes, 12 34 and AB CD, the reversed order gives AB 12 CD 34, the
    // little-endian words 0x12AB and 0x34CD when the first plane holds the high bytes. A length
    // that the plane count does not divide, or a count of zero, is refused.
    const PlaneCase cases[] = {
        {"rgb pixels to planes", {1, 2, 3, 4, 5, 6}, 3, false, true, true, {1, 4, 2, 5, 3, 6}},
        {"rgb planes to pixels", {1, 4, 2, 5, 3, 6}, 3, false, false, true, {1, 2, 3, 4, 5, 6}},
        {"reversed to planes", {1, 2, 3, 4, 5, 6}, 3, true, true, true, {3, 6, 2, 5, 1, 4}},
        {"16-bit planes reversed", {0x12, 0x34, 0xAB, 0xCD}, 2, true, false, true, {0xAB, 0x12, 0xCD, 0x34}},
        {"16-bit planes straight", {0x12, 0x34, 0xAB, 0xCD}, 2, false, false, true, {0x12, 0xAB, 0x34, 0xCD}},
        {"four planes", {1, 2, 3, 4, 5, 6, 7, 8}, 4, false, false, true, {1, 3, 5, 7, 2, 4, 6, 8}},
        {"length not a multiple", {1, 2, 3, 4, 5, 6, 7}, 3, false, true, false, {1, 2, 3, 4, 5, 6, 7}},
        {"length not a multiple back", {1, 2, 3, 4, 5}, 2, false, false, false, {1, 2, 3, 4, 5}},
        {"zero planes", {1, 2}, 0, false, true, false, {1, 2}},
        {"one plane", {1, 2, 3}, 1, false, true, true, {1, 2, 3}},
    };
    for (const auto& c : cases)
    {
        // The functions work in place, so each case gets a fresh copy of its input.
        FrameworkBytes data = c.in;
        const bool ok = c.toPlanes ? ProbeCoder::ByPixel2ByPlane(data.data(), static_cast<int32_t>(data.size()), c.planes, c.reverse)
                                   : ProbeCoder::ByPlane2ByPixel(data.data(), static_cast<int32_t>(data.size()), c.planes, c.reverse);
        EXPECT_EQ(ok, c.ok) << c.name;
        // Checked for refused cases too: their expected output equals the input, because a refusal
        // must not leave the data half moved.
        EXPECT_EQ(data, c.out) << c.name;
    }
}

TEST(CoderConversions, PlaneOrderRoundTripsForEveryPlaneCount)
{
    for (int planes = 1; planes <= 6; ++planes)
        for (bool reverse : {false, true})
        {
            // 37 samples per plane, an odd number, so the data are no neat power of two.
            FrameworkBytes data(static_cast<size_t>(planes) * 37);
            // At most 6 x 37 = 222 bytes are filled, and steps of 7 do not repeat within 256, so
            // no two bytes are equal and any misplaced one shows.
            for (size_t i = 0; i < data.size(); ++i)
                data[i] = static_cast<unsigned char>(i * 7 + 3);
            const FrameworkBytes orig = data;
            ASSERT_TRUE(ProbeCoder::ByPixel2ByPlane(data.data(), static_cast<int32_t>(data.size()), planes, reverse));
            // With one plane there is nothing to reorder, in either direction, so the data stay
            // equal.
            if (planes > 1)
            {
                EXPECT_NE(data, orig);
            }
            // Needs the same reverse flag as the first call, or the planes would come back in the
            // wrong order.
            ASSERT_TRUE(ProbeCoder::ByPlane2ByPixel(data.data(), static_cast<int32_t>(data.size()), planes, reverse));
            EXPECT_EQ(data, orig) << planes << " " << reverse;
        }
}

// One call of ConvertColorSpace: the input with its colour type and plane order, the wanted type
// and order, and the expected result.
struct ColourCase
{
    const char* name;
    FrameworkBytes in;
    COLOR_TYPE src;
    bool srcPlane;
    // Bytes per pixel: 3 for 8-bit colour, 1 or 2 for monochrome samples of 8 or 16 bits.
    int32_t planes;
    // Significant bits per sample, which set the maximum value for the monochrome inversion.
    int32_t bits;
    COLOR_TYPE dst;
    bool dstPlane;
    bool ok;
    FrameworkBytes out;
};

TEST(CoderConversions, ConvertColorSpaceTable)
{
    // Red (255,0,0) has Y = 0.299 x 255 = 76.2 and Cb = 128 - 0.1687 x 255 = 84.97; the table
    // expects 76 and 84, so fractions are dropped. On the way back, blue is 76 + 1.772 x (84 -
    // 128) = -2 and is clamped to 0. Monochrome values are masked to the stored bits, then
    // subtracted from the maximum: with 6 bits, 200 becomes 8 and then 63 - 8 = 55; with 12 bits,
    // 0x1234 becomes 0x234 and then 0xDCB, stored as CB 0D.
    const ColourCase cases[] = {
        {"same type same order", {9, 8, 7}, COLOR_RGB, false, 3, 8, COLOR_RGB, false, true, {9, 8, 7}},
        {"same type to planes", {1, 2, 3, 4, 5, 6}, COLOR_RGB, false, 3, 8, COLOR_RGB, true, true, {1, 4, 2, 5, 3, 6}},
        {"same type to pixels", {1, 4, 2, 5, 3, 6}, COLOR_YBR_FULL, true, 3, 8, COLOR_YBR_FULL, false, true, {1, 2, 3, 4, 5, 6}},
        {"white to ybr", {255, 255, 255}, COLOR_RGB, false, 3, 8, COLOR_YBR_FULL, false, true, {255, 128, 128}},
        {"red to ybr", {255, 0, 0}, COLOR_RGB, false, 3, 8, COLOR_YBR_FULL, false, true, {76, 84, 255}},
        {"grey ybr to rgb", {128, 128, 128}, COLOR_YBR_FULL, false, 3, 8, COLOR_RGB, false, true, {128, 128, 128}},
        {"red back, blue clamped", {76, 84, 255}, COLOR_YBR_FULL, false, 3, 8, COLOR_RGB, false, true, {254, 0, 0}},
        {"two pixels planar ybr to rgb pixels", {76, 128, 84, 128, 255, 128}, COLOR_YBR_FULL, true, 3, 8, COLOR_RGB, false, true,
         {254, 0, 0, 128, 128, 128}},
        {"rgb pixels to ybr planes", {255, 0, 0, 255, 255, 255}, COLOR_RGB, false, 3, 8, COLOR_YBR_FULL, true, true,
         {76, 255, 84, 128, 255, 128}},
        {"mono1 to mono2 8 bits", {0, 255, 17}, COLOR_MONOCHROME1, false, 1, 8, COLOR_MONOCHROME2, false, true, {255, 0, 238}},
        {"mono2 to mono1 6 bits masks", {0, 63, 200}, COLOR_MONOCHROME2, true, 1, 6, COLOR_MONOCHROME1, false, true, {63, 0, 55}},
        {"mono 16 bits per sample", {0x00, 0x00, 0xFF, 0x0F, 0x34, 0x12}, COLOR_MONOCHROME1, false, 2, 12, COLOR_MONOCHROME2, false,
         true, {0xFF, 0x0F, 0x00, 0x00, 0xCB, 0x0D}},
        {"mono 16 bits high bits dropped", {0xFF, 0xFF}, COLOR_MONOCHROME2, false, 2, 12, COLOR_MONOCHROME1, false, true, {0x00, 0x00}},
        {"mono 16 full width", {0x01, 0x00}, COLOR_MONOCHROME2, false, 2, 16, COLOR_MONOCHROME1, false, true, {0xFE, 0xFF}},
        {"mono 16 odd length", {1, 2, 3}, COLOR_MONOCHROME2, false, 2, 16, COLOR_MONOCHROME1, false, false, {1, 2, 3}},
        {"mono bits beyond sample", {1}, COLOR_MONOCHROME2, false, 1, 9, COLOR_MONOCHROME1, false, false, {1}},
        {"mono zero bits", {1}, COLOR_MONOCHROME2, false, 1, 0, COLOR_MONOCHROME1, false, false, {1}},
        {"rgb to mono", {1, 2, 3}, COLOR_RGB, false, 3, 8, COLOR_MONOCHROME2, false, false, {1, 2, 3}},
        {"type 5 source", {1, 2, 3}, COLOR_YBR_FULL_422, false, 3, 8, COLOR_RGB, false, false, {1, 2, 3}},
        {"type 5 target", {1, 2, 3}, COLOR_RGB, false, 3, 8, COLOR_YBR_FULL_422, false, false, {1, 2, 3}},
        {"unknown type", {1, 2, 3}, static_cast<COLOR_TYPE>(9), false, 3, 8, COLOR_RGB, false, false, {1, 2, 3}},
        {"rgb length not multiple of 3", {1, 2, 3, 4}, COLOR_RGB, false, 3, 8, COLOR_YBR_FULL, false, false, {1, 2, 3, 4}},
        {"16-bit colour refused", {1, 2, 3, 4, 5, 6}, COLOR_RGB, false, 6, 16, COLOR_YBR_FULL, false, false, {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases)
    {
        FrameworkBytes data = c.in;
        const bool ok = ProbeCoder::ConvertColorSpace(data.data(), static_cast<int32_t>(data.size()), c.src, c.srcPlane, c.planes,
                                                      c.bits, c.dst, c.dstPlane);
        EXPECT_EQ(ok, c.ok) << c.name;
        // Refused conversions must also leave the data as they were, which is why their rows
        // repeat the input.
        EXPECT_EQ(data, c.out) << c.name;
    }
}

TEST(CoderConversions, DirectColourFormulasAgreeWithTheDispatcher)
{
    FrameworkBytes a = {10, 200, 30, 250, 5, 128};
    FrameworkBytes b = a;
    // The two flags say whether the source and the target are stored by plane: here pixels go in
    // and planes come out, as in the dispatcher call below.
    ASSERT_TRUE(ProbeCoder::RGB2YBR(a.data(), 6, false, true));
    ASSERT_TRUE(ProbeCoder::ConvertColorSpace(b.data(), 6, COLOR_RGB, false, 3, 8, COLOR_YBR_FULL, true));
    EXPECT_EQ(a, b);
    // Array a now holds planes, so the flags are the other way round.
    ASSERT_TRUE(ProbeCoder::YBR2RGB(a.data(), 6, true, false));
    // Lossy but close: the round trip stays within two levels.
    const FrameworkBytes orig = {10, 200, 30, 250, 5, 128};
    for (size_t i = 0; i < orig.size(); ++i)
        EXPECT_NEAR(a[i], orig[i], 2) << i;
}

TEST(CoderConversions, MonoInversionIsItsOwnInverseOnStoredBits)
{
    // 4096 bytes make 2048 little-endian samples of two bytes.
    FrameworkBytes data(4096);
    for (size_t i = 0; i < data.size(); i += 2)
    {
        data[i] = static_cast<unsigned char>(i * 13);
        // Keeps the high byte within 4 bits, so each value fits in 12. Higher bits would be
        // dropped by the inversion, and the second pass could not bring them back.
        data[i + 1] = static_cast<unsigned char>((i / 2) & 0x0F);
    }
    const FrameworkBytes orig = data;
    ASSERT_TRUE(ProbeCoder::Mono1Mono2Convert(data.data(), 4096, 12, 2));
    EXPECT_NE(data, orig);
    for (size_t i = 0; i < data.size(); i += 2)
    {
        const unsigned v = orig[i] | (orig[i + 1] << 8);
        const unsigned w = data[i] | (data[i + 1] << 8);
        // At i = 2 the bytes are 26 and 1, so v = 282 and the inverted value must be 3813.
        ASSERT_EQ(w, 4095u - v) << i;
    }
    ASSERT_TRUE(ProbeCoder::Mono1Mono2Convert(data.data(), 4096, 12, 2));
    EXPECT_EQ(data, orig);
}

TEST(CoderConversions, EncodeConvertsOnACopyAndFailsWithoutTouchingTheCaller)
{
    // The same coder serves a conversion that works and then one that is refused, so the second
    // Encode also runs with output of the first in its store.
    ProbeCoder coder;
    UCODER_OPTION o;
    o.eRawColor = COLOR_RGB;
    o.eCodedColor = COLOR_YBR_FULL;
    o.nBitsStored = 8;
    coder.SetOption(&o);
    // True because the raw and the coded colour types differ.
    EXPECT_TRUE(coder.NeedConvertColor());
    FrameworkBytes pixels = {255, 0, 0, 255, 255, 255};
    const FrameworkBytes orig = pixels;
    coder.Read(pixels.data(), 6);
    ASSERT_EQ(coder.Encode(), 1);
    // The conversion changes data in place, so it has to run on a copy for the caller's pixels to
    // survive.
    EXPECT_EQ(pixels, orig);
    FrameworkBytes out(6);
    ASSERT_EQ(coder.Write(out.data(), 6), 1);
    // Red becomes 76, 84, 255 and white 255, 128, 128, still pixel by pixel because neither plane
    // flag was set.
    EXPECT_EQ(out, (FrameworkBytes{76, 84, 255, 255, 128, 128}));

    o.eCodedColor = COLOR_YBR_FULL_422; // not convertible
    // No new Read follows: the input given before stays in force when the options change.
    coder.SetOption(&o);
    ASSERT_EQ(coder.Encode(), 0);
    EXPECT_EQ(pixels, orig);
}

TEST(CoderWrite, WriteChecksTheDestinationAndItsCapacity)
{
    ProbeCoder coder;
    UCODER_OPTION o;
    // With equal types and equal plane order nothing is converted. That is why five bytes, no
    // multiple of the 3 planes Encode passes, and a bit count left at 0 are accepted here.
    o.eRawColor = o.eCodedColor = COLOR_MONOCHROME2;
    coder.SetOption(&o);
    EXPECT_FALSE(coder.NeedConvertColor());
    FrameworkBytes pixels = {1, 2, 3, 4, 5};
    coder.Read(pixels.data(), 5);
    ASSERT_EQ(coder.Encode(), 1);
    EXPECT_EQ(coder.Size(), 5u);
    // The filler 0xEE does not occur in the pixels, so any byte written shows up.
    FrameworkBytes out(8, 0xEE);
    // A null destination is refused even though the stated capacity would be enough.
    EXPECT_EQ(coder.Write(nullptr, 8), 0);
    EXPECT_EQ(coder.Write(out.data(), 4), 0);
    EXPECT_EQ(out, FrameworkBytes(8, 0xEE)); // nothing written when it does not fit
    // A capacity equal to the size is enough; the three filler bytes after it must stay.
    EXPECT_EQ(coder.Write(out.data(), 5), 1);
    EXPECT_EQ(out, (FrameworkBytes{1, 2, 3, 4, 5, 0xEE, 0xEE, 0xEE}));
}

TEST(UltraCoderMemMng, ChunksFillInOrderAndAreReusedAfterReset)
{
    UUltraCoderMemMng store;
    EXPECT_EQ(store.ChunkSize(), 16384);
    FrameworkBytes big(16384);
    // Mixing in the higher bits of the index makes each stretch of 256 bytes different, so data
    // shifted by a multiple of 256 would be noticed.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<unsigned char>(i ^ (i >> 8));
    // Fills the first chunk to its last byte, which must not open a second one yet.
    ASSERT_TRUE(store.Input(big.data(), 16384));
    EXPECT_EQ(store.ChunkCount(), 1);
    const unsigned char one = 0x5A;
    // The byte that no longer fits goes to a second chunk, and the total becomes 16384 + 1.
    ASSERT_TRUE(store.Input(&one, 1));
    EXPECT_EQ(store.ChunkCount(), 2);
    EXPECT_EQ(store.Total(), 16385);
    // Output takes no capacity, so the caller must provide room for Total() bytes.
    FrameworkBytes out(16385);
    store.Output(out.data());
    EXPECT_TRUE(std::equal(big.begin(), big.end(), out.begin()));
    EXPECT_EQ(out.back(), 0x5A);

    // Sets the total back to 0 but keeps the chunks, which spares allocating them again.
    store.Reset();
    EXPECT_EQ(store.Total(), 0);
    const FrameworkBytes second = {7, 8, 9};
    ASSERT_TRUE(store.Input(second.data(), 3));
    EXPECT_EQ(store.ChunkCount(), 2); // kept for reuse
    // Two bytes more than were stored: their zeros show that Output stops at the total and does
    // not copy old data from the reused chunk.
    FrameworkBytes out2(5, 0);
    store.Output(out2.data());
    EXPECT_EQ(out2, (FrameworkBytes{7, 8, 9, 0, 0}));

    // Unlike Reset, this gives up the chunks as well.
    store.Clear();
    EXPECT_EQ(store.ChunkCount(), 0);
    EXPECT_EQ(store.Total(), 0);
    FrameworkBytes none(2, 0x11);
    // An empty store writes nothing, so the filler stays.
    store.Output(none.data());
    EXPECT_EQ(none, FrameworkBytes(2, 0x11));
}

// Pieces of 1 to 61 bytes add up to 92725 bytes, more than five chunks. The first border falls
// inside a piece: eight rounds of 1891 bytes and the next 49 pieces make 16353, so of the
// following 50 bytes 31 go into the first chunk and 19 into the second.
TEST(UltraCoderMemMng, ManySmallPiecesAcrossChunkBordersComeOutInOrder)
{
    UUltraCoderMemMng store;
    FrameworkBytes expect;
    for (int piece = 0; piece < 3000; ++piece)
    {
        FrameworkBytes p(static_cast<size_t>(piece % 61 + 1));
        // The values depend on both piece and position, so neighbouring pieces start differently
        // and a swap would show.
        for (size_t i = 0; i < p.size(); ++i)
            p[i] = static_cast<unsigned char>(piece + i);
        ASSERT_TRUE(store.Input(p.data(), static_cast<int32_t>(p.size())));
        expect.insert(expect.end(), p.begin(), p.end());
    }
    ASSERT_EQ(store.Total(), static_cast<int32_t>(expect.size()));
    FrameworkBytes out(expect.size());
    store.Output(out.data());
    EXPECT_EQ(out, expect);
    // Zero bytes from a null pointer are accepted as nothing to do, while a null pointer with a
    // length, or a negative length, is refused.
    EXPECT_TRUE(store.Input(nullptr, 0));
    EXPECT_FALSE(store.Input(nullptr, 3));
    EXPECT_FALSE(store.Input(out.data(), -1));
    // Neither the empty input nor the refused ones may change the total.
    EXPECT_EQ(store.Total(), static_cast<int32_t>(expect.size()));
}

TEST(ByteOrderSwapTest, SwapTable)
{
    struct Case
    {
        const char* name;
        // The target order comes first, then the order the data are in, matching the arguments of
        // swapIfNecessary.
        MachineEndian to, from;
        FrameworkBytes in;
        uint32_t width;
        bool ok;
        FrameworkBytes out;
    };
    // Bytes are reversed within each group of the given width whenever the two orders differ,
    // whichever comes first. With width 3, seven bytes form two groups, 1 2 3 and 4 5 6, which
    // turn into 3 2 1 and 6 5 4, and the leftover 7 stays in place. An order of 0 is refused,
    // while equal orders or a width of 1 succeed without a change.
    const Case cases[] = {
        {"three pairs", 2, 1, {1, 2, 3, 4, 5, 6}, 2, true, {2, 1, 4, 3, 6, 5}},
        {"same order", 1, 1, {1, 2, 3, 4}, 2, true, {1, 2, 3, 4}},
        {"width one", 2, 1, {1, 2}, 1, true, {1, 2}},
        {"unknown new", 0, 1, {1, 2}, 2, false, {1, 2}},
        {"unknown old", 1, 0, {1, 2}, 2, false, {1, 2}},
        {"single word", 1, 2, {1, 2}, 2, true, {2, 1}},
        {"single dword", 1, 2, {1, 2, 3, 4}, 4, true, {4, 3, 2, 1}},
        {"two dwords", 1, 2, {1, 2, 3, 4, 5, 6, 7, 8}, 4, true, {4, 3, 2, 1, 8, 7, 6, 5}},
        {"groups of three, tail kept", 1, 2, {1, 2, 3, 4, 5, 6, 7}, 3, true, {3, 2, 1, 6, 5, 4, 7}},
        {"odd tail of pairs", 1, 2, {1, 2, 3}, 2, true, {2, 1, 3}},
    };
    for (const auto& c : cases)
    {
        // Swapping happens in place, so the table row keeps its input and a refused call can be
        // seen to change nothing.
        FrameworkBytes d = c.in;
        EXPECT_EQ(ByteOrderSwap::swapIfNecessary(c.to, c.from, d.data(), static_cast<uint32_t>(d.size()), c.width), c.ok) << c.name;
        EXPECT_EQ(d, c.out) << c.name;
    }
    FrameworkBytes w = {1, 2};
    // Takes no byte orders and always exchanges the two bytes it is given.
    ByteOrderSwap::swapWORD(w.data());
    EXPECT_EQ(w, (FrameworkBytes{2, 1}));
}
} // namespace
