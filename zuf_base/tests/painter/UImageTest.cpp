// True-colour images: copy on write, conversions from and to bitmaps,
// rectangle and block copies kept inside both images, shared handles and
// the colour-word formulas.

#include "CaptureLogOutput.h"
#include "ScopedLargeBufPools.h"
#include "UColorTransformer.h"
#include "UDIB.h"
#include "UImage.h"
#include "URect.h"
#include "USharedImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
class UImageTest : public ::testing::Test
{
protected:
    ScopedLargeBufPools m_Pools;
};

// A w x h image whose pixel (x, y) is 0xFF000000 | y << 8 | x, so that
// every pixel says where it came from.
UImage Numbered(int w, int h)
{
    std::vector<unsigned int> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<size_t>(y) * w + x] = 0xFF000000u | static_cast<unsigned>(y) << 8 | static_cast<unsigned>(x);
    return UImage(w, h, px.data(), 0);
}

std::vector<unsigned int> Pixels(const UImage& img)
{
    const unsigned int* p = img.Data();
    return p ? std::vector<unsigned int>(p, p + static_cast<size_t>(img.Width()) * img.Height())
             : std::vector<unsigned int>();
}

TEST_F(UImageTest, CopiesShareUntilOneWritesAndTheWriterGetsTheCopy)
{
    UImage a = Numbered(3, 2);
    const unsigned int* before = static_cast<const UImage&>(a).Data();
    UImage b(a);
    UImage c;
    c = a;
    EXPECT_EQ(static_cast<const UImage&>(b).Data(), before);
    EXPECT_EQ(static_cast<const UImage&>(c).Data(), before);

    unsigned int* written = b.Data();
    ASSERT_NE(written, nullptr);
    EXPECT_NE(written, before);
    written[0] = 0x12345678u;
    EXPECT_EQ(static_cast<const UImage&>(a).Data(), before);
    EXPECT_EQ(a.Data()[0], 0xFF000000u) << "the other handles keep the old pixels";
    EXPECT_EQ(Pixels(c), Pixels(a));
    EXPECT_EQ(Pixels(b)[0], 0x12345678u);
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.Height(), 2);

    // A handle that is alone writes in place.
    unsigned int* again = b.Data();
    EXPECT_EQ(again, written);

    UImage& same = c;
    c = same;
    EXPECT_EQ(Pixels(c), Pixels(a));
    UImage empty;
    c = empty;
    EXPECT_EQ(c.Width(), 0);
    EXPECT_EQ(static_cast<const UImage&>(c).Data(), nullptr);
}

TEST_F(UImageTest, ConstructionFromRowsWithAStepAndResetKeepTheFormat)
{
    const unsigned int rows[] = {1, 2, 99, 3, 4, 99};
    UImage img(2, 2, rows, IMG_RGB_ALPHA, 3);
    EXPECT_EQ(Pixels(img), (std::vector<unsigned int>{1, 2, 3, 4}));
    EXPECT_EQ(img.GetRGBFormat(), IMG_RGB_ALPHA);

    UImage shared(img);
    img.ResetImgData(3, 1, nullptr, 0);
    EXPECT_EQ(Pixels(img), (std::vector<unsigned int>{0, 0, 0}));
    EXPECT_EQ(img.GetRGBFormat(), IMG_RGB_ALPHA);
    EXPECT_EQ(Pixels(shared), (std::vector<unsigned int>{1, 2, 3, 4})) << "reset leaves a sharing handle alone";

    img.ResetImgData(0, 5, rows, 0);
    EXPECT_EQ(static_cast<const UImage&>(img).Data(), nullptr);
}

struct DibCase
{
    const char* name;
    int width, height, bits;
    std::vector<unsigned char> bytes;
    std::vector<int> palette;
    bool transparent;
    std::vector<unsigned int> expected;
    IMG_RGB_FORMAT format;
};

