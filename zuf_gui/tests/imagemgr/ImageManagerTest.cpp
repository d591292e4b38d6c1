// Images of built-in picture blocks, temporary images of bitmaps, and the
// photo image factory on files written by Pillow.

#include "UDIB.h"
#include "UImage.h"
#include "UImageManager.h"
#include "UPhotoImageFactory.h"

#include "ReferenceImage.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLargeBufPools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <list>
#include <string>
#include <vector>

namespace
{
// The manager takes block addresses as plain numbers, with 0 standing for no block.
long long ImgMgrAddress(const unsigned char* block)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(block));
}

// A block at an address no earlier run used: the manager keeps its images
// for the life of the process, keyed by address.
unsigned char* ImgMgrFreshBlock(std::initializer_list<unsigned char> bytes)
{
    // A list, because adding a block never moves the earlier ones. Being static, it keeps them
    // until the process ends, so no address is handed out twice.
    static std::list<std::vector<unsigned char>> blocks;
    return blocks.emplace_back(bytes).data();
}

TEST(ImageManagerTest, ABlockIsMadeIntoOneImageKeptForItsAddress)
{
    ScopedLargeBufPools pools;
    // 32 bits per pixel, 2 x 2; pixels little-endian 0xAARRGGBB.
    const unsigned char* kBlock = ImgMgrFreshBlock({1, 2, 2, 0x10, 0x20, 0x30, 0xFF, 0x40, 0x50, 0x60, 0x80,
                                                    0x01, 0x02, 0x03, 0x00, 0xAA, 0xBB, 0xCC, 0xFF});
    // The leading 1 selects four bytes a pixel, followed by one byte each for width and height.
    // The bytes 10 20 30 FF then read as the word 0xFF302010.
    UImage* first = UImageManager::Instance().GetPersistentImage(ImgMgrAddress(kBlock));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, UImageManager::Instance().GetPersistentImage(ImgMgrAddress(kBlock)));
    ASSERT_EQ(first->Width(), 2);
    ASSERT_EQ(first->Height(), 2);
    // The cast to const makes this call the read-only Data().
    const uint32_t* px = static_cast<const UImage*>(first)->Data();
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px[0], 0xFF302010u);
    // The block's bitmap carries no transparency: alpha is not kept.
    EXPECT_EQ(px[1], 0xFF605040u);
    EXPECT_EQ(px[3], 0xFFCCBBAAu);
}

TEST(ImageManagerTest, AnEightBitBlockGivesItsGreyLevels)
{
    ScopedLargeBufPools pools;
    // A leading 0 selects one byte a pixel, here three in a single row. Each level is repeated in
    // red, green and blue: 0x80 becomes 0xFF808080.
    const unsigned char* kBlock = ImgMgrFreshBlock({0, 3, 1, 0x10, 0x80, 0xF0});
    UImage* image = UImageManager::Instance().GetPersistentImage(ImgMgrAddress(kBlock));
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->Width(), 3);
    ASSERT_EQ(image->Height(), 1);
    const uint32_t* px = static_cast<const UImage*>(image)->Data();
    EXPECT_EQ(px[0], 0xFF101010u);
    EXPECT_EQ(px[1], 0xFF808080u);
    EXPECT_EQ(px[2], 0xFFF0F0F0u);
}

// An unknown format byte would have the pixels read at a guessed depth.
TEST(ImageManagerTest, AnUnknownFormatIsReportedAndNothingIsKept)
{
    ScopedLargeBufPools pools;
    ScopedAssertRecorder asserts;
    // Not const, since the format byte is changed further down.
    unsigned char* block = ImgMgrFreshBlock({2, 1, 1, 0x10, 0x20, 0x30, 0x40});
    EXPECT_EQ(UImageManager::Instance().GetPersistentImage(ImgMgrAddress(block)), nullptr);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
    // Nothing was kept under the address: once the block is sound, it
    // makes an image.
    block[0] = 1;
    // Drops the first report, so the check below sees only what the second attempt causes.
    asserts.Clear();
    UImage* image = UImageManager::Instance().GetPersistentImage(ImgMgrAddress(block));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 1);
    EXPECT_TRUE(asserts.Reported().empty());
    EXPECT_EQ(UImageManager::Instance().GetPersistentImage(0), nullptr);
}

