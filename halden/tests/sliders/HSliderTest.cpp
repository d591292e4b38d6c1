// The touch panel's horizontal slider: pixels per step from the range and
// the free track, drags turned into whole steps with the remainder carried
// (and dropped when the finger turns back), rail taps, quiet and user
// value setting, step mail, the rail's filled end, and a step of 0 or a
// track with no room refused without a division by zero.

#include "UTPSlier.h"
#include "UTPSliderBgWidget.h"
#include "UTPSliderBlock.h"

#include "ScopedAssertRecorder.h"
#include "TouchPadTestSupport.h"
#include "WidgetMessages.h"

#include "UChildMessage.h"
#include "UMessage.h"
#include "UMouseMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace
{
constexpr short kSliderX = 10, kSliderY = 20, kSliderH = 40;
constexpr int kMouseDown = MSG_MOUSE_LB_DOWN;
constexpr int kMouseUp = MSG_MOUSE_LB_UP;

class HSliderTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        page = new touchtest::TouchPadTestPage(TouchAppLayer(), 0, 0, 0, 200, 120);
        page->Show();
    }
    void TearDown() override
    {
        delete page;
        page = nullptr;
        TouchPadScene::TearDown();
    }
    // A slider whose free track is track pixels (the block is 50 wide).
    UTPSlier* MakeSlider(int track)
    {
        auto* slider = new UTPSlier(page, 1, kSliderX, kSliderY, static_cast<short>(track + UTPSliderBlock::kWidth),
                                    kSliderH);
        slider->Show();
        return slider;
    }
    // One move of the finger by dx, with the block's mail delivered.
    static void Drag(UTPSlier* slider, int dx, bool end = false)
    {
        const short x0 = 100;
        UGestureInfo info = end ? touchtest::Gesture::Last(x0, 30).Info()
                                : touchtest::Gesture::Move(x0, 30, static_cast<short>(x0 + dx), 30).Info();
        if (end)
            info.CurX = static_cast<short>(x0 + dx);
        touchtest::SendGesture(*slider, info);
        UMessage idle{};
        slider->HandleMessage(&idle);
    }
    // The changes the slider told its parent, in order.
    std::vector<long long> Changes() const
    {
        std::vector<long long> out;
        for (const auto& e : page->EventsOf(UTPSlier::REQ_VALUE_CHANGED))
            out.push_back(e.lParam);
        return out;
    }
    int BlockX(UTPSlier* slider) const
    {
        UPoint at;
        slider->GetBlock()->GetRelativePosi(at);
        return at.GetX();
    }
    static void Tap(UTPSlier* slider, short screenX)
    {
        const short y = static_cast<short>(slider->GetPosi()->GetY() + 5);
        UMessage down = WidgetMessages::Mouse(kMouseDown, screenX, y);
        UMessage up = WidgetMessages::Mouse(kMouseUp, screenX, y);
        slider->MouseLBDown(&down);
        slider->MouseLBUp(&up);
    }

    touchtest::TouchPadTestPage* page = nullptr;
};
} // namespace

TEST_F(HSliderTest, PixelsPerStepFollowRangeAndTrack)
{
    struct Row
    {
        int track, max, min, step;
        double pixelsPerStep;
    };
    const Row rows[] = {
        {200, 10, 0, 1, 20.0},  {200, 100, 0, 1, 2.0},   {200, 10, 0, 2, 40.0},
        {200, 5, 5, 1, 200.0},  {150, 7, 7, 3, 150.0},   {300, 7, 0, 1, 300.0 / 7},
        {200, 0, 10, 1, -20.0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.track) + " " + std::to_string(row.max) + "/" + std::to_string(row.min) + "/" +
                     std::to_string(row.step));
        UTPSlier* slider = MakeSlider(row.track);
        slider->SetBound(row.max, row.min, row.step);
        EXPECT_DOUBLE_EQ(slider->GetPixelsPerStep(), row.pixelsPerStep);
        EXPECT_EQ(slider->GetValueMax(), row.max);
        EXPECT_EQ(slider->GetValueMin(), row.min);
        delete slider;
    }
}

