// The shaped (erose) view over Pillow-made shape files: its clip region,
// the fill, the error hatch and the edge band, each against a numpy model
// of the same file.

#include "KernelTestSupport.h"
#include "ReferenceImage.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "UEroseView.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "URegion.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr unsigned kEroseKey = 0xFF3366CCu;

std::string Hex(unsigned v)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%08X", v);
    return text;
}

// Writes the named shape file into the test's folder and gives its path.
std::string EroseShape(const std::string& kind)
{
    const std::string path = std::string(TEST_BINARY_DIR) + "/erose_" + kind + ".png";
    EXPECT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("displaywidgets/erose_ref.py"), "shape", path, kind}), 0);
    return path;
}

struct EroseLook
{
    int w, h;
    unsigned bg;
    int cell;
    int edge;
    unsigned edgeColour;
};

std::vector<uint32_t> EroseExpected(const std::string& png, const std::string& name, const EroseLook& look)
{
    const std::string out = std::string(TEST_BINARY_DIR) + "/" + name + ".expected-model.argb";
    EXPECT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("displaywidgets/erose_ref.py"), "expect", png, Hex(kEroseKey),
                          std::to_string(look.w), std::to_string(look.h), Hex(look.bg), std::to_string(look.cell), "2",
                          std::to_string(look.edge), Hex(look.edgeColour), out}),
              0);
    return ReadArgb(out);
}

// What the view paints into a transparent w x h picture in a pass whose
// paint region is the view's clip region, as the screen's passes give it.
std::vector<uint32_t> EroseClippedPaint(UEroseView& view, int w, int h)
{
    UImage image(w, h, nullptr, 0);
    {
        UImageDevice device(&image);
        URegion clip(view.GetClipRegion());
        UPainter painter(&device, &device, &clip, 0, 0, &clip);
        view.Paint(&painter);
    }
    return std::vector<uint32_t>(image.Data(), image.Data() + w * h);
}
} // namespace

class EroseViewTest : public MainTaskTest
{
protected:
    ScopedClipRectPool m_Pool{16384};
};

TEST_F(EroseViewTest, TheClipRegionIsTheOpaqueKeyPixelsAtTheViewsPlace)
{
    for (const char* kind : {"blob", "absent"})
    {
        SCOPED_TRACE(kind);
        const std::string png = EroseShape(kind);
        UEroseView view(nullptr, 0, 5, 7, 40, 32, png.c_str(), kEroseKey);
        view.GenerateClipRegion();
        // The model's fill marks exactly the shape.
        const std::vector<uint32_t> fill = EroseExpected(png, std::string("clip_") + kind, {40, 32, 0xFF00FF00, 0, 0, 0});
        ASSERT_EQ(fill.size(), 40u * 32u);
        int inside = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 40; ++x)
            {
                const bool want = fill[static_cast<size_t>(y * 40 + x)] != 0;
                inside += want;
                EXPECT_EQ(view.GetClipRegion().PtInRegion(x + 5, y + 7), want) << x << "," << y;
            }
        EXPECT_EQ(inside > 0, std::string(kind) == "blob");
        EXPECT_EQ(view.GetEdgePoints().empty(), std::string(kind) == "absent");
    }
}

