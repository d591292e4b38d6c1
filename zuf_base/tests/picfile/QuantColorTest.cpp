/*
 * Tests the conversion of interleaved 8-bit RGB into three colour tables and an index array,
 * partly against DCMTK's dcmquant and partly against fixed expectations. For the peer comparison,
 * one generated picture goes through a DICOM file and dcmquant into a PeerResult, and straight
 * through UQuantColor into a Palette; tables, descriptor and indices must then agree byte for
 * byte. Palette fills its arrays with marker bytes beforehand, so a write beyond the reported
 * length can be seen. The other tests need no outside program and cover exact colours, refused
 * input, a short index array, byte order and the size calculation.
 */
#include "FileTestSupport.h"
#include "RunProgram.h"
#include "UQuantColor.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

// Pixels are stored as R, G, B triples, row by row and frame after frame. The size of pixels must
// be rows x columns x frames x 3; nothing here enforces it.
struct Rgb
{
    uint32_t rows = 0;
    uint32_t columns = 0;
    uint32_t frames = 1;
    Bytes pixels;
};

// A picture with smooth gradients and a few hard edges; `step` spreads the
// colours apart, so a large picture with step 1 has more than 65536 of them.
Rgb Gradient(uint32_t rows, uint32_t columns, uint32_t frames, unsigned step)
{
    Rgb img{rows, columns, frames, {}};
    for (uint32_t f = 0; f < frames; ++f)
        for (uint32_t y = 0; y < rows; ++y)
            for (uint32_t x = 0; x < columns; ++x)
            {
                // The third sample is an 8 x 8 checkerboard of 30 and 200, plus 0 to 49 that rises
                // by one every 256 pixels. Its maximum of 249 still fits a byte, so the hard edges
                // never wrap.
                const unsigned i = y * columns + x;
                img.pixels.push_back(static_cast<unsigned char>((x * step + f * 40) & 0xFF));
                img.pixels.push_back(static_cast<unsigned char>((y * step) & 0xFF));
                img.pixels.push_back(static_cast<unsigned char>(((x / 8 + y / 8) % 2 ? 200 : 30) + (i / 256) % 50));
            }
    return img;
}

// The result points into img.pixels, so img must outlive it and must not grow meanwhile. The
// length is in bytes: a 37 x 41 picture gives 4551.
RGBImgPara InputOf(Rgb& img)
{
    RGBImgPara in;
    in.pData = img.pixels.data();
    in.nRows = img.rows;
    in.nColumns = img.columns;
    in.nBitsPerSample = 8;
    in.nFrames = img.frames;
    in.nDataLen = static_cast<uint32_t>(img.pixels.size());
    return in;
}

// Our result, with arrays big enough for any request.
struct Palette
{
    // Both bytes of the filler are 0xEE, so an untouched byte can be recognised whether entries
    // are 8 or 16 bits wide.
    std::vector<uint16_t> red = std::vector<uint16_t>(65536, 0xEEEE);
    std::vector<uint16_t> green = std::vector<uint16_t>(65536, 0xEEEE);
    std::vector<uint16_t> blue = std::vector<uint16_t>(65536, 0xEEEE);
    Bytes index;
    PaletteImgPara out;

    // The 16 extra bytes are not reported in nIndexDataLen and serve as a guard zone. That field
    // is the capacity on entry and the number of bytes written after a successful call. Since out
    // points into this object's own vectors, a copied Palette would still write to the arrays of
    // the original.
    explicit Palette(size_t capacity) : index(capacity + 16, 0xCC)
    {
        out.pRedLut = red.data();
        out.pGreenLut = green.data();
        out.pBlueLut = blue.data();
        out.pIndexData = index.data();
        out.nIndexDataLen = static_cast<uint32_t>(capacity);
    }
    // The bytes of a table as written, colours entries of nLutBits each.
    Bytes TableBytes(const std::vector<uint16_t>& lut, size_t colors) const
    {
        // nLutBits is set by the conversion, so call this only after it succeeded. Entries of 8
        // bits are packed: 5 colours take 5 bytes, or 10 bytes with 16-bit entries.
        const size_t n = colors * (out.nLutBits / 8);
        Bytes b(n);
        std::memcpy(b.data(), lut.data(), n);
        return b;
    }
};