TEST(ImageManagerTest, ATemporaryImageCopiesTheBitmap)
{
    ScopedLargeBufPools pools;
    const uint32_t words[] = {0x11223344u, 0xFF00FF00u, 0x80808080u};
    // Height comes first: one row of three pixels.
    UDIB dib(1, 3, 32, reinterpret_cast<const unsigned char*>(words));
    // Needed for the alpha bytes to survive: 0x11 and 0x80 must come through unchanged, unlike in
    // the images made from blocks.
    dib.EnableTransparent(true);
    USharedImage shared = UImageManager::Instance().GetTemporaryImage(dib);
    USharedImage copy(shared);
    const UImage& image = *copy;
    ASSERT_EQ(image.Width(), 3);
    EXPECT_EQ(image.GetRGBFormat(), IMG_RGB_ALPHA);
    EXPECT_EQ(std::vector<uint32_t>(image.Data(), image.Data() + 3), std::vector<uint32_t>(words, words + 3));
    // Copying the handle shares the image; both refer to the same object.
    EXPECT_EQ(&*shared, &*copy);
}

TEST(PhotoImageFactoryTest, ReadsPngAndJpegAndRefusesUnknownExtensions)
{
    ScopedLargeBufPools pools;
    UPhotoImageFactory factory;
    EXPECT_STREQ(factory.GetType(), "UPhotoImage");

    UDIB png;
    ASSERT_TRUE(factory.GetImage(GuiFixture("imagemgr/photo.png").c_str(), png));
    UImage fromPng(png);
    ASSERT_EQ(fromPng.Width(), 4);
    ASSERT_EQ(fromPng.Height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
        {
            // Alpha and green depend on the row, red and blue on the column, so mirrored rows or
            // swapped channels would show. Pixel (1, 2) has alpha 135, red 90, green 150 and blue
            // 160, which makes 0x875A96A0.
            const uint32_t expected = static_cast<uint32_t>(255 - 60 * y) << 24 |
                                      static_cast<uint32_t>(40 + 50 * x) << 16 |
                                      static_cast<uint32_t>(30 + 60 * y) << 8 | static_cast<uint32_t>(200 - 40 * x);
            EXPECT_EQ(*fromPng.GetAddr(x, y), expected) << x << "," << y;
        }

    UDIB jpg;
    ASSERT_TRUE(factory.GetImage(GuiFixture("imagemgr/photo.jpg").c_str(), jpg));
    UImage fromJpg(jpg);
    ASSERT_EQ(fromJpg.Width(), 16);
    ASSERT_EQ(fromJpg.Height(), 8);
    // JPEG is lossy, so each channel may be off by up to 4; alpha is not compared.
    auto near = [](uint32_t pixel, int r, int g, int b) {
        return std::abs(static_cast<int>(pixel >> 16 & 0xFF) - r) <= 4 &&
               std::abs(static_cast<int>(pixel >> 8 & 0xFF) - g) <= 4 &&
               std::abs(static_cast<int>(pixel & 0xFF) - b) <= 4;
    };
    // The two points lie near opposite corners, the first mostly red and the second mostly blue,
    // so a flipped or channel-swapped picture fails.
    EXPECT_TRUE(near(*fromJpg.GetAddr(1, 1), 200, 40, 40));
    EXPECT_TRUE(near(*fromJpg.GetAddr(14, 6), 40, 40, 200));

    // Its width of 2 is checked after the failures, to show that a failed read leaves the target's
    // size alone.
    UDIB untouched(2, 2, 24, nullptr);
    EXPECT_FALSE(factory.GetImage(GuiFixture("imagemgr/photo.xyz").c_str(), untouched));
    EXPECT_FALSE(factory.GetImage(GuiFixture("imagemgr/missing.png").c_str(), untouched));
    EXPECT_EQ(untouched.Width(), 2);

    // Created only now, so the report compared below stems from the null path alone.
    ScopedAssertRecorder asserts;
    EXPECT_FALSE(factory.GetImage(nullptr, untouched));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"path"});
}
} // namespace
