// The gain slider group: its layout from the layout keys, one sweep of the
// finger setting every slider it crosses, a tap setting one, the stop id,
// the plus and minus buttons with their ends, values in and out with a
// disabled slider left alone, the gesture request of a single slider and
// the widened press area of the buttons.

#include "ULGCSliderGroup.h"
#include "UTouchpadLGCSlider.h"
#include "UTouchpadLGCSliderButton.h"

#include "TouchPadTestSupport.h"
#include "WidgetMessages.h"

#include "UChildMessage.h"
#include "UGestureInfo.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "USlideBlock.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr short kGroupX = 10, kGroupY = 10, kGroupW = 400, kGroupH = 500;
constexpr int kSpace = 10, kItemW = 40, kInterval = 5, kButtonW = 30, kButtonH = 30;
// Slider height 430, block height trunc(430 / 440 x 62) = 60, free track 370.
constexpr int kGainSliderH = kGroupH - 2 * (kButtonH + kInterval);
constexpr int kBlockH = 60;
constexpr int kFreeTrack = kGainSliderH - kBlockH;

class GainSliderGroupTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        keys.Set("LGCTouchPadSlider_space", "10");
        keys.Set("LGCTouchPadSlider_Item_W", "40");
        keys.Set("LGCTouchPadSlider_Interval", "5");
        keys.Set("LGCTouchPadSlider_Button_W", "30");
        keys.Set("LGCTouchPadSlider_Button_H", "30");
        page = new touchtest::TouchPadTestPage(TouchAppLayer(), 0, 0, 0, 600, 600);
        page->Show();
        group = new ULGCSliderGroup(page, 5, kGroupX, kGroupY, kGroupW, kGroupH);
        group->Show();
    }
    void TearDown() override
    {
        delete page;
        page = nullptr;
        TouchPadScene::TearDown();
    }
    std::vector<int> Values()
    {
        const int* v = group->GetValues();
        return std::vector<int>(v, v + ULGCSliderGroup::sSlidersNum);
    }
    // The screen y at which the block's centre shows the given value.
    static int YFor(int shown)
    {
        return kGroupY + kButtonH + kInterval + kBlockH / 2 + (100 - shown) * kFreeTrack / 100;
    }
    void Press(UTouchpadLGCSliderButton* button)
    {
        button->MailToParent(ULGCSliderGroup::MSG_BUTTON, 0, 0);
        UMessage idle{};
        group->HandleMessage(&idle);
    }
    int MovedMails()
    {
        page->DeliverMail();
        return static_cast<int>(page->EventsOf(ULGCSliderGroup::MSG_MOVED).size());
    }

    touchtest::ScopedTouchScrollFactory factory;
    touchtest::TouchPadTestPage* page = nullptr;
    ULGCSliderGroup* group = nullptr;
};
} // namespace

TEST_F(GainSliderGroupTest, LayoutFollowsTheKeys)
{
    for (int i = 0; i < ULGCSliderGroup::sSlidersNum; ++i)
    {
        SCOPED_TRACE(i);
        UTouchpadLGCSlider* slider = group->GetSlider(i);
        UPoint at;
        slider->GetRelativePosi(at);
        EXPECT_EQ(at.GetX(), i * (kSpace + kItemW));
        EXPECT_EQ(at.GetY(), kButtonH + kInterval);
        EXPECT_EQ(slider->GetHeight(), kGainSliderH);
        EXPECT_EQ(slider->GetSlideBlock()->GetHeight(), kBlockH);
        const URect touch = slider->GetTouchRect();
        const URect& b = slider->GetBoundRect();
        EXPECT_EQ(touch.Left(), b.Left() - kSpace / 2);
        EXPECT_EQ(touch.Right(), b.Right() + kSpace / 2);
        EXPECT_EQ(touch.Top(), b.Top() + kButtonH + kInterval);
        EXPECT_EQ(touch.Bottom(), b.Bottom() - kButtonH - kInterval);

        group->GetPlusButton(i)->GetRelativePosi(at);
        EXPECT_EQ(at.GetX(), i * (kSpace + kItemW) + (kItemW - kButtonW) / 2);
        EXPECT_EQ(at.GetY(), 0);
        EXPECT_EQ(group->GetPlusButton(i)->GetId(), 0x8000 + i);
        group->GetMinusButton(i)->GetRelativePosi(at);
        EXPECT_EQ(at.GetY(), kGroupH - kButtonH);
        EXPECT_EQ(group->GetMinusButton(i)->GetId(), 0x8008 + i);
    }
    EXPECT_EQ(Values(), std::vector<int>(8, 100));
}

