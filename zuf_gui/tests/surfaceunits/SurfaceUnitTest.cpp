#include "ScopedAssertRecorder.h"
#include "SurfaceUnitTestSupport.h"
#include "UAnimationSurface.h"
#include "UImage.h"
#include "UImageSurfaceUnitForMove.h"
#include "UPictureInPictureSurfaceUnit.h"
#include "UPlayerSurfaceUnit.h"
#include "USynMainScreenUnitForMove.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using surfacetest::kUnitH;
using surfacetest::kUnitW;

class SurfaceUnitTest : public surfacetest::SurfaceScene
{
};

bool SameRect(const RECT& a, const URect& b)
{
    return a.left == b.Left() && a.top == b.Top() && a.right == b.Right() && a.bottom == b.Bottom();
}
} // namespace

// A picture of the unit's size loads as it is; a smaller one is centred on
// black and a larger one centred and cut.
TEST_F(SurfaceUnitTest, LoadImageCentresOnBlack)
{
    struct Case
    {
        int w, h;
        int offsetX, offsetY; // where picture (0, 0) lands
    } cases[] = {{kUnitW, kUnitH, 0, 0}, {4, 2, 4, 3}, {5, 3, 3, 2}, {16, 10, -2, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.w);
        UImageSurfaceUnitForMove unit(kUnitW, kUnitH, 0, 1, true);
        const UImage picture = surfacetest::TaggedPicture(c.w, c.h, 7);
        unit.LoadImage(&picture);
        unit.SetVisibleRect(URect(0, 0, kUnitW, kUnitH));
        unit.ShowAt(URect(0, 0, kUnitW, kUnitH));
        const std::vector<uint32_t> shown = Shown();
        for (int y = 0; y < kUnitH; ++y)
            for (int x = 0; x < kUnitW; ++x)
            {
                const int px = x - c.offsetX, py = y - c.offsetY;
                const bool inside = px >= 0 && py >= 0 && px < c.w && py < c.h;
                const uint32_t expected =
                    inside ? 0xFF070000u | static_cast<uint32_t>(py) << 8 | static_cast<uint32_t>(px) : 0xFF000000u;
                ASSERT_EQ(shown[static_cast<size_t>(y) * kUnitW + x], expected) << x << "," << y;
            }
    }
}