// What dcmquant made of the same picture.
struct PeerResult
{
    // Number of entries, first mapped value and bits per entry, in that order.
    uint16_t descriptor[3] = {0, 0, 0};
    Bytes red, green, blue;
    Bytes index;
    uint16_t bitsAllocated = 0;
};

bool WriteRgbDicom(const std::string& path, const Rgb& img)
{
    DcmFileFormat file;
    DcmDataset* ds = file.getDataset();
    char uid[100];
    ds->putAndInsertString(DCM_SOPClassUID, UID_SecondaryCaptureImageStorage);
    ds->putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT));
    ds->putAndInsertUint16(DCM_Rows, static_cast<Uint16>(img.rows));
    ds->putAndInsertUint16(DCM_Columns, static_cast<Uint16>(img.columns));
    ds->putAndInsertUint16(DCM_SamplesPerPixel, 3);
    ds->putAndInsertString(DCM_PhotometricInterpretation, "RGB");
    // Zero means the samples are interleaved by pixel, which is how Rgb stores them.
    ds->putAndInsertUint16(DCM_PlanarConfiguration, 0);
    ds->putAndInsertUint16(DCM_BitsAllocated, 8);
    ds->putAndInsertUint16(DCM_BitsStored, 8);
    ds->putAndInsertUint16(DCM_HighBit, 7);
    ds->putAndInsertUint16(DCM_PixelRepresentation, 0);
    ds->putAndInsertString(DCM_NumberOfFrames, std::to_string(img.frames).c_str());
    // DICOM values have an even length. A 21 x 19 picture has 1197 bytes and gets one zero; the
    // copy leaves the caller's picture unpadded for our own conversion.
    Bytes padded = img.pixels;
    if (padded.size() % 2)
        padded.push_back(0);
    ds->putAndInsertUint8Array(DCM_PixelData, padded.data(), static_cast<unsigned long>(padded.size()));
    return file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good();
}

// An OW or OB element's bytes in little-endian order.
Bytes ElementBytes(DcmDataset* ds, const DcmTagKey& tag)
{
    DcmElement* elem = nullptr;
    // A missing element gives an empty result, which cannot equal a real table, so the caller's
    // comparison fails.
    if (ds->findAndGetElement(tag, elem).bad() || !elem)
        return {};
    const Uint32 len = elem->getLength();
    Bytes out(len);
    if (elem->getVR() == EVR_OB)
    {
        Uint8* p = nullptr;
        if (elem->getUint8Array(p).good() && p)
            std::memcpy(out.data(), p, len);
        return out;
    }
    Uint16* w = nullptr;
    if (elem->getUint16Array(w).bad() || !w)
        return {};
    // DCMTK hands out OW data as words in the machine's byte order. Splitting them by value,
    // 0x1234 into 0x34 and 0x12, gives the same bytes on any machine.
    for (Uint32 i = 0; i < len / 2; ++i)
    {
        out[2 * i] = static_cast<unsigned char>(w[i] & 0xFF);
        out[2 * i + 1] = static_cast<unsigned char>(w[i] >> 8);
    }
    return out;
}

// False means that writing, running dcmquant or loading its output failed. A single attribute that
// cannot be read does not fail here; it shows up later as a mismatch with our result.
bool RunPeer(const ScopedTempDir& dir, const Rgb& img, const std::vector<std::string>& options, PeerResult& peer)
{
    const std::string in = dir / "rgb.dcm";
    const std::string out = dir / "palette.dcm";
    if (!WriteRgbDicom(in, img))
        return false;
    std::vector<std::string> args = {"dcmquant", "-q", "+te"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(in);
    args.push_back(out);
    if (RunProgram(args) != 0)
        return false;
    DcmFileFormat file;
    if (file.loadFile(out.c_str()).bad())
        return false;
    DcmDataset* ds = file.getDataset();
    // Only the red descriptor is read, because our result has one set of descriptor values for the
    // three tables.
    for (unsigned long i = 0; i < 3; ++i)
        ds->findAndGetUint16(DCM_RedPaletteColorLookupTableDescriptor, peer.descriptor[i], i);
    ds->findAndGetUint16(DCM_BitsAllocated, peer.bitsAllocated);
    peer.red = ElementBytes(ds, DCM_RedPaletteColorLookupTableData);
    peer.green = ElementBytes(ds, DCM_GreenPaletteColorLookupTableData);
    peer.blue = ElementBytes(ds, DCM_BluePaletteColorLookupTableData);
    peer.index = ElementBytes(ds, DCM_PixelData);
    return true;
}

// Cuts off the padding that makes an odd length even. A buffer shorter than n is returned whole,
// so a size mismatch fails the comparison instead of reading past the end.
Bytes Prefix(const Bytes& b, size_t n)
{
    return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(std::min(n, b.size())));
}

