// Scroll bars: the track geometry of both bars, the value changes by
// DoScroll, inching buttons, trough presses and slide-block drags, and the
// drag's hold of the mouse through the mouse resource manager.

#include "UClickNodeT.h"
#include "UHScrollBar.h"
#include "UScrollBar.h"
#include "USlideBlock.h"
#include "UVScrollBar.h"

#include "ScopedAssertRecorder.h"
#include "ScrollTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace
{
// Keys of the fixture: slide margin s 3, button size n 12, interval i 2,
// block margin m 1.
constexpr int kS = 3;
constexpr int kN = 12;
constexpr int kI = 2;

class ScrollBarTest : public ScrollTest
{
protected:
    UScrollBar* Bar(bool vertical, UScrollBar::UInchingBtnType type, short length = 200, short x = 10, short y = 20)
    {
        UScrollBar* bar;
        if (vertical)
            bar = new UVScrollBar(m_pParent, 7, x, y, 14, length, nullptr, type);
        else
            bar = new UHScrollBar(m_pParent, 7, x, y, length, 14, nullptr, type);
        bar->Show();
        return bar;
    }
    // The block's place along the bar, relative to the bar.
    static int BlockAt(UScrollBar* bar)
    {
        const bool v = bar->GetOrientation() == Vertical;
        return v ? bar->GetSlideBlock()->GetPosi()->GetY() - bar->GetPosi()->GetY()
                 : bar->GetSlideBlock()->GetPosi()->GetX() - bar->GetPosi()->GetX();
    }
    static int BlockLength(UScrollBar* bar)
    {
        return bar->GetOrientation() == Vertical ? bar->GetSlideBlock()->GetHeight() : bar->GetSlideBlock()->GetWidth();
    }
    static void Configure(UScrollBar* bar, int minimum, int maximum, int page, int value)
    {
        bar->SetPageSize(page);
        bar->SetBound(maximum, minimum);
        bar->SetValue(value);
        bar->ResetSlideBlock();
    }
    void Tick(long long units) { m_pParent->PublishMessage(UWidget::MSG_TIME_TICK, 0, units); }
};
} // namespace

