#include "AnimationTestSupport.h"
#include "FileTestSupport.h"
#include "SkinPngFile.h"
#include "UAnimationSurface.h"
#include "UDialogGraduallyZoomDisappearAnimationAction.h"
#include "UDialogGraduallyZoomDisplayAnimationAction.h"
#include "UGraduallyDisplayAnimationPicture.h"
#include "UGraduallyHideAnimationAction.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageChangeAnimationAction.h"
#include "UImageChangeAnimationActionBridge.h"
#include "UVariantAnimation.h"
#include "UZoomAnimationOperateSurfaceUnit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
URect DestinationOf(UZoomAnimationOperateSurfaceUnit* unit)
{
    const RECT d = unit->GetAnimationSurface()->DestinationRect();
    return URect(d.left, d.top, d.right, d.bottom);
}

URect SourceOf(UZoomAnimationOperateSurfaceUnit* unit)
{
    const RECT s = unit->GetAnimationSurface()->SourceRect();
    return URect(s.left, s.top, s.right, s.bottom);
}

class PictureActionTest : public animtest::AnimationScene
{
protected:
    void SetUp() override
    {
        AnimationScene::SetUp();
        dialog = new animtest::PatternView(mainScreen.get(), 40, 20, 200, 30, animtest::WidgetPixel);
        dialog->Show();
    }

    template <class Action>
    std::unique_ptr<Action> Loaded(int total)
    {
        auto action = std::make_unique<Action>();
        action->SetCreatSurfaceHandle(0);
        action->SetTotalTime(total);
        action->SetInterval(50000);
        action->SetAnimationObject(dialog, true, false);
        action->Start();
        return action;
    }

    animtest::PatternView* dialog = nullptr;
};
} // namespace

// A dialog shrinking into its zoom point takes (T - c) / (T + 1) of its size
// (T + 1, not T), and forgets the dialog once captured; one growing out of
// it takes c / T, at the law's point between the two.
TEST_F(PictureActionTest, ZoomSizes)
{
    auto disappear = Loaded<UDialogGraduallyZoomDisappearAnimationAction>(1000000);
    EXPECT_EQ(disappear->GetAnimationObject(), nullptr);
    EXPECT_FALSE(disappear->CheckAnimationObject(dialog));
    ASSERT_NE(disappear->GetSurfaceUnit(), nullptr);
    EXPECT_EQ(DestinationOf(disappear->GetSurfaceUnit()), URect(40, 20, 240, 50));
    disappear->SetCurrentTime(500000);
    // 200 x 500000 / 1000001 = 99.9999 and 30 x the same = 14.99998.
    EXPECT_EQ(DestinationOf(disappear->GetSurfaceUnit()), URect(20, 10, 119, 24));
    EXPECT_EQ(SourceOf(disappear->GetSurfaceUnit()), URect(0, 0, 200, 30));
    EXPECT_TRUE(dialog->IsVisible());

    auto display = std::make_unique<UDialogGraduallyZoomDisplayAnimationAction>();
    display->SetZoomPoint(UPoint(140, 60));
    display->SetCreatSurfaceHandle(0);
    display->SetTotalTime(1000000);
    display->SetAnimationObject(dialog, true, false);
    EXPECT_FALSE(dialog->IsVisible());
    display->Start();
    display->SetCurrentTime(500000);
    EXPECT_EQ(DestinationOf(display->GetSurfaceUnit()), URect(90, 40, 190, 55));
    display->SetCurrentTime(1000000);
    EXPECT_EQ(display->GetSurfaceUnit(), nullptr);
    EXPECT_TRUE(dialog->IsVisible());
}

