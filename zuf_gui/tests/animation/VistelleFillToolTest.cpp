#include "ScopedAssertRecorder.h"
#include "ScopedLargeBufPools.h"
#include "ScopedLayoutKeys.h"
#include "ScopedVistelleTool.h"
#include "UDIB.h"
#include "UImage.h"
#include "UImageFillToolForVistelle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using VistelleSizes = std::vector<std::pair<short, short>>;

constexpr int kVistelleW = 8;
constexpr int kVistelleH = 5;

// A 24-bit bitmap whose pixel (x, y) is red x + 1, green y + 1, blue 7.
UDIB MakeVistelleDib()
{
    std::vector<unsigned char> bytes(static_cast<size_t>(kVistelleW) * kVistelleH * 3);
    for (int y = 0; y < kVistelleH; ++y)
        for (int x = 0; x < kVistelleW; ++x)
        {
            unsigned char* p = &bytes[(static_cast<size_t>(y) * kVistelleW + x) * 3];
            p[0] = 7;
            p[1] = static_cast<unsigned char>(y + 1);
            p[2] = static_cast<unsigned char>(x + 1);
        }
    return UDIB(kVistelleH, kVistelleW, 24, bytes.data());
}

uint32_t VistelleUnmasked(int x, int y)
{
    return 0xFF000000u | static_cast<uint32_t>(x + 1) << 16 | static_cast<uint32_t>(y + 1) << 8 | 7u;
}

// The expected pixels: the unmasked ones, with the rectangles (cut to the
// image) filled in order.
std::vector<uint32_t> VistelleExpected(const std::vector<URect>& rects, uint32_t colour)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kVistelleH; ++y)
        for (int x = 0; x < kVistelleW; ++x)
        {
            uint32_t value = VistelleUnmasked(x, y);
            for (const URect& r : rects)
                if (r.PtInRect(x, y))
                    value = colour;
            pixels.push_back(value);
        }
    return pixels;
}

std::vector<uint32_t> VistellePixelsOf(const UImage& image)
{
    const uint32_t* data = image.Data();
    if (data == nullptr)
        return {};
    return std::vector<uint32_t>(data, data + static_cast<size_t>(image.Width()) * image.Height());
}

// Images take their pixels from the large buffer pools.
class VistelleFillToolTest : public ::testing::Test
{
protected:
    ScopedLargeBufPools pools;
};
} // namespace

// With the masking key absent (or 0) nothing is masked, even with a tool
// installed that names rectangles: FillDib gives null, FillImage leaves the
// image alone and the tool is not asked.
TEST_F(VistelleFillToolTest, MaskingOffLeavesImagesAlone)
{
    for (const char* setting : {static_cast<const char*>(nullptr), "0"})
    {
        SCOPED_TRACE(setting != nullptr ? setting : "absent");
        ScopedLayoutKeys keys;
        keys.Set("VistelleMaskColor", "0xFF112233");
        if (setting != nullptr)
            keys.Set("ImageFillToolForVistelleIsNeed", setting);
        VistelleSizes asked;
        ScopedVistelleTool tool(new FixedRectsVistelleTool({URect(0, 0, 4, 4)}, &asked));
        UDIB dib = MakeVistelleDib();
        UImageFillToolForVistelle fill;
        EXPECT_EQ(fill.FillDib(&dib, 0), nullptr);
        UImage image(dib);
        fill.FillImage(&image, 0x00FF0000u);
        EXPECT_EQ(VistellePixelsOf(image), VistelleExpected({}, 0));
        EXPECT_TRUE(asked.empty());
    }
}

// With masking on but no tool, or the toolkit's own tool (which names no
// rectangle), FillDib gives null so the caller keeps the bitmap, and
// FillImage changes nothing.
TEST_F(VistelleFillToolTest, MaskingOnWithoutRectanglesGivesNull)
{
    for (bool ownTool : {false, true})
    {
        SCOPED_TRACE(ownTool);
        ScopedLayoutKeys keys;
        keys.Set("ImageFillToolForVistelleIsNeed", "1");
        ScopedVistelleTool tool(ownTool ? new UInquireToolForVistelle : nullptr);
        UDIB dib = MakeVistelleDib();
        UImageFillToolForVistelle fill;
        EXPECT_EQ(fill.FillDib(&dib, 0x00FF0000u), nullptr);
        UImage image(dib);
        fill.FillImage(&image, 0x00FF0000u);
        EXPECT_EQ(VistellePixelsOf(image), VistelleExpected({}, 0));
    }
}

