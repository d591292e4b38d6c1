#include "FileTestSupport.h"
#include "GLWidgetTestSupport.h"
#include "HeldPlayClock.h"
#include "ScopedAssertRecorder.h"
#include "SkinPngFile.h"
#include "UBootStartAanimationPlayer.h"
#include "UGLWidgetForImage.h"
#include "UGLWidgetForPlayer.h"
#include "UGLWidgetPictureInPicture.h"
#include "UImageSetPlaySurfaceUnit.h"
#include "UImageSurfaceUnitForMove.h"
#include "UPictureInPictureSurfaceUnit.h"
#include "UPlayerSurfaceUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using gltest::ShownAt;
using gltest::ShownFrom;
using surfacetest::TaggedPicture;

class GLWidgetTest : public gltest::GLWidgetScene
{
};

std::vector<uint32_t> PicturePixels(const UImage& picture)
{
    return std::vector<uint32_t>(picture.Data(), picture.Data() + static_cast<size_t>(picture.Width()) *
                                                                      picture.Height());
}
} // namespace

// Every widget of the family calls itself "UGLWidget", lets the mouse
// through and answers its kind.
TEST_F(GLWidgetTest, ClassNameTransparencyAndKind)
{
    UGLWidget plain(TouchLayer(), 0, 0, 0, 4, 4);
    UGLWidgetForImage image(TouchLayer(), 0, 0, 0, 4, 4);
    UGLWidgetForPlayer player(TouchLayer(), 0, 0, 0, 4, 4);
    UGLWidgetPictureInPicture pip(TouchLayer(), 0, 0, 0, 4, 4);
    const struct
    {
        UGLWidget* widget;
        GLWidgetElementType type;
    } cases[] = {{&plain, GLWidget_Other}, {&image, GLWidget_Image}, {&player, GLWidget_Other}, {&pip, GLWidget_Other}};
    for (const auto& c : cases)
    {
        EXPECT_STREQ(c.widget->GetClassName(), "UGLWidget");
        EXPECT_TRUE(c.widget->GetMouseTransparent());
        EXPECT_EQ(c.widget->GetGLWidgetType(), c.type);
    }
}

// The picture is shown over the widget at the first paint, from a unit made
// then; a new picture makes a new unit at the next paint.
TEST_F(GLWidgetTest, ImageWidgetShowsItsPictureAtThePaint)
{
    UGLWidgetForImage widget(TouchLayer(), 0, 2, 1, surfacetest::kUnitW, surfacetest::kUnitH);
    const UImage first = TaggedPicture(surfacetest::kUnitW, surfacetest::kUnitH, 3);
    widget.SetPaintImage(&first);
    widget.Show();
    EXPECT_EQ(widget.GetSurfaceUnit(), nullptr);
    widget.Paint(nullptr);
    UImageSurfaceUnitForMove* unit = widget.GetSurfaceUnit();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(TouchShows(widget.GetBoundRect()), PicturePixels(first));
    widget.Paint(nullptr);
    EXPECT_EQ(widget.GetSurfaceUnit(), unit);

    const UImage second = TaggedPicture(surfacetest::kUnitW, surfacetest::kUnitH, 9);
    widget.SetPaintImage(&second);
    widget.Paint(nullptr);
    EXPECT_EQ(TouchShows(widget.GetBoundRect()), PicturePixels(second));
}

