// The pan-adjust buttons on the stepped clock: the repeat with and without
// acceleration, the taps on either side (the border belongs to the left
// part), a drag that reverses, the bump at a bound and the category codes
// of the multi-category button.

#include "UAdjustBtnBlock.h"
#include "UAnimationCircuitSpeedSportStrategy.h"
#include "UBtnPanAdjustTimer.h"
#include "ULRPanAdjustBtn.h"
#include "UMovePosiAnimationAction.h"
#include "UMovePosiAnimationSystem.h"
#include "UVariantAnimation.h"
#include "UMultiCategoryBtn.h"

#include "FileTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedEnvConfig.h"
#include "TouchPadTestSupport.h"

#include "UColorChangableWidget.h"
#include "UIntChecker.h"
#include "UMouseMessages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Centred, the block leaves (200 - 60) / 2 = 70 pixels on either side and (60 - 40) / 2 = 10 above
// and below.
constexpr int kW = 200, kH = 60, kBW = 60, kBH = 40;
constexpr int kInterval = 300, kMinInterval = 50, kHalfDist = 12;
// The drag test's moves are chosen around these two: 8 lies between them, 22 is past both.
constexpr int kMoveOffset = 5, kAdjustOffset = 20;
constexpr short kX = 0, kY = 30;

std::string WriteProfile(const std::string& folder)
{
    const std::string path = folder + "/ui_test.ini";
    std::ofstream out(path);
    out << "[LR_PAN_BUTTON]\n"
        << "LR_PAN_BTN_W=" << kW << "\nLR_PAN_BTN_H=" << kH << "\nLR_PAN_BTN_BLOCK_W=" << kBW
        << "\nLR_PAN_BTN_BLOCK_H=" << kBH << "\nLR_PAN_BTN_PARAM_LABEL_W=50\nLR_PAN_BTN_PARAM_LABEL_H=16\n"
        << "LR_PAN_BTN_PARAM_LABEL_MRRGIN=4\nLR_PAN_BTN_ADJUST_INTERVAL=" << kInterval
        << "\nLR_PAN_BTN_ADJUST_MIN_INTERVAL=" << kMinInterval << "\nLR_PAN_BTN_ADJUST_HIGHLIGHT_TIME=500\n"
        << "LR_PAN_BTN_MIN_OFFSET_FOR_MOVE=" << kMoveOffset << "\nLR_PAN_BTN_MIN_OFFSET_FOR_ADJUST=" << kAdjustOffset
        << "\nLR_PAN_BTN_HALF_ANIMATION_DIST=" << kHalfDist
        << "\nLR_PAN_BTN_ANIMATION_TIME=250\nLR_PAN_BTN_CIRCLE_ANIMATION_TIME=250\n";
    // The stream closes as the function returns, so the profile is complete on disk before a
    // caller uses the path.
    return path;
}

class PanAdjustTest : public touchtest::TouchPadAnimationScene
{
protected:
    void SetUp() override
    {
        TouchPadAnimationScene::SetUp();
        // The drag state is static, shared by all blocks, so it is cleared before and after each
        // test to keep one drag from leaking into the next.
        UAdjustBtnBlock::ResetDragState();
        // The variable has to name the profile before Make runs, because the button and its block
        // look the file up while they are built.
        env = std::make_unique<ScopedEnvConfig>("UI_TEST_CONFIG=" + WriteProfile(folder.Path()) + "\n");
    }
    void TearDown() override
    {
        UAdjustBtnBlock::ResetDragState();
        env.reset();
        TouchPadAnimationScene::TearDown();
    }

    template <class B = ULRPanAdjustBtn> std::unique_ptr<B> Make(bool accelerate)
    {
        auto button = std::make_unique<B>(TouchAppLayer(), 77, kX, kY, accelerate);
        // Upper bound, lower bound, step: values are held to -1000 to 1000 and one repeat changes
        // the value by 1.
        button->SetBound(1000, -1000, 1);
        button->SetParamName(UString("Gain"));
        button->SetCurrentValue(0);
        return button;
    }