TEST_F(HSliderTest, DragStepsAndCarriesTheRemainder)
{
    UTPSlier* slider = MakeSlider(200);
    slider->SetBound(10, 0, 1);
    struct Move
    {
        int dx;
        int value;
        const char* what;
    };
    const Move moves[] = {
        {30, 1, "30 pixels step once and keep 10"},
        {10, 2, "10 more make a second step"},
        {19, 2, "19 pixels stay below a step"},
        {-5, 2, "turning back drops the 19 kept, 5 back is no step"},
        {-15, 1, "with the 5 back, 15 more make a step"},
        {45, 3, "a long move makes two steps"},
    };
    for (const Move& m : moves)
    {
        SCOPED_TRACE(m.what);
        Drag(slider, m.dx);
        EXPECT_EQ(slider->GetCurrentValue(), m.value);
    }
    EXPECT_EQ(Changes(), (std::vector<long long>{1, 1, -1, 2}));
    EXPECT_EQ(BlockX(slider), 60);
    delete slider;
}

TEST_F(HSliderTest, GestureEndClearsTheRemainder)
{
    UTPSlier* slider = MakeSlider(200);
    slider->SetBound(10, 0, 1);
    Drag(slider, 30);
    Drag(slider, 0, true);
    Drag(slider, 10);
    EXPECT_EQ(slider->GetCurrentValue(), 1);
    // The last report of a gesture still moves by what it carries.
    Drag(slider, 20, true);
    EXPECT_EQ(slider->GetCurrentValue(), 2);
    delete slider;
}

TEST_F(HSliderTest, DragStopsAtTheEnds)
{
    UTPSlier* slider = MakeSlider(200);
    slider->SetBound(10, 0, 1);
    Drag(slider, 400);
    EXPECT_EQ(slider->GetCurrentValue(), 10);
    Drag(slider, 20);
    EXPECT_EQ(slider->GetCurrentValue(), 10);
    EXPECT_EQ(Changes(), (std::vector<long long>{10}));
    EXPECT_EQ(BlockX(slider), 200);
    delete slider;
}

TEST_F(HSliderTest, BlockTellsPressAndReleaseAndIgnoresGesturesWhenDisabled)
{
    UTPSlier* slider = MakeSlider(200);
    slider->SetBound(10, 0, 1);
    touchtest::SendGesture(*slider, touchtest::Gesture::First(100, 30));
    touchtest::SendGesture(*slider, touchtest::Gesture::Last(100, 30));
    // The block's requests pass the slider on to the page.
    EXPECT_EQ(page->EventsOf(UTPSliderBlock::REQ_PRESSED).size(), 1u);
    EXPECT_EQ(page->EventsOf(UTPSliderBlock::REQ_RELEASED).size(), 1u);

    slider->GetBlock()->SetEnable(false);
    Drag(slider, 60);
    EXPECT_EQ(slider->GetCurrentValue(), 0);
    EXPECT_TRUE(Changes().empty());
    delete slider;
}

TEST_F(HSliderTest, CancelledMoveDoesNotStep)
{
    UTPSlier* slider = MakeSlider(200);
    slider->SetBound(10, 0, 1);
    UGestureInfo info = touchtest::Gesture::Move(100, 30, 160, 30).Cancel().Info();
    touchtest::SendGesture(*slider, info);
    UMessage idle{};
    slider->HandleMessage(&idle);
    EXPECT_EQ(slider->GetCurrentValue(), 0);
    delete slider;
}

TEST_F(HSliderTest, RailTapsSetTheValueUnderTheFinger)
{
    UTPSlier* slider = MakeSlider(200);
    slider->SetBound(10, 0, 1);
    const short left = slider->GetPosi()->GetX();
    struct Row
    {
        int offset;
        int value;
    };
    // The block's centre goes under the finger; taps beyond either end
    // take that end.
    const Row rows[] = {
        {249, 10}, {-5, 0}, {25 + 100, 5}, {25 + 89, 4}, {25 + 90, 5}, {500, 10}, {0, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.offset);
        Tap(slider, static_cast<short>(left + row.offset));
        EXPECT_EQ(slider->GetCurrentValue(), row.value);
        EXPECT_EQ(BlockX(slider), row.value * 20);
    }
    delete slider;
}

TEST_F(HSliderTest, DisabledSliderTakesNoTap)
{
    UTPSlier* slider = MakeSlider(200);
    slider->SetBound(10, 0, 1);
    slider->SetEnable(false);
    Tap(slider, static_cast<short>(slider->GetPosi()->GetX() + 200));
    EXPECT_EQ(slider->GetCurrentValue(), 0);
    delete slider;
}