// Moving the widget out of the screen hides its surface at once; moved back
// it shows again at the next paint. Hiding the widget hides the surface.
TEST_F(GLWidgetTest, ImageWidgetOutOfViewHidesItsSurface)
{
    UGLWidgetForImage widget(TouchLayer(), 0, 2, 1, surfacetest::kUnitW, surfacetest::kUnitH);
    const UImage picture = TaggedPicture(surfacetest::kUnitW, surfacetest::kUnitH, 5);
    widget.SetPaintImage(&picture);
    widget.Show();
    widget.Paint(nullptr);
    const UAnimationSurface* surface = widget.GetSurfaceUnit()->GetAnimationSurface();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(ShownAt(surface), URect(2, 1, 14, 9));

    widget.MoveBy(UPoint(30, 0));
    EXPECT_TRUE(ShownAt(surface).IsEmpty());
    widget.MoveBy(UPoint(-30, 0));
    EXPECT_TRUE(ShownAt(surface).IsEmpty());
    widget.Paint(nullptr);
    EXPECT_EQ(ShownAt(surface), URect(2, 1, 14, 9));
    EXPECT_EQ(TouchShows(URect(2, 1, 14, 9)), PicturePixels(picture));

    // Partly out of view: only the part on the screen is shown.
    widget.MoveBy(UPoint(8, 0));
    widget.Paint(nullptr);
    EXPECT_EQ(ShownAt(surface), URect(10, 1, 16, 9));
    EXPECT_EQ(ShownFrom(surface), URect(0, 0, 6, 8));

    widget.SetVisible(false);
    EXPECT_TRUE(ShownAt(surface).IsEmpty());
}

// A picture file named by its path is shown; a name that reads as no
// picture leaves the widget without one: its unit is made all the same and
// shown over the widget.
TEST_F(GLWidgetTest, ImageWidgetByName)
{
    ScopedTempDir folder;
    const std::string path = folder / "page.png";
    const UImage picture = TaggedPicture(4, 4, 6);
    WriteSkinPng(path, PicturePixels(picture), 4, 4, false);
    UGLWidgetForImage widget(TouchLayer(), 0, 1, 1, 4, 4);
    widget.SetPaintImageName(path.c_str());
    widget.Show();
    widget.Paint(nullptr);
    EXPECT_EQ(TouchShows(URect(1, 1, 5, 5)), PicturePixels(picture));

    ScopedAssertRecorder asserts; // the photo reader may report the name
    widget.SetPaintImageName("no-such-icon-anywhere");
    widget.Paint(nullptr);
    ASSERT_NE(widget.GetSurfaceUnit(), nullptr);
    EXPECT_EQ(ShownAt(widget.GetSurfaceUnit()->GetAnimationSurface()), URect(1, 1, 5, 5));
    EXPECT_NE(TouchShows(URect(1, 1, 5, 5)), PicturePixels(picture));
}

// A widget on no known screen reports the screen and makes a unit that has
// no surface; nothing is shown.
TEST_F(GLWidgetTest, WidgetOffTheScreensIsReported)
{
    ScopedAssertRecorder asserts;
    UGLWidgetForImage widget(nullptr, 0, 0, 0, 4, 4);
    widget.Paint(nullptr);
    ASSERT_NE(widget.GetSurfaceUnit(), nullptr);
    EXPECT_EQ(widget.GetSurfaceUnit()->GetAnimationSurface(), nullptr);
    const std::vector<std::string>& reported = asserts.Reported();
    EXPECT_NE(std::find(reported.begin(), reported.end(), "false"), reported.end());
}

// The player's area is filled with its background colour from the start,
// shown over the widget at the paint and filled again on a reset; it takes
// mouse moves only when told.
TEST_F(GLWidgetTest, PlayerWidgetFillsItsBackground)
{
    UGLWidgetForPlayer widget(TouchLayer(), 0, 3, 2, 8, 6);
    widget.Show();
    UPlayerSurfaceUnit* unit = widget.GetPlayerSurfaceUnit();
    ASSERT_NE(unit, nullptr);
    widget.Paint(nullptr);
    EXPECT_EQ(ShownAt(unit->GetAnimationSurface()), URect(3, 2, 11, 8));
    EXPECT_EQ(TouchShows(URect(3, 2, 11, 8)), std::vector<uint32_t>(48, 0xFF000000u));
    unit->FillColor(0xFF204060u);
    widget.ResetSurfaceUnit();
    EXPECT_EQ(TouchShows(URect(3, 2, 11, 8)), std::vector<uint32_t>(48, 0xFF000000u));

    EXPECT_FALSE(widget.CanReceiveMouseMove(4, 3));
    widget.SetCanBeReceiveMouseMove(true);
    EXPECT_TRUE(widget.CanReceiveMouseMove(4, 3));
    widget.SetVisible(false);
    EXPECT_TRUE(ShownAt(unit->GetAnimationSurface()).IsEmpty());
}