    // The milliseconds after now at which the value changed, over span ms
    // stepped one millisecond at a time.
    std::vector<int> StepTimes(ULRPanAdjustBtn& button, int span)
    {
        std::vector<int> out;
        // The starting value is the baseline, so a step taken before the call, such as the
        // immediate one of BeginAdjust, is not listed.
        int last = button.GetCurrentValue();
        for (int t = 1; t <= span; ++t)
        {
            // One tick of 1000 microseconds, so t counts milliseconds.
            Ticks(1, 1000);
            if (button.GetCurrentValue() != last)
            {
                out.push_back(t);
                last = button.GetCurrentValue();
            }
        }
        return out;
    }

    // Sends only the release, with r counted from the button's left edge; the tests rely on the
    // release alone to make the step.
    static void Tap(ULRPanAdjustBtn& button, int r)
    {
        UMessage up = WidgetMessages::Mouse(0x1001036, static_cast<short>(kX + r), kY + 10);
        button.MouseLBUp(&up);
    }

    // Follows the block's circle animation down to the strategy that holds the far point of the
    // circuit. If a link checked here is absent or of another type the result is (-1, -1), which
    // matches none of the expected points, so the test fails with a plain mismatch.
    static UPoint TurningPoint(UAdjustBtnBlock* block)
    {
        UVariantAnimation* animation = block->GetCircleAnimation()->GetShowAnimation();
        auto* action = animation != nullptr
                           ? dynamic_cast<UMovePosiAnimationAction*>(animation->GetAnimationAction())
                           : nullptr;
        auto* strategy = action != nullptr
                             ? dynamic_cast<UAnimationCircuitSpeedSportStrategy*>(action->GetAnimationSportStrategy())
                             : nullptr;
        return strategy != nullptr ? strategy->GetSportCircuitPoint() : UPoint(-1, -1);
    }

    // Declared before env and so destroyed after it: the folder with the profile outlasts the
    // setting that points to it.
    ScopedTempDir folder;
    std::unique_ptr<ScopedEnvConfig> env;
};

TEST_F(PanAdjustTest, BuiltFromTheProfile)
{
    auto button = Make(true);
    EXPECT_EQ(button->GetWidth(), kW);
    EXPECT_EQ(button->GetHeight(), kH);
    UPoint at;
    button->GetBlock()->GetRelativePosi(at);
    EXPECT_EQ(at.GetX(), (kW - kBW) / 2);
    EXPECT_EQ(at.GetY(), (kH - kBH) / 2);
    EXPECT_EQ(button->GetAdjustType(), BTN_ADJUST_TYPE_2);
    EXPECT_EQ(button->GetRepeatTimer()->GetName(), "UBtnPanAdjustTimer");
    // Above the upper bound, so it is held at 1000, and the label has to show the held value
    // rather than the 5000 passed in.
    button->SetCurrentValue(5000);
    EXPECT_EQ(button->GetCurrentValue(), 1000);
    EXPECT_STREQ(button->GetBlock()->GetValueLabel()->GetCaption(), "1000");
    EXPECT_STREQ(button->GetBlock()->GetNameLabel()->GetCaption(), "Gain");
}

TEST_F(PanAdjustTest, MissingLocationIsReported)
{
    env = std::make_unique<ScopedEnvConfig>("");
    // Set up before Make, since the reports come during construction.
    ScopedAssertRecorder asserts;
    auto button = Make(false);
    // Button and block each report it.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"p_file_path != NULL", "p_file_path != NULL"}));
}

TEST_F(PanAdjustTest, AcceleratedRepeat)
{
    auto button = Make(true);
    button->BeginAdjust(true);
    // The first step comes with BeginAdjust itself, before any interval has passed.
    EXPECT_EQ(button->GetCurrentValue(), 1);
    // The gaps are 300 four times, then 200, 100 and from there 50, where the minimum interval of
    // the profile stops the shortening.
    EXPECT_EQ(StepTimes(*button, 1700),
              (std::vector<int>{300, 600, 900, 1200, 1400, 1500, 1550, 1600, 1650, 1700}));
    button->StopAdjust();
    // 600 ms is two full first intervals, long enough for a step left pending by StopAdjust to
    // show.
    EXPECT_TRUE(StepTimes(*button, 600).empty());
}

TEST_F(PanAdjustTest, PlainRepeat)
{
    auto button = Make(false);
    button->BeginAdjust(false);
    EXPECT_EQ(button->GetCurrentValue(), -1);
    // Without acceleration the gap stays at 300; five timed steps after the immediate one give the
    // -6 below.
    EXPECT_EQ(StepTimes(*button, 1500), (std::vector<int>{300, 600, 900, 1200, 1500}));
    EXPECT_EQ(button->GetCurrentValue(), -6);
}