TEST_F(UImageTest, ConversionFromBitmapsOfEveryBitCount)
{
    const DibCase cases[] = {
        {"1 bit, no palette", 4, 2, 1, {0xA5}, {}, false,
         {0xFF010101u, 0xFFFFFFFFu, 0xFF010101u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF010101u, 0xFFFFFFFFu, 0xFF010101u},
         IMG_RGB_OPAQUE},
        {"1 bit, palette", 8, 1, 1, {0x41}, {0x11111111, 0x22222222}, false,
         {0x11111111u, 0x22222222u, 0x11111111u, 0x11111111u, 0x11111111u, 0x11111111u, 0x11111111u, 0x22222222u},
         IMG_RGB_OPAQUE},
        // 9 pixels have one byte: the ninth bit has none and reads clear.
        {"1 bit, 3 x 3", 3, 3, 1, {0xFF}, {}, false,
         {0xFF010101u, 0xFF010101u, 0xFF010101u, 0xFF010101u, 0xFF010101u, 0xFF010101u, 0xFF010101u, 0xFF010101u,
          0xFFFFFFFFu},
         IMG_RGB_OPAQUE},
        // 3 pixels have one byte: the third has none and reads index 0.
        {"4 bit", 3, 1, 4, {0x21}, {0x000000AA, 0x000000BB, 0x000000CC}, false, {0xCCu, 0xBBu, 0xAAu},
         IMG_RGB_OPAQUE},
        {"8 bit, palette black", 2, 1, 8, {0, 1}, {static_cast<int>(0xFF000000u), 0x00123456}, false,
         {0xFF010101u, 0x00123456u}, IMG_RGB_OPAQUE},
        {"8 bit, grey", 2, 1, 8, {0, 0x80}, {}, false, {0xFF010101u, 0xFF808080u}, IMG_RGB_OPAQUE},
        // Width 3: 9-byte rows with no fill.
        {"24 bit", 3, 2, 24, {1, 2, 3, 0, 0, 0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {}, false,
         {0xFF030201u, 0xFF010101u, 0xFF060504u, 0xFF090807u, 0xFF0C0B0Au, 0xFF0F0E0Du}, IMG_RGB_OPAQUE},
        {"32 bit opaque", 2, 1, 32, {1, 2, 3, 0x40, 0, 0, 0, 0x40}, {}, false, {0xFF030201u, 0xFF010101u},
         IMG_RGB_OPAQUE},
        {"32 bit transparent", 2, 1, 32, {1, 2, 3, 0x40, 0, 0, 0, 0xFF}, {}, true, {0x40030201u, 0xFF000000u},
         IMG_RGB_ALPHA},
        {"16 bit", 2, 1, 16, {1, 2, 3, 4}, {}, false, {0xFFFFFFFFu, 0xFFFFFFFFu}, IMG_RGB_OPAQUE},
    };
    for (const DibCase& k : cases)
    {
        SCOPED_TRACE(k.name);
        UDIB dib(k.height, k.width, k.bits, nullptr);
        ASSERT_GE(static_cast<size_t>(dib.GetImageLen()), k.bytes.size());
        std::memcpy(dib.GetImageData(), k.bytes.data(), k.bytes.size());
        if (!k.palette.empty())
        {
            std::vector<int> palette = k.palette;
            dib.SetColorPaletteInfo(palette.data(), static_cast<int>(palette.size()));
        }
        dib.EnableTransparent(k.transparent);
        UImage img(dib);
        EXPECT_EQ(img.Width(), k.width);
        EXPECT_EQ(img.Height(), k.height);
        EXPECT_EQ(img.GetRGBFormat(), k.format);
        EXPECT_EQ(Pixels(img), k.expected);
    }
}

TEST_F(UImageTest, FourBitIndexMissingFromThePaletteIsReported)
{
    ScopedCaptureLog capture;
    UDIB dib(1, 2, 4, nullptr);
    dib.GetImageData()[0] = 0x05;
    int palette[] = {0x11};
    dib.SetColorPaletteInfo(palette, 1);
    UImage img(dib);
    EXPECT_EQ(Pixels(img), (std::vector<unsigned int>{0x11u, 0u}));
    EXPECT_EQ(capture.AssertCount("false"), 1);
}

TEST_F(UImageTest, BitmapWithoutPixelsIsReported)
{
    ScopedCaptureLog capture;
    UImage img{UDIB()};
    EXPECT_EQ(img.Width(), 0);
    EXPECT_EQ(static_cast<const UImage&>(img).Data(), nullptr);
    EXPECT_EQ(capture.AssertCount("size > 0"), 1);
}

TEST_F(UImageTest, ToDibWritesBgrOrAllBytesAndFillDibWritesRgb)
{
    const unsigned int px[] = {0x80112233u, 0xFF445566u};
    UImage img(2, 1, px, 0);

    UDIB bgr(1, 2, 24, nullptr);
    img.ToDIB(&bgr);
    const unsigned char* b = bgr.GetConstImageData();
    EXPECT_EQ(std::vector<unsigned char>(b, b + 6), (std::vector<unsigned char>{0x33, 0x22, 0x11, 0x66, 0x55, 0x44}));

    UDIB bgra(1, 2, 32, nullptr);
    img.ToDIB(&bgra, 4);
    EXPECT_EQ(std::memcmp(bgra.GetConstImageData(), px, sizeof px), 0);

    unsigned char rgb[6] = {};
    img.FillDIB(rgb, URect(0, 0, 2, 1));
    EXPECT_EQ(std::vector<unsigned char>(rgb, rgb + 6), (std::vector<unsigned char>{0x11, 0x22, 0x33, 0x44, 0x55, 0x66}));
}

TEST_F(UImageTest, ToDibRefusesMismatchedBitmapsAndOddPixelSizes)
{
    ScopedCaptureLog capture;
    UImage img = Numbered(2, 2);
    UDIB small(1, 1, 24, nullptr);
    std::memset(small.GetImageData(), 0x7E, 3);
    img.ToDIB(&small, 3);
    EXPECT_EQ(small.GetConstImageData()[0], 0x7E);
    EXPECT_EQ(capture.AssertCount("dib->Width() == m_pPrivate->mWidth"), 1);

    UDIB odd(2, 2, 16, nullptr);
    img.ToDIB(&odd, 2);
    EXPECT_EQ(capture.AssertCount("false"), 1);
    img.ToDIB(nullptr, 3);
    EXPECT_EQ(capture.AssertCount("dib"), 1);
}

TEST_F(UImageTest, ReplaceAreaClipsOnTheRightAndBottom)
{
    UImage src = Numbered(10, 10);
    UImage dst(12, 12, nullptr, 0);
    dst.ReplaceArea(&src, 5, 5);
    const std::vector<unsigned int> out = Pixels(dst);
    int copied = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
        {
            const unsigned int v = out[static_cast<size_t>(y) * 12 + x];
            if (x >= 5 && y >= 5)
            {
                EXPECT_EQ(v, 0xFF000000u | static_cast<unsigned>(y - 5) << 8 | static_cast<unsigned>(x - 5));
                ++copied;
            }
            else
                EXPECT_EQ(v, 0u);
        }
    EXPECT_EQ(copied, 49);
}

TEST_F(UImageTest, ReplaceAreaDetachesAndCopiesWithinOneImage)
{
    UImage img = Numbered(4, 4);
    UImage keep(img);
    // Rows 0-2 move down one row: each row must be read before it is
    // overwritten.
    img.ReplaceArea(&img, 0, 0, 4, 3, 0, 1);
    const std::vector<unsigned int> out = Pixels(img);
    for (int y = 1; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(out[static_cast<size_t>(y) * 4 + x], 0xFF000000u | static_cast<unsigned>(y - 1) << 8 | x);
    EXPECT_EQ(Pixels(keep), Pixels(Numbered(4, 4)));
}

// Requests reaching outside an image are reported, then clipped: nothing
// outside either pixel buffer is read or written.
TEST_F(UImageTest, GetAddrOutsideTheImageIsRefused)
{
    ScopedCaptureLog capture;
    UImage img = Numbered(3, 2);
    const UImage& cimg = img;
    EXPECT_EQ(img.GetAddr(-1, 0), nullptr);
    EXPECT_EQ(img.GetAddr(3, 0), nullptr);
    EXPECT_EQ(cimg.GetAddr(0, 2), nullptr);
    EXPECT_EQ(cimg.GetAddr(0, -1), nullptr);
    EXPECT_EQ(capture.AssertCount("x >= 0 && x < m_pPrivate->mWidth"), 2);
    EXPECT_EQ(capture.AssertCount("y >= 0 && y < m_pPrivate->mHeight"), 2);
    ASSERT_NE(img.GetAddr(2, 1), nullptr);
    EXPECT_EQ(*img.GetAddr(2, 1), 0xFF000102u);
    EXPECT_EQ(*cimg.GetAddr(1, 0), 0xFF000001u);
    UImage empty;
    EXPECT_EQ(empty.GetAddr(0, 0), nullptr);
}

TEST_F(UImageTest, FillDibWritesOnlyThePartOfTheRectangleInsideTheImage)
{
    UImage img = Numbered(3, 3);
    struct Case
    {
        URect rect;
        int asserts;
    };
    const Case cases[] = {
        {URect(-1, -1, 2, 2), 0}, {URect(2, 1, 5, 3), 0}, {URect(-2, 0, 3, 1), 1}, {URect(0, -1, 1, 3), 1},
        {URect(5, 5, 7, 7), 0},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(::testing::Message() << k.rect.Left() << "," << k.rect.Top() << "," << k.rect.Right() << ","
                                          << k.rect.Bottom());
        ScopedCaptureLog capture;
        const int w = k.rect.Width(), h = k.rect.Height();
        // One sentinel row past the end catches writes beyond the rectangle.
        std::vector<unsigned char> buf(static_cast<size_t>(w) * (h + 1) * 3, 0xEE);
        img.FillDIB(buf.data(), k.rect);
        EXPECT_EQ(capture.AssertCount(), k.asserts);
        for (int y = 0; y < h + 1; ++y)
            for (int x = 0; x < w; ++x)
            {
                const int ix = k.rect.Left() + x, iy = k.rect.Top() + y;
                const unsigned char* p = &buf[(static_cast<size_t>(y) * w + x) * 3];
                if (y < h && ix >= 0 && ix < 3 && iy >= 0 && iy < 3)
                {
                    EXPECT_EQ(p[0], 0);
                    EXPECT_EQ(p[1], iy);
                    EXPECT_EQ(p[2], ix);
                }
                else
                    EXPECT_TRUE(p[0] == 0xEE && p[1] == 0xEE && p[2] == 0xEE) << "pixel " << ix << "," << iy;
            }
    }
}

TEST_F(UImageTest, ReplaceAreaClipsRequestsOutsideEitherImage)
{
    struct Case
    {
        const char* name;
        int sx, sy, sw, sh, dx, dy;
        bool reported; // a block starting left of or above this image is only clipped
    };
    const Case cases[] = {
        {"negative destination", 0, 0, 4, 4, -2, -1, false},
        {"source beyond its image", 2, 1, 4, 4, 0, 0, true},
        {"negative source", -1, -2, 3, 4, 1, 1, true},
        {"destination beyond", 0, 0, 2, 2, 7, 1, true},
        {"nothing left", 0, 0, 2, 2, -5, 0, false},
    };
    const UImage src = Numbered(4, 4);
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        ScopedCaptureLog capture;
        UImage dst(5, 5, nullptr, 0);
        dst.ReplaceArea(&src, k.sx, k.sy, k.sw, k.sh, k.dx, k.dy);
        EXPECT_EQ(capture.AssertCount() > 0, k.reported);
        const std::vector<unsigned int> out = Pixels(dst);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
            {
                // The source pixel that lands here, when there is one.
                const int fx = x - k.dx + k.sx, fy = y - k.dy + k.sy;
                const bool inBlock = fx >= k.sx && fx < k.sx + k.sw && fy >= k.sy && fy < k.sy + k.sh;
                const bool inSource = fx >= 0 && fx < 4 && fy >= 0 && fy < 4;
                const unsigned int want =
                    inBlock && inSource ? 0xFF000000u | static_cast<unsigned>(fy) << 8 | static_cast<unsigned>(fx) : 0u;
                EXPECT_EQ(out[static_cast<size_t>(y) * 5 + x], want) << x << "," << y;
            }
    }
}

TEST_F(UImageTest, ReplaceAreaWithoutSourceIsReported)
{
    ScopedCaptureLog capture;
    UImage dst = Numbered(2, 2);
    dst.ReplaceArea(nullptr, 0, 0);
    dst.ReplaceArea(nullptr, 0, 0, 1, 1, 0, 0);
    EXPECT_EQ(capture.AssertCount("src_img"), 1);
    EXPECT_EQ(Pixels(dst), Pixels(Numbered(2, 2)));
}

// Counts its deletions, to see when the last shared handle lets go.
class CountedImage : public UImage
{
public:
    explicit CountedImage(int* deleted) : UImage(1, 1, nullptr, 0), m_pDeleted(deleted) {}
    ~CountedImage() override { ++*m_pDeleted; }

private:
    int* m_pDeleted;
};

TEST_F(UImageTest, SharedImageDeletesItsImageWithTheLastHandle)
{
    int deleted = 0;
    auto* image = new CountedImage(&deleted);
    {
        USharedImage a(image);
        {
            USharedImage b(a);
            EXPECT_EQ(&*b, image);
        }
        EXPECT_EQ(deleted, 0);
        EXPECT_EQ((*a).Width(), 1);
    }
    EXPECT_EQ(deleted, 1);
}

TEST(UColorTransformerTest, Formulas)
{
    struct Case
    {
        const char* name;
        uint32_t got, want;
    };
    const Case cases[] = {
        {"grey of red", UColorTransformer::TrueColorToGray256(0x00FF0000u), 76},
        {"grey of green", UColorTransformer::TrueColorToGray256(0x0000FF00u), 149},
        {"grey of blue", UColorTransformer::TrueColorToGray256(0x000000FFu), 29},
        {"grey of grey", UColorTransformer::TrueColorToGray256(0x00808080u), 128},
        {"grey to opaque colour", UColorTransformer::Gray256ToTrueColorAlpha(0x180), 0xFF808080u},
        {"grey to colour", UColorTransformer::Gray256ToTrueColor(0x80), 0x00808080u},
        {"channels", UColorTransformer::RedOfTrueColor(0x12345678u) << 16 |
                         UColorTransformer::GreenOfTrueColor(0x12345678u) << 8 |
                         UColorTransformer::BlueOfTrueColor(0x12345678u),
         0x345678u},
        {"blend alpha 0", UColorTransformer::AmalgamateColor(0x00102030u, 0xFFFFFFFFu, 0), 0},
        {"blend alpha 255", UColorTransformer::AmalgamateColor(0x00102030u, 0xFFFFFFFFu, 255), 0xFF102030u},
        {"blend alpha 128 alpha byte", UColorTransformer::AmalgamateColor(0x00102030u, 0xFFFFFFFFu, 128) >> 24, 255},
        {"blend alpha 128 red",
         UColorTransformer::RedOfTrueColor(UColorTransformer::AmalgamateColor(0x00102030u, 0xFFFFFFFFu, 128)), 135},
        {"lighten halfway", UColorTransformer::Lighten(0x000000FFu, 0x00000001u, 128), 0x00000080u},
        // (a - b) x t wraps around modulo 2^32 before the division.
        {"lighten wraps", UColorTransformer::Lighten(0u, 0x00000100u, 255), 0x01010101u},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.got, k.want) << k.name;
}
} // namespace
