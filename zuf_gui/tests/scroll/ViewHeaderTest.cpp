// The view header: its buttons and dividers, width changes by divider
// steps (mouse and touch), the sort arrow, column visibility and moves, the
// divider chosen under the pointer, and touch-pad column dragging.

#include "UBolt.h"
#include "UBoltMouseMoveDispatcher.h"
#include "UChildMessage.h"
#include "UColorGroup.h"
#include "UGestureInfo.h"
#include "UHeadButton.h"
#include "UHeadButtonUIDel.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "ULabel.h"
#include "ULabelUIDel.h"
#include "UPainter.h"
#include "URegion.h"
#include "UStringArray.h"
#include "UViewHeader.h"

#include "RunProgram.h"
#include "ReferenceImage.h"
#include "ScopedAssertRecorder.h"
#include "ScopedGuiConfigRoot.h"
#include "ScopedScreenSizes.h"
#include "ScrollTestSupport.h"
#include "WidgetMessages.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using WidgetMessages::Gesture;

namespace
{
// These two repeat the layout keys set in SetUp (divider width "4", minimum size "20"); change
// both places together.
constexpr int kBolt = 4;
constexpr int kMin = 20;

class ViewHeaderTest : public ScrollTest
{
protected:
    void SetUp() override
    {
        // The base part must run first: it resets the delegate table, which would drop the two
        // delegates added below, and it creates m_pParent for the view.
        ScrollTest::SetUp();
        UUIManager::Instance()->RegisterUIDelegate(60, new UHeadButtonUIDel);
        UUIManager::Instance()->RegisterUIDelegate(24, new ULabelUIDel);
        // The keys are set before a test builds its header. The expected positions below are
        // worked out from these values.
        m_Keys.Set("BOLT_WIDTH", "4");
        m_Keys.Set("ListTitleBarDividerWidth", "4");
        m_Keys.Set("ListTitleBarDividerHeight", "16");
        m_Keys.Set("BOLT_GESTURE_SENSE_REGION_WIDTH", "6");
        m_Keys.Set("HeaderInduceMargin", "10");
        m_Keys.Set("VIEW_HEADER_MODIFY_MIN_SIZE", "20");
        m_Keys.Set("MA_Adjust_Param1", "1");
        m_Keys.Set("MA_Adjust_Param2", "15");
        m_Keys.Set("MA_Adjust_Param3", "2");
        // The view stands at (20, 40) on the screen.
        m_pView = new RecordingParentWidget(m_pParent, 60, 20, 40, 500, 200);
        // The view covers x 20 to 519 and y 40 to 239, so the cursor, parked at (600, 400) by the
        // base fixture, starts outside it.
        m_pView->Show();
    }

    // Builds a header 20 high with one column per width, titled "Column 0", "Column 1" and so on.
    // It becomes a child of the view; tests that build several in a loop delete each one before
    // the next round.
    UViewHeader* Header(std::vector<short> widths, bool leftEdge = false, int x = 0, int width = 300)
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < widths.size(); ++i)
            names.push_back("Column " + std::to_string(i));
        // The pointers are taken in a second loop, once names is full. Taken during the first,
        // they could dangle as soon as the vector grew and moved its strings.
        std::vector<const char*> titles;
        for (const std::string& n : names)
            titles.push_back(n.c_str());
        auto* header = new UViewHeader(m_pView, 61, x, 0, width, 20, static_cast<short>(widths.size()), widths.data(),
                                       titles.data(), leftEdge);
        header->Show();
        return header;
    }
    // x of a child relative to the header.
    static int RelX(UViewHeader* header, UGraphObject* child)
    {
        // Positions are absolute: a header made at x 30 reports 50, because its view starts at 20.
        // Subtracting the header's own x gives the offset that the tests compare.
        return child->GetPosi()->GetX() - header->GetPosi()->GetX();
    }
    // Sends the request a divider makes while it is dragged, with dx in the low 16 bits and dy
    // above them. The mask keeps the sign bits of a negative dx out of the dy part: -5 becomes
    // 0xFFFB, and (5, 1) becomes 65541.
    long long Step(UBolt* bolt, int dx, int dy = 0)
    {
        return bolt->RequestToParent(UBolt::REQ_RESIZE_STEP, (static_cast<long long>(dy) << 16) | (dx & 0xFFFF));
    }

    // The width is also the limit in the resize test, where a step of 1000 ends at 640.
    ScopedScreenSizes m_Screen{640, 480};
    RecordingParentWidget* m_pView = nullptr;
};
} // namespace