// Left part up to and with (W - BW) / 2, right part from (W - BW) / 2 + BW.
TEST_F(PanAdjustTest, TapsStepByTheSide)
{
    const int left = (kW - kBW) / 2;
    struct Case
    {
        int r;
        int value;
    } cases[] = {{0, -1}, {left, -1}, {left + 1, 0}, {left + kBW - 1, 0}, {left + kBW, 1}, {kW - 1, 1}};
    // With left at 70, r = 70 still steps down, 71 to 129 do nothing and 130 is the first to step
    // up. A new button for each case keeps the value at 0 and the block unlit beforehand.
    for (const Case& c : cases)
    {
        auto button = Make(false);
        Tap(*button, c.r);
        EXPECT_EQ(button->GetCurrentValue(), c.value) << c.r;
        EXPECT_EQ(button->GetBlock()->IsLit(), c.value != 0) << c.r;
    }
}

// At a bound the value stays and the circuit is a bump around home; away
// from it the circuit runs to the end of the button.
TEST_F(PanAdjustTest, BumpAtTheBound)
{
    auto button = Make(false);
    const int homeX = kX + (kW - kBW) / 2;
    button->SetCurrentValue(1000);
    Tap(*button, kW - 1);
    EXPECT_EQ(button->GetCurrentValue(), 1000);
    // Home is x = 70, so the bump turns at 82; at the lower bound it turns at 58 instead.
    EXPECT_EQ(TurningPoint(button->GetBlock()).GetX(), homeX + kHalfDist);
    Ticks(10);

    button->SetCurrentValue(-1000);
    Tap(*button, 0);
    EXPECT_EQ(button->GetCurrentValue(), -1000);
    EXPECT_EQ(TurningPoint(button->GetBlock()).GetX(), homeX - kHalfDist);
    Ticks(10);

    button->SetCurrentValue(0);
    Tap(*button, kW - 1);
    // Off the bound the block runs until its right edge meets the button's: 200 - 60 = 140.
    EXPECT_EQ(TurningPoint(button->GetBlock()).GetX(), kX + kW - kBW);
    EXPECT_EQ(TurningPoint(button->GetBlock()).GetY(), kY);
    Ticks(10);
}

// A drag past the adjust offset starts the repeat; a fast move back flips
// the direction and restarts the acceleration; the end stops it and
// brings the block home.
TEST_F(PanAdjustTest, ReversalRestartsTheAcceleration)
{
    auto button = Make(true);
    UAdjustBtnBlock* block = button->GetBlock();
    const short cx = kX + kW / 2, cy = kY + kH / 2;
    touchtest::SendGesture(*block, touchtest::Gesture::First(cx, cy));
    // 8 pixels are enough to move the block but not to adjust, so the value must stay at 0.
    touchtest::SendGesture(*block, touchtest::Gesture::Move(cx, cy, cx + 8, cy));
    EXPECT_EQ(button->GetCurrentValue(), 0);
    // This move is only 14 pixels, below the adjust offset of 20; it is the sum of both moves, 22,
    // that starts the repeat.
    touchtest::SendGesture(*block, touchtest::Gesture::Move(cx + 8, cy, cx + 22, cy));
    EXPECT_EQ(button->GetCurrentValue(), 1);
    EXPECT_TRUE(button->IsIncreaseAdjust());
    EXPECT_EQ(StepTimes(*button, 1400), (std::vector<int>{300, 600, 900, 1200, 1400}));
    // The immediate step and the five timed ones, which also leaves the value at 6.
    EXPECT_EQ(button->GetTickCount(), 6);
    const int top = button->GetCurrentValue();

    // The finger is still 10 pixels right of where it started, so the direction follows the latest
    // movement and not the side of the start point.
    touchtest::SendGesture(*block, touchtest::Gesture::Move(cx + 22, cy, cx + 10, cy));
    EXPECT_FALSE(button->IsIncreaseAdjust());
    EXPECT_EQ(button->GetTickCount(), 0);
    // The pending 100 ms step, then the first interval again.
    EXPECT_EQ(StepTimes(*button, 1000), (std::vector<int>{100, 400, 700, 1000}));
    // Four timed steps down from 6 give 2: unlike the start of a drag, the reversal adds no
    // immediate step.
    EXPECT_EQ(button->GetCurrentValue(), top - 4);

    // The block followed the finger: +8, +14, -12.
    UPoint at;
    block->GetRelativePosi(at);
    EXPECT_EQ(at.GetX(), (kW - kBW) / 2 + 10);

    touchtest::SendGesture(*block, touchtest::Gesture::Last(cx + 10, cy));
    EXPECT_TRUE(StepTimes(*button, 600).empty());
    // The travelled distance is cleared with the gesture, so the next drag has to earn the offsets
    // again from 0.
    EXPECT_EQ(block->GetHorizontalSum(), 0);
    // The end point includes the button's own kX, while GetRelativePosi counts from the button;
    // with kX at 0 both come to 70.
    EXPECT_EQ(block->GetReturnAnimation()->GetEndPoint().GetX(), kX + (kW - kBW) / 2);
    Ticks(10);
    block->GetRelativePosi(at);
    EXPECT_EQ(at.GetX(), (kW - kBW) / 2);
}

