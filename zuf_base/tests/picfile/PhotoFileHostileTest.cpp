// Broken and hostile picture files: truncated, claiming huge sizes, with
// lying headers. Each is refused with an error code before anything large
// is allocated, and nothing is read past the data (the test build runs
// under the address sanitizer).

#include "PictureTestSupport.h"
#include "ScopedLargeBufPools.h"
#include "UBmpFile.h"
#include "UGifFile.h"
#include "UJpgFile.h"
#include "UPngFile.h"
#include "UTiffFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace picfile_test;

namespace
{
struct BmpFields
{
    int32_t width = 2;
    int32_t height = 2;
    uint16_t bits = 24;
    uint32_t compression = 0;
    uint32_t clrUsed = 0;
    uint32_t sizeImage = 0;
    int64_t offBits = -1;   // -1: right after the headers and the colour table
    int64_t pixelBytes = -1; // -1: as many as the header asks
    uint32_t tableEntries = 0; // written colour table entries
};

void Put32(std::string& s, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + i] = char(v >> (8 * i));
}

std::string MakeBmp(const BmpFields& f)
{
    std::string s(54, '\0');
    s[0] = 'B';
    s[1] = 'M';
    const uint32_t offBits = f.offBits < 0 ? 54 + 4 * f.tableEntries : uint32_t(f.offBits);
    Put32(s, 10, offBits);
    Put32(s, 14, 40);
    Put32(s, 18, uint32_t(f.width));
    Put32(s, 22, uint32_t(f.height));
    s[26] = 1;
    s[28] = char(f.bits);
    Put32(s, 30, f.compression);
    Put32(s, 34, f.sizeImage);
    Put32(s, 46, f.clrUsed);
    for (uint32_t i = 0; i < f.tableEntries; ++i)
        s += std::string{char(i), char(i), char(i), 0};
    if (s.size() < offBits && offBits < 4096)
        s.resize(offBits, '\0');
    const int64_t stride = ((int64_t(f.width) * f.bits + 31) / 32) * 4;
    const int64_t height = f.height < 0 ? -int64_t(f.height) : f.height;
    const int64_t pixels = f.pixelBytes >= 0 ? f.pixelBytes : stride * height;
    for (int64_t i = 0; i < pixels; ++i)
        s += char(i * 31 + 7);
    Put32(s, 2, uint32_t(s.size()));
    return s;
}

struct HostileBmp
{
    const char* name;
    BmpFields fields;
    int32_t error;
};

BmpFields With(void (*change)(BmpFields&))
{
    BmpFields f;
    change(f);
    return f;
}

const HostileBmp kHostileBmps[] = {
    {"HugeBothWays", With([](BmpFields& f) { f.width = f.height = 0x7FFFFFFF; f.pixelBytes = 16; }), 4},
    {"AboveTheLimit", With([](BmpFields& f) { f.width = f.height = 60000; f.pixelBytes = 16; }), 4},
    {"MostNegativeHeight", With([](BmpFields& f) { f.height = INT32_MIN; f.pixelBytes = 16; }), 4},
    {"PixelsPastTheEnd", With([](BmpFields& f) { f.width = f.height = 1000; f.pixelBytes = 100; }), 2},
    {"TableBeyondEightBits", With([](BmpFields& f) { f.bits = 8; f.clrUsed = 257; f.tableEntries = 257; }), 4},
    {"TableBeyondOneBit", With([](BmpFields& f) { f.bits = 1; f.clrUsed = 3; f.tableEntries = 3; }), 4},
    {"TableOfFourBillion", With([](BmpFields& f) { f.bits = 24; f.clrUsed = 0xFFFFFFFF; }), 4},
    {"TableOverlapsPixels", With([](BmpFields& f) { f.bits = 8; f.clrUsed = 256; f.tableEntries = 2; }), 4},
    {"OffsetPastTheFile", With([](BmpFields& f) { f.offBits = 0x7FFFFFF0; }), 4},
    {"Compressed", With([](BmpFields& f) { f.compression = 1; }), 4},
    {"TwoBitsPerPixel", With([](BmpFields& f) { f.bits = 2; }), 4},
    {"ZeroWidth", With([](BmpFields& f) { f.width = 0; }), 4},
    {"NegativeWidth", With([](BmpFields& f) { f.width = -5; }), 4},
};

class HostileBmpTest : public ::testing::TestWithParam<HostileBmp>
{
protected:
    ScopedLargeBufPools m_Pools;
};

