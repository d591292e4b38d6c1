// The row-number column with its column chooser and the row-select column
// with click, drag and swipe selection.

#include "ComboTestSupport.h"

#include "UGestureInfo.h"
#include "UViewNumberWidget.h"
#include "UViewSelectWidget.h"

#include <random>

namespace
{
// Exercises a column of row numbers with its column chooser and a column of row check boxes, alone
// and attached to a list view. Clicks, drags and swipes are fed in as messages, and the requests
// that reach the recording parent are compared with the expected rows. The row boxes are a fixed
// set reused while scrolling, so a box index and a row index differ once the list has moved.
// Reading the row requests also empties the parent's record, so anything else of interest must be
// read first.
constexpr int kSelectAll = 0x1002061;
// Carries the new state in wParam and the row in lParam, whereas the select-all request carries
// its state in lParam.
constexpr int kSelectRow = 0x1002062;
// Its lParam is the address of a std::vector<bool> with one flag per column, not a number.
constexpr int kColumns = 0x10020BC;
} // namespace

class RowColumnsTest : public ComboTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, as it installs the font and shows the screen. The two keys
        // added here only need to be in place before a test builds a column.
        ComboTest::SetUp();
        m_Keys.Set("ZUF_DefaultListItemHeight", "30");
        m_Keys.Set("ZUF_VIEW_SELECT_WIDGET_CHECKBOX_WIDTH", "20");
    }
    // A select column of ten shown, unchecked rows of 30 pixels.
    UViewSelectWidget* MakeSelect(bool multi)
    {
        auto* w = new UViewSelectWidget(m_pParent, 50, 0, 0, 40, 300);
        w->Show();
        // The boxes are created first and given their rows second. A height of 300 makes 300 / 30
        // + 2 = 12 boxes, of which the ten bits show ten and leave two hidden.
        w->CreateButtonSpec(0, kRow);
        w->UpdateButtonSpec(0, std::vector<bool>(10, false));
        w->SetMultiSelection(multi);
        return w;
    }
    void Gesture(UViewSelectWidget* w, int flags, short px, short py, short cx, short cy)
    {
        // The tests use flag 1 to begin a swipe, 4 to move and 2 to end it. The first point is
        // where the finger was and the second where it is now, so a beginning passes the same
        // point twice.
        UGestureInfo info = WidgetMessages::Gesture(flags, px, py, cx, cy);
        w->OnTPGesture(&info);
    }
    // The rows of the row requests (state, row), in order; then none.
    std::vector<std::pair<int, int>> RowRequests()
    {
        std::vector<std::pair<int, int>> out;
        for (const auto& e : m_pParent->EventsOf(kSelectRow))
        {
            out.emplace_back(e.wParam, static_cast<int>(e.lParam));
        }
        // Clears every recorded event, not only the row requests, so each call reports just what
        // came since the last one.
        m_pParent->Clear();
        return out;
    }
    // The row boxes of a select column: X checked, o unchecked, . hidden.
    static std::string Ticks(UViewSelectWidget* w)
    {
        std::string shown;
        for (UCheckBox* box : w->GetButtons())
        {
            // A hidden box shows as a dot whatever its check state, so a leftover tick on an
            // unused box does not matter.
            shown += box->GetCanBeVisible() ? (box->GetChecked() ? 'X' : 'o') : '.';
        }
        return shown;
    }
    // A click on row box k, as the box reports it to its column.
    static void Toggle(UViewSelectWidget* w, size_t k)
    {
        UCheckBox* box = w->GetButtons()[k];
        // The box is flipped before the message is built, because the report carries the new
        // state: an unchecked box reports 1. Its address in LParam is what lets the column find
        // the row.
        box->SetChecked(!box->GetChecked());
        UChildMessage mail{};
        mail.Message = 0x1002001;
        mail.WParam = box->GetChecked() ? 1 : 0;
        mail.LParam = reinterpret_cast<long long>(box);
        w->HandleChildMessage(&mail);
    }
    static std::vector<std::string> Labels(UViewNumberWidget* w)
    {
        std::vector<std::string> out;
        for (UWidget* label : w->GetNumberItems())
        {
            out.emplace_back(label->GetCaption());
        }
        return out;
    }
};