// Runs the same widths through both divider layouts. Buttons and the blank button stand alike in
// both; just the dividers differ.
TEST_F(ViewHeaderTest, ButtonsAndDividersStandWhereTheWidthsPutThem)
{
    for (bool leftEdge : {false, true})
    {
        SCOPED_TRACE(leftEdge ? "left-edge dividers" : "right-edge dividers");
        UViewHeader* header = Header({50, 60, 70}, leftEdge);
        ASSERT_EQ(header->GetColumnCount(), 3);
        // Each x is the sum of the widths before it: 0, 50, 50 + 60 = 110.
        const int xs[] = {0, 50, 110};
        const int ws[] = {50, 60, 70};
        for (int i = 0; i < 3; ++i)
        {
            UButton* button = header->GetColumnTitle(i);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->GetId(), UViewHeader::ID_BUTTON_BEGIN + i);
            EXPECT_EQ(RelX(header, button), xs[i]);
            EXPECT_EQ(button->GetWidth(), ws[i]);
            UBolt* bolt = header->GetBolts()[static_cast<size_t>(i)];
            EXPECT_EQ(bolt->GetId(), UViewHeader::ID_BOLT_BEGIN + i);
            // Column 1 shows the difference: its divider stands at 50 on the left edge, or at 50 +
            // 60 - 4 = 106, inside the right edge.
            EXPECT_EQ(RelX(header, bolt), xs[i] + (leftEdge ? 0 : ws[i] - kBolt));
            // A divider of 16 in a header of 20 leaves 4 rows, 2 above and 2 below.
            EXPECT_EQ(bolt->GetPosi()->GetY() - header->GetPosi()->GetY(), 2);
            EXPECT_EQ(bolt->GetHeight(), 16); // the skin's divider size
        }
        // The blank button takes what the columns leave: it starts at 50 + 60 + 70 = 180 and is
        // 300 - 180 = 120 wide.
        EXPECT_EQ(RelX(header, header->GetBlankButton()), 180);
        EXPECT_EQ(header->GetBlankWidth(), 120);
        // With left-edge dividers the blank button has one of its own, hence the fourth.
        EXPECT_EQ(header->GetBolts().size(), leftEdge ? 4u : 3u);
        EXPECT_EQ(header->GetColumnTitle(-1), nullptr);
        EXPECT_EQ(header->GetColumnTitle(3), nullptr);
        UStringArray captions;
        // An old entry is put in first, so the size of 3 below also proves that the array is
        // emptied before it is filled.
        captions.insert(UString("stale"));
        header->GetHeaderString(captions);
        ASSERT_EQ(captions.size(), 3);
        EXPECT_STREQ(captions[2], "Column 2");
        delete header;
    }
}

