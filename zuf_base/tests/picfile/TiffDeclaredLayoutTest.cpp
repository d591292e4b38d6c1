// TIFF headers whose sample layout is checked before any size is computed
// from it: BitsPerSample and SamplesPerPixel are 16-bit fields whose product
// does not fit an int (65277 x 65277), and a layout the bitmap cannot take is
// refused with error 4 whatever its fields hold, while the layouts it takes
// still load. The test build runs under UBSan, which stops on an overflow.

#include "PictureTestSupport.h"
#include "ScopedLargeBufPools.h"
#include "UTiffFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace picfile_test;

namespace
{
constexpr uint16_t kRgb = 2;
constexpr uint16_t kMinIsBlack = 1;

void PutLe(std::string& s, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        s += char(value >> (8 * i));
}

// A little-endian TIFF of one uncompressed strip: width x height pixels,
// one BitsPerSample value for every sample, and `stripBytes` bytes of
// pixels (as many as the layout needs when -1).
std::string MakeTiff(uint32_t width, uint32_t height, uint16_t bits, uint16_t samples, uint16_t photometric,
                     int64_t stripBytes = -1)
{
    const uint32_t pixels =
        stripBytes >= 0 ? uint32_t(stripBytes) : uint32_t(uint64_t(width) * height * samples * bits / 8);
    struct Entry
    {
        uint16_t tag;
        uint16_t type; // 3 SHORT, 4 LONG
        uint32_t value;
    };
    const uint32_t entryCount = 9;
    const uint32_t stripOffset = 8 + 2 + 12 * entryCount + 4;
    const std::vector<Entry> entries = {
        {256, 4, width}, {257, 4, height},     {258, 3, bits},        {259, 3, 1}, {262, 3, photometric},
        {273, 4, stripOffset}, {277, 3, samples}, {278, 4, height}, {279, 4, pixels},
    };
    std::string s = "II*";
    s += '\0';
    PutLe(s, 8, 4);
    PutLe(s, entryCount, 2);
    for (const Entry& e : entries)
    {
        PutLe(s, e.tag, 2);
        PutLe(s, e.type, 2);
        PutLe(s, 1, 4);
        PutLe(s, e.value, e.type == 3 ? 2 : 4);
        if (e.type == 3)
            PutLe(s, 0, 2);
    }
    PutLe(s, 0, 4);
    for (uint32_t i = 0; i < pixels; ++i)
        s += char(i * 37 + 11);
    return s;
}

class TiffDeclaredLayoutTest : public ::testing::Test
{
protected:
    std::string Put(const std::string& name, const std::string& bytes)
    {
        WriteAll(m_Dir / name, bytes);
        return m_Dir / name;
    }

    ScopedLargeBufPools m_Pools;
    ScopedTempDir m_Dir;
};
} // namespace

TEST_F(TiffDeclaredLayoutTest, LayoutsAreCheckedBeforeTheirSizeAndOnlyTheBitmapsOwnLoad)
{
    struct Case
    {
        const char* name;
        uint16_t bits;
        uint16_t samples;
        uint16_t photometric;
        int64_t stripBytes;
        // 0: refused with error 4; else the bitmap's bits per pixel.
        int loadedBits;
    };
    const std::vector<Case> cases = {
        // The 130-byte file of the fault: 65277 x 65277 overflowed an int.
        {"both fields 65277", 65277, 65277, kRgb, 8, 0},
        {"both fields 65535", 65535, 65535, kRgb, 8, 0},
        {"65535 samples of 8 bits", 8, 65535, kRgb, 8, 0},
        {"65535 grey samples of 8 bits", 8, 65535, kMinIsBlack, 8, 0},
        {"3 samples of 65535 bits", 65535, 3, kRgb, 8, 0},
        {"one sample of 65535 bits", 65535, 1, kMinIsBlack, 8, 0},
        {"16-bit grey", 16, 1, kMinIsBlack, -1, 0},
        {"two 8-bit samples", 8, 2, kRgb, -1, 0},
        {"five 8-bit samples", 8, 5, kRgb, -1, 0},
        // The layouts the bitmap takes as they are.
        {"8-bit grey", 8, 1, kMinIsBlack, -1, 8},
        {"8-bit RGB", 8, 3, kRgb, -1, 24},
        {"8-bit RGB and one more sample", 8, 4, kRgb, -1, 32},
    };
    for (const Case& c : cases)
    {
        const std::string path = Put("layout.tif", MakeTiff(4, 3, c.bits, c.samples, c.photometric, c.stripBytes));
        UTiffFile tiff;
        const bool loaded = tiff.Load(path.c_str());
        EXPECT_EQ(loaded, c.loadedBits != 0) << c.name;
        if (!loaded)
        {
            EXPECT_EQ(tiff.GetErrorCode(), UPhotoFile::kUnsupported) << c.name;
            continue;
        }
        EXPECT_EQ(tiff.GetDIB()->Width(), 4) << c.name;
        EXPECT_EQ(tiff.GetDIB()->Height(), 3) << c.name;
        EXPECT_EQ(tiff.GetDIB()->BitCount(), c.loadedBits) << c.name;
    }
}