TEST_F(ScrollBarTest, TrackGeometryOfBothBarsByButtonTypeAndCaps)
{
    struct Case
    {
        const char* name;
        bool vertical;
        UScrollBar::UInchingBtnType type;
        bool caps;
        int first, second, length, position, blockAt;
    };
    // By hand for a 200-pixel bar, range 0..100, page 50, value 40. The
    // track is 200 - 2s less 2n per pair of buttons; the length is page x
    // track / 150; the position is 40 x bound / 100, truncated across and
    // rounded down the bar. Caps are 6 pixels: the horizontal first end
    // moves back by half a cap, the vertical one forward; the second ends
    // give way to the whole cap instead of the margin.
    const Case cases[] = {
        {"across, no buttons", false, UScrollBar::NoInchingBtn, false, kS, 200 - kS, 64, 52, kS + 52},
        {"across, one pair", false, UScrollBar::OnePairInchingBtn, false, kS, 174 - kS, 56, 44, kS + 44},
        {"across, two pairs", false, UScrollBar::TwoPairInchingBtn, false, kS + 2 * kN, 171, 48, 38, 27 + 38},
        {"across, one pair, caps", false, UScrollBar::OnePairInchingBtn, true, kS - 3, 174 - 6, 56, 44, 0 + 44 + 3},
        {"down, no buttons", true, UScrollBar::NoInchingBtn, false, kS, 200 - kS, 64, 52, kS + 52},
        {"down, one pair (44.8 rounds up)", true, UScrollBar::OnePairInchingBtn, false, kS, 171, 56, 45, kS + 45},
        {"down, two pairs", true, UScrollBar::TwoPairInchingBtn, false, 27, 171, 48, 38, 27 + 38},
        {"down, one pair, caps", true, UScrollBar::OnePairInchingBtn, true, kS + 3, 168, 56, 42, 6 + 42 + 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Keys.Set("ScrollBarCapExist", c.caps ? "1" : "0");
        for (const char* cap : {"Left_Cap", "Right_Cap", "Up_Cap", "Down_Cap"})
            AddIcon(cap, 6, 6);
        UScrollBar* bar = Bar(c.vertical, c.type);
        Configure(bar, 0, 100, 50, 40);
        const int first = c.vertical ? bar->GetFirstImagePosiY() : bar->GetFirstImagePosiX();
        const int second = c.vertical ? bar->GetSecondImagePosiY() : bar->GetSecondImagePosiX();
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
        EXPECT_EQ(bar->CalcBlockWidth(), c.length);
        EXPECT_EQ(bar->CalcBlockPosition(), c.position);
        EXPECT_DOUBLE_EQ(bar->GetScrollBound(), second - first - c.length);
        EXPECT_EQ(BlockLength(bar), c.length);
        EXPECT_EQ(BlockAt(bar), c.blockAt);
        // Buttons: the end pair with the interval between them, the start
        // pair likewise.
        if (c.type != UScrollBar::NoInchingBtn)
        {
            ASSERT_NE(bar->GetFirstEndButton(), nullptr);
            const UPoint* end = bar->GetFirstEndButton()->GetPosi();
            const int along = c.vertical ? end->GetY() - 20 : end->GetX() - 10;
            EXPECT_EQ(along, 200 - 2 * kN - kI);
            EXPECT_EQ(bar->GetFirstEndButton()->GetId(), UScrollBar::ID_PREVIOUS_NODE);
            EXPECT_EQ(bar->GetSecondEndButton()->GetId(), UScrollBar::ID_NEXT_NODE);
        }
        EXPECT_EQ(bar->GetFirstStartButton() != nullptr, c.type == UScrollBar::TwoPairInchingBtn);
        delete bar;
    }
}

TEST_F(ScrollBarTest, ShortBlocksGrowToEightAndAnEmptyRangeHidesTheBlock)
{
    for (bool vertical : {false, true})
    {
        UScrollBar* bar = Bar(vertical, UScrollBar::NoInchingBtn);
        // 16 x 194 / 1016 = 3.05: shown as 8.
        Configure(bar, 0, 1000, 16, 0);
        EXPECT_EQ(bar->CalcBlockWidth(), 8);
        EXPECT_EQ(BlockLength(bar), 8);
        EXPECT_TRUE(bar->GetSlideBlock()->CanBeVisible());
        Configure(bar, 50, 50, 16, 50);
        EXPECT_EQ(bar->CalcBlockWidth(), -1);
        EXPECT_EQ(bar->CalcBlockPosition(), -1);
        EXPECT_FALSE(bar->GetSlideBlock()->CanBeVisible());
        // The trough does nothing either: no room to page in.
        PointAt(static_cast<short>(vertical ? 15 : 150), static_cast<short>(vertical ? 150 : 25));
        UMessage press = MouseAt(MSG_MOUSE_LB_DOWN, 0, 0);
        bar->MouseLBDown(&press);
        EXPECT_TRUE(Values().empty());
        EXPECT_FALSE(bar->IsTickSubscribed());
        delete bar;
    }
}

TEST_F(ScrollBarTest, DoScrollMailsOnlyChangesAndStopsAtTheEnds)
{
    UScrollBar* bar = Bar(false, UScrollBar::OnePairInchingBtn);
    Configure(bar, 0, 100, 50, 100);
    bar->DoScroll(5); // at the maximum
    bar->DoScroll(0);
    EXPECT_TRUE(Values().empty());
    bar->DoScroll(-30);
    bar->DoScroll(-200); // clamped to the minimum
    bar->DoScroll(-1);   // at the minimum: nothing
    EXPECT_EQ(Values(), (std::vector<long long>{70, 0}));
    EXPECT_EQ(BlockAt(bar), kS);
    bar->OnTPGesture(25);
    EXPECT_EQ(Values(), std::vector<long long>{25});
}

TEST_F(ScrollBarTest, InchingAtTheMinimumDoesNothingAndElsewhereStepsOnRelease)
{
    UScrollBar* bar = Bar(false, UScrollBar::OnePairInchingBtn);
    Configure(bar, 0, 100, 50, 0);
    bar->SetShortStep(0); // becomes 1
    EXPECT_EQ(bar->GetShortStep(), 1);
    const int before = BlockAt(bar);
    UClickNodeT* previous = bar->GetFirstEndButton();
    previous->RequestToParent(REQ_LB_DOWN, 0);
    EXPECT_TRUE(bar->IsTickSubscribed());
    previous->RequestToParent(REQ_LB_UP, 0);
    EXPECT_FALSE(bar->IsTickSubscribed());
    EXPECT_TRUE(Values().empty());
    EXPECT_EQ(BlockAt(bar), before);
    bar->SetShortStep(7);
    UClickNodeT* next = bar->GetSecondEndButton();
    next->RequestToParent(REQ_LB_DOWN, 0);
    next->RequestToParent(REQ_LB_UP, 0);
    previous->RequestToParent(REQ_LB_DOWN, 0);
    previous->RequestToParent(MAIL_MOUSE_LEFT, 0); // leaving stops without a step
    EXPECT_FALSE(bar->IsTickSubscribed());
    EXPECT_EQ(Values(), std::vector<long long>{7});
}

TEST_F(ScrollBarTest, HeldInchingButtonsAccelerateToTheLimitPlusOneThenAlternate)
{
    for (long long limit : {1LL, 3LL, 5LL})
    {
        SCOPED_TRACE(limit);
        m_Keys.Set("ScrollBarClickedCountLimit", std::to_string(limit).c_str());
        UScrollBar* bar = Bar(true, UScrollBar::TwoPairInchingBtn);
        Configure(bar, 0, 100000, 50, 0);
        bar->SetShortStep(2);
        bar->GetSecondStartButton()->RequestToParent(REQ_LB_DOWN, 0);
        std::vector<long long> got;
        for (int t = 1; t <= 60; ++t)
        {
            Tick(1);
            for (long long v : Values())
                got.push_back(v);
        }
        bar->GetSecondStartButton()->RequestToParent(REQ_LB_UP, 0);
        for (long long v : Values())
            got.push_back(v);
        // The model: repeats at counts 20, 25, ..., 60; the multiple grows
        // from 2 while not above the limit, then swings between the limit
        // and the limit plus 1; the release adds one short step.
        std::vector<long long> want;
        long long value = 0, count = 1;
        for (int at = 20; at <= 60; at += 5)
        {
            count = count <= limit ? count + 1 : limit;
            value += 2 * count;
            want.push_back(value);
        }
        want.push_back(value + 2);
        EXPECT_EQ(got, want);
        EXPECT_EQ(want[0], 4); // the first repeat is twice the step
        EXPECT_FALSE(bar->IsTickSubscribed());
        delete bar;
    }
}

TEST_F(ScrollBarTest, TroughPressesRepeatUntilTheBlockPassesTheCursor)
{
    struct Case
    {
        const char* name;
        int value;
        short cursor; // along the bar, absolute
    };
    const Case cases[] = {
        {"forward", 0, 160},
        {"backward", 100, 40},
        {"exactly where a step ends", 0, 13 + 26 + 64},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UScrollBar* bar = Bar(false, UScrollBar::NoInchingBtn);
        Configure(bar, 0, 100, 50, c.value);
        bar->SetLongStep(10);
        PointAt(c.cursor, 25);
        UMessage press = MouseAt(MSG_MOUSE_LB_DOWN, c.cursor, 25);
        bar->MouseLBDown(&press);
        std::vector<long long> got = Values();
        for (int t = 0; t < 200 && bar->IsTickSubscribed(); ++t)
        {
            Tick(1);
            for (long long v : Values())
                got.push_back(v);
        }
        // The model: block near edge 10 + 3 + value x 130 / 100, length 64;
        // a step is taken while the cursor lies beyond the block and
        // repeats while the moved block has not reached it.
        std::vector<long long> want;
        int value = c.value;
        auto nearEdge = [](int v) { return 13 + v * 130 / 100; };
        for (;;)
        {
            const int n = nearEdge(value), f = n + 64;
            const bool forward = c.cursor > f;
            if (!forward && c.cursor >= n)
                break;
            value = std::min(std::max(value + (forward ? 10 : -10), 0), 100);
            want.push_back(value);
            const int n2 = nearEdge(value), f2 = n2 + 64;
            if (!(forward ? f2 < c.cursor : c.cursor < n2))
                break;
        }
        EXPECT_EQ(got, want);
        EXPECT_GE(want.size(), 2u);
        EXPECT_FALSE(bar->IsTickSubscribed());
        delete bar;
    }
}

TEST_F(ScrollBarTest, DraggingFollowsTheArithmeticModelStepByStep)
{
    // Range 0..37 on a bound of 132 (one pair of buttons, page 10, block
    // 36): most single pixels change nothing.
    for (bool vertical : {false, true})
    {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        ScopedAssertRecorder asserts;
        UScrollBar* bar = Bar(vertical, UScrollBar::OnePairInchingBtn, 200, 20, 30);
        Configure(bar, 0, 37, 10, 5);
        ASSERT_DOUBLE_EQ(bar->GetScrollBound(), 132.0);
        USlideBlock* block = bar->GetSlideBlock();
        const int barAt = vertical ? 30 : 20;
        auto blockAbs = [&](int value)
        { return barAt + kS + static_cast<int>(vertical ? value * 132.0 / 37.0 + 0.5 : value * 132.0 / 37.0); };
        const short across = static_cast<short>(vertical ? 25 : 35);
        int last = blockAbs(5) + 4;
        auto at = [&](int along) { return vertical ? MouseAt(MSG_MOUSE_MOVE, across, static_cast<short>(along))
                                                   : MouseAt(MSG_MOUSE_MOVE, static_cast<short>(along), across); };
        UMessage press = at(last);
        press.Message = MSG_MOUSE_LB_DOWN;
        block->MouseLBDown(&press);
        ASSERT_TRUE(block->IsMoving());
        EXPECT_EQ(block->GetWidgetState(), UWidget::STATE_SINK);
        const int grab = 4;
        const int minCursor = barAt + kS + grab, maxCursor = barAt + 171 - 36 + grab;
        EXPECT_EQ(block->GetMinCursorPosi(), minCursor);
        EXPECT_EQ(block->GetMaxCursorPosi(), maxCursor);

        // One pixel: no whole unit, yet the block is placed again and the
        // pointer put back on it.
        UMessage one = at(last + 1);
        block->MouseMove(&one);
        Deliver(bar);
        EXPECT_EQ(bar->GetValue(), 5);
        EXPECT_EQ(vertical ? CursorY() : CursorX(), blockAbs(5) + grab);
        last = blockAbs(5) + grab;
        long long lastPassed = one.LParam;

        std::mt19937 random(98);
        std::uniform_int_distribution<int> step(-25, 25);
        int value = 5;
        for (int i = 0; i < 300; ++i)
        {
            const int target = std::min(std::max(last + step(random), 0), 400);
            UMessage move = at(target);
            block->MouseMove(&move);
            Deliver(bar);
            if (move.LParam != lastPassed)
            {
                lastPassed = move.LParam;
                const int d = target - last;
                last = d > 0 ? std::min(target, maxCursor) : std::max(target, minCursor);
                if (d != 0 && !(d > 0 && value >= 37) && !(d < 0 && value <= 0))
                {
                    value += static_cast<int>(std::trunc(d * 37.0 / 132.0));
                    value = std::min(std::max(value, 0), 37);
                    last = blockAbs(value) + grab;
                }
            }
            ASSERT_EQ(bar->GetValue(), value) << "step " << i;
            ASSERT_EQ(vertical ? block->GetPosi()->GetY() : block->GetPosi()->GetX(), blockAbs(value)) << "step " << i;
            ASSERT_EQ(vertical ? block->GetLastCursorY() : block->GetLastCursorX(), last) << "step " << i;
        }
        // A press ends the drag and gives the mouse back.
        block->MouseLBDown(&press);
        EXPECT_FALSE(block->IsMoving());
        EXPECT_NE(block->GetMouseApplicant()->CapturingResStatus(), RES_USING);
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{});
        delete bar;
    }
}

