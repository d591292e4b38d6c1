// The start-up picture: a near-black rectangle without a block, otherwise
// the part of its block that the widget covers, pixel for pixel against the
// numpy model; its progress operations change nothing.

#include "RecordingParentTest.h"
#include "ReferenceImage.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "URegion.h"
#include "UStartupPicture.h"
#include "UString.h"

#include "RunProgram.h"
#include "ScopedClipRectPool.h"
#include "ScopedLargeBufPools.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
constexpr int kCanvasW = 64;
constexpr int kCanvasH = 40;
constexpr uint32_t kBackground = 0xFF336699u;

// An opaque block whose every pixel differs from its neighbours.
std::vector<uint32_t> Block(int w, int h)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            pixels[static_cast<size_t>(y) * w + x] = 0xFF000000u | static_cast<uint32_t>(x * 4) << 16 |
                                                      static_cast<uint32_t>(y * 6) << 8 |
                                                      static_cast<uint32_t>((x * 7 + y * 3) & 0xFF);
        }
    }
    return pixels;
}

// What the picture paints onto a canvas of the background colour.
std::vector<uint32_t> Painted(UStartupPicture& picture)
{
    UImage image(kCanvasW, kCanvasH, nullptr, 0);
    for (int i = 0; i < kCanvasW * kCanvasH; ++i)
    {
        image.Data()[i] = kBackground;
    }
    UImageDevice device(&image);
    URegion full(URect(0, 0, kCanvasW, kCanvasH));
    UPainter painter(&device, &device, &full, 0, 0, &full);
    picture.Paint(&painter);
    return std::vector<uint32_t>(image.Data(), image.Data() + kCanvasW * kCanvasH);
}
} // namespace

class StartupPictureTest : public RecordingParentTest
{
protected:
    ScopedLargeBufPools m_Pools;
    ScopedClipRectPool m_Pool{8192};
};

TEST_F(StartupPictureTest, PaintsTheEmptyRectangleOrNoMoreOfItsBlockThanItHolds)
{
    const struct
    {
        const char* name;
        int ww, wh; // the widget
        int pw, ph; // the block; 0 for none
    } cases[] = {
        {"startup_empty", 30, 20, 0, 0},
        {"startup_empty_full", kCanvasW, kCanvasH, 0, 0},
        {"startup_block_same", 30, 20, 30, 20},
        // The widget grew after the block was given: only the block.
        {"startup_block_smaller", 30, 20, 10, 8},
        // A block wider and lower than the widget: rows keep their stride.
        {"startup_block_wider", 30, 20, 50, 12},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UStartupPicture picture(m_pParent.get(), 1, 0, 0, static_cast<short>(c.ww), static_cast<short>(c.wh));
        EXPECT_STREQ(picture.GetClassName(), "UPicture");
        EXPECT_EQ(picture.GetType(), 16);
        const std::vector<uint32_t> block = Block(c.pw, c.ph);
        std::string blockFile = "-";
        if (c.pw > 0)
        {
            picture.SetPicData(block.data(), c.pw, c.ph);
            blockFile = std::string(TEST_BINARY_DIR) + "/" + c.name + ".block.argb";
            WriteArgb(blockFile, block);
        }
        // The progress operations change nothing.
        picture.SetProgressShow(true);
        picture.SetProgressStepsNum(10);
        picture.UpdateStartupProcess(UString("loading"), 5);
        const std::vector<uint32_t> actual = Painted(picture);

        const std::string out = std::string(TEST_BINARY_DIR) + "/" + c.name + ".model.argb";
        ASSERT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("datetime/startup_picture_model.py"),
                              std::to_string(kCanvasW), std::to_string(kCanvasH), std::to_string(kBackground),
                              std::to_string(c.ww), std::to_string(c.wh), blockFile, std::to_string(c.pw),
                              std::to_string(c.ph), out}),
                  0);
        EXPECT_EQ(DiffPictures("datetime", "startup_picture_model.py", c.name, actual, ReadArgb(out), kCanvasW,
                               kCanvasH),
                  0);
    }
}

// Forgetting the block brings the empty rectangle back.
TEST_F(StartupPictureTest, ABlockTakenAwayLeavesTheEmptyRectangle)
{
    UStartupPicture picture(m_pParent.get(), 1, 0, 0, 8, 6);
    const std::vector<uint32_t> block = Block(8, 6);
    picture.SetPicData(block.data(), 8, 6);
    EXPECT_EQ(Painted(picture)[0], block[0]);
    picture.SetPicData(nullptr, 8, 6);
    const std::vector<uint32_t> empty = Painted(picture);
    EXPECT_EQ(empty[0], 0xFF010101u);
    EXPECT_EQ(empty[5 * kCanvasW + 7], 0xFF010101u);
    EXPECT_EQ(empty[5 * kCanvasW + 8], kBackground);
    EXPECT_EQ(empty[6 * kCanvasW + 7], kBackground);
}