TEST_F(HSliderTest, QuietAndUserValueSetting)
{
    UTPSlier* slider = MakeSlider(200);
    slider->SetBound(10, 0, 1);
    slider->SetCurrentValue(4, true);
    EXPECT_EQ(slider->GetCurrentValue(), 4);
    EXPECT_EQ(BlockX(slider), 80);
    EXPECT_TRUE(Changes().empty());

    // The same value from the user: nothing, not even the block moves.
    slider->GetBlock()->SetPosi(3, 0);
    slider->SetCurrentValue(4, false);
    EXPECT_EQ(BlockX(slider), 3);
    EXPECT_TRUE(Changes().empty());
    // Quiet re-places the block even when the value stays.
    slider->SetCurrentValue(4, true);
    EXPECT_EQ(BlockX(slider), 80);

    slider->SetCurrentValue(7, false);
    slider->SetCurrentValue(-3, false);
    slider->SetCurrentValue(99, true);
    EXPECT_EQ(Changes(), (std::vector<long long>{3, -7}));
    EXPECT_EQ(slider->GetCurrentValue(), 10);
    // The block is vertically centred.
    UPoint at;
    slider->GetBlock()->GetRelativePosi(at);
    EXPECT_EQ(at.GetY(), (kSliderH - UTPSliderBlock::kHeight) / 2);
    delete slider;
}

TEST_F(HSliderTest, ReversedRangeClampsBetweenItsEnds)
{
    UTPSlier* slider = MakeSlider(200);
    slider->SetBound(0, 10, 1);
    slider->SetCurrentValue(12, true);
    EXPECT_EQ(slider->GetCurrentValue(), 10);
    slider->SetCurrentValue(-4, true);
    EXPECT_EQ(slider->GetCurrentValue(), 0);
    slider->SetCurrentValue(5, true);
    EXPECT_EQ(BlockX(slider), 100);
    delete slider;
}

TEST_F(HSliderTest, StepMailAddsToTheValueAndRailFillsToTheBlock)
{
    UTPSlier* slider = MakeSlider(200);
    slider->SetBound(10, 0, 1);
    slider->SetCurrentValue(5, true);
    EXPECT_EQ(slider->GetRail()->GetProgressEnd(), 100 + UTPSliderBgWidget::kProgressOverlap);

    slider->GetBlock()->MailToParent(UTPSlier::MSG_STEP, -1, 0);
    slider->GetBlock()->MailToParent(UTPSlier::MSG_STEP, -1, 0);
    UMessage idle{};
    slider->HandleMessage(&idle);
    EXPECT_EQ(slider->GetCurrentValue(), 3);
    EXPECT_EQ(Changes(), (std::vector<long long>{-1, -1}));
    EXPECT_EQ(slider->GetRail()->GetProgressEnd(), 60 + UTPSliderBgWidget::kProgressOverlap);
    delete slider;
}

TEST_F(HSliderTest, StepOfZeroIsRefusedAndBoundsKept)
{
    UTPSlier* slider = MakeSlider(200);
    slider->SetBound(10, 0, 1);
    slider->SetCurrentValue(5, true);
    {
        ScopedAssertRecorder asserts;
        slider->SetBound(50, 0, 0);
        EXPECT_EQ(asserts.Count(), 1u);
    }
    EXPECT_EQ(slider->GetValueMax(), 10);
    EXPECT_EQ(slider->GetStep(), 1);
    EXPECT_DOUBLE_EQ(slider->GetPixelsPerStep(), 20.0);
    EXPECT_EQ(slider->GetXPosFromValue(), 100);
    Drag(slider, 40);
    EXPECT_EQ(slider->GetCurrentValue(), 7);
    delete slider;
}

TEST_F(HSliderTest, TrackWithNoRoomIgnoresDragsAndTaps)
{
    UTPSlier* slider = MakeSlider(0);
    slider->SetBound(10, 0, 1);
    EXPECT_DOUBLE_EQ(slider->GetPixelsPerStep(), 0.0);
    slider->SetCurrentValue(3, true);
    Drag(slider, 40);
    Drag(slider, -40, true);
    Tap(slider, static_cast<short>(slider->GetPosi()->GetX() + 40));
    EXPECT_EQ(slider->GetCurrentValue(), 3);
    EXPECT_TRUE(Changes().empty());
    EXPECT_EQ(BlockX(slider), 0);
    delete slider;
}