TEST_F(ViewHeaderTest, DividerStepsResizeWithinTheMinimumAndTheScreen)
{
    struct Case
    {
        const char* name;
        int column, start, dx;
        long long result;
        int width;    // afterwards
        bool changed; // whether the view heard of a new width
    };
    // Result 0 means the step was taken, even when cut at the screen width; 1 means the minimum
    // stopped it; a step of 0 leaves the result alone. So 50 - 40 = 10 is raised to 20 and
    // reported, while 12 + 3 = 15 is still under 20, so the column stays at 12 and the view hears
    // nothing.
    const Case cases[] = {
        {"wider", 1, 60, 15, 0, 75, true},
        {"narrower", 1, 60, -25, 0, 35, true},
        {"stopped at the minimum", 0, 50, -40, 1, kMin, true},
        {"already at the minimum", 0, kMin, -5, 1, kMin, false},
        {"below the minimum already", 0, 12, 3, 1, 12, false},
        {"cut at the screen width", 2, 70, 1000, 0, 640, true},
        {"no step", 2, 70, 0, -7, 70, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UViewHeader* header = Header({50, 60, 70});
        // Sets the start directly, without the minimum that steps keep; this is how the case with
        // width 12 gets below it.
        header->ResetCellSize(static_cast<short>(c.column), c.start);
        ASSERT_EQ(header->GetColumnWidth(c.column), c.start);
        m_pView->Clear();
        // The last field is the result, preset to -7. A value that the handler doesn't otherwise
        // give shows whether it wrote an answer at all.
        UChildMessage request{header->GetBolts()[static_cast<size_t>(c.column)]->GetId(), UBolt::REQ_RESIZE_STEP, 0,
                              c.dx & 0xFFFF, -7};
        header->HandleChildRequest(&request);
        EXPECT_EQ(request.Result, c.result);
        EXPECT_EQ(header->GetColumnWidth(c.column), c.width);
        const auto told = m_pView->EventsOf(UViewHeader::REQ_WIDTH_CHANGED);
        ASSERT_EQ(told.size(), c.changed ? 1u : 0u);
        if (c.changed)
        {
            EXPECT_EQ(told[0].wParam, c.column);
            EXPECT_EQ(told[0].lParam, c.width);
            const auto line = m_pView->EventsOf(UViewHeader::REQ_MOVING_LINE_POSI);
            ASSERT_EQ(line.size(), 1u);
            // The line stands at the column's right edge in absolute coordinates. For "wider" that
            // is 20 + 50 + 75 = 145.
            EXPECT_EQ(line[0].lParam, header->GetColumnTitle(c.column)->GetPosi()->GetX() + c.width);
            // Later columns and the blank button follow; the divider stays at
            // the right edge.
            int x = 0;
            for (int i = 0; i < 3; ++i)
            {
                EXPECT_EQ(RelX(header, header->GetColumnTitle(i)), x);
                EXPECT_EQ(RelX(header, header->GetBolts()[static_cast<size_t>(i)]),
                          x + header->GetColumnWidth(i) - kBolt);
                x += header->GetColumnWidth(i);
            }
            EXPECT_EQ(RelX(header, header->GetBlankButton()), x);
            // Columns may outgrow the header: in the 640 case they sum to 750, and the blank width
            // must then be 0, not negative.
            EXPECT_EQ(header->GetBlankWidth(), std::max(0, 300 - x));
        }
        delete header;
    }
    // A header that may not be resized ignores the steps.
    UViewHeader* fixed = Header({50, 60, 70});
    fixed->SetHeaderModify(false);
    Step(fixed->GetBolts()[0], 10);
    EXPECT_EQ(fixed->GetColumnWidth(0), 50);
}

TEST_F(ViewHeaderTest, LeftEdgeDividersWidenTheLeftHeaderOrTheColumnBefore)
{
    // The header starts 30 into the view, and that offset is treated as the width of the left
    // header, so the minimum of 20 applies to it: 30 - 15 = 15 is refused, 30 - 5 = 25 is taken.
    UViewHeader* header = Header({50, 60, 70}, true, 30);
    // Divider 0: the header itself moves, refused below the minimum.
    UChildMessage refuse{UViewHeader::ID_BOLT_BEGIN, UBolt::REQ_RESIZE_STEP, 0, -15 & 0xFFFF, 99};
    header->HandleChildRequest(&refuse);
    // The preset 99 is replaced by -1, so a refusal is an explicit answer and differs from the 1
    // given when a column meets its minimum.
    EXPECT_EQ(refuse.Result, -1);
    EXPECT_EQ(header->GetPosi()->GetX(), 20 + 30);
    UChildMessage widen{UViewHeader::ID_BOLT_BEGIN, UBolt::REQ_RESIZE_STEP, 0, -5 & 0xFFFF, 99};
    header->HandleChildRequest(&widen);
    EXPECT_EQ(widen.Result, 0);
    EXPECT_EQ(header->GetPosi()->GetX(), 20 + 25);
    const auto widened = m_pView->EventsOf(UViewHeader::REQ_LEFT_HEADER_WIDENED);
    ASSERT_EQ(widened.size(), 1u);
    // The view is told the step, not the new width.
    EXPECT_EQ(widened[0].lParam, -5);
    // Divider 2 belongs to column 1.
    Step(header->GetBolts()[2], 10);
    // A left-edge divider marks the end of the column before it: column 1 grows from 60 to 70, and
    // column 2 keeps its 70.
    EXPECT_EQ(header->GetColumnWidth(1), 70);
    EXPECT_EQ(header->GetColumnWidth(2), 70);
    // The blank button's divider has the index of the column count.
    m_pView->Clear();
    // Neither a step nor an automatic width at this divider may reach the view as a column
    // request.
    Step(header->GetBolts()[3], 10);
    header->GetBolts()[3]->RequestToParent(UBolt::REQ_AUTO_WIDTH, 0);
    EXPECT_TRUE(m_pView->EventsOf(UViewHeader::REQ_BEST_WIDTH).empty());
    EXPECT_TRUE(m_pView->EventsOf(UViewHeader::REQ_WIDTH_CHANGED).empty());
}

TEST_F(ViewHeaderTest, ADoubleClickAsksTheViewForTheBestWidth)
{
    UViewHeader* header = Header({50, 60, 70});
    // The recording view answers this request with 44, which the header then uses as the new width
    // in place of 60.
    m_pView->m_Answers[UViewHeader::REQ_BEST_WIDTH] = 44;
    UMessage click = MouseAt(0x1001038, 0, 0);
    header->GetBolts()[1]->MouseLBDoubleClick(&click);
    EXPECT_EQ(header->GetColumnWidth(1), 44);
    const auto asked = m_pView->EventsOf(UViewHeader::REQ_BEST_WIDTH);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].lParam, 1);
    EXPECT_EQ(m_pView->EventsOf(UViewHeader::REQ_MOVING_LINE_POSI).size(), 1u);
    // The width came from the view itself, so it is not reported back as a change; just the line
    // position is sent.
    EXPECT_TRUE(m_pView->EventsOf(UViewHeader::REQ_WIDTH_CHANGED).empty());
}