// The picture in the picture keeps only rectangles on the main screen
// (32 x 24 here) that differ from its own; a unit that exists takes a new
// rectangle at once, without being made again.
TEST_F(GLWidgetTest, PictureInPictureRectangleChecks)
{
    UGLWidgetPictureInPicture widget(TouchLayer(), 0, 0, 0, 12, 8);
    widget.SetSynRect(URect(4, 6, 16, 14));
    widget.Show();
    widget.Paint(nullptr);
    UPictureInPictureSurfaceUnit* unit = widget.GetSurfaceUnit();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetWidth(), 12);
    EXPECT_EQ(unit->GetHeight(), 8);

    const struct
    {
        URect rect;
        bool kept;
    } cases[] = {
        {URect(-1, 6, 11, 14), false}, {URect(4, -1, 16, 7), false}, {URect(21, 6, 33, 14), false},
        {URect(4, 17, 16, 25), false}, {URect(20, 16, 32, 24), true}, {URect(0, 0, 6, 4), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rect.Left() * 100 + c.rect.Top());
        const URect before = widget.GetSynRect();
        widget.SetSynRect(c.rect);
        EXPECT_EQ(widget.GetSynRect(), c.kept ? c.rect : before);
        EXPECT_EQ(unit->GetSynRect(), widget.GetSynRect());
        widget.Paint(nullptr);
        EXPECT_EQ(widget.GetSurfaceUnit(), unit);
    }
}

// The copied region is scaled into the widget: the whole unit is drawn into
// the widget's rectangle.
TEST_F(GLWidgetTest, PictureInPictureScalesIntoTheWidget)
{
    UGLWidgetPictureInPicture widget(TouchLayer(), 0, 2, 2, 8, 6);
    widget.SetSynRect(URect(10, 4, 22, 12));
    widget.Show();
    widget.Paint(nullptr);
    ASSERT_NE(widget.GetSurfaceUnit(), nullptr);
    const UAnimationSurface* surface = widget.GetSurfaceUnit()->GetAnimationSurface();
    EXPECT_EQ(ShownAt(surface), URect(2, 2, 10, 8));
    EXPECT_EQ(ShownFrom(surface), URect(0, 0, 12, 8));
    // A new refresh period makes a new unit at the next paint.
    widget.SetSynTime(20);
    widget.Paint(nullptr);
    EXPECT_EQ(widget.GetSurfaceUnit()->GetSynTime(), 20);
}

// The boot animation plays a raw frame file on its surface, one frame per
// frame time.
TEST_F(GLWidgetTest, BootPlayerPlaysARawFrameFile)
{
    constexpr int kW = 6, kH = 4;
    auto frame = [](int f) {
        std::vector<uint32_t> words;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                words.push_back(0xFF000000u | static_cast<uint32_t>(f) << 16 | static_cast<uint32_t>(y) << 8 |
                                static_cast<uint32_t>(x));
        return words;
    };
    ScopedTempDir folder;
    std::string bytes;
    for (int f = 1; f <= 2; ++f)
        for (uint32_t word : frame(f))
            for (int b = 0; b < 4; ++b)
                bytes.push_back(static_cast<char>((word >> (8 * b)) & 0xFFu));
    const std::string path = folder / "boot.raw";
    WriteWholeFile(path, bytes);

    surfacetest::HeldPlayClock clock;
    auto player = std::make_unique<UBootStartAanimationPlayer>(kW, kH, 0, 1, true);
    player->GeneratePlayFile();
    player->InitPlayData(40, 2, UString(path.c_str()));
    player->SetPaintImageRect(URect(1, 1, 1 + kW, 1 + kH), URect(0, 0, kW, kH));
    player->StartPlay();
    for (int shown = 1; shown <= 3; ++shown)
    {
        SCOPED_TRACE(shown);
        clock.WaitForSleep(static_cast<size_t>(shown));
        EXPECT_EQ(TouchShows(URect(1, 1, 1 + kW, 1 + kH)), frame((shown - 1) % 2 + 1));
        clock.ReleaseOne();
    }
    player->EndPlay();
    clock.Quit();
    player.reset();
}