TEST_F(RowColumnsTest, NumberLabelsFollowTheRows)
{
    auto* w = new UViewNumberWidget(m_pParent, 51, 0, 0, 40, 300);
    w->Show();
    w->CreateNumberPanel(kRow, 0);
    ASSERT_NE(w->GetNumberPanel(), nullptr);
    // With no rows the panel still exists but has no height, and the scroll below leaves it where
    // it is.
    EXPECT_EQ(w->GetNumberPanel()->GetHeight(), 0);
    const int y0 = w->GetNumberPanel()->GetPosi()->GetY();
    w->ScrollNumberPanel(-12);
    EXPECT_EQ(w->GetNumberPanel()->GetPosi()->GetY(), y0) << "no rows: nothing scrolls";

    w->CreateHeaderPanel(24);
    // Calling this again with a head cell present rebuilds the labels: 3 rows of 30 give a height
    // of 90, starting at 24.
    w->CreateNumberPanel(kRow, 3);
    EXPECT_EQ(Labels(w), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(w->GetNumberPanel()->GetHeight(), 90);
    EXPECT_EQ(w->GetNumberPanel()->GetPosi()->GetY(), 24) << "below the head cell";
    // Label positions include the panel's own: the third label lies at 24 + 2 * 30 = 84.
    EXPECT_EQ(w->GetNumberItems()[2]->GetPosi()->GetY(), 24 + 60);
    w->AddNumberItem();
    EXPECT_EQ(Labels(w), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(w->GetNumberPanel()->GetHeight(), 120);
    // Rows are added and removed at the end, so the numbering stays 1 to n without gaps and the
    // panel's height follows by 30 a row.
    w->RemoveNumberItem();
    w->RemoveNumberItem();
    EXPECT_EQ(Labels(w), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(w->GetNumberPanel()->GetHeight(), 60);
    w->ScrollNumberPanel(-12);
    // The scroll value becomes the panel's position itself: the result is -12, not 24 - 12.
    EXPECT_EQ(w->GetNumberPanel()->GetPosi()->GetY(), -12);
    ASSERT_NE(w->GetHeaderPanel(), nullptr);
    EXPECT_STREQ(w->GetHeaderPanel()->GetCaption(), "-/+");
    // A row height of 0 is refused with an assertion, which the recorder counts.
    ScopedAssertRecorder asserts;
    w->CreateNumberPanel(0, 3);
    EXPECT_EQ(asserts.Count(), 1u);
}

TEST_F(RowColumnsTest, TheColumnChooserReportsOnlyAChange)
{
    auto* w = new UViewNumberWidget(m_pParent, 51, 0, 0, 40, 300);
    w->Show();
    w->CreateHeaderPanel(24);
    UStringArray titles;
    for (const char* t : {"Name", "ID", "Date"})
    {
        titles.insert(UString(t));
    }
    const std::vector<bool> bits{true, false, true};
    w->SetHeaderInfo(3, &titles, &bits);
    UWidget* head = w->GetHeaderPanel();
    // Imitates a child reporting a press by passing its own address. The column compares senders,
    // so the same message means something only when it comes from the head cell.
    auto press = [&](UWidget* child) { child->RequestToParent(0x1002007, reinterpret_cast<long long>(child)); };

    // The first press on the head opens the chooser and the next one closes it; any change is sent
    // on closing.
    press(head);
    UListView* chooser = w->GetSelectList();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->GetCount(), 3);
    // The flags given to SetHeaderInfo become the chooser's selection: true, false, true selects
    // titles 0 and 2.
    EXPECT_EQ(chooser->GetSelItems(), (std::vector<int>{0, 2}));
    EXPECT_EQ(chooser->GetHeight(), 3 * kRow);
    // The titles are ticked in a select column of the check boxes' width,
    // without a head cell.
    UViewSelectWidget* ticks = chooser->GetViewSelectWidget();
    ASSERT_NE(ticks, nullptr);
    EXPECT_EQ(ticks->GetWidth(), 20);
    EXPECT_EQ(ticks->GetSelectAllBox(), nullptr);
    // Three rows fit and two spare boxes are added, so five exist; the spares stay hidden, having
    // no title.
    EXPECT_EQ(Ticks(ticks), "XoX..");
    EXPECT_EQ(chooser->GetLeftHeaderWidth(), 20);
    press(head);
    EXPECT_EQ(w->GetSelectList(), nullptr);
    EXPECT_TRUE(m_pParent->EventsOf(kColumns).empty()) << "unchanged: nothing sent";

    press(head);
    // A tick on the second title and one off the first, as the boxes report
    // them.
    ticks = w->GetSelectList()->GetViewSelectWidget();
    // Closing dropped the earlier chooser, so the column of boxes has to be fetched again from the
    // new one.
    ASSERT_NE(ticks, nullptr);
    Toggle(ticks, 1);
    Toggle(ticks, 0);
    EXPECT_EQ(Ticks(ticks), "oXX..");
    press(head);
    const auto sent = m_pParent->EventsOf(kColumns);
    ASSERT_EQ(sent.size(), 1u);
    // The event holds only an address, so the vector is read while the column that sent it is
    // still alive.
    const auto* vector = reinterpret_cast<const std::vector<bool>*>(sent[0].lParam);
    EXPECT_EQ(*vector, (std::vector<bool>{false, true, true}));
    // The column has also taken over the new flags, so the next opening starts from them.
    EXPECT_EQ(w->GetItemSelects(), (std::vector<bool>{false, true, true}));

    press(w->GetLineWidget());
    EXPECT_EQ(w->GetSelectList(), nullptr) << "other children's presses are dropped";
}

TEST_F(RowColumnsTest, ACheckBoxClickBecomesARequest)
{
    UViewSelectWidget* w = MakeSelect(true);
    w->CreateHeaderPanel(24);
    ASSERT_NE(w->GetSelectAllBox(), nullptr);
    UCheckBox* row3 = w->GetButtons()[3];
    // The check state is set before the report, as a real click leaves it; the request then reads
    // state 1, row 3.
    row3->SetChecked(true);
    UChildMessage mail{};
    mail.Message = 0x1002001;
    mail.WParam = 1;
    mail.LParam = reinterpret_cast<long long>(row3);
    w->HandleChildMessage(&mail);
    EXPECT_EQ(RowRequests(), (std::vector<std::pair<int, int>>{{1, 3}}));
    // The same message from the select-all box becomes the other request, with no row in it. That
    // box is not among the row boxes, which is why its index below is -1.
    mail.LParam = reinterpret_cast<long long>(w->GetSelectAllBox());
    mail.WParam = 0;
    w->HandleChildMessage(&mail);
    const auto all = m_pParent->EventsOf(kSelectAll);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].lParam, 0);
    EXPECT_EQ(w->FindButtonIndex(w->GetSelectAllBox()), -1);
    EXPECT_EQ(w->FindButtonIndex(row3), 3);
}