TEST_F(ScrollBarTest, ADragEndsWhenAnotherObjectTakesTheMouse)
{
    UScrollBar* bar = Bar(false, UScrollBar::OnePairInchingBtn);
    Configure(bar, 0, 100, 50, 0);
    USlideBlock* block = bar->GetSlideBlock();
    UMessage press = MouseAt(MSG_MOUSE_LB_DOWN, static_cast<short>(block->GetPosi()->GetX() + 2), 25);
    block->MouseLBDown(&press);
    ASSERT_TRUE(block->IsMoving());
    UWidget other(m_pParent, 40, 300, 200, 20, 20);
    UMouseResApplicant taker(&other, UMouseResManager::Id_MainMouseResManager);
    taker.CaptureMouseRes(true, false, PRIORITY_HIGHEST, true, nullptr, false, nullptr, 0, nullptr);
    EXPECT_FALSE(block->IsMoving());
    EXPECT_EQ(block->GetMinCursorPosi(), 0);
    taker.ReleaseRes();
    delete bar;
}

TEST_F(ScrollBarTest, AFullBlockIgnoresDragsInsteadOfDividingByZero)
{
    // Page 1000 on range 0..10: the block length 1000 x 170 / 1010 = 168
    // fills the track of 171 - 3: bound 0 while the block shows.
    for (bool vertical : {false, true})
    {
        UScrollBar* bar = Bar(vertical, UScrollBar::OnePairInchingBtn);
        Configure(bar, 0, 10, 1000, 5);
        ASSERT_EQ(bar->GetScrollBound(), 0.0);
        ASSERT_TRUE(bar->GetSlideBlock()->CanBeVisible());
        for (int movement : {5, -5, 1, -1, 300})
        {
            const long long packed = vertical ? (static_cast<long long>(movement) & 0xFFFF) << 16
                                              : static_cast<long long>(movement) & 0xFFFF;
            bar->GetSlideBlock()->MailToParent(UScrollBar::MAIL_SLIDE_MOVED, packed);
            Deliver(bar);
            EXPECT_EQ(bar->GetValue(), 5) << movement;
        }
        EXPECT_TRUE(Values().empty());
        delete bar;
    }
}