TEST_P(HostileBmpTest, RefusedFromMemoryAndFromFile)
{
    const HostileBmp& c = GetParam();
    const std::string bytes = MakeBmp(c.fields);
    // An exactly sized heap copy: a read past it is caught.
    std::vector<unsigned char> exact(bytes.begin(), bytes.end());
    UBmpFile fromMemory;
    EXPECT_FALSE(fromMemory.LoadFileFromDataBuf(exact.data(), exact.size()));
    EXPECT_EQ(fromMemory.GetErrorCode(), c.error);

    ScopedTempDir dir;
    WriteAll(dir / "hostile.bmp", bytes);
    UBmpFile fromFile;
    EXPECT_FALSE(fromFile.Load((dir / "hostile.bmp").c_str()));
    EXPECT_EQ(fromFile.GetErrorCode(), c.error);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileBmpTest, ::testing::ValuesIn(kHostileBmps),
                         [](const ::testing::TestParamInfo<HostileBmp>& info) { return std::string(info.param.name); });

TEST(BmpReadTest, NotBmGivesUnsupportedWithItsMessage)
{
    ScopedLargeBufPools pools;
    std::string bytes = MakeBmp(BmpFields{});
    bytes[1] = 'X';
    UBmpFile bmp;
    EXPECT_EQ(bmp.GetErrorStr(), nullptr);
    EXPECT_FALSE(bmp.LoadFileFromDataBuf(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    EXPECT_EQ(bmp.GetErrorCode(), 4);
    EXPECT_STREQ(bmp.GetErrorStr(), "Operation failed. This format is not supported.");
}

TEST(BmpReadTest, TruncatedHeadersGiveDiskErrors)
{
    ScopedLargeBufPools pools;
    const std::string bytes = MakeBmp(BmpFields{});
    for (size_t length : {size_t(1), size_t(10), size_t(14), size_t(30)})
    {
        std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + long(length));
        UBmpFile bmp;
        EXPECT_FALSE(bmp.LoadFileFromDataBuf(cut.data(), cut.size())) << length;
        EXPECT_EQ(bmp.GetErrorCode(), 2) << length;
    }
}

// Rows stored top-down: the first row of the file is the top row.
TEST(BmpReadTest, NegativeHeightReadsTopDown)
{
    ScopedLargeBufPools pools;
    BmpFields f;
    f.width = 1;
    f.height = -2;
    std::string bytes = MakeBmp(f);
    // Two rows of one pixel, four bytes each with padding.
    const std::string rows = std::string("\x01\x02\x03\x00", 4) + std::string("\x04\x05\x06\x00", 4);
    bytes.replace(54, 8, rows);
    UBmpFile bmp;
    ASSERT_TRUE(bmp.LoadFileFromDataBuf(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    EXPECT_EQ(bmp.GetDIB()->Height(), 2);
    EXPECT_EQ(Pixels(*bmp.GetDIB()), std::string("\x01\x02\x03\x04\x05\x06", 6));

    // The same rows stored bottom-up come out the other way round.
    f.height = 2;
    bytes = MakeBmp(f);
    bytes.replace(54, 8, rows);
    UBmpFile bottomUp;
    ASSERT_TRUE(bottomUp.LoadFileFromDataBuf(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    EXPECT_EQ(Pixels(*bottomUp.GetDIB()), std::string("\x04\x05\x06\x01\x02\x03", 6));
}

// The length form reads only the bytes it is given, whatever bfSize claims.
TEST(BmpReadTest, LengthFormIgnoresALyingFileSize)
{
    ScopedLargeBufPools pools;
    std::string bytes = MakeBmp(BmpFields{});
    Put32(bytes, 2, 0x00FFFFFF);
    std::vector<unsigned char> exact(bytes.begin(), bytes.end());
    UBmpFile bmp;
    EXPECT_TRUE(bmp.LoadFileFromDataBuf(exact.data(), exact.size()));

    exact.resize(exact.size() - 1); // one pixel byte short
    UBmpFile shortOne;
    EXPECT_FALSE(shortOne.LoadFileFromDataBuf(exact.data(), exact.size()));
    EXPECT_EQ(shortOne.GetErrorCode(), 2);
}

TEST(BmpReadTest, OneBitWidthTenLoadsAsSixteen)
{
    ScopedLargeBufPools pools;
    BmpFields f;
    f.width = 10;
    f.bits = 1;
    f.clrUsed = 2;
    f.tableEntries = 2;
    const std::string bytes = MakeBmp(f);
    UBmpFile bmp;
    ASSERT_TRUE(bmp.LoadFileFromDataBuf(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    EXPECT_EQ(bmp.GetDIB()->Width(), 16);
}

uint32_t Crc32(const std::string& data, size_t from, size_t length)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = from; i < from + length; ++i)
    {
        crc ^= uint8_t(data[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBe32(std::string& s, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + i] = char(v >> (24 - 8 * i));
}

template <class Photo>
int32_t LoadError(const std::string& path)
{
    Photo photo;
    EXPECT_FALSE(photo.Load(path.c_str())) << path;
    return photo.GetErrorCode();
}

class HostileFileTest : public ::testing::Test
{
protected:
    // A small valid file of `format` made by Pillow.
    std::string Valid(const std::string& name, const std::string& format, const std::string& mode = "RGB",
                      int channels = 3, const std::vector<std::string>& options = {})
    {
        const std::string path = m_Dir / name;
        EXPECT_TRUE(PeerWrite(path, format, mode, 16, 16, Pattern(16, 16, channels), options));
        return ReadAll(path);
    }
    std::string Put(const std::string& name, const std::string& bytes)
    {
        WriteAll(m_Dir / name, bytes);
        return m_Dir / name;
    }

    ScopedLargeBufPools m_Pools;
    ScopedTempDir m_Dir;
};

TEST_F(HostileFileTest, PngClaimingHugeSizeOrCutShortIsRefused)
{
    const std::string png = Valid("valid.png", "PNG");
    std::string huge = png;
    // IHDR data start at 16; its CRC follows the 13 data bytes.
    PutBe32(huge, 16, 100000);
    PutBe32(huge, 20, 100000);
    PutBe32(huge, 29, Crc32(huge, 12, 17));
    EXPECT_EQ(LoadError<UPngFile>(Put("huge.png", huge)), 4);
    EXPECT_EQ(LoadError<UPngFile>(Put("cut.png", png.substr(0, png.size() / 2))), 2);
    EXPECT_EQ(LoadError<UPngFile>(Put("sig.png", png.substr(0, 5))), 2);
}

TEST_F(HostileFileTest, TiffLayoutsThatCannotBeConvertedAreRefused)
{
    // 16-bit gray and CMYK: sample layouts the bitmap cannot take.
    const std::string gray16 = m_Dir / "gray16.tif";
    ASSERT_TRUE(PeerWrite(gray16, "TIFF", "I;16", 16, 16, Pattern(16, 16, 2)));
    EXPECT_EQ(LoadError<UTiffFile>(gray16), 4);
    const std::string cmyk = m_Dir / "cmyk.tif";
    ASSERT_TRUE(PeerWrite(cmyk, "TIFF", "RGB", 16, 16, Pattern(16, 16, 3), {"convert=CMYK"}));
    EXPECT_EQ(LoadError<UTiffFile>(cmyk), 4);

    const std::string tiff = Valid("valid.tif", "TIFF");
    const int32_t cut = LoadError<UTiffFile>(Put("cut.tif", tiff.substr(0, 40)));
    EXPECT_TRUE(cut == 2 || cut == 4) << cut;
}

TEST_F(HostileFileTest, GifClaimingHugeScreenOrCutShortIsRefused)
{
    const std::string gif = Valid("valid.gif", "GIF", "RGB", 3, {"convert=P"});
    std::string huge = gif;
    huge[6] = huge[7] = huge[8] = huge[9] = char(0xFF); // 65535 x 65535 screen
    EXPECT_EQ(LoadError<UGifFile>(Put("huge.gif", huge)), 2);
    EXPECT_EQ(LoadError<UGifFile>(Put("cut.gif", gif.substr(0, gif.size() / 2))), 2);
}

TEST_F(HostileFileTest, JpegCutShortOrEmptyIsRefused)
{
    const std::string jpeg = Valid("valid.jpg", "JPEG");
    EXPECT_EQ(LoadError<UJpgFile>(Put("cut.jpg", jpeg.substr(0, jpeg.size() / 2))), 4);
    EXPECT_EQ(LoadError<UJpgFile>(Put("empty.jpg", "")), 4);
    EXPECT_EQ(LoadError<UJpgFile>(m_Dir / "missing.jpg"), 2);
}
} // namespace
