// Picture files against Pillow: files Pillow writes load to the pixels
// Pillow reads from them, and files saved here read back in Pillow as the
// pixels saved. Lossless formats match exactly; JPEG at quality 100 keeps
// a PSNR above 40 dB both ways.

#include "PictureTestSupport.h"
#include "ScopedLargeBufPools.h"
#include "UGifFile.h"
#include "UJpgFile.h"
#include "UPhotoFactory.h"
#include "UPhotoFile.h"

#include <gtest/gtest.h>

#include <memory>

using namespace picfile_test;

namespace
{
constexpr int kWidth = 37; // odd: BMP rows carry padding
constexpr int kHeight = 23;

// At most 16 colours, so that a palette keeps every one.
std::string FewColours(int width, int height)
{
    std::string pixels(size_t(width) * height * 3, '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const int colour = (x / 4 + y / 3) % 16;
            char* p = &pixels[(size_t(y) * width + x) * 3];
            p[0] = char(colour * 16);
            p[1] = char(255 - colour * 8);
            p[2] = char((colour * 77) % 256);
        }
    return pixels;
}

// The bitmap as R, G, B (, A): palette bitmaps through their palette.
std::string AsPeerPixels(const UDIB& dib)
{
    const std::string raw = Pixels(dib);
    if (dib.BitCount() == 8)
    {
        std::string rgb;
        for (char index : raw)
        {
            int value = 0;
            dib.InquiryColorPaletteInfo(uint8_t(index), value);
            rgb += char((value >> 16) & 0xFF);
            rgb += char((value >> 8) & 0xFF);
            rgb += char(value & 0xFF);
        }
        return rgb;
    }
    return SwapRedBlue(raw, dib.BitCount() / 8);
}

struct PeerCase
{
    const char* name;
    const char* format;    // Pillow's format name
    const char* extension; // picks the photo file type
    const char* mode;      // Pillow's mode of the raw pixels and of the comparison
    int bitCount;          // of the loaded bitmap
    std::vector<std::string> options;
};

class PhotoFilePeerTest : public ::testing::TestWithParam<PeerCase>
{
protected:
    ScopedLargeBufPools m_Pools;
    ScopedTempDir m_Dir;
};

std::string SourcePixels(const PeerCase& c)
{
    const int channels = std::string(c.mode) == "RGBA" ? 4 : 3;
    for (const auto& option : c.options)
        if (option == "convert=P")
            return FewColours(kWidth, kHeight);
    return Pattern(kWidth, kHeight, channels);
}

TEST_P(PhotoFilePeerTest, LoadsWhatPillowWrote)
{
    const PeerCase& c = GetParam();
    const std::string path = m_Dir / (std::string("peer.") + c.extension);
    ASSERT_TRUE(PeerWrite(path, c.format, c.mode, kWidth, kHeight, SourcePixels(c), c.options));
    std::string expected;
    int width = 0, height = 0;
    ASSERT_TRUE(PeerRead(path, c.mode, expected, width, height));

    std::unique_ptr<UPhotoFile> photo(UPhotoFactory::Instance()->GetPhoto(path.c_str()));
    ASSERT_NE(photo, nullptr);
    ASSERT_TRUE(photo->Load(path.c_str())) << photo->GetErrorCode();
    UDIB dib;
    photo->GetDib(dib);
    EXPECT_EQ(dib.Width(), width);
    EXPECT_EQ(dib.Height(), height);
    EXPECT_EQ(dib.BitCount(), c.bitCount);
    EXPECT_TRUE(AsPeerPixels(dib) == expected);
}

// GIF saving rewrites a loaded picture, so its save direction has a test of
// its own (PhotoFilePeerGifTest) instead of a row here.
using PhotoFileSavePeerTest = PhotoFilePeerTest;

TEST_P(PhotoFileSavePeerTest, PillowReadsWhatWasSaved)
{
    const PeerCase& c = GetParam();
    const int channels = c.bitCount / 8;
    const std::string source = Pattern(kWidth, kHeight, channels);
    UDIB dib(kHeight, kWidth, c.bitCount, reinterpret_cast<const unsigned char*>(source.data()));
    dib.EnableTransparent(channels == 4);
    const std::string path = m_Dir / (std::string("ours.") + c.extension);
    std::unique_ptr<UPhotoFile> photo(UPhotoFactory::Instance()->GetPhoto(path.c_str()));
    ASSERT_NE(photo, nullptr);
    ASSERT_TRUE(photo->Save(path.c_str(), dib)) << photo->GetErrorCode();

    std::string seen;
    int width = 0, height = 0;
    ASSERT_TRUE(PeerRead(path, channels == 4 ? "RGBA" : "RGB", seen, width, height));
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    EXPECT_TRUE(seen == SwapRedBlue(source, channels));
}

const PeerCase kSavedCases[] = {PeerCase{"Bmp24", "BMP", "bmp", "RGB", 24, {}},
                                PeerCase{"Png24", "PNG", "png", "RGB", 24, {}},
                                PeerCase{"Png32", "PNG", "PNG", "RGBA", 32, {}},
                                PeerCase{"Tiff24", "TIFF", "tif", "RGB", 24, {"compression=tiff_lzw"}},
                                PeerCase{"TiffRaw", "TIFF", "TIF", "RGB", 24, {}}};

std::string CaseName(const ::testing::TestParamInfo<PeerCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Formats, PhotoFilePeerTest,
                         ::testing::Values(kSavedCases[0], kSavedCases[1], kSavedCases[2], kSavedCases[3],
                                           kSavedCases[4], PeerCase{"Gif", "GIF", "gif", "RGB", 24, {"convert=P"}}),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Formats, PhotoFileSavePeerTest, ::testing::ValuesIn(kSavedCases), CaseName);

// An 8-bit palette BMP keeps its indices and palette.
TEST(PhotoFilePeerPaletteTest, PaletteBmpFromPillowLoadsThroughItsPalette)
{
    ScopedLargeBufPools pools;
    ScopedTempDir dir;
    const std::string path = dir / "palette.bmp";
    ASSERT_TRUE(PeerWrite(path, "BMP", "RGB", kWidth, kHeight, FewColours(kWidth, kHeight), {"convert=P"}));
    std::string expected;
    int width = 0, height = 0;
    ASSERT_TRUE(PeerRead(path, "RGB", expected, width, height));
    std::unique_ptr<UPhotoFile> photo(UPhotoFactory::Instance()->GetPhoto(path.c_str()));
    ASSERT_TRUE(photo->Load(path.c_str()));
    EXPECT_EQ(photo->GetDIB()->BitCount(), 8);
    EXPECT_TRUE(AsPeerPixels(*photo->GetDIB()) == expected);
}

// Saving a GIF writes back the picture that was read; Pillow sees the same
// pixels in both files.
TEST(PhotoFilePeerGifTest, SavedGifReadsInPillowAsTheOriginal)
{
    ScopedLargeBufPools pools;
    ScopedTempDir dir;
    const std::string original = dir / "original.gif";
    const std::string copy = dir / "copy.gif";
    ASSERT_TRUE(PeerWrite(original, "GIF", "RGB", kWidth, kHeight, FewColours(kWidth, kHeight), {"convert=P"}));
    UGifFile gif;
    ASSERT_TRUE(gif.Load(original.c_str()));
    ASSERT_TRUE(gif.Save(copy.c_str()));
    std::string before, after;
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    ASSERT_TRUE(PeerRead(original, "RGB", before, w1, h1));
    ASSERT_TRUE(PeerRead(copy, "RGB", after, w2, h2));
    EXPECT_EQ(w2, w1);
    EXPECT_EQ(h2, h1);
    EXPECT_TRUE(after == before);
}

TEST(PhotoFilePeerJpegTest, QualityHundredKeepsAbove40DbBothWays)
{
    ScopedLargeBufPools pools;
    ScopedTempDir dir;
    const int width = 64, height = 48;
    const std::string rgb = Pattern(width, height, 3, true);

    // Pillow writes, we read.
    const std::string theirs = dir / "theirs.jpg";
    ASSERT_TRUE(PeerWrite(theirs, "JPEG", "RGB", width, height, rgb, {"quality=100"}));
    UJpgFile reader;
    ASSERT_TRUE(reader.Load(theirs.c_str()));
    ASSERT_EQ(reader.GetDIB()->Width(), width);
    EXPECT_GT(Psnr(SwapRedBlue(Pixels(*reader.GetDIB()), 3), rgb), 40.0);

    // We write, Pillow reads.
    const std::string ours = dir / "ours.jpg";
    UJpgFile writer;
    writer.SetQuality(100);
    const std::string bgr = SwapRedBlue(rgb, 3);
    ASSERT_TRUE(writer.Save(ours.c_str(), height, width, 24, reinterpret_cast<const unsigned char*>(bgr.data())));
    std::string seen;
    int w = 0, h = 0;
    ASSERT_TRUE(PeerRead(ours, "RGB", seen, w, h));
    EXPECT_EQ(w, width);
    EXPECT_GT(Psnr(seen, rgb), 40.0);
}
} // namespace
