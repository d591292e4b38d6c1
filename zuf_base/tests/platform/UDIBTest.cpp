// Device-independent bitmaps: sizes, copy on write, palettes, refused sizes.

#include "CaptureLogOutput.h"
#include "LargeBufPool.h"
#include "UDIB.h"
#include "UImageData.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace
{
// Bitmaps take their pixels from the large buffer pools, set up as the
// framework does at start-up.
class UDIBTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // aligned_alloc expects a size that is a multiple of the alignment; 8 MiB is a multiple of
        // 4096.
        m_pRegion = static_cast<char*>(aligned_alloc(4096, kSize));
        size_t sizes[1] = {kSize};
        size_t keys[1] = {kSize};
        linit(m_pRegion, 1, sizes, keys);
    }
    void TearDown() override
    {
        // The pools live inside the region, so they are shut down before its memory is freed.
        lexit();
        free(m_pRegion);
    }
    static constexpr size_t kSize = 8 * 1024 * 1024;
    char* m_pRegion = nullptr;
};

TEST_F(UDIBTest, ConstructorTakesHeightFirstAndResetWidthFirst)
{
    UDIB a(10, 20, 24, nullptr);
    EXPECT_EQ(a.Height(), 10);
    EXPECT_EQ(a.Width(), 20);
    EXPECT_EQ(a.BitCount(), 24);
    EXPECT_EQ(a.GetImageLen(), 600);
    EXPECT_NE(a.GetConstImageData(), nullptr);
    // The same numbers now mean 10 wide and 20 high. Mixing up the two orders transposes the image
    // but leaves the length at 600, so a length check alone would not show it.
    a.Reset(10, 20, 24, nullptr);
    EXPECT_EQ(a.Width(), 10);
    EXPECT_EQ(a.Height(), 20);
    EXPECT_EQ(a.GetImageLen(), 600);
}

