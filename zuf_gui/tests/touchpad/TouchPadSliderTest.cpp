/*
 * Drives a touch-panel slider with taps, direct moves and pan gestures, and checks its value, its
 * block's place and the mail its parent records. The fixture writes the block picture and sets the
 * margin before a slider is made, since both decide the block's size. A test sets a value, reads
 * the block's centre, moves the block by a known distance, then calls Deliver so that the mail
 * reaches the parent. Expected repeats the conversion from pixels to value as an independent
 * check. The icon library and the block margin are shared by the whole process, so TearDown puts
 * them back.
 */
#include "TouchPadTestSupport.h"

#include "SkinPngFile.h"
#include "UIconLib.h"
#include "USlideBlock.h"
#include "UTouchpadHSlider.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Packs the point as mouse messages carry it: x in the low 16 bits, y above them. The mask keeps
// the sign bits of a negative x out of y. For x 100 and y 20 the result is 20 * 65536 + 100 =
// 1310820.
UMessage SliderMouse(int message, int x, int y)
{
    return MakeMessage(nullptr, 0, message, 0, (static_cast<long long>(y) << 16) | (x & 0xFFFF));
}
} // namespace

// A slider 220 x 60 on a recording parent, a block picture of 40 x 80 and a
// block margin of 5: the block is 25 x 50.
class TouchPadSliderTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        std::filesystem::create_directories(m_Icons);
        WriteSkinPng(m_Icons + "/TouchPanel_SlideButton_Normal.png", std::vector<uint32_t>(40 * 80, 0xFF3060A0u), 40,
                     80, true);
        UIconLib::Instance()->AddIconFilesDir(UString(m_Icons.c_str()));
        // The margin is static, so its value is kept here before a test's key can change it;
        // otherwise the 5 would reach later tests.
        m_nSavedMargin = UScrollBar::mBlockMargin;
        keys.Set("ScrollBar_BlockMargin", "5");
        parent = new RecordingParentWidget(TouchAppLayer(), 0, 0, 0, 200, 120);
        parent->Show();
    }
    void TearDown() override
    {
        TouchPadScene::TearDown();
        UScrollBar::mBlockMargin = m_nSavedMargin;
        UIconLib::Instance()->ResetForTesting();
    }

    UTouchpadHSlider* Slider(short width = 220)
    {
        auto* slider = new UTouchpadHSlider(parent, 0, 0, 0, width, 60);
        slider->Show();
        return slider;
    }
    // Delivers what the block mailed, then what the slider mailed.
    void Deliver(UTouchpadHSlider* slider)
    {
        // The order matters: the slider mails its parent only while handling the block's mail, so
        // the parent's mail comes second.
        UMessage idle{};
        slider->HandleMessage(&idle);
        parent->DeliverMail();
    }
    static int BlockCentre(UTouchpadHSlider* slider)
    {
        USlideBlock* block = slider->GetSlideBlock();
        // Half the width is rounded down: a block 25 wide has its centre 12 pixels from its left
        // edge. Read it again after each change of value, because the block moves with it.
        return block->GetPosi()->GetX() + block->GetWidth() / 2;
    }
    // The value the slider's rule gives for a move of d pixels.
    static int64_t Expected(UTouchpadHSlider* slider, int value, int d)
    {
        // The range is a double because maximum minus minimum may not fit an int. The step is cut
        // toward zero, so equal moves left and right give equal steps. With a range of 100 and a
        // scroll bound of 200, a move of -30 gives -15, and 60 becomes 45. The scroll bound must
        // not be 0.
        const double range = static_cast<double>(slider->GetMaximum()) - slider->GetMinimum();
        const auto step = static_cast<int64_t>(std::trunc(d * range / slider->GetScrollBound()));
        return std::clamp<int64_t>(value + step, slider->GetMinimum(), slider->GetMaximum());
    }

    touchtest::ScopedTouchScrollFactory m_Factory;
    const std::string m_Icons = std::string(TEST_BINARY_DIR) + "/slider_icons";
    int m_nSavedMargin = 0;
    RecordingParentWidget* parent = nullptr;
};