// A press starts the resize and a second press ends it; the moves in between are dispatched to the
// divider directly.
TEST_F(ViewHeaderTest, MouseResizingHoldsTheMouseAndStepsFromTheDivider)
{
    ScopedAssertRecorder asserts;
    UViewHeader* header = Header({50, 60, 70});
    UBolt* bolt = header->GetBolts()[0];
    const int bx = bolt->GetPosi()->GetX(), by = bolt->GetPosi()->GetY();
    UMessage press = MouseAt(MSG_MOUSE_LB_DOWN, static_cast<short>(bx + 1), static_cast<short>(by + 1));
    bolt->MouseLBDown(&press);
    EXPECT_TRUE(bolt->IsResizing());
    EXPECT_EQ(bolt->GetMouseApplicant()->CapturingResStatus(), RES_USING);
    auto on = m_pView->EventsOf(UBolt::REQ_MOUSE_RESIZE);
    ASSERT_EQ(on.size(), 1u);
    EXPECT_EQ(on[0].wParam, 1);
    // The line starts at the divider's right edge, which is also the column's: 66 + 4 = 70.
    EXPECT_EQ(on[0].lParam, bx + kBolt);

    struct Move
    {
        const char* name;
        int dx, dy;
        int width;
    };
    // Only moves off both the left edge and the top row give a step.
    const Move moves[] = {
        {"down and right", 7, 3, 57},
        {"on the left edge", 0, 5, 57},
        {"on the top row", 9, 0, 57},
        {"back left", -12, 2, 45},
    };
    for (const Move& m : moves)
    {
        SCOPED_TRACE(m.name);
        // The position is read anew for each move because the divider travels with the column. The
        // first move points at 66 + 7 = 73, and the divider then stands at 20 + 57 - 4 = 73, under
        // the pointer.
        const int x = bolt->GetPosi()->GetX() + m.dx, y = bolt->GetPosi()->GetY() + m.dy;
        UMessage move = MouseAt(MSG_MOUSE_MOVE, static_cast<short>(x), static_cast<short>(y));
        bolt->DispatchMouseMsg(&move);
        EXPECT_EQ(header->GetColumnWidth(0), m.width);
        // The cursor follows the pointer even for moves that give no step.
        EXPECT_EQ(CursorX(), x);
        EXPECT_EQ(CursorY(), y);
    }
    // The old press point is used again although the divider has moved away from it. The handler
    // is called directly, so the point does not decide whether the resize ends.
    bolt->MouseLBDown(&press);
    EXPECT_FALSE(bolt->IsResizing());
    EXPECT_NE(bolt->GetMouseApplicant()->CapturingResStatus(), RES_USING);
    const auto events = m_pView->EventsOf(UBolt::REQ_MOUSE_RESIZE);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].wParam, 0);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{});
}

// Gesture takes the flags, then the previous and the current point. Here 1 begins a gesture, 4
// moves it and 2 ends it.
TEST_F(ViewHeaderTest, TouchResizingShowsTheLongPressLineOnTheView)
{
    UViewHeader* header = Header({50, 60, 70});
    UBolt* bolt = header->GetBolts()[1];
    auto send = [&](UGestureInfo info)
    {
        UMessage msg = WidgetMessages::GestureMsg(info);
        bolt->TPGesture(&msg);
    };
    send(Gesture(1, 100, 10, 100, 10));
    UWidget* line = bolt->GetMovingLineWidget();
    ASSERT_NE(line, nullptr);
    // The line belongs to the view and not to the header, so it can run down the view's full
    // height of 200.
    EXPECT_EQ(line->Parent(), static_cast<UObjectData*>(m_pView));
    EXPECT_EQ(line->GetPosi()->GetX(), bolt->GetPosi()->GetX());
    EXPECT_EQ(line->GetHeight(), 200);
    EXPECT_EQ(line->GetWidth(), kBolt);
    EXPECT_STREQ(line->GetOwnPasteImgName(UWidget::STATE_NORMAL), "ListTitleBarDivider_LongPress");
    EXPECT_TRUE(line->CanBeVisible());
    EXPECT_TRUE(bolt->IsResizing());
    send(Gesture(4, 100, 10, 108, 12)); // a step of 8
    EXPECT_EQ(header->GetColumnWidth(1), 68);
    // The divider filters out moves without a vertical part, not the header: steps sent straight
    // to the header with dy 0 do resize in the other tests.
    send(Gesture(4, 108, 12, 120, 12)); // no vertical part: nothing
    EXPECT_EQ(header->GetColumnWidth(1), 68);
    // A resize of the column before moves the divider; the line follows.
    Step(header->GetBolts()[0], 5, 1);
    // Column 0 grew from 50 to 55, so the divider went from 134 to 139, and the line must go with
    // it although no gesture moved it.
    EXPECT_EQ(line->GetPosi()->GetX(), bolt->GetPosi()->GetX());
    send(Gesture(2, 120, 12, 120, 12));
    EXPECT_FALSE(bolt->IsResizing());
    EXPECT_FALSE(line->CanBeVisible());
    const auto off = m_pView->EventsOf(UBolt::REQ_MOUSE_RESIZE);
    // Events were not cleared since the start, so one event means that a touch resize announces
    // its end but not its beginning, unlike one with the mouse.
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].wParam, 0);
    // Touch resizing switched off: gestures do nothing.
    header->SetHeaderMove(false);
    send(Gesture(1, 100, 10, 100, 10));
    EXPECT_FALSE(bolt->IsResizing());
}