// ctrl and options describe the same request to the two programs and must be changed together:
// Ctrl(300) goes with "+pc" "300", and a true second argument with "+pe".
struct QuantPeerCase
{
    const char* name;
    uint32_t rows, columns, frames;
    unsigned step;
    RGB2PaletteCtrlPara ctrl;
    std::vector<std::string> options;
};

RGB2PaletteCtrlPara Ctrl(uint16_t colors, bool wide = false, LargestDimensionType dim = LARGEST_DIMENSION_RGB,
                         RepresentativeColorType rep = REPRESENTATIVE_AVERAGE_COLORS)
{
    RGB2PaletteCtrlPara c;
    c.nMaxColors = colors;
    c.b16BitEntries = wide;
    c.eLargestDimension = dim;
    c.eRepresentativeColor = rep;
    c.eByteOrder = 1;
    return c;
}
} // namespace

// The same picture through dcmquant and through us: the tables, their
// descriptor and every index agree.
TEST(QuantColorPeer, MatchesDcmquant)
{
    // Several sizes have an odd number of pixels, such as 37 x 41 = 1517 and 23 x 17 x 3 = 1173,
    // so that the padding of one-byte indices is tested too.
    const QuantPeerCase cases[] = {
        {"default 256 colours", 37, 41, 1, 7, Ctrl(256), {}},
        {"16-bit entries", 37, 41, 1, 7, Ctrl(256, true), {"+pe"}},
        {"few colours", 20, 30, 1, 9, Ctrl(16), {"+pc", "16"}},
        {"odd colour count", 21, 19, 1, 11, Ctrl(5), {"+pc", "5"}},
        {"luminance split", 37, 41, 1, 7, Ctrl(64, false, LARGEST_DIMENSION_LUMINANCE), {"+pc", "64", "+Dl"}},
        {"average pixels", 37, 41, 1, 7, Ctrl(64, false, LARGEST_DIMENSION_RGB, REPRESENTATIVE_AVERAGE_PIXELS),
         {"+pc", "64", "+Cp"}},
        {"box centre", 37, 41, 1, 7, Ctrl(64, false, LARGEST_DIMENSION_RGB, REPRESENTATIVE_CENTER_OF_BOX),
         {"+pc", "64", "+Cc"}},
        {"three frames", 23, 17, 3, 5, Ctrl(32), {"+pc", "32"}},
        {"16-bit indices", 40, 45, 1, 5, Ctrl(300), {"+pc", "300"}},
        {"16-bit indices and entries", 40, 45, 2, 5, Ctrl(1000, true), {"+pc", "1000", "+pe"}},
        // More than 65536 colours: the histogram coarsens the samples.
        {"coarsened histogram, 16-bit entries", 300, 260, 1, 1, Ctrl(256, true), {"+pe"}},
        {"coarsened histogram, 8-bit entries", 300, 260, 1, 1, Ctrl(200), {"+pc", "200"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Rgb img = Gradient(c.rows, c.columns, c.frames, c.step);
        ScopedTempDir dir;
        PeerResult peer;
        ASSERT_TRUE(RunPeer(dir, img, c.options, peer));

        RGBImgPara in = InputOf(img);
        const size_t pixels = size_t(c.rows) * c.columns * c.frames;
        // The width of an index follows the number of colours asked for, not the number found:
        // 1800 pixels take 3600 bytes at 300 colours, while 1517 pixels take 1517 bytes at 256.
        const size_t indexBytes = pixels * (c.ctrl.nMaxColors > 256 ? 2 : 1);
        // The two spare bytes leave room for the padding and for an untouched byte behind it,
        // still inside the reported capacity.
        Palette pal(indexBytes + 2);
        ASSERT_TRUE(UQuantColor::RGB2PaletteColor(in, c.ctrl, pal.out));

        EXPECT_EQ(pal.out.nLutEntries, peer.descriptor[0]);
        EXPECT_EQ(pal.out.nLutFirstMapped, peer.descriptor[1]);
        EXPECT_EQ(pal.out.nLutBits, peer.descriptor[2]);
        EXPECT_EQ(pal.out.nIndexBits, peer.bitsAllocated);
        const size_t colors = pal.out.nLutEntries;
        ASSERT_GT(colors, 1u);
        EXPECT_LE(colors, c.ctrl.nMaxColors);
        const size_t lutBytes = colors * (pal.out.nLutBits / 8);
        EXPECT_EQ(pal.TableBytes(pal.red, colors), Prefix(peer.red, lutBytes));
        EXPECT_EQ(pal.TableBytes(pal.green, colors), Prefix(peer.green, lutBytes));
        EXPECT_EQ(pal.TableBytes(pal.blue, colors), Prefix(peer.blue, lutBytes));
        if (c.rows * c.columns > 65536 && c.ctrl.b16BitEntries)
        {
            // Samples scaled down from 255 leave entries whose two bytes
            // differ; at full scale every entry is a byte doubled.
            bool coarse = false;
            // A byte doubled, such as 0x1A1A, has equal halves. If samples ran only to 127, a 1
            // stretched to 16 bits would be about 516, or 0x0204, whose halves differ.
            for (size_t i = 0; i < colors; ++i)
                coarse = coarse || (pal.red[i] >> 8) != (pal.red[i] & 0xFF);
            EXPECT_TRUE(coarse);
        }

        // Rounds up to an even count: 1517 becomes 1518, while 3600 stays 3600.
        const size_t written = (indexBytes + 1) & ~size_t(1);
        EXPECT_EQ(pal.out.nIndexDataLen, written);
        EXPECT_EQ(Prefix(pal.index, indexBytes), Prefix(peer.index, indexBytes));
        // The padding byte of an odd count is zero, and nothing past the
        // even count is touched.
        if (written != indexBytes)
        {
            EXPECT_EQ(pal.index[indexBytes], 0);
        }
        EXPECT_EQ(pal.index[written], 0xCC);
    }
}

// A picture with no more colours than asked for keeps every colour exactly.
TEST(QuantColor, FewColoursMapExactly)
{
    const unsigned char colours[][3] = {{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 128, 255}, {17, 99, 201}};
    Rgb img{9, 11, 2, {}};
    // The step of 7 / 3 in whole numbers mixes the order of colours, 0, 2, 4, 2, 4, 1 and so on,
    // and reaches all five of them over the 198 pixels.
    for (uint32_t i = 0; i < img.rows * img.columns * img.frames; ++i)
        img.pixels.insert(img.pixels.end(), colours[(i * 7 / 3) % 5], colours[(i * 7 / 3) % 5] + 3);
    RGBImgPara in = InputOf(img);
    for (bool wide : {false, true})
    {
        SCOPED_TRACE(wide ? "16-bit entries" : "8-bit entries");
        Palette pal(img.pixels.size());
        ASSERT_TRUE(UQuantColor::RGB2PaletteColor(in, Ctrl(8, wide), pal.out));
        const unsigned colors = pal.out.nLutEntries;
        ASSERT_GE(colors, 5u);
        ASSERT_LE(colors, 8u);
        // Brings an entry back to 8 bits. A wide entry is the sample doubled, 17 being 0x1111, so
        // its high byte is the sample; narrow entries are packed and are read by byte position.
        auto entry = [&](const std::vector<uint16_t>& lut, unsigned idx) -> unsigned {
            return wide ? lut[idx] >> 8 : reinterpret_cast<const unsigned char*>(lut.data())[idx];
        };
        for (size_t p = 0; p < img.pixels.size() / 3; ++p)
        {
            const unsigned idx = pal.index[p];
            // Stops before the lookups below, which would otherwise read filler behind the last
            // entry.
            ASSERT_LT(idx, colors);
            EXPECT_EQ(entry(pal.red, idx), img.pixels[3 * p]) << p;
            EXPECT_EQ(entry(pal.green, idx), img.pixels[3 * p + 1]) << p;
            EXPECT_EQ(entry(pal.blue, idx), img.pixels[3 * p + 2]) << p;
        }
    }
}

TEST(QuantColor, BadInputFails)
{
    Rgb img = Gradient(8, 8, 1, 9);
    struct Case
    {
        const char* name;
        // Changes one aspect of a valid request, so the refusal can be put down to it. Lambdas
        // without captures convert to this plain function pointer.
        void (*spoil)(RGBImgPara&, RGB2PaletteCtrlPara&, PaletteImgPara&);
    };
    // The data length must match exactly, neither short nor long. "no rows" also clears the
    // length, so the two agree and the empty size itself has to be refused. In the wrapping case a
    // 32-bit product would equal the real length of 192, so only a wider calculation can tell them
    // apart.
    const Case cases[] = {
        {"one colour", [](RGBImgPara&, RGB2PaletteCtrlPara& c, PaletteImgPara&) { c.nMaxColors = 1; }},
        {"no colours", [](RGBImgPara&, RGB2PaletteCtrlPara& c, PaletteImgPara&) { c.nMaxColors = 0; }},
        {"data length short", [](RGBImgPara& i, RGB2PaletteCtrlPara&, PaletteImgPara&) { i.nDataLen -= 1; }},
        {"data length long", [](RGBImgPara& i, RGB2PaletteCtrlPara&, PaletteImgPara&) { i.nDataLen += 3; }},
        {"16-bit samples", [](RGBImgPara& i, RGB2PaletteCtrlPara&, PaletteImgPara&) { i.nBitsPerSample = 16; }},
        {"no pixels", [](RGBImgPara& i, RGB2PaletteCtrlPara&, PaletteImgPara&) { i.pData = nullptr; }},
        {"no rows", [](RGBImgPara& i, RGB2PaletteCtrlPara&, PaletteImgPara&) { i.nRows = 0, i.nDataLen = 0; }},
        {"size wraps in 32 bits", // 8 x 8 x (1 + 2^26) x 3 is 192 modulo 2^32
         [](RGBImgPara& i, RGB2PaletteCtrlPara&, PaletteImgPara&) { i.nFrames = 1 + (1u << 26); }},
        {"no red table", [](RGBImgPara&, RGB2PaletteCtrlPara&, PaletteImgPara& p) { p.pRedLut = nullptr; }},
        {"no green table", [](RGBImgPara&, RGB2PaletteCtrlPara&, PaletteImgPara& p) { p.pGreenLut = nullptr; }},
        {"no blue table", [](RGBImgPara&, RGB2PaletteCtrlPara&, PaletteImgPara& p) { p.pBlueLut = nullptr; }},
        {"no index array", [](RGBImgPara&, RGB2PaletteCtrlPara&, PaletteImgPara& p) { p.pIndexData = nullptr; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RGBImgPara in = InputOf(img);
        RGB2PaletteCtrlPara ctrl = Ctrl(16);
        Palette pal(img.pixels.size());
        c.spoil(in, ctrl, pal.out);
        EXPECT_FALSE(UQuantColor::RGB2PaletteColor(in, ctrl, pal.out));
        // A refused call must leave the caller's capacity and the start of the index array as they
        // were.
        EXPECT_EQ(pal.out.nIndexDataLen, img.pixels.size());
        EXPECT_EQ(pal.index[0], 0xCC);
    }

    // Rows and columns beyond 16 bits cannot be described to the quantiser.
    Rgb tall = Gradient(65536, 1, 1, 1);
    // 65536 rows is one more than 16 bits can hold. The length of 65536 x 3 bytes is consistent,
    // so it gives no other reason to refuse.
    RGBImgPara in = InputOf(tall);
    Palette pal(tall.pixels.size());
    EXPECT_FALSE(UQuantColor::RGB2PaletteColor(in, Ctrl(16), pal.out));
}

TEST(QuantColor, SmallIndexArrayTakesWhatFits)
{
    Rgb img = Gradient(10, 10, 1, 9);
    RGBImgPara in = InputOf(img);
    Palette whole(100);
    ASSERT_TRUE(UQuantColor::RGB2PaletteColor(in, Ctrl(16), whole.out));
    // 100 pixels need 100 index bytes. A smaller capacity is no error: the call succeeds, and the
    // caller learns of the cut from nIndexDataLen. An odd capacity is not rounded up to 38.
    Palette part(37);
    ASSERT_TRUE(UQuantColor::RGB2PaletteColor(in, Ctrl(16), part.out));
    EXPECT_EQ(part.out.nIndexDataLen, 37u);
    EXPECT_EQ(Prefix(part.index, 37), Prefix(whole.index, 37));
    EXPECT_EQ(part.index[37], 0xCC);
    // The palette is still that of the whole picture, not of the 37 pixels whose indices were
    // kept.
    EXPECT_EQ(part.out.nLutEntries, whole.out.nLutEntries);
}

// 8-bit entries sit two to a 16-bit word; for the other byte order each
// pair is swapped, with the zero padding of an odd count in its word.
TEST(QuantColor, ByteOrderOfEightBitTables)
{
    Rgb img = Gradient(12, 12, 1, 9);
    RGBImgPara in = InputOf(img);
    RGB2PaletteCtrlPara little = Ctrl(7);
    Palette a(img.pixels.size());
    ASSERT_TRUE(UQuantColor::RGB2PaletteColor(in, little, a.out));
    RGB2PaletteCtrlPara big = little;
    big.eByteOrder = 2;
    Palette b(img.pixels.size());
    ASSERT_TRUE(UQuantColor::RGB2PaletteColor(in, big, b.out));
    // The byte positions checked below hold only for exactly seven entries.
    ASSERT_EQ(a.out.nLutEntries, 7);
    const auto* la = reinterpret_cast<const unsigned char*>(a.red.data());
    const auto* lb = reinterpret_cast<const unsigned char*>(b.red.data());
    // i ^ 1 pairs neighbours: 0 with 1, 2 with 3, 4 with 5.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(lb[i], la[i ^ 1]) << i;
    // The seventh entry went to the high byte of the last word; its low byte
    // (the padding) went to the seventh place. Only seven bytes are copied.
    EXPECT_EQ(lb[6], 0);
    EXPECT_EQ(lb[7], 0xEE);
    EXPECT_EQ(la[7], 0xEE);
}

TEST(QuantColor, PaletteColorDataLen)
{
    struct Case
    {
        uint16_t colors, evenColors;
        uint32_t rows, columns, frames, bytes;
    };
    // The colour count is first rounded down to even, then the index width is chosen: 257 becomes
    // 256 and needs one byte per pixel, 10 x 20 x 3 = 600, while 258 needs two, 1200. The byte
    // count itself is not made even, as 7 x 5 = 35 shows, and a size beyond 32 bits gives 0.
    const Case cases[] = {
        {257, 256, 10, 20, 3, 600},   {256, 256, 10, 20, 3, 600}, {258, 258, 10, 20, 3, 1200},
        {300, 300, 7, 5, 1, 70},      {3, 2, 7, 5, 1, 35},        {65535, 65534, 1, 1, 1, 2},
        {256, 256, 65535, 65535, 2, 0}, // does not fit in 32 bits
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.colors);
        // The call writes the rounded count back into its argument, so it gets a copy that can be
        // changed and checked afterwards.
        uint16_t colors = c.colors;
        EXPECT_EQ(UQuantColor::GetPaletteColorDataLen(colors, c.rows, c.columns, c.frames), c.bytes);
        EXPECT_EQ(colors, c.evenColors);
    }
}