// ShowAt shows only the part of the placed picture inside the visible
// rectangle, taken from the matching part of the picture.
TEST_F(SurfaceUnitTest, ShowAtCutsToTheVisibleRectangle)
{
    struct Case
    {
        URect visible, at, source, destination;
    } cases[] = {
        {URect(0, 0, 16, 12), URect(2, 1, 14, 9), URect(0, 0, 12, 8), URect(2, 1, 14, 9)},
        {URect(5, 3, 16, 12), URect(2, 1, 14, 9), URect(3, 2, 12, 8), URect(5, 3, 14, 9)},
        {URect(0, 0, 6, 4), URect(2, 1, 14, 9), URect(0, 0, 4, 3), URect(2, 1, 6, 4)},
        {URect(20, 20, 30, 30), URect(2, 1, 14, 9), URect(-2, -1, -2, -1), URect(0, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        UImageSurfaceUnitForMove image(kUnitW, kUnitH, 0, 1, true);
        UPlayerSurfaceUnit player(kUnitW, kUnitH, 0, 1, true);
        image.SetVisibleRect(c.visible);
        image.ShowAt(c.at);
        player.SetVisibleRect(c.visible);
        player.ShowAt(c.at);
        for (UAnimationSurface* s : {image.GetAnimationSurface(), player.GetAnimationSurface()})
        {
            EXPECT_TRUE(SameRect(s->SourceRect(), c.source));
            EXPECT_TRUE(SameRect(s->DestinationRect(), c.destination));
        }
    }
}

// The player's area is filled with its colour.
TEST_F(SurfaceUnitTest, PlayerFillsItsColour)
{
    UPlayerSurfaceUnit player(kUnitW, kUnitH, 0, 1, true);
    player.FillColor(0xFF123456u);
    player.SetVisibleRect(URect(0, 0, 16, 12));
    player.ShowAt(URect(0, 0, kUnitW, kUnitH));
    EXPECT_EQ(Shown(), std::vector<uint32_t>(kUnitW * kUnitH, 0xFF123456u));
}

// A unit on a device that does not exist is reported and does nothing.
TEST_F(SurfaceUnitTest, UnitWithoutDevice)
{
    ScopedAssertRecorder asserts;
    UImageSurfaceUnitForMove unit(kUnitW, kUnitH, 0, 3, true);
    EXPECT_EQ(unit.GetAnimationSurface(), nullptr);
    const UImage picture = surfacetest::TaggedPicture(2, 2, 1);
    unit.LoadImage(&picture);
    unit.ShowAt(URect(0, 0, 4, 4));
    EXPECT_EQ(asserts.Count(), 1u);
}

// One pass of the main-screen copy, and of the picture in the picture,
// against the Python composition of the main display's surfaces.
TEST_F(SurfaceUnitTest, MainScreenCopyMatchesTheComposition)
{
    struct Case
    {
        const char* reference;
        URect syn;
        bool pictureInPicture;
    } cases[] = {
        {"syn_equal", URect(4, 6, 16, 14), false},
        {"syn_smaller", URect(2, 2, 8, 6), false},
        {"syn_pip", URect(10, 4, 22, 12), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reference);
        std::unique_ptr<USynMainScreenUnitForMove> unit;
        if (c.pictureInPicture)
            unit = std::make_unique<UPictureInPictureSurfaceUnit>(kUnitW, kUnitH, 0, 1, false);
        else
            unit = std::make_unique<USynMainScreenUnitForMove>(kUnitW, kUnitH, 0, 1, false);
        unit->SetSynRect(c.syn);
        EXPECT_EQ(unit->GetUltrasoundImageSize(), c.syn.Width() * c.syn.Height());
        unit->SetDisplayRects(URect(0, 0, kUnitW, kUnitH), URect(0, 0, kUnitW, kUnitH));
        unit->Synchronize();
        const std::vector<uint32_t> shown = Shown();
        EXPECT_EQ(DiffWithReference("animation", "make_animation_refs.py", c.reference, shown.data(), kUnitW, kUnitH),
                  0);
    }
}

// A syn rectangle whose copy would reach outside the unit's buffers is
// reported once and its passes change nothing; a larger one that can be
// read inside its own buffer still shows its top-left part.
TEST_F(SurfaceUnitTest, SynRectangleOutsideTheBufferIsSkipped)
{
    struct Case
    {
        URect syn;
        bool pictureInPicture;
        bool shown;
    } cases[] = {
        {URect(0, 0, 200, 1), false, false},   // larger, rows read past its buffer
        {URect(8, 4, 16, 8), false, false},    // smaller, partly outside the unit
        {URect(-2, 0, 4, 4), false, false},    // smaller, left of the unit
        {URect(0, 0, 24, 4), false, false},    // same size, rows twice as long
        {URect(0, 0, 24, 16), false, true},    // larger, read inside its buffer
        {URect(0, 0, 24, 16), true, false},    // the same through the frame buffer
        {URect(0, 0, 6, 4), true, true},       // smaller and inside
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.syn.Right());
        ScopedAssertRecorder asserts;
        std::unique_ptr<USynMainScreenUnitForMove> unit;
        if (c.pictureInPicture)
            unit = std::make_unique<UPictureInPictureSurfaceUnit>(kUnitW, kUnitH, 0, 1, false);
        else
            unit = std::make_unique<USynMainScreenUnitForMove>(kUnitW, kUnitH, 0, 1, false);
        unit->GetAnimationSurface()->Fill(0xFF445566u, nullptr);
        unit->SetSynRect(c.syn);
        unit->SetDisplayRects(URect(0, 0, kUnitW, kUnitH), URect(0, 0, kUnitW, kUnitH));
        asserts.Clear();
        unit->Synchronize();
        unit->Synchronize();
        const std::vector<uint32_t> shown = Shown();
        const bool unchanged = shown == std::vector<uint32_t>(kUnitW * kUnitH, 0xFF445566u);
        EXPECT_EQ(unchanged, !c.shown);
        size_t refusals = 0;
        for (const std::string& text : asserts.Reported())
            refusals += text == "false" ? 1 : 0;
        EXPECT_EQ(refusals, c.shown ? 0u : 1u);
    }
}