TEST_F(EroseViewTest, PaintingMatchesTheModelForFillHatchAndEdgeBand)
{
    const std::string blob = EroseShape("blob");
    const std::string full = EroseShape("full");
    const struct
    {
        const char* name;
        const std::string& png;
        EroseLook look;
    } cases[] = {
        {"erose_fill", blob, {40, 32, 0xFF102030, 0, 0, 0}},
        // Partial cells at the right and bottom: 30 = 2 x 12 + 6, 27 = 2 x 12 + 3.
        {"erose_hatch_white", full, {30, 27, 0xFF102030, 12, 0, 0}},
        {"erose_hatch_yellow", full, {30, 27, 0xFF807FFF, 12, 0, 0}},
        {"erose_hatch_red", full, {30, 27, 0xFF7FFFFF, 7, 0, 0}},
        {"erose_hatch_black", full, {30, 27, 0xFFFFFFFF, 5, 0, 0}},
        {"erose_edge3", blob, {40, 32, 0xFF102030, 0, 3, 0xFF00FF00}},
        {"erose_edge1_hatch", blob, {40, 32, 0xFF8080FF, 12, 1, 0xFFAA0000}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UEroseView view(nullptr, 0, 0, 0, static_cast<short>(c.look.w), static_cast<short>(c.look.h), c.png.c_str(),
                        kEroseKey);
        view.GenerateClipRegion();
        view.SetBGColor(c.look.bg);
        if (c.look.cell > 0)
        {
            view.SetErrorFlagWidth(c.look.cell);
            view.SetHasError(true);
        }
        view.SetEdgeLine(c.look.edge, c.look.edgeColour, c.look.edge > 0);
        const std::vector<uint32_t> actual = EroseClippedPaint(view, c.look.w, c.look.h);
        EXPECT_EQ(DiffPictures("displaywidgets", "erose_ref.py", c.name, actual, EroseExpected(c.png, c.name, c.look),
                               c.look.w, c.look.h),
                  0);
    }
}

TEST_F(EroseViewTest, TheHatchFollowsTheBackgroundAndTheViewsSize)
{
    const std::string full = EroseShape("full");
    UEroseView view(nullptr, 0, 0, 0, 30, 27, full.c_str(), kEroseKey);
    view.GenerateClipRegion();
    view.SetHasError(true);
    view.SetBGColor(0xFF102030);
    EXPECT_EQ(DiffPictures("displaywidgets", "erose_ref.py", "erose_before", EroseClippedPaint(view, 30, 27),
                           EroseExpected(full, "erose_before", {30, 27, 0xFF102030, 12, 0, 0}), 30, 27),
              0);
    // A new background: the next paint rebuilds the crosses in its contrast.
    view.SetBGColor(0xFF807FFF);
    EXPECT_EQ(DiffPictures("displaywidgets", "erose_ref.py", "erose_recoloured", EroseClippedPaint(view, 30, 27),
                           EroseExpected(full, "erose_recoloured", {30, 27, 0xFF807FFF, 12, 0, 0}), 30, 27),
              0);
    // Resized with the colours unchanged: the hatch is made again for the
    // new size, larger (no reading past the old pixels) and smaller (no
    // crosses laid out on the old rows).
    for (const auto& size : {std::pair<int, int>{40, 33}, std::pair<int, int>{17, 14}})
    {
        SCOPED_TRACE(size.first);
        view.SetWidth(static_cast<short>(size.first));
        view.SetHeight(static_cast<short>(size.second));
        view.GenerateClipRegion();
        const std::string name = "erose_resized_" + std::to_string(size.first);
        EXPECT_EQ(DiffPictures("displaywidgets", "erose_ref.py", name, EroseClippedPaint(view, size.first, size.second),
                               EroseExpected(full, name, {size.first, size.second, 0xFF807FFF, 12, 0, 0}), size.first,
                               size.second),
                  0);
    }
}

TEST_F(EroseViewTest, ContrastingColoursAndTheDefaults)
{
    const struct
    {
        unsigned bg, cross;
    } cases[] = {
        // Each byte is tested for lying below 0x80: 0x80 itself passes on.
        {0xFF02027F, 0xFFFFFFFF}, {0xFF8080FF, 0xFF000000}, {0xFF7F80FF, 0xFFFF0000},
        {0xFF807FFF, 0xFFFFFF00}, {0xFF808080, 0xFF000000}, {0x00FFFFFF, 0xFF000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UEroseView::ContrastingColour(c.bg), c.cross) << std::hex << c.bg;

    ScopedAssertRecorder asserts;
    UEroseView unnamed(nullptr, 0, 0, 0, 10, 10, "", kEroseKey);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "!mFileName.IsEmpty()");
    EXPECT_EQ(unnamed.GetBGColor(), 0xFF020202u);
    // No shape: nothing is painted, hatch or not.
    unnamed.GenerateClipRegion();
    unnamed.SetHasError(true);
    unnamed.SetEdgeLine(3, 0xFFFFFFFF, true);
    for (uint32_t p : EroseClippedPaint(unnamed, 10, 10))
        ASSERT_EQ(p, 0u);
    // A cell of no size draws no crosses and does not hang.
    const std::string full = EroseShape("full");
    UEroseView flat(nullptr, 0, 0, 0, 30, 27, full.c_str(), kEroseKey);
    flat.GenerateClipRegion();
    flat.SetErrorFlagWidth(0);
    flat.SetHasError(true);
    EXPECT_EQ(DiffPictures("displaywidgets", "erose_ref.py", "erose_no_cell", EroseClippedPaint(flat, 30, 27),
                           EroseExpected(full, "erose_no_cell", {30, 27, 0xFF020202, 0, 0, 0}), 30, 27),
              0);
}