TEST_F(RowColumnsTest, UpdateButtonSpecShowsOneBoxPerBit)
{
    UViewSelectWidget* w = MakeSelect(true);
    ASSERT_EQ(w->GetButtons().size(), 12u) << "the rows that fit plus two";
    // The first argument moves the boxes up by 7 pixels for a partly scrolled first row. Three
    // bits show three boxes and hide the other nine.
    w->UpdateButtonSpec(7, {true, false, true});
    EXPECT_EQ(w->GetButtonPanel()->GetPosi()->GetY(), -7);
    EXPECT_EQ(Ticks(w), "XoX.........");
    ScopedAssertRecorder asserts;
    // Two refusals: an offset of a whole row, 30, and 13 bits for 12 boxes. Each raises one
    // assertion, and the panel keeps its earlier offset of -7.
    w->UpdateButtonSpec(30, {true});
    w->UpdateButtonSpec(0, std::vector<bool>(13, true));
    EXPECT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(w->GetButtonPanel()->GetPosi()->GetY(), -7) << "a refused update changes nothing";
}

TEST_F(RowColumnsTest, DraggingFromRowFiveToRowTwo)
{
    UViewSelectWidget* w = MakeSelect(true);
    UCheckBox* from = w->GetButtons()[5];
    UCheckBox* to = w->GetButtons()[2];
    // The press on row 5 marks where the drag starts. Its own events are dropped, so that only
    // those of the drag remain.
    from->RequestToParent(0x1002007, reinterpret_cast<long long>(from));
    m_pParent->Clear();
    to->RequestToParent(0x1002006, 0, reinterpret_cast<long long>(to));
    // The old selection is cleared first, then 5 - 2 + 1 = 4 rows are requested. They come in
    // ascending order although the drag went upwards.
    EXPECT_EQ(m_pParent->Script(), (std::vector<std::string>{"R 0x1002061", "R 0x1002062", "R 0x1002062",
                                                             "R 0x1002062", "R 0x1002062"}));
    // Must be read before RowRequests, which empties the parent's record.
    EXPECT_EQ(m_pParent->EventsOf(kSelectAll)[0].lParam, 0);
    EXPECT_EQ(RowRequests(), (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {1, 4}, {1, 5}}));

    // Over the select-all box nothing names a row; after the release nothing
    // is dragged; without multi-selection nothing is either.
    w->CreateHeaderPanel(24);
    UCheckBox* all = w->GetSelectAllBox();
    all->RequestToParent(0x1002006, 0, reinterpret_cast<long long>(all));
    EXPECT_TRUE(m_pParent->m_Events.empty());
    // This message ends the drag, so passing over row 2 afterwards requests nothing.
    from->RequestToParent(0x1002053, reinterpret_cast<long long>(from));
    m_pParent->Clear();
    to->RequestToParent(0x1002006, 0, reinterpret_cast<long long>(to));
    EXPECT_TRUE(m_pParent->m_Events.empty());
    w->SetMultiSelection(false);
    from->RequestToParent(0x1002007, reinterpret_cast<long long>(from));
    m_pParent->Clear();
    to->RequestToParent(0x1002006, 0, reinterpret_cast<long long>(to));
    EXPECT_TRUE(m_pParent->m_Events.empty());
}