TEST_F(ViewHeaderTest, TheSortArrowWandersBetweenButtons)
{
    // The arrow's images are found through this configuration: the keys in imageinfo.ini name the
    // icons, and the icons added below carry those names.
    ScopedGuiConfigRoot root("[CONFIG]\nImageInfo=%ZufGuiDataDir%/imageinfo.ini\n");
    root.WriteData("imageinfo.ini",
                   "[List]\nListTitleTriangle_Ascend_Key=SortUp\nListTitleTriangle_Decend_Key=SortDown\n");
    AddIcon("SortUp", 7, 5);
    AddIcon("SortDown", 7, 5);
    ScopedAssertRecorder asserts;
    UViewHeader* header = Header({50, 60, 70});
    // The button's click is queued as mail, and Deliver lets the header handle it. The header then
    // asks the view, so the answer must be stored before the click. Answer 1 gives the ascending
    // arrow, -1 the descending one and 0 removes it.
    auto click = [&](int column, long long answer)
    {
        m_pView->m_Answers[UViewHeader::REQ_COLUMN_CLICKED] = answer;
        header->GetColumnTitle(column)->MailToParent(UWidget::MAIL_BUTTON_CLICKED, 3);
        Deliver(header);
    };
    auto* b0 = static_cast<UHeadButton*>(header->GetColumnTitle(0));
    auto* b2 = static_cast<UHeadButton*>(header->GetColumnTitle(2));
    click(0, 1);
    ULabel* label = header->GetSortLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Parent(), static_cast<UObjectData*>(b0));
    EXPECT_EQ(b0->GetSortIndicator(), label);
    EXPECT_STREQ(label->GetImageName(), "SortUp");
    // The label takes its width from the 7 by 5 icon.
    EXPECT_EQ(label->GetWidth(), 7);
    EXPECT_EQ(header->GetSortedColumn(), 0);
    const auto asked = m_pView->EventsOf(UViewHeader::REQ_COLUMN_CLICKED);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].wParam, 0);
    // The second value of the button's mail travels through to the view unchanged.
    EXPECT_EQ(asked[0].lParam, 3);

    click(2, -1);
    EXPECT_EQ(header->GetSortLabel(), label); // the same arrow, moved
    EXPECT_EQ(label->Parent(), static_cast<UObjectData*>(b2));
    EXPECT_EQ(b0->GetSortIndicator(), nullptr);
    EXPECT_EQ(b2->GetSortIndicator(), label);
    EXPECT_STREQ(label->GetImageName(), "SortDown");

    // A column that is not sortable asks nothing; a view answering 0
    // removes the arrow.
    header->SetSortable(false, 1);
    m_pView->Clear();
    // The answer 1 would move the arrow here if the view were asked; the arrow staying on column 2
    // shows that it was not.
    click(1, 1);
    EXPECT_TRUE(m_pView->EventsOf(UViewHeader::REQ_COLUMN_CLICKED).empty());
    header->SetSortPattenInitStatus(1, true); // not sortable: ignored
    EXPECT_EQ(b2->GetSortIndicator(), label);
    click(2, 0);
    EXPECT_EQ(header->GetSortLabel(), nullptr);
    EXPECT_EQ(b2->GetSortIndicator(), nullptr);
    header->SetSortPattenInitStatus(0, false);
    ASSERT_NE(header->GetSortLabel(), nullptr);
    EXPECT_EQ(b0->GetSortIndicator(), header->GetSortLabel());
    // Since the Clear there was one question, from the click on column 2. Setting the initial sort
    // state puts up an arrow without asking the view.
    EXPECT_TRUE(m_pView->EventsOf(UViewHeader::REQ_COLUMN_CLICKED).size() == 1u);
    // Three columns end at index 2, so 3 is out of range on purpose; it causes the one report
    // expected at the end.
    header->SetSortable(true, 3);
    // The captions are measured without a font here; nothing else is
    // reported but the bad index (every icon loaded).
    std::vector<std::string> reported;
    for (const std::string& text : asserts.Reported())
    {
        if (text != "mTarget->GetTextFont()")
            reported.push_back(text);
    }
    EXPECT_EQ(reported, std::vector<std::string>{"0<=index && size>index"});
}

TEST_F(ViewHeaderTest, HiddenColumnsKeepTheirWidthsAndComeBackInOrder)
{
    UViewHeader* header = Header({50, 60, 70});
    header->SetCellVisible(1, false);
    EXPECT_FALSE(header->GetColumnTitle(1)->CanBeVisible());
    // With column 1 out of the row, column 2 moves up to 50 and the blank button to 50 + 70 = 120,
    // leaving 300 - 120 = 180.
    EXPECT_EQ(RelX(header, header->GetColumnTitle(2)), 50);
    EXPECT_EQ(RelX(header, header->GetBlankButton()), 120);
    EXPECT_EQ(header->GetBlankWidth(), 180);
    // The stored width stays 60 while the column is hidden, which is what lets it return at its
    // old size.
    EXPECT_EQ(header->GetColumnWidth(1), 60);
    header->SetCellVisible(7, false); // ignored
    header->SetCellVisible(1, true);
    EXPECT_TRUE(header->GetColumnTitle(1)->CanBeVisible());
    EXPECT_EQ(RelX(header, header->GetColumnTitle(1)), 50);
    EXPECT_EQ(RelX(header, header->GetColumnTitle(2)), 110);
    // Scrolling moves every button back by the step.
    header->ScrollBy(30);
    EXPECT_EQ(RelX(header, header->GetColumnTitle(0)), -30);
    EXPECT_EQ(RelX(header, header->GetBlankButton()), 150);
    // The blank button moved from 180 to 150 and grew by the same 30, so it still ends at the
    // header's right edge.
    EXPECT_EQ(header->GetBlankWidth(), 150);
}