TEST_F(GainSliderGroupTest, SweepAtOneHeightSetsEverySliderItCrosses)
{
    const short y = static_cast<short>(YFor(50));
    UGestureInfo sweep = WidgetMessages::Gesture(WidgetMessages::kPan, 0, y, 450, y);
    group->OnGesture(&sweep, 0);
    EXPECT_EQ(Values(), std::vector<int>(8, 50));

    // A sweep that ends between the fourth and the fifth centre line.
    const short y2 = static_cast<short>(YFor(20));
    const short end = kGroupX + 3 * (kSpace + kItemW) + kItemW;
    UGestureInfo part = WidgetMessages::Gesture(WidgetMessages::kPan, 0, y2, end, y2);
    group->OnGesture(&part, 0);
    EXPECT_EQ(Values(), (std::vector<int>{20, 20, 20, 20, 50, 50, 50, 50}));

    // Not a valid gesture: nothing.
    UGestureInfo invalid = WidgetMessages::Gesture(0, 0, y, 450, y);
    group->OnGesture(&invalid, 0);
    EXPECT_EQ(Values(), (std::vector<int>{20, 20, 20, 20, 50, 50, 50, 50}));
}

TEST_F(GainSliderGroupTest, StopIdAndTap)
{
    const short y = static_cast<short>(YFor(40));
    UGestureInfo sweep = WidgetMessages::Gesture(WidgetMessages::kPan, 0, y, 450, y);
    group->OnGesture(&sweep, group->GetSlider(2)->GetId());
    EXPECT_EQ(Values(), (std::vector<int>{40, 40, 40, 100, 100, 100, 100, 100}));

    const short tapX = static_cast<short>(group->GetSlider(6)->GetBoundRect().Left() + 3);
    const short tapY = static_cast<short>(YFor(70));
    UGestureInfo tap = WidgetMessages::Gesture(WidgetMessages::kPan, tapX, tapY, tapX, tapY);
    group->OnGesture(&tap, 0);
    EXPECT_EQ(Values(), (std::vector<int>{40, 40, 40, 100, 100, 100, 70, 100}));
}