TEST_F(RowColumnsTest, ShortSwipes)
{
    UViewSelectWidget* w = MakeSelect(true);
    // 8 pixels across the middle of row 3 (y 105): nothing until the end.
    Gesture(w, 1, 10, 100, 10, 100);
    // The move already crosses the middle at 105, yet the row is requested only when the swipe
    // ends.
    Gesture(w, 4, 10, 100, 10, 108);
    EXPECT_TRUE(RowRequests().empty());
    Gesture(w, 2, 10, 108, 10, 108);
    EXPECT_EQ(RowRequests(), (std::vector<std::pair<int, int>>{{1, 3}}));
    // Ending within a pixel of the start toggles nothing at all.
    Gesture(w, 1, 10, 104, 10, 104);
    // From 104 to 105 the middle of row 3 is reached, but a distance of 1 counts as no swipe. The
    // box keeps the check from the swipe before.
    Gesture(w, 2, 10, 104, 10, 105);
    EXPECT_TRUE(RowRequests().empty());
    EXPECT_TRUE(w->GetButtons()[3]->GetChecked());
}

TEST_F(RowColumnsTest, ALongSwipeTogglesEachBoxOnce)
{
    UViewSelectWidget* w = MakeSelect(true);
    // The swipe runs from 10 to 200 in steps of 10. It passes the middles 15, 45 and so on up to
    // 195, which are rows 0 to 6; row 7 has its middle at 225. A box toggled twice would add a
    // request with state 0.
    Gesture(w, 1, 10, 10, 10, 10);
    for (short y = 20; y <= 200; y += 10)
    {
        Gesture(w, 4, 10, static_cast<short>(y - 10), 10, y);
    }
    Gesture(w, 2, 10, 200, 10, 200);
    EXPECT_EQ(RowRequests(),
              (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}}));
}