TEST_F(TouchPadSliderTest, TheBlockKeepsItsPicturesAspectRatio)
{
    UTouchpadHSlider* slider = Slider();
    USlideBlock* block = slider->GetSlideBlock();
    ASSERT_NE(nullptr, block);
    // The height is the slider's 60 less the margin of 5 above and below; the width follows from
    // the picture, 50 * 40 / 80 = 25.
    EXPECT_EQ(25, block->GetWidth());
    EXPECT_EQ(50, block->GetHeight());
    EXPECT_EQ(25, slider->CalcBlockWidth());
    EXPECT_STREQ("TouchPanel_HSlide_Normal", slider->GetPasteImgName());
    EXPECT_STREQ("TouchPanel_SlideButton_Normal", block->GetPasteImgName());
    EXPECT_EQ(UWidget::STATE_NORMAL, slider->GetWidgetState());
}

// A tap left of the block moves its centre to the tap and lowers the value
// by the move converted to the range; the parent hears the value and the
// change.
TEST_F(TouchPadSliderTest, ATapMovesTheBlockUnderIt)
{
    UTouchpadHSlider* slider = Slider();
    slider->SetSliderValue(60);
    EXPECT_EQ(60, slider->GetSliderValue());
    EXPECT_TRUE(parent->EventsOf(UScrollBar::MAIL_VALUE_CHANGED).empty()) << "setting the value sends nothing";
    const int centre = BlockCentre(slider);
    UMessage down = SliderMouse(MSG_MOUSE_LB_DOWN, centre - 30, 20);
    slider->MouseLBDown(&down);
    Deliver(slider);
    EXPECT_EQ(Expected(slider, 60, -30), slider->GetSliderValue());
    EXPECT_LT(slider->GetSliderValue(), 60);
    // GetBlockPosition counts from the track's first picture, while GetPosi shares the slider's
    // own frame, so both offsets come off before comparing.
    EXPECT_EQ(slider->GetBlockPosition(), slider->GetSlideBlock()->GetPosi()->GetX() - slider->GetPosi()->GetX() -
                                              slider->GetFirstImagePosiX());
    const auto changes = parent->EventsOf(UTouchpadHSlider::MAIL_SLIDER_CHANGED);
    ASSERT_EQ(1u, changes.size());
    EXPECT_EQ(0, changes[0].lParam);
    // Exactly one also proves that SetSliderValue queued nothing: its mail would have been
    // delivered here as a second event.
    ASSERT_EQ(1u, parent->EventsOf(UScrollBar::MAIL_VALUE_CHANGED).size());
    EXPECT_EQ(slider->GetSliderValue(), parent->EventsOf(UScrollBar::MAIL_VALUE_CHANGED)[0].lParam);
}

TEST_F(TouchPadSliderTest, TheEndsStopTheBlock)
{
    UTouchpadHSlider* slider = Slider();
    slider->SetSliderValue(100);
    // This end is tried with a button release and the other with a press, so both handlers must
    // respect the limits.
    UMessage right = SliderMouse(MSG_MOUSE_LB_UP, BlockCentre(slider) + 15, 20);
    slider->MouseLBUp(&right);
    Deliver(slider);
    EXPECT_EQ(100, slider->GetSliderValue());
    slider->SetSliderValue(0);
    UMessage left = SliderMouse(MSG_MOUSE_LB_DOWN, BlockCentre(slider) - 15, 20);
    slider->MouseLBDown(&left);
    Deliver(slider);
    EXPECT_EQ(0, slider->GetSliderValue());
    // A move that the end cuts down to nothing is not announced as a change.
    EXPECT_TRUE(parent->EventsOf(UTouchpadHSlider::MAIL_SLIDER_CHANGED).empty());
}

