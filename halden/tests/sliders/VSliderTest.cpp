// The touch panel's vertical slider: its value counted from the top, the
// block following a touch, the gesture request of its block, the disabled
// slider, and the rule by which a pan sets it, checked against a table that
// a script works out exactly.

#include "UTouchpadVSlider.h"

#include "TouchPadTestSupport.h"
#include "WidgetMessages.h"

#include "UChildMessage.h"
#include "UGestureInfo.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "USlideBlock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// With steps of 2.52 pixels over 0..100 the block has 252 pixels to travel, which leaves 48 of the
// 300 for the block itself.
constexpr short kBarX = 40, kBarY = 10, kBarW = 30, kBarH = 300;
// The track less the block: one value step is 2.52 pixels.
constexpr int kBound = kBarH - UTouchpadVSlider::kBlockHeight;

// Places a slider over 0..100 on a page that records the events reaching it, so the tests can
// check both the value and the mail sent about it.
class VSliderTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        page = new touchtest::TouchPadTestPage(TouchAppLayer(), 0, 0, 0, 200, 400);
        page->Show();
        slider = new UTouchpadVSlider(page, 7, kBarX, kBarY, kBarW, kBarH);
        slider->SetBound(100, 0);
        // Called after the bounds are set, so that the block is placed for the range 0..100.
        slider->ResetSlideBlock();
        slider->Show();
    }
    void TearDown() override
    {
        delete page;
        page = nullptr;
        TouchPadScene::TearDown();
    }
    // Both positions are measured in the same frame, so the difference is the block's distance
    // from the slider's top: 0 at the maximum, kBound at the minimum.
    int BlockTop() const { return slider->GetSlideBlock()->GetPosi()->GetY() - slider->GetPosi()->GetY(); }
    int MovedMails()
    {
        // Mail waits in a queue until it is delivered; counting without this would miss moves that
        // were just made.
        page->DeliverMail();
        return static_cast<int>(page->EventsOf(UTouchpadVSlider::MSG_MOVED).size());
    }

    // As a member the factory is in place before SetUp builds the slider and stays until TearDown
    // has deleted it.
    touchtest::ScopedTouchScrollFactory factory;
    touchtest::TouchPadTestPage* page = nullptr;
    UTouchpadVSlider* slider = nullptr;
};
} // namespace

TEST_F(VSliderTest, ValueCountsFromTheTop)
{
    EXPECT_EQ(slider->GetSliderValue(), 100);
    EXPECT_EQ(BlockTop(), 0);
    EXPECT_EQ(slider->GetSlideBlock()->GetHeight(), UTouchpadVSlider::kBlockHeight);
    slider->SetSliderValue(25);
    // The underlying value runs down from the top, so slider value 25 is 100 - 25 = 75 there.
    EXPECT_EQ(slider->GetValue(), 75);
    EXPECT_EQ(slider->GetSliderValue(), 25);
    EXPECT_EQ(BlockTop(), slider->GetBlockPosition());
    EXPECT_EQ(BlockTop(), 189); // 75 x 2.52 rounded
    slider->SetSliderValue(140);
    // A value above the range is held at the maximum.
    EXPECT_EQ(slider->GetSliderValue(), 100);
}

TEST_F(VSliderTest, BlockFollowsATouch)
{
    const int top = slider->GetPosi()->GetY();
    // The block is centred on the touch, so half its height is added to aim its top at 126, the
    // middle of the 252 pixels, which is value 50.
    UMessage press = WidgetMessages::Mouse(MSG_MOUSE_LB_DOWN, kBarX + 5,
                                           static_cast<short>(top + kBound / 2 + UTouchpadVSlider::kBlockHeight / 2));
    slider->MouseLBDown(&press);
    EXPECT_EQ(slider->GetSliderValue(), 50);
    EXPECT_EQ(MovedMails(), 1);
    // Past the bottom the block stops at the minimum.
    slider->MoveTo(top + 1000);
    // The position is limited before the value is worked out: a touch far below gives 0 and the
    // block's top rests at 252, not beyond.
    EXPECT_EQ(slider->GetSliderValue(), 0);
    EXPECT_EQ(BlockTop(), kBound);
}