// A Python program works out the order and positions independently, and each line of its output is
// compared with a fresh header. Widths and hidden columns are written twice, here and in its
// arguments, and must stay equal.
TEST_F(ViewHeaderTest, ColumnMovesMatchTheListModelForEveryPair)
{
    const std::vector<short> widths = {30, 45, 25, 60, 35, 50};
    const std::vector<int> hidden = {1, 4};
    std::string table;
    ASSERT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("scroll/column_moves.py"), "30,45,25,60,35,50", "1,4"},
                         table),
              0);
    std::istringstream lines(table);
    std::string line;
    int checked = 0;
    while (std::getline(lines, line))
    {
        // A line holds the two indexes, the resulting order of columns, and the visible columns
        // with their positions, separated by blanks.
        std::istringstream fields(line);
        int from = 0, to = 0;
        std::string order, xs;
        fields >> from >> to >> order >> xs;
        SCOPED_TRACE(line);
        UViewHeader* header = Header(widths, false, 0, 400);
        for (int h : hidden)
            header->SetCellVisible(h, false);
        std::vector<UButton*> original;
        for (int i = 0; i < 6; ++i)
            original.push_back(header->GetColumnTitle(i));
        header->ModifyCellColumnIndex(from, to);
        std::string gotOrder, gotXs;
        for (int i = 0; i < 6; ++i)
        {
            UButton* button = header->GetColumnTitle(i);
            // The id stays with a column when it moves, so at place i it tells which original
            // column now stands there.
            const int column = button->GetId() - UViewHeader::ID_BUTTON_BEGIN;
            gotOrder += (i > 0 ? "," : "") + std::to_string(column);
            // Hidden columns appear in the order but not in the positions. Before any move the
            // positions would read "0:0,2:30,3:55,5:115".
            if (header->IsCellVisible(i))
                gotXs += (gotXs.empty() ? "" : ",") + std::to_string(column) + ":" +
                         std::to_string(RelX(header, button));
            // The divider entry moved with its column.
            EXPECT_EQ(header->GetBolts()[static_cast<size_t>(i)]->Parent(), static_cast<UObjectData*>(button));
            EXPECT_EQ(header->GetColumnWidth(i), widths[static_cast<size_t>(column)]);
        }
        EXPECT_EQ(gotOrder, order);
        EXPECT_EQ(gotXs, xs);
        delete header;
        ++checked;
    }
    // Without this count, an empty or shortened table would let the loop pass having compared
    // little or nothing.
    EXPECT_EQ(checked, 8 * 8);
}

TEST_F(ViewHeaderTest, NegativeColumnIndexesAreIgnored)
{
    ScopedAssertRecorder asserts;
    UViewHeader* header = Header({50, 60, 70});
    // Besides negative values there is 3, one past the last column. The last pair holds the
    // smallest int, written as a subtraction because 2147483648 does not fit an int literal.
    const std::pair<int, int> bad[] = {{-1, 2}, {2, -1}, {-3, -3}, {0, 3}, {-2147483647 - 1, 1}};
    for (const auto& [from, to] : bad)
    {
        // One header serves all the pairs, so a move wrongly made by one of them would also show
        // in the rounds after it.
        header->ModifyCellColumnIndex(from, to);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(header->GetColumnTitle(i)->GetId(), UViewHeader::ID_BUTTON_BEGIN + i);
    }
    EXPECT_EQ(RelX(header, header->GetColumnTitle(2)), 110);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{});
}