TEST_F(TouchPadSliderTest, ADisabledSliderIgnoresMovesAndValues)
{
    UTouchpadHSlider* slider = Slider();
    slider->SetSliderValue(40);
    slider->SetEnable(false);
    EXPECT_TRUE(slider->GetSlideBlock()->IsDisabled()) << "the block goes with it";
    EXPECT_EQ(UWidget::STATE_DISABLE, slider->GetWidgetState());
    slider->SetSliderValue(70);
    EXPECT_EQ(40, slider->GetSliderValue());
    slider->MoveTo(BlockCentre(slider) + 40, 0);
    Deliver(slider);
    EXPECT_EQ(40, slider->GetSliderValue());
    UGestureInfo pan{};
    pan.Flags = 4;
    // The point is taken while the block stands at 40. The disabled slider never moves it, so the
    // point is still 40 pixels off when the slider is enabled again.
    pan.CurX = static_cast<int16_t>(BlockCentre(slider) + 40);
    UChildMessage request{};
    request.Message = UTouchpadHSlider::REQ_GESTURE;
    // The request holds only the address of pan, so pan must outlive it, and a later change to pan
    // alters what the same request delivers.
    request.LParam = static_cast<long long>(reinterpret_cast<intptr_t>(&pan));
    slider->HandleChildRequest(&request);
    Deliver(slider);
    EXPECT_EQ(40, slider->GetSliderValue());
    EXPECT_TRUE(parent->EventsOf(UTouchpadHSlider::MAIL_SLIDER_CHANGED).empty());

    slider->SetEnable(true);
    EXPECT_FALSE(slider->GetSlideBlock()->IsDisabled());
    slider->HandleChildRequest(&request);
    Deliver(slider);
    EXPECT_EQ(Expected(slider, 40, 40), slider->GetSliderValue()) << "a pan moves the block's centre to its point";
    pan.Flags = 1;
    const int before = slider->GetSliderValue();
    slider->HandleChildRequest(&request);
    Deliver(slider);
    EXPECT_EQ(before, slider->GetSliderValue()) << "only a pan moves it";
}

// A track no longer than the block leaves a bound below 1: no move (it
// divided by zero).
TEST_F(TouchPadSliderTest, NoTrackNoMove)
{
    UTouchpadHSlider* slider = Slider(25);
    // Asserted first because the rest of the test means something only when the block has no room
    // to slide.
    ASSERT_LT(slider->GetScrollBound(), 1);
    slider->SetSliderValue(50);
    slider->MoveTo(BlockCentre(slider) + 10, 0);
    Deliver(slider);
    EXPECT_EQ(50, slider->GetSliderValue());
    EXPECT_TRUE(parent->EventsOf(UTouchpadHSlider::MAIL_SLIDER_CHANGED).empty());
}

// A range near 2^31 on either side: the move times the range is taken in 64
// bits and the value stays within the range.
TEST_F(TouchPadSliderTest, AWideRangeNeitherOverflowsNorLeavesTheRange)
{
    UTouchpadHSlider* slider = Slider();
    // SetBound takes the maximum first. This range is 4294967293, more than 32 bits hold even
    // before it is multiplied by the move.
    slider->SetBound(INT_MAX - 1, INT_MIN + 1);
    slider->SetSliderValue(0);
    slider->ResetSlideBlock();
    slider->MoveTo(BlockCentre(slider) + 20, 0);
    Deliver(slider);
    EXPECT_EQ(Expected(slider, 0, 20), slider->GetSliderValue());
    EXPECT_GT(slider->GetSliderValue(), 0);
    // Only 99 is left up to the maximum, while one pixel is worth over 19 million for any bound up
    // to 220. The sum would pass INT_MAX if it were not limited in 64 bits.
    slider->SetSliderValue(INT_MAX - 100);
    slider->MoveTo(BlockCentre(slider) + 20, 0);
    Deliver(slider);
    EXPECT_EQ(INT_MAX - 1, slider->GetSliderValue()) << "kept at the maximum";
    slider->SetSliderValue(INT_MIN + 100);
    slider->MoveTo(BlockCentre(slider) - 20, 0);
    Deliver(slider);
    EXPECT_EQ(INT_MIN + 1, slider->GetSliderValue()) << "kept at the minimum";
}