TEST_F(UDIBTest, ImageLengthTable)
{
    struct Case
    {
        int w, h, bits;
        int64_t len;
    };
    // The length is w * h * bits / 8, cut down once over the whole image, with no padding per row:
    // 3x2 at 1 bit is 6 bits and gives 0, and 9x1 gives 1. Negative arguments and results above
    // INT_MAX give -1: 46340 squared is 2147395600 and still fits, 46341 squared does not.
    const Case cases[] = {
        {3, 2, 1, 0},          {3, 3, 24, 27},        {9, 1, 1, 1},           {0, 5, 8, 0},
        {-1, 5, 8, -1},        {5, -1, 8, -1},        {-2, -3, 24, -1},       {5, 5, -8, -1},
        {65536, 65536, 32, -1}, {46341, 46341, 8, -1}, {46340, 46340, 8, 2147395600}, {INT_MAX, INT_MAX, INT_MAX, -1},
        {INT_MAX, 1, 8, INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UDIB::ImageLength(c.w, c.h, c.bits), c.len) << c.w << "x" << c.h << "x" << c.bits;
}

TEST_F(UDIBTest, ZeroLengthBitmapHasNoBufferAndReportsIt)
{
    ScopedCaptureLog log;
    UDIB a(2, 3, 1, nullptr);
    EXPECT_EQ(a.GetImageLen(), 0);
    EXPECT_EQ(a.GetConstImageData(), nullptr);
    EXPECT_EQ(log.AssertCount("0<size"), 1);
}

TEST_F(UDIBTest, DefaultBitmapIsEmpty)
{
    UDIB a;
    EXPECT_EQ(a.GetImageLen(), 0);
    EXPECT_EQ(a.GetConstImageData(), nullptr);
    EXPECT_EQ(a.GetImageData(), nullptr);
    int v = 0;
    EXPECT_FALSE(a.InquiryColorPaletteInfo(0, v));
}

TEST_F(UDIBTest, NegativeAndOverflowingSizesAreRefused)
{
    struct Case
    {
        int h, w, bits;
        const char* condition;
    };
    const Case cases[] = {
        {-10, -20, 24, "0<=w && 0<=h && 0<=bit_count"}, // product would be positive
        {10, -20, 24, "0<=w && 0<=h && 0<=bit_count"},
        {10, 20, -24, "0<=w && 0<=h && 0<=bit_count"},
        {65536, 65536, 32, "bit_count*h*w/8<=INT_MAX"},   // 16 GiB; wraps in 32 bits
        {INT_MAX, INT_MAX, 24, "bit_count*h*w/8<=INT_MAX"},
    };
    for (const auto& c : cases)
    {
        // Declared inside the loop so that each case starts with a count of zero.
        ScopedCaptureLog log;
        UDIB a(c.h, c.w, c.bits, nullptr);
        EXPECT_EQ(log.AssertCount(c.condition), 1) << c.h << " " << c.w;
        EXPECT_EQ(a.Width(), 0);
        EXPECT_EQ(a.Height(), 0);
        EXPECT_EQ(a.BitCount(), 0);
        EXPECT_EQ(a.GetImageLen(), 0);
        EXPECT_EQ(a.GetConstImageData(), nullptr);

        UDIB b(2, 2, 8, nullptr);
        // A refused Reset does not keep the earlier 2x2 image; the bitmap ends up empty.
        b.Reset(c.w, c.h, c.bits, nullptr);
        EXPECT_EQ(b.GetImageLen(), 0);
        EXPECT_EQ(b.GetConstImageData(), nullptr);
    }
}

TEST_F(UDIBTest, PixelsAreCopiedIn)
{
    std::vector<unsigned char> px(12);
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = static_cast<unsigned char>(i + 1);
    UDIB a(2, 2, 24, px.data());
    ASSERT_NE(a.GetConstImageData(), nullptr);
    EXPECT_EQ(std::memcmp(a.GetConstImageData(), px.data(), 12), 0);
    // Changing the source afterwards shows that the bitmap holds its own copy of the pixels.
    px[0] = 99;
    EXPECT_EQ(a.GetConstImageData()[0], 1);
}

TEST_F(UDIBTest, CopyOnWriteKeepsTheWritersBuffer)
{
    std::vector<unsigned char> px(16, 5);
    UDIB a(4, 4, 8, px.data());
    UDIB b;
    b = a;
    EXPECT_EQ(a.GetConstImageData(), b.GetConstImageData());
    const unsigned char* before = b.GetConstImageData();
    // The non-const accessor is what ends the sharing, even if nothing is written through it.
    unsigned char* w = b.GetImageData();
    EXPECT_EQ(w, before); // the writer keeps its buffer
    w[0] = 77;
    // It is the other sharer that moves to a new buffer. A pointer taken from a before this write
    // would now show b's pixels, so fetch it again after a sharer asks for write access.
    EXPECT_EQ(a.GetConstImageData()[0], 5);
    EXPECT_NE(a.GetConstImageData(), b.GetConstImageData());
    // Not shared any more: a second write does not copy.
    EXPECT_EQ(b.GetImageData(), w);
}

TEST_F(UDIBTest, ResetAndSetImageDataDetachFromSharers)
{
    std::vector<unsigned char> px(6, 9);
    UDIB a(2, 3, 8, px.data());
    UDIB b(a);
    b.Reset(5, 5, 24, nullptr);
    EXPECT_EQ(a.Width(), 3);
    EXPECT_EQ(a.Height(), 2);
    EXPECT_EQ(a.BitCount(), 8);
    EXPECT_EQ(a.GetConstImageData()[5], 9);
    EXPECT_EQ(b.GetImageLen(), 75);

    UDIB c(a);
    std::vector<unsigned char> other(6, 1);
    // New pixels set on a sharer must land in a buffer of its own, or a would change as well.
    c.SetImageData(other.data());
    EXPECT_EQ(c.GetConstImageData()[0], 1);
    EXPECT_EQ(a.GetConstImageData()[0], 9);
}

TEST_F(UDIBTest, SetImageDataWithoutPixelsIsReported)
{
    ScopedCaptureLog log;
    UDIB a(2, 2, 8, nullptr);
    a.SetImageData(nullptr);
    EXPECT_EQ(log.AssertCount("0<GetImageLen() && NULL!=p_data"), 1);
    // The call without pixels is reported, but the existing buffer stays in place.
    EXPECT_NE(a.GetConstImageData(), nullptr);
    UDIB empty;
    empty.SetImageData(nullptr);
    // The count is 2 because the same capture is still active and includes the first report.
    EXPECT_EQ(log.AssertCount("0<GetImageLen() && NULL!=p_data"), 2);
}

TEST_F(UDIBTest, TransparencyIsSharedAndSelfAssignmentHarmless)
{
    UDIB a(1, 1, 32, nullptr);
    UDIB b(a);
    // The flag belongs to the shared part, so setting it through b also changes a; it does not
    // detach as a pixel write does. The result is false although the flag is now on, so it must
    // not be read as the new state.
    EXPECT_FALSE(b.EnableTransparent(true));
    EXPECT_TRUE(a.IsTransparent());
    EXPECT_TRUE(b.IsTransparent());
    UDIB& same = a;
    // Assigning or cloning onto itself must not release the buffer before it is taken over again.
    a = same;
    a.Clone(a);
    EXPECT_EQ(a.GetImageLen(), 4);
    EXPECT_NE(a.GetConstImageData(), nullptr);
}

TEST_F(UDIBTest, PalettesAreSharedAndBoundsChecked)
{
    UDIB a(2, 2, 8, nullptr);
    int pal[4] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    a.SetColorPaletteInfo(pal, 4);
    UDIB b(a);
    int v = 0;
    EXPECT_TRUE(b.InquiryColorPaletteInfo(3, v));
    EXPECT_EQ(v, 0x0000FF);
    // Valid indexes are 0 to 3 for four entries.
    EXPECT_FALSE(b.InquiryColorPaletteInfo(4, v));
    EXPECT_FALSE(b.InquiryColorPaletteInfo(-1, v));
    // The writer's detach copies the palette for the others.
    b.GetImageData();
    EXPECT_TRUE(a.InquiryColorPaletteInfo(1, v));
    EXPECT_EQ(v, 0xFF0000);
    EXPECT_TRUE(b.InquiryColorPaletteInfo(1, v));
}

TEST_F(UDIBTest, ImageDataPaletteCopyAndNegativeCount)
{
    UImageData with(4), without(4);
    int pal[2] = {7, 8};
    with.SetColorPaletteInfo(pal, 2);
    // Copying from an object without a palette is therefore no way to clear one; setting a count
    // of 0, as below, does that.
    with.CopyColorPaletteInfo(&without); // no palette there: own one kept
    int v = 0;
    EXPECT_TRUE(with.InquiryColorPaletteInfo(1, v));
    EXPECT_EQ(v, 8);
    without.CopyColorPaletteInfo(&with);
    EXPECT_TRUE(without.InquiryColorPaletteInfo(0, v));
    EXPECT_EQ(v, 7);
    with.SetColorPaletteInfo(pal, 0);
    EXPECT_FALSE(with.InquiryColorPaletteInfo(0, v));
    // A negative count throws and is not treated like the empty palette.
    EXPECT_THROW(with.SetColorPaletteInfo(pal, -1), std::bad_alloc);
    UImageData none(0);
    EXPECT_EQ(none.GetPtr(), nullptr);
}

} // namespace