TEST_F(ViewHeaderTest, TheDispatcherChoosesTheNearestDividerWithinTheMargin)
{
    // Dividers 4 wide; widths make some dividers 8 apart so that points in
    // between are equally near two of them; column 3 is hidden.
    UViewHeader* header = Header({40, 8, 30, 25, 12, 60}, false, 0, 400);
    // The visible dividers now have their centres at 38, 46, 76, 88 and 148 from the header's
    // left. A point at 42 is 4 away from the first two, so the first must win.
    header->SetCellVisible(3, false);
    const std::vector<UBolt*>& bolts = header->GetBolts();
    UBoltMouseMoveDispatcher* dispatcher = header->GetDispatcher();
    const int margin = dispatcher->GetInduceMargin();
    ASSERT_EQ(margin, 10);
    const int left = header->GetPosi()->GetX(), top = header->GetPosi()->GetY();
    int chosenSomewhere = 0, ties = 0;
    // The sweep goes beyond the header on purpose. Dividers fill the rows top + 2 to top + 17, so
    // the rows outside these must choose none.
    for (int y = top - 2; y <= top + 21; y += 1)
    {
        for (int x = left - 15; x <= left + 200; ++x)
        {
            // Brute force: the least distance over every usable divider
            // whose rows hold y; on a tie the earlier one.
            UBolt* want = nullptr;
            // Counts further dividers at the present least distance; a nearer one sets it back to
            // 0, so what remains are ties for the winner.
            int best = 1 << 30, equal = 0;
            for (UBolt* bolt : bolts)
            {
                const URect& box = bolt->GetBoundRect();
                if (!bolt->IsVisuallyVisible() || y < box.Top() || y >= box.Bottom())
                    continue;
                const int d = std::abs(bolt->GetPosi()->GetX() + bolt->GetWidth() / 2 - x);
                equal += d == best ? 1 : 0;
                if (d < best)
                {
                    best = d;
                    want = bolt;
                    equal = 0;
                }
            }
            // The margin is inclusive: 28 from the left is 10 away from the first centre and still
            // chooses it, 27 is 11 away and chooses nothing.
            if (best > margin)
                want = nullptr;
            chosenSomewhere += want != nullptr ? 1 : 0;
            ties += want != nullptr && equal > 0 ? 1 : 0;
            for (UBolt* bolt : bolts)
            {
                // All dividers are asked about the point, so this also proves that no second one
                // accepts it.
                ASSERT_EQ(bolt->CanReceiveMouseMove(static_cast<short>(x), static_cast<short>(y)), bolt == want)
                    << "at " << x << "," << y << " divider " << bolt->GetId();
            }
        }
    }
    // These two make sure that the sweep really met chosen dividers and ties; otherwise the
    // comparison could pass without testing them.
    EXPECT_GT(chosenSomewhere, 0);
    EXPECT_GT(ties, 0);
    // A removed divider leaves the dispatcher.
    const size_t before = dispatcher->GetItems().size();
    auto* extra = new UBolt(header, 0x9000, 0, 0, 4, 16);
    dispatcher->AddBolt(extra);
    EXPECT_EQ(dispatcher->GetItems().size(), before + 1);
    // Nothing removes the divider by hand. Its destruction must take it out of the list, or the
    // dispatcher would keep a dangling pointer.
    delete extra;
    EXPECT_EQ(dispatcher->GetItems().size(), before);
}

TEST_F(ViewHeaderTest, ColumnDraggingOnTheTouchPad)
{
    UViewHeader* header = Header({50, 60, 70});
    const int hx = header->GetPosi()->GetX(), hy = header->GetPosi()->GetY();
    // px and cx are the previous and current x from the header's left edge; y stays 5 rows below
    // its top.
    auto gesture = [&](int flags, int px, int cx)
    {
        UGestureInfo info = Gesture(flags, static_cast<short>(hx + px), static_cast<short>(hy + 5),
                                    static_cast<short>(hx + cx), static_cast<short>(hy + 5));
        header->OnTPGesture(&info);
    };
    m_pView->Clear();
    gesture(1, 70, 70);   // a beginning is ignored
    gesture(4, 70, 80);   // starts on column 1
    gesture(4, 80, 150);  // a further step
    gesture(2, 150, 160); // dropped at 160: past the middle of column 2 (145)
    EXPECT_FALSE(header->IsColumnDragActive());
    // The first move sends both the drag's beginning and a step, the second move a step, and the
    // drop the end. The ignored beginning gesture leaves no entry.
    EXPECT_EQ(m_pView->Script(), (std::vector<std::string>{"R 0x10010FC", "R 0x10010FD", "R 0x10010FD",
                                                           "R 0x10010FE"}));
    EXPECT_EQ(m_pView->EventsOf(UViewHeader::REQ_DRAG_BEGIN)[0].lParam, 1);
    // The middle of the last column is 110 + 70 / 2 = 145. A drop at 160 is past it, so the target
    // is 3, one behind the last column.
    EXPECT_EQ(m_pView->EventsOf(UViewHeader::REQ_DRAG_END)[0].lParam, 3);
    // The target index by the middles: before 25 it is 0.
    EXPECT_EQ(header->CountModifyCellColumnIndexOnEnd(hx + 25), 0);
    EXPECT_EQ(header->CountModifyCellColumnIndexOnEnd(hx + 26), 1);
    EXPECT_EQ(header->CountModifyCellColumnIndexOnEnd(hx + 81), 2);
}