TEST_F(ScrollBarTest, SetBoundAndSetValueClampMinimumFirst)
{
    UScrollBar* bar = Bar(false, UScrollBar::NoInchingBtn);
    bar->SetBound(-5, 0); // content smaller than the view
    EXPECT_EQ(bar->GetValue(), -5);
    bar->SetBound(50, 10);
    bar->SetValue(70);
    EXPECT_EQ(bar->GetValue(), 50);
    bar->SetValue(-3);
    EXPECT_EQ(bar->GetValue(), 10);
    EXPECT_TRUE(Values().empty());
    bar->SetEnable(false);
    EXPECT_TRUE(bar->GetSlideBlock()->IsDisabled());
    EXPECT_EQ(bar->GetSlideBlock()->GetWidgetState(), UWidget::STATE_DISABLE);
}

TEST_F(ScrollBarTest, ResizingMovesTheButtonsWithoutTheInterval)
{
    for (bool vertical : {false, true})
    {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        UScrollBar* bar = Bar(vertical, UScrollBar::TwoPairInchingBtn, 200, 10, 20);
        // At creation the pairs keep the interval between their buttons.
        auto along = [&](UClickNodeT* node)
        { return vertical ? node->GetPosi()->GetY() - 20 : node->GetPosi()->GetX() - 10; };
        EXPECT_EQ(along(bar->GetSecondStartButton()), kN + kI);
        bar->ReLayoutScrollBar(10, 20, static_cast<short>(vertical ? 14 : 150), static_cast<short>(vertical ? 150 : 14));
        EXPECT_EQ(along(bar->GetFirstEndButton()), 150 - 2 * kN);
        EXPECT_EQ(along(bar->GetSecondEndButton()), 150 - kN);
        EXPECT_EQ(along(bar->GetFirstStartButton()), 0);
        EXPECT_EQ(along(bar->GetSecondStartButton()), kN);
        // The track follows the far buttons.
        EXPECT_EQ(vertical ? bar->GetSecondImagePosiY() : bar->GetSecondImagePosiX(), 150 - 2 * kN - kS);
        delete bar;
    }
}

