// Colour images to multi-colour dot sequences and back.

#include "CursorTestSupport.h"

#include "CursorList.h"
#include "UColorImage2DotSequenceLoader.h"
#include "UImage.h"

#include "FileTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLargeBufPools.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// The loader hands back a bare array of int16_t that the caller must free. The default deleter of
// unique_ptr<int16_t> would use plain delete, which is undefined for an array, so this one uses
// delete[].
struct BitmapDeleter
{
    void operator()(int16_t* bitmap) const { delete[] bitmap; }
};
using BitmapPtr = std::unique_ptr<int16_t, BitmapDeleter>;

// Copies Width() * Height() values in one run, so it relies on rows lying back to back without
// padding. An image without data gives an empty vector, which fails the comparison instead of
// reading through null.
std::vector<uint32_t> Pixels(const UImage& image)
{
    const uint32_t* data = image.Data();
    return data ? std::vector<uint32_t>(data, data + image.Width() * image.Height()) : std::vector<uint32_t>();
}

class DotSequenceTest : public ::testing::Test
{
protected:
    ScopedLargeBufPools m_Pools;
};

constexpr uint32_t kKey = 0xFF00FF00;

// Pixels of the key's colour (whatever their alpha) and pixels of alpha 0
// are left out; the others become dots, rows from the top, with their own
// colour.
TEST_F(DotSequenceTest, ImageToDots)
{
    // Left out are (1,0), which has the key's colour with alpha 0x80, (2,0) with alpha 0, and
    // (1,1), the key itself. Three dots remain: (0,0), (0,1) and (2,1).
    const std::vector<uint32_t> pixels = {
        0xFF102030, 0x8000FF00, 0x00445566, //
        0x01AABBCC, 0xFF00FF00, 0xFFFFFFFF, //
    };
    UImage image(3, 2, pixels.data(), 3);
    BitmapPtr bitmap(UColorImage2DotSequenceLoader::Load(&image, kKey));
    ASSERT_TRUE(bitmap);
    const int16_t* b = bitmap.get();
    // Eight header values come first, opening with the dot count and ending with width and height,
    // then x, y, low half and high half of the colour for each dot: 0xFF102030 is stored as
    // 0x2030, 0xFF10. The third and fourth values do not follow the key, as FromAPictureFile
    // expects the same ones with another key.
    const std::vector<int16_t> expected = {
        3, Multi_Color, 0x00FF, static_cast<int16_t>(0xFFFF), 0, 0, 3, 2,
        0, 0, 0x2030, static_cast<int16_t>(0xFF10),                           //
        0, 1, static_cast<int16_t>(0xBBCC), 0x01AA,                           //
        2, 1, static_cast<int16_t>(0xFFFF), static_cast<int16_t>(0xFFFF),
    };
    EXPECT_EQ(std::vector<int16_t>(b, b + expected.size()), expected);
    // The cast picks the overload; a bare nullptr would fit several pointer types.
    EXPECT_EQ(UColorImage2DotSequenceLoader::Load(static_cast<const UImage*>(nullptr), kKey), nullptr);
}

// Back to an image: the background everywhere but at the dots; a round trip
// gives the picture again with the left-out pixels in the background.
TEST_F(DotSequenceTest, DotsToImageAndRoundTrip)
{
    const std::vector<uint32_t> pixels = {0xFF102030, kKey, 0x00445566, 0x7FABCDEF};
    UImage image(2, 2, pixels.data(), 2);
    BitmapPtr bitmap(UColorImage2DotSequenceLoader::Load(&image, kKey));
    ASSERT_TRUE(bitmap);
    // In this direction the second argument is the background colour, not a key.
    std::unique_ptr<UImage> back(UColorImage2DotSequenceLoader::Load(bitmap.get(), 0x11111111));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), 2);
    EXPECT_EQ(back->Height(), 2);
    EXPECT_EQ(Pixels(*back), (std::vector<uint32_t>{0xFF102030, 0x11111111, 0x11111111, 0x7FABCDEF}));

    // Dots outside the picture are skipped.
    const int16_t outside[] = {3, Multi_Color, 0, 0, 0, 0, 2, 1,     //
                               -1, 0, 1, static_cast<int16_t>(0xFF00), //
                               1, 0, 0x0203, static_cast<int16_t>(0xFF01), //
                               2, 0, 1, static_cast<int16_t>(0xFF00)};
    // The picture is 2 x 1, so the dots at x = -1 and x = 2 fall just outside either end. Only x =
    // 1 lands, its halves 0x0203 and 0xFF01 joining to 0xFF010203.
    std::unique_ptr<UImage> clipped(UColorImage2DotSequenceLoader::Load(outside, 0));
    ASSERT_TRUE(clipped);
    EXPECT_EQ(Pixels(*clipped), (std::vector<uint32_t>{0, 0xFF010203}));
}