TEST_F(ViewHeaderTest, HeaderSettersReachTheRightButtonsAndDividers)
{
    UViewHeader* header = Header({50, 60, 70});
    auto* b0 = static_cast<UHeadButton*>(header->GetColumnTitle(0));
    auto* b1 = static_cast<UHeadButton*>(header->GetColumnTitle(1));
    auto* b2 = static_cast<UHeadButton*>(header->GetColumnTitle(2));
    const unsigned kept = b2->GetFontColor();
    const unsigned colours[] = {0xFF112233u, 0xFF445566u, 0xFF778899u};
    // The count of 2 limits the call although the array holds three colours, so the last button
    // must keep its own.
    header->SetHeaderColors(2, colours);
    EXPECT_EQ(b0->GetFontColor(), colours[0]);
    EXPECT_EQ(b1->GetFontColor(), colours[1]);
    EXPECT_EQ(b2->GetFontColor(), kept);

    header->SetRoundCorner(true, true, false, true);
    // The left corners go to the first column's button and the right ones to the blank button,
    // since these two form the ends of the header.
    EXPECT_TRUE(b0->GetCornerEnable(Corner_TopLeft));
    EXPECT_FALSE(b0->GetCornerEnable(Corner_BottomLeft));
    EXPECT_TRUE(header->GetBlankButton()->GetCornerEnable(Corner_TopRight));
    EXPECT_TRUE(header->GetBlankButton()->GetCornerEnable(Corner_BottomRight));

    header->SetColumnContentMargin(5);
    EXPECT_EQ(b2->GetTextLeftMargin(), 5);
    header->SetCellTextHAlign(1, Align_Right);
    EXPECT_EQ(b1->GetTextHAlign(), Align_Right);
    // Setting the horizontal alignment must leave the text centred vertically.
    EXPECT_EQ(b1->GetTextVAlign(), Align_VCenter);
    header->SetCellTextHAlign(5, Align_Right); // ignored

    UBolt* bolt = header->GetBolts()[1];
    header->SetBoltHidden(1, true);
    EXPECT_FALSE(bolt->CanBeVisible());
    header->SetBoltHidden(1, false);
    EXPECT_TRUE(bolt->CanBeVisible());
    // The nearest indexes outside 0 to 2. Both must be ignored, so no divider may be hidden
    // afterwards.
    header->SetBoltHidden(-1, true);
    header->SetBoltHidden(3, true);
    for (UBolt* b : header->GetBolts())
        EXPECT_TRUE(b->CanBeVisible());
    EXPECT_EQ(header->GetWidgetState(), UWidget::STATE_NORMAL);
}

TEST_F(ViewHeaderTest, ADividerPaintsItsIconCentredOrItsColour)
{
    UViewHeader* header = Header({50});
    UBolt* bolt = header->GetBolts()[0];
    const int w = bolt->GetWidth(), h = bolt->GetHeight();
    // Paints the divider into an image of its own size, 4 by 16, and returns a copy of the pixels,
    // because the image ends with the call.
    auto paint = [&]
    {
        UImage image(w, h, nullptr, 0);
        UImageDevice device(&image);
        URegion full(URect(0, 0, w, h));
        UPainter painter(&device, &device, &full, 0, 0, &full);
        bolt->Paint(&painter);
        return std::vector<uint32_t>(image.Data(), image.Data() + w * h);
    };
    // Without an icon: the colour of the system colours.
    UColorGroup colours;
    colours.SetSysColor(UString("BOLT_NORMAL_BACKGROUND"), 0xFF208040u);
    // The global pointer is set to a local object and must be put back before the test ends. The
    // check in between is an EXPECT, so the restoring line runs even when it fails.
    UColorGroup* saved = RudevUrudev::GetSysColorGroup();
    RudevUrudev::SetSysColorGroup(&colours);
    EXPECT_EQ(paint(), std::vector<uint32_t>(static_cast<size_t>(w * h), 0xFF208040u));
    RudevUrudev::SetSysColorGroup(saved);

    ScopedGuiConfigRoot root("[CONFIG]\nImageInfo=%ZufGuiDataDir%/imageinfo.ini\n");
    root.WriteData("imageinfo.ini", "[List]\nListTitleBarDivider_Key=DividerIcon\n");
    AddIcon("DividerIcon", 2, 6);
    const std::vector<uint32_t> pixels = paint();
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            // The 2 by 6 icon is centred in 4 by 16, so it fills x 1 to 2 and y 5 to 10. The
            // pixels around it stay 0: with an icon, no background colour is painted.
            const bool inside = x >= (w - 2) / 2 && x < (w - 2) / 2 + 2 && y >= (h - 6) / 2 && y < (h - 6) / 2 + 6;
            EXPECT_EQ(pixels[static_cast<size_t>(y * w + x)], inside ? 0xFF336699u : 0u) << x << "," << y;
        }
    }
}

TEST_F(ViewHeaderTest, AResizeStopsWhenAnotherObjectTakesTheMouse)
{
    UViewHeader* header = Header({50, 60, 70});
    UBolt* bolt = header->GetBolts()[2];
    // The point is not on the divider; the handler is called directly and starts the resize all
    // the same.
    UMessage press = MouseAt(MSG_MOUSE_LB_DOWN, 0, 0);
    bolt->MouseLBDown(&press);
    ASSERT_TRUE(bolt->IsResizing());
    UWidget other(m_pParent, 41, 300, 200, 20, 20);
    UMouseResApplicant taker(&other, UMouseResManager::Id_MainMouseResManager);
    // The highest priority takes the mouse from the divider. Without it no more moves would
    // arrive, so the divider must end its resize by itself.
    taker.CaptureMouseRes(true, false, PRIORITY_HIGHEST, true, nullptr, false, nullptr, 0, nullptr);
    EXPECT_FALSE(bolt->IsResizing());
    EXPECT_NE(bolt->GetMouseApplicant()->CapturingResStatus(), RES_USING);
    // Given back while the widget that holds the mouse still exists; taker and then other are
    // destroyed at the end of the test.
    taker.ReleaseRes();
}