TEST_F(RowColumnsTest, SwipesAtRandomAnglesToggleTheBoxesBetweenTheirEnds)
{
    // A fixed seed repeats the same swipes from run to run, so a failing round can be reproduced.
    std::mt19937 random(1217);
    std::uniform_int_distribution<int> xs(0, 39);
    std::uniform_int_distribution<int> ys(0, 299);
    for (int round = 0; round < 60; ++round)
    {
        // A new column each round starts with all boxes unchecked, which is why each expected
        // request has state 1.
        UViewSelectWidget* w = MakeSelect(true);
        const auto x1 = static_cast<short>(xs(random));
        const auto x2 = static_cast<short>(xs(random));
        const auto y1 = static_cast<short>(ys(random));
        const auto y2 = static_cast<short>(ys(random));
        Gesture(w, 1, x1, y1, x1, y1);
        // No move is sent: the end alone, with the start and end points, has to cover all the rows
        // between.
        Gesture(w, 2, x1, y1, x2, y2);
        std::vector<std::pair<int, int>> expected;
        if (std::abs(y2 - y1) > 1)
        {
            for (int k = 0; k < 10; ++k)
            {
                // A row counts when its middle lies between the two ends, both included, in either
                // direction. From y 40 to 110 the middles 45, 75 and 105 qualify, giving rows 1, 2
                // and 3. The x values play no part.
                const int middle = k * kRow + kRow / 2;
                if (middle >= std::min(y1, y2) && middle <= std::max(y1, y2))
                {
                    expected.emplace_back(1, k);
                }
            }
        }
        EXPECT_EQ(RowRequests(), expected) << "(" << x1 << "," << y1 << ") to (" << x2 << "," << y2 << ")";
        // Deleted so that the next round's column does not share its place under the same parent.
        delete w;
    }
}

TEST_F(RowColumnsTest, DisabledBoxesIgnoreSwipes)
{
    UViewSelectWidget* w = MakeSelect(true);
    w->SetSelectable(false);
    EXPECT_TRUE(w->GetButtons()[0]->IsDisabled());
    Gesture(w, 1, 10, 0, 10, 0);
    // From 0 to 290 the swipe passes all ten middles, the last at 285, so only the disabled state
    // can keep the requests away.
    Gesture(w, 2, 10, 0, 10, 290);
    EXPECT_TRUE(RowRequests().empty());
    w->SetSelectable(true);
    EXPECT_FALSE(w->GetButtons()[0]->IsDisabled());
}