// Rectangles are filled in order, each cut to the image: one reaching past
// the right edge is filled up to the edge, one past the bottom-left corner
// likewise, one wholly outside fills nothing. The tool is asked with the
// image's size. The colour is written whole: 0x00FF0000 keeps its alpha 0,
// colour 0 takes "VistelleMaskColor".
TEST_F(VistelleFillToolTest, FillsEachRectangleCutToTheImage)
{
    const std::vector<URect> rects = {URect(5, 1, 20, 3), URect(-3, 3, 2, 9), URect(30, 30, 40, 40),
                                      URect(1, 0, 3, 2), URect(2, 1, 4, 2)};
    struct Case
    {
        const char* name;
        unsigned int colour;
        const char* layoutColour;
        uint32_t written;
    } cases[] = {
        {"caller colour unchanged", 0x00FF0000u, "0xFF0000FF", 0x00FF0000u},
        {"colour 0 takes the layout value", 0, "0xFF00FF00", 0xFF00FF00u},
        {"colour 0 with the layout value absent", 0, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedAssertRecorder asserts;
        ScopedLayoutKeys keys;
        keys.Set("ImageFillToolForVistelleIsNeed", "7");
        if (c.layoutColour != nullptr)
            keys.Set("VistelleMaskColor", c.layoutColour);
        VistelleSizes asked;
        ScopedVistelleTool tool(new FixedRectsVistelleTool(rects, &asked));
        UDIB dib = MakeVistelleDib();
        UImageFillToolForVistelle fill;

        std::unique_ptr<UImage> made(fill.FillDib(&dib, c.colour));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Width(), kVistelleW);
        EXPECT_EQ(made->Height(), kVistelleH);
        EXPECT_EQ(VistellePixelsOf(*made), VistelleExpected(rects, c.written));
        // The bitmap itself is left as it was.
        EXPECT_EQ(VistellePixelsOf(UImage(dib)), VistelleExpected({}, 0));

        UImage image(dib);
        fill.FillImage(&image, c.colour);
        EXPECT_EQ(VistellePixelsOf(image), VistelleExpected(rects, c.written));
        EXPECT_EQ(asked, (VistelleSizes{{kVistelleW, kVistelleH}, {kVistelleW, kVistelleH}}));
        EXPECT_TRUE(asserts.Reported().empty());
    }
}

// A null bitmap or image is reported and masks nothing.
TEST_F(VistelleFillToolTest, NullInputIsReported)
{
    ScopedAssertRecorder asserts;
    ScopedLayoutKeys keys;
    keys.Set("ImageFillToolForVistelleIsNeed", "1");
    ScopedVistelleTool tool(new FixedRectsVistelleTool({URect(0, 0, 2, 2)}, nullptr));
    UImageFillToolForVistelle fill;
    EXPECT_EQ(fill.FillDib(nullptr, 1), nullptr);
    fill.FillImage(nullptr, 1);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"dib", "image"}));
}

// Installing a tool replaces (and deletes) the one before; null removes it.
TEST_F(VistelleFillToolTest, InstallingReplacesTheTool)
{
    ScopedLayoutKeys keys;
    keys.Set("ImageFillToolForVistelleIsNeed", "1");
    VistelleSizes first;
    VistelleSizes second;
    ScopedVistelleTool scope(new FixedRectsVistelleTool({URect(0, 0, 1, 1)}, &first));
    UInquireToolForVistelleManager::Instance()->SetInquireTool(
        new FixedRectsVistelleTool({URect(0, 0, 1, 1)}, &second));
    std::vector<URect> rects;
    UInquireToolForVistelleManager::Instance()->InquireFillRect(rects, 3, 4);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (VistelleSizes{{3, 4}}));
    EXPECT_EQ(rects.size(), 1u);
    UInquireToolForVistelleManager::Instance()->SetInquireTool(nullptr);
    rects.assign(1, URect(9, 9, 10, 10));
    UInquireToolForVistelleManager::Instance()->InquireFillRect(rects, 3, 4);
    EXPECT_EQ(rects, (std::vector<URect>{URect(9, 9, 10, 10)}));
}