TEST_F(VSliderTest, GestureRequestOfTheBlockMovesOnlyValidGesturesOfAnEnabledSlider)
{
    const int top = slider->GetPosi()->GetY();
    // Aims the block's top at 252 / 4 = 63, a quarter of the way down, which is 25 from the top
    // and so value 75.
    const short y = static_cast<short>(top + kBound / 4 + UTouchpadVSlider::kBlockHeight / 2);
    // The two gestures have the same points and differ in their kind alone.
    UGestureInfo valid = WidgetMessages::Gesture(WidgetMessages::kPan, kBarX, 0, kBarX, y);
    UGestureInfo invalid = WidgetMessages::Gesture(0, kBarX, 0, kBarX, y);

    // The request carries the gesture's address as an integer and is answered within the call, as
    // the value is checked straight after with no mail delivered in between.
    slider->GetSlideBlock()->RequestToParent(UTouchpadVSlider::REQ_GESTURE, reinterpret_cast<intptr_t>(&invalid));
    EXPECT_EQ(slider->GetSliderValue(), 100);
    slider->SetEnable(false);
    // Disabling the slider disables its block too, yet the request is still sent here, so the
    // slider must refuse it by itself.
    EXPECT_TRUE(slider->GetSlideBlock()->IsDisabled());
    slider->GetSlideBlock()->RequestToParent(UTouchpadVSlider::REQ_GESTURE, reinterpret_cast<intptr_t>(&valid));
    EXPECT_EQ(slider->GetSliderValue(), 100);
    // While disabled the slider ignores a value set by code as well.
    slider->SetSliderValue(10);
    EXPECT_EQ(slider->GetSliderValue(), 100);
    EXPECT_EQ(MovedMails(), 0);
    // Neither reaches the page.
    EXPECT_TRUE(page->EventsOf(UTouchpadVSlider::REQ_GESTURE).empty());

    slider->SetEnable(true);
    // The same gesture that was refused above now takes effect, so the enabled state is what
    // decided.
    slider->GetSlideBlock()->RequestToParent(UTouchpadVSlider::REQ_GESTURE, reinterpret_cast<intptr_t>(&valid));
    EXPECT_EQ(slider->GetSliderValue(), 75);
    EXPECT_EQ(MovedMails(), 1);
}

TEST_F(VSliderTest, PanRuleMatchesTheWorkedTable)
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/sliders/pan_table.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    int rows = 0;
    while (std::getline(in, line))
    {
        // Blank lines and lines starting with # carry no case.
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream row(line);
        int l, t, r, b, x1, y1, x2, y2, sets, y;
        // A row holds the rectangle, the pan's start and end, a flag telling whether the pan sets
        // the slider, and the expected y. A malformed row stops the test instead of being passed
        // over.
        ASSERT_TRUE(row >> l >> t >> r >> b >> x1 >> y1 >> x2 >> y2 >> sets >> y) << line;
        SCOPED_TRACE(line);
        // A marker value: when the pan does not set the slider, PanCrossing must leave the output
        // untouched, and the marker shows it.
        int got = -12345;
        const bool moved = UTouchpadVSlider::PanCrossing(URect(l, t, r, b), UPoint(static_cast<int16_t>(x1), static_cast<int16_t>(y1)),
                                                         UPoint(static_cast<int16_t>(x2), static_cast<int16_t>(y2)), &got);
        EXPECT_EQ(moved, sets == 1);
        if (sets == 1)
            EXPECT_EQ(got, y);
        else
            EXPECT_EQ(got, -12345);
        ++rows;
    }
    // Keeps an empty or cut-off table from passing with hardly a case tried.
    EXPECT_GE(rows, 20);
}

TEST_F(VSliderTest, PanAcrossTheCentreLineSetsTheSlider)
{
    // The points are taken from the slider's bounding rectangle. The y again adds half the block's
    // height, so a crossing at this height gives the middle value, 50.
    const URect& b = slider->GetBoundRect();
    const int cx = b.Left() + b.Width() / 2;
    const int y = b.Top() + kBound / 2 + UTouchpadVSlider::kBlockHeight / 2;
    // A horizontal pan that stops short of the centre line does nothing.
    slider->OnGesturePan(UPoint(static_cast<int16_t>(b.Left() - 20), static_cast<int16_t>(y)),
                         UPoint(static_cast<int16_t>(cx - 1), static_cast<int16_t>(y)));
    EXPECT_EQ(slider->GetSliderValue(), 100);
    slider->OnGesturePan(UPoint(static_cast<int16_t>(b.Left() - 20), static_cast<int16_t>(y)),
                         UPoint(static_cast<int16_t>(b.Right() + 20), static_cast<int16_t>(y)));
    // This pan runs from 20 pixels left of the slider to 20 right of it, so it crosses the centre
    // line.
    EXPECT_EQ(slider->GetSliderValue(), 50);
    // One mail for the two pans: the one that fell short sent none.
    EXPECT_EQ(MovedMails(), 1);
}