TEST_F(RowColumnsTest, AListViewsSelectColumnMirrorsAndChangesTheSelection)
{
    m_Keys.Set("ZUF_Default_HeadButton_Height", "24");
    // Five rows of 30 pixels are shown; four boxes fit below the head cell,
    // and two more for the rows scrolling in.
    auto* view = new UListView(m_pParent, 52, 0, 0, 200, 150, nullptr);
    // Without borders the column can take the view's full height of 150.
    view->SetBorderStyle(0, 0);
    view->Show();
    for (int i = 0; i < 8; ++i)
    {
        view->InsertItem(new UListItem(("row " + std::to_string(i)).c_str()), -1);
    }
    // The mode is set before the column is made, and the column takes it over as multi-selection.
    view->SetSelectionMode(1);
    view->CreateViewSelectWidget(20, true);
    UViewSelectWidget* column = view->GetViewSelectWidget();
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->GetWidth(), 20);
    EXPECT_EQ(column->GetHeight(), 150);
    EXPECT_EQ(view->GetLeftHeaderWidth(), 20) << "the rows start right of the column";
    EXPECT_TRUE(column->IsMultiSelection());
    ASSERT_NE(column->GetSelectAllBox(), nullptr);
    EXPECT_EQ(column->GetButtons().size(), 6u) << "(150 - 24) / 30 rows and two";
    EXPECT_EQ(Ticks(column), "oooooo");

    view->SetSelected(1, true);
    EXPECT_EQ(Ticks(column), "oXoooo");
    view->SetCurVisible(6, false);
    // Five rows are shown, so making row 6 visible puts row 2 first. The boxes now stand for rows
    // 2 to 7, and the selected row 1 has none.
    EXPECT_EQ(view->RefreshStartNum(), 2);
    EXPECT_EQ(Ticks(column), "oooooo") << "the boxes follow the first row shown";

    // Box 1 now stands for row 3.
    m_pParent->Clear();
    Toggle(column, 1);
    // Row 1 stays selected although it is scrolled out of sight; a box changes only its own row.
    EXPECT_EQ(view->GetSelItems(), (std::vector<int>{1, 3}));
    EXPECT_EQ(Ticks(column), "oXoooo");
    m_pParent->DeliverMail();
    const auto chosen = m_pParent->EventsOf(UListView::MAIL_ITEM_SELECTED);
    ASSERT_EQ(chosen.size(), 1u);
    // The code tells the parent that the choice came from the column, and lParam gives the list's
    // row, 3, not the box's index.
    EXPECT_EQ(chosen[0].wParam, UListView::CODE_SELECT_COLUMN);
    EXPECT_EQ(chosen[0].lParam, 3);

    // The select-all box: every row, then the parent hears of it.
    m_pParent->Clear();
    column->GetSelectAllBox()->SetChecked(true);
    UChildMessage all{};
    all.Message = 0x1002001;
    all.WParam = 1;
    all.LParam = reinterpret_cast<long long>(column->GetSelectAllBox());
    column->HandleChildMessage(&all);
    // All eight rows are selected, not just the six that have a box.
    EXPECT_EQ(view->GetSelItems().size(), 8u);
    EXPECT_EQ(Ticks(column), "XXXXXX");
    EXPECT_TRUE(column->GetSelectAllBox()->GetChecked());
    m_pParent->DeliverMail();
    const auto everyRow = m_pParent->EventsOf(UListView::MAIL_ALL_SELECTED);
    ASSERT_EQ(everyRow.size(), 1u);
    EXPECT_EQ(everyRow[0].wParam, 1);
    // Row 0 has no box at this scroll position, yet losing it must still clear the select-all box.
    view->SetSelected(0, false);
    EXPECT_FALSE(column->GetSelectAllBox()->GetChecked()) << "row 0 is no longer selected";

    // A box past the last row names no row: reported, nothing changes.
    {
        ScopedAssertRecorder asserts;
        // The index counts from the first row shown, which is 2: 6 becomes row 8, one past the
        // last, and -3 becomes row -1.
        view->OnReqViewWidgetSelectItem(6, false);
        view->OnReqViewWidgetSelectItem(-3, false);
        EXPECT_EQ(asserts.Count(), 2u);
    }
    EXPECT_EQ(view->GetSelItems().size(), 7u);

    // Mode and selectability reach the boxes; a new row height new boxes.
    view->SetSelectionMode(0);
    EXPECT_FALSE(column->IsMultiSelection());
    view->SetSelectable(false);
    EXPECT_FALSE(column->IsSelectable());
    view->SetDetailItemHeight(40);
    // The taller rows leave 126 / 40 = 3 whole rows, plus two.
    EXPECT_EQ(column->GetButtons().size(), 5u) << "(150 - 24) / 40 rows and two";
    // Neither the change of mode nor turning selection off has dropped the seven selected rows, so
    // all five new boxes are checked.
    EXPECT_EQ(Ticks(column), "XXXXX") << "rows 2 to 6: four shown, one scrolling in";
}