TEST_F(ScrollBarTest, TheBlockTakesItsMousePriorityFromTheParentsAnswer)
{
    struct Case
    {
        long long answer;
        int priority;
    };
    // Only an answer with any of the upper 16 bits set gives a priority, in
    // the lower 16.
    const Case cases[] = {{0, 2}, {0xFFFF, 2}, {(1LL << 16) | 3, 3}, {(0x8000LL << 16) | 1, 1}};
    for (const Case& c : cases)
    {
        m_pParent->m_Answers[USlideBlock::REQ_CAPTURE_PRIORITY] = c.answer;
        UScrollBar* bar = Bar(false, UScrollBar::NoInchingBtn);
        EXPECT_EQ(bar->GetSlideBlock()->CaptureMousePriority(), c.priority) << c.answer;
        bar->SetSlideBlockPasteImgName("BlockPicture", UWidget::STATE_SINK);
        EXPECT_STREQ(bar->GetSlideBlock()->GetOwnPasteImgName(UWidget::STATE_SINK), "BlockPicture");
        delete bar;
    }
}

TEST_F(ScrollBarTest, ADragThroughTheMouseManagerKeepsThePointerOnTheBlock)
{
    ScopedAssertRecorder asserts;
    UScrollBar* bar = Bar(false, UScrollBar::OnePairInchingBtn, 200, 20, 30);
    Configure(bar, 0, 1000, 100, 0);
    USlideBlock* block = bar->GetSlideBlock();
    const short grabX = static_cast<short>(block->GetPosi()->GetX() + 3), grabY = 35;
    PointAt(grabX, grabY);
    UMessage press = MouseAt(MSG_MOUSE_LB_DOWN, grabX, grabY);
    block->MouseLBDown(&press);
    ASSERT_TRUE(block->IsMoving());
    // The device reports movements; the manager turns them into points for
    // the block, which holds the mouse in absolute mode.
    for (int i = 0; i < 12; ++i)
    {
        UMessage move = MakeMessage(&m_Host, UMouseResManager::Id_MainMouseResManager, MSG_MOUSE_MOVE, 0,
                                    MakeMouseLParam(4, 1));
        m_pManager->HandleSyncMessage(&move);
        Deliver(bar);
        EXPECT_EQ(CursorX(), block->GetPosi()->GetX() + 3) << i;
    }
    EXPECT_GT(bar->GetValue(), 0);
    EXPECT_FALSE(Values().empty());
    block->MouseLBDown(&press);
    EXPECT_FALSE(block->IsMoving());
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{});
}