// Fading out at uniform speed: the picture beside the widget is 1 at the
// start, 0.5 at half time and 0 at the end, where it goes; the widget stays
// hidden.
TEST_F(PictureActionTest, FadeFallsLinearly)
{
    auto fade = Loaded<UGraduallyHideAnimationAction>(1000000);
    UGraduallyDisplayAnimationPicture* picture = fade->GetAnimationPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Parent(), mainScreen.get());
    EXPECT_EQ(*picture->GetPosi(), UPoint(40, 20));
    EXPECT_FALSE(picture->IsVisible());
    ASSERT_NE(picture->GetPaintImage(), nullptr);
    EXPECT_EQ(picture->GetPaintImage()->Width(), 200);
    const std::pair<int, float> steps[] = {{0, 1.0f}, {250000, 0.75f}, {500000, 0.5f}, {750000, 0.25f}};
    for (const auto& [t, alpha] : steps)
    {
        fade->SetCurrentTime(t);
        EXPECT_FLOAT_EQ(picture->GetTransparencyFactor(), alpha) << t;
        EXPECT_TRUE(picture->IsVisible());
    }
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_FLOAT_EQ(fade->GetAlpha(), 0.25f);
    fade->SetCurrentTime(1000000);
    EXPECT_EQ(fade->GetAnimationPicture(), nullptr);
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(finishes->CountOf(fade.get()), 1);
}

// Three icons over 200000 us in 30000 us ticks: the first tick makes the
// unit and resets the sequence, then each tick moves on one, wrapping from
// the last to the first; the end is told to the bridge only.
TEST_F(PictureActionTest, ImageChangeIndexes)
{
    ScopedTempDir icons;
    const char* names[] = {"AnimA", "AnimB", "AnimC"};
    for (int i = 0; i < 3; ++i)
        WriteSkinPng(icons / (std::string(names[i]) + ".png"),
                     std::vector<uint32_t>(static_cast<size_t>(8 + i) * 6, 0xFF000000u | (0x40u << (8 * i))), 8 + i,
                     6, true);
    UIconLib::Instance()->AddIconFilesDir(UString(icons.Path().c_str()));

    auto animation = std::make_unique<UVariantAnimation>();
    auto* action = static_cast<UImageChangeAnimationAction*>(animation->CreatAnimationAction(IMAGE_CHANGE));
    auto* bridge = new UImageChangeAnimationActionBridge(dialog);
    UStringArray list;
    for (const char* name : names)
        list.insert(UString(name));
    bridge->SetAnimationImage(list);
    bridge->SetSurfaceHandle(0);
    action->SetAnimationActionBridge(bridge);
    action->SetTotalTime(200000);
    action->SetInterval(30000);
    animation->Start(UAbstractAnimation::KeepWhenStopped);
    std::vector<int> indexes;
    std::vector<int> widths;
    for (int tick = 0; tick < 7; ++tick)
    {
        Ticks(1, 30000);
        indexes.push_back(bridge->GetImageIndex());
        UZoomAnimationOperateSurfaceUnit* unit = action->GetSurfaceUnit();
        widths.push_back(unit != nullptr && unit->GetPicture() != nullptr ? unit->GetPicture()->Width() : 0);
    }
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 0, 1, 2, 1}));
    // The unit starts with the icon at index 1, which stays for two ticks.
    EXPECT_EQ(widths, (std::vector<int>{9, 9, 10, 8, 9, 10, 0}));
    EXPECT_TRUE(finishes->published.empty());
    EXPECT_TRUE(action->IsRunning());
    UIconLib::Instance()->ResetForTesting();
}

// The zoom unit shows the part of the picture that the visible part of the
// whole rectangle covers.
TEST_F(PictureActionTest, ScaledRectShowsTheVisiblePart)
{
    UZoomAnimationOperateSurfaceUnit unit(40, 20, 0, 0);
    const UImage picture(40, 20, nullptr, 40);
    unit.LoadImage(&picture);
    unit.SetScaledRect(URect(0, 0, 80, 40), URect(0, 0, 60, 10));
    EXPECT_EQ(SourceOf(&unit), URect(0, 0, 30, 5));
    EXPECT_EQ(DestinationOf(&unit), URect(0, 0, 60, 10));
    unit.SetScaledRect(URect(0, 0, 0, 0), URect(0, 0, 0, 0));
    EXPECT_EQ(SourceOf(&unit), URect(0, 0, 0, 0));
}