TEST_F(DotSequenceTest, OnlyMultiColourBitmapsBecomeImages)
{
    ScopedAssertRecorder asserts;
    const int16_t single[] = {1, 1, 0, 0, 0, 0, 2, 2, 0, 0};
    EXPECT_EQ(UColorImage2DotSequenceLoader::Load(single, 0), nullptr);
    // The text of the condition is compared word for word, so renaming the loader's parameter or
    // turning the comparison round fails this test.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"Multi_Color == bitmap[1]"}));
    asserts.Clear();
    EXPECT_EQ(UColorImage2DotSequenceLoader::Load(static_cast<const int16_t*>(nullptr), 0), nullptr);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"nullptr != bitmap"}));
}

// The count is a signed 16-bit value: a picture with more kept pixels keeps
// the first 32766, row by row, and reports; the count never wraps negative.
TEST_F(DotSequenceTest, CountStopsAt32766Dots)
{
    // The first two rows sit on either side of the limit. The larger ones would go wrong if cut to
    // 16 bits: 65536 would become 0 and 90000 would become 24464.
    struct Case
    {
        int width;
        int height;
        int dots;
        bool reported;
    } cases[] = {
        {32766, 1, 32766, false},
        {32767, 1, 32766, true},
        {256, 256, 32766, true},
        {300, 300, 32766, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.width * c.height);
        ScopedAssertRecorder asserts;
        std::vector<uint32_t> pixels(static_cast<size_t>(c.width) * c.height);
        // Every pixel gets a different colour, starting at 1. Starting at 0 would make the first
        // pixel match the key 0 and be left out, shifting all later dots.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xFF000000 | static_cast<uint32_t>(i + 1);
        UImage image(c.width, c.height, pixels.data(), c.width);
        BitmapPtr bitmap(UColorImage2DotSequenceLoader::Load(&image, 0));
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap.get()[DOT_SEQ_COUNT], c.dots);
        // One report for the whole picture, however many pixels were dropped.
        EXPECT_EQ(asserts.Count(), c.reported ? 1u : 0u);
        // The last dot kept is the 32766th pixel in row order.
        const int16_t* last = bitmap.get() + DOT_SEQ_HEADER_SIZE + (c.dots - 1) * 4;
        // For the 256 wide picture the last dot has index 32765, which is column 253 of row 127.
        EXPECT_EQ(last[0], (c.dots - 1) % c.width);
        EXPECT_EQ(last[1], (c.dots - 1) / c.width);
        EXPECT_EQ(DotSequenceColour(last[3], last[2]), 0xFF000000u | static_cast<uint32_t>(c.dots));

        std::unique_ptr<UImage> back(UColorImage2DotSequenceLoader::Load(bitmap.get(), 0));
        ASSERT_TRUE(back);
        const std::vector<uint32_t> result = Pixels(*back);
        EXPECT_EQ(result[c.dots - 1], pixels[c.dots - 1]);
        // The 32766 x 1 picture has no pixel after the last dot, so there is nothing to look at.
        // In the others the first dropped pixel must come back as the background.
        if (static_cast<size_t>(c.dots) < result.size())
        {
            EXPECT_EQ(result[c.dots], 0u);
        }
    }
}

TEST_F(DotSequenceTest, FromAPictureFile)
{
    ScopedTempDir dir;
    // PNG keeps colours exactly, which the comparison needs: the white pixel has to equal the key
    // to be left out, and the blue one must return as 0xFF0000FF.
    WritePicture(dir / "shape.png", 2, 1, {0xFF0000FF, 0xFFFFFFFF});
    BitmapPtr bitmap(UColorImage2DotSequenceLoader::Load((dir / "shape.png").c_str(), 0xFFFFFFFF));
    ASSERT_TRUE(bitmap);
    const int16_t* b = bitmap.get();
    EXPECT_EQ(std::vector<int16_t>(b, b + 12),
              (std::vector<int16_t>{1, Multi_Color, 0x00FF, static_cast<int16_t>(0xFFFF), 0, 0, 2, 1, 0, 0, 0x00FF,
                                    static_cast<int16_t>(0xFF00)}));
    EXPECT_EQ(UColorImage2DotSequenceLoader::Load((dir / "missing.png").c_str(), 0), nullptr);
}
} // namespace