TEST_F(PanAdjustTest, MultiCategoryCodes)
{
    auto button = Make<UMultiCategoryBtn>(false);
    // Replaces the wide bounds set by Make with 0 to 3.
    button->SetBound(3, 0, 1);
    button->SetParamName(UString("Mode"));
    auto* shown = new UWidget(nullptr, 0, 0, 0, 50, 20);
    button->SetCorrespondingWidget(shown);
    button->SetCurrentValue(2);
    EXPECT_STREQ(button->GetParamValue().CStr(), "Res");
    EXPECT_STREQ(shown->GetCaption(), "Mode: Res");

    button->SwitchCategory();
    EXPECT_TRUE(button->GetCategory());
    // The second category holds a value of its own, still 0 although the first was set to 2.
    EXPECT_EQ(button->GetCurrentValue(), 0);
    EXPECT_STREQ(button->GetParamValue().CStr(), "HGen");
    button->SetCurrentValue(2);
    EXPECT_STREQ(button->GetParamValue().CStr(), "HRes");
    EXPECT_STREQ(shown->GetCaption(), "Mode: HRes");
    EXPECT_STREQ(button->GetBlock()->GetValueLabel()->GetCaption(), "HRes");
    // 3 is within the bounds but has no code, so the text is empty rather than that of the last
    // code.
    button->SetCurrentValue(3);
    EXPECT_STREQ(button->GetParamValue().CStr(), "");

    // Category 0 kept its own value.
    button->SwitchCategory();
    // Back to the 2 set before the first switch, not the 3 just given to the other category.
    EXPECT_EQ(button->GetCurrentValue(), 2);
    button->SetAdjustType(BTN_ADJUST_TYPE_0);
    EXPECT_EQ(button->GetBlock()->GetAdjustType(), BTN_ADJUST_TYPE_0);
}

// A press on the block of a plain button steps up and lights the block
// until the highlight time has passed.
TEST_F(PanAdjustTest, BlockPressSwitchesAndHighlights)
{
    auto button = Make(false);
    UAdjustBtnBlock* block = button->GetBlock();
    UMessage down = WidgetMessages::Mouse(0x1001035, kX + kW / 2, kY + kH / 2);
    block->MouseLBDown(&down);
    EXPECT_EQ(button->GetCurrentValue(), 1);
    EXPECT_TRUE(block->IsLit());
    EXPECT_EQ(block->GetValueLabel()->GetFgColor(), UAdjustBtnBlock::kLitColour);
    EXPECT_STREQ(block->GetPasteImgName(), "TouchPad_Click_Block_Actived");
    // 499 ms is one short of the 500 ms highlight time in the profile; the 2 ms that follow carry
    // the clock to 501, just past it.
    Ticks(1, 499000);
    EXPECT_TRUE(block->IsLit());
    Ticks(1, 2000);
    EXPECT_FALSE(block->IsLit());
    EXPECT_EQ(block->GetValueLabel()->GetFgColor(), UAdjustBtnBlock::kRestColour);
    EXPECT_STREQ(block->GetPasteImgName(), "TouchPad_Click_Block_Normal");
}
} // namespace