TEST_F(HSliderTest, StepsPastTheLargestValueStopAtTheEnd)
{
    UTPSlier* slider = MakeSlider(200);
    slider->SetBound(INT_MAX, INT_MAX - 10, 1);
    slider->SetCurrentValue(INT_MAX, true);
    slider->GetBlock()->MailToParent(UTPSlier::MSG_STEP, 5, 0);
    UMessage idle{};
    slider->HandleMessage(&idle);
    EXPECT_EQ(slider->GetCurrentValue(), INT_MAX);
    Drag(slider, 1000);
    EXPECT_EQ(slider->GetCurrentValue(), INT_MAX);
    EXPECT_TRUE(Changes().empty());
    delete slider;
}

// A move repaints the block's old and new places and the rail's lit part
// between them; the rest of the rail and of the page stays as it is.
TEST_F(HSliderTest, MovingTheBlockRepaintsOnlyWhatChanged)
{
    UTPSlier* slider = MakeSlider(100);
    slider->SetBound(10, 0, 1);
    URegion* dirty = touchScreen->GetSysDirtyRegion();
    ASSERT_NE(dirty, nullptr);
    touchScreen->InitSysDirtyRegion();
    ASSERT_TRUE(dirty->IsEmpty());

    // From x 0 to x 90 (10 pixels a step): the rail's lit end goes from 6
    // to 96.
    slider->SetCurrentValue(9, false);
    ASSERT_EQ(BlockX(slider), 90);
    const int left = slider->GetPosi()->GetX();
    const int railY = slider->GetRail()->GetPosi()->GetY() + 5;
    const int blockY = slider->GetBlock()->GetPosi()->GetY() + 1;
    struct Point
    {
        const char* what;
        int x, y;
        bool dirty;
    };
    const Point points[] = {
        {"old block", left + 10, blockY, true},
        {"new block", left + 130, blockY, true},
        {"rail between", left + 70, railY, true},
        {"rail past the new block", left + 145, railY, false},
        {"page beside the rail", left + 70, railY + 12, false},
    };
    for (const Point& p : points)
        EXPECT_EQ(dirty->PtInRegion(p.x, p.y), p.dirty) << p.what;

    // A value that leaves the block where it is repaints nothing.
    slider->SetBound(1000, 0, 1);
    slider->SetCurrentValue(0, true);
    touchScreen->InitSysDirtyRegion();
    slider->SetCurrentValue(1, false);
    ASSERT_EQ(BlockX(slider), 0);
    EXPECT_TRUE(dirty->IsEmpty());
    delete slider;
}

// Whether a move marks the rail's strip between the old and the new lit end
// itself or finds it marked already, the dirty region ends up as an
// explicit invalidation of that strip leaves it: short steps (inside the
// block's old and new places), long jumps (beyond them), steps back, and a
// dirty region emptied before each move or left to grow.
TEST_F(HSliderTest, MovesMarkTheRailStripBetweenTheLitEnds)
{
    UTPSlier* slider = MakeSlider(130);
    slider->SetBound(130, 0, 1);
    URegion* dirty = touchScreen->GetSysDirtyRegion();
    ASSERT_NE(dirty, nullptr);
    UTPSliderBgWidget* rail = slider->GetRail();
    const int steps[] = {1, 3, 2, 40, 70, -5, -1, 100, -120, 8, 44, 45, 46, -60, 0, 12};
    for (const bool emptied : {true, false})
    {
        slider->SetCurrentValue(0, true);
        touchScreen->InitSysDirtyRegion();
        for (const int step : steps)
        {
            SCOPED_TRACE(std::to_string(step) + (emptied ? " emptied" : " growing"));
            if (emptied)
                touchScreen->InitSysDirtyRegion();
            const int oldX = BlockX(slider);
            slider->SetCurrentValue(slider->GetCurrentValue() + step, false);
            const int newX = BlockX(slider);
            const URegion after = *dirty;
            if (newX == oldX)
                continue;
            const int railLeft = rail->GetPosi()->GetX();
            const int railTop = rail->GetPosi()->GetY();
            const int from = std::min(oldX, newX) + UTPSliderBgWidget::kProgressOverlap;
            const int to = std::max(oldX, newX) + UTPSliderBgWidget::kProgressOverlap;
            const URect strip(railLeft + from, railTop, railLeft + to, railTop + rail->GetHeight());
            rail->InvalidateRect(strip);
            const URegion again = *dirty;
            EXPECT_TRUE((again - after).IsEmpty());
            EXPECT_TRUE((after - again).IsEmpty());
        }
    }
    delete slider;
}