TEST_F(GainSliderGroupTest, PlusAndMinusStopAtTheEnds)
{
    Press(group->GetPlusButton(0));
    EXPECT_EQ(Values()[0], 100);
    EXPECT_EQ(MovedMails(), 0);

    Press(group->GetMinusButton(0));
    Press(group->GetMinusButton(0));
    EXPECT_EQ(Values()[0], 98);
    EXPECT_EQ(MovedMails(), 2);
    Press(group->GetPlusButton(0));
    EXPECT_EQ(Values()[0], 99);

    const int zeros[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    group->SetValues(zeros);
    Press(group->GetMinusButton(7));
    EXPECT_EQ(Values()[7], 0);
    Press(group->GetPlusButton(7));
    EXPECT_EQ(Values()[7], 1);
    EXPECT_EQ(group->GetSlider(7)->GetValue(), 99);
}

TEST_F(GainSliderGroupTest, SetValuesLeavesDisabledSlidersAlone)
{
    group->GetSlider(3)->SetEnable(false);
    const int values[8] = {0, 10, 20, 30, 40, 50, 60, 70};
    group->SetValues(values);
    EXPECT_EQ(Values(), (std::vector<int>{0, 10, 20, 100, 40, 50, 60, 70}));
    // The blocks are placed for the values.
    const int top = group->GetSlider(5)->GetPosi()->GetY();
    EXPECT_EQ(group->GetSlider(5)->GetSlideBlock()->GetPosi()->GetY() - top,
              group->GetSlider(5)->CalcBlockPosition());
    EXPECT_NE(group->GetSlider(5)->CalcBlockPosition(), group->GetSlider(6)->CalcBlockPosition());

    // A sweep passes the disabled slider by.
    const short y = static_cast<short>(YFor(50));
    UGestureInfo sweep = WidgetMessages::Gesture(WidgetMessages::kPan, 0, y, 450, y);
    group->OnGesture(&sweep, 0);
    EXPECT_EQ(Values()[3], 100);
    EXPECT_EQ(Values()[4], 50);
}

TEST_F(GainSliderGroupTest, GestureRequestStartingInTheTouchRectangleMovesTheSlider)
{
    UTouchpadLGCSlider* slider = group->GetSlider(1);
    const URect touch = slider->GetTouchRect();
    const short y = static_cast<short>(YFor(30));
    UGestureInfo inside =
        WidgetMessages::Gesture(WidgetMessages::kPan, static_cast<short>(touch.Left() + 1),
                                static_cast<short>(touch.Top() + 1), static_cast<short>(touch.Left() + 1), y);
    UGestureInfo outside =
        WidgetMessages::Gesture(WidgetMessages::kPan, static_cast<short>(touch.Left() + 1),
                                static_cast<short>(touch.Top() - 1), static_cast<short>(touch.Left() + 1), y);
    slider->GetSlideBlock()->RequestToParent(UTouchpadLGCSlider::REQ_GESTURE, reinterpret_cast<intptr_t>(&outside));
    EXPECT_EQ(slider->GetShownValue(), 100);
    slider->GetSlideBlock()->RequestToParent(UTouchpadLGCSlider::REQ_GESTURE, reinterpret_cast<intptr_t>(&inside));
    EXPECT_EQ(slider->GetShownValue(), 30);

    slider->SetEnable(false);
    UGestureInfo again = inside;
    again.CurY = static_cast<short>(YFor(90));
    slider->GetSlideBlock()->RequestToParent(UTouchpadLGCSlider::REQ_GESTURE, reinterpret_cast<intptr_t>(&again));
    EXPECT_EQ(slider->GetShownValue(), 30);
}

TEST_F(GainSliderGroupTest, ButtonsTakePressesJustOutsideThemselves)
{
    UTouchpadLGCSliderButton* button = group->GetPlusButton(2);
    button->Show();
    const URect& b = button->GetBoundRect();
    struct Row
    {
        int x, y;
        bool taken;
    };
    const Row rows[] = {
        {b.Left() - 20, b.Top(), true},      {b.Left() - 21, b.Top(), false},
        {b.Right() + 19, b.Bottom() + 19, true}, {b.Right() + 20, b.Top(), false},
        {b.Left() + 3, b.Top() - 20, true},  {b.Left() + 3, b.Bottom() + 20, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.x) + "," + std::to_string(row.y));
        UMessage press = WidgetMessages::Mouse(MSG_MOUSE_LB_DOWN, static_cast<short>(row.x), static_cast<short>(row.y));
        EXPECT_EQ(button->CanReceiveMouseButton(&press), row.taken);
    }
    button->SetMouseTransparent(true);
    UMessage press = WidgetMessages::Mouse(MSG_MOUSE_LB_DOWN, static_cast<short>(b.Left() + 1), static_cast<short>(b.Top() + 1));
    EXPECT_FALSE(button->CanReceiveMouseButton(&press));
    button->SetMouseTransparent(false);
    button->Hide();
    EXPECT_FALSE(button->CanReceiveMouseButton(&press));
}
