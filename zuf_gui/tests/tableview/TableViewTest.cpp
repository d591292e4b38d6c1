// The table view: cell geometry with rows and columns of their own sizes,
// spans and scrolling against a brute-force search, clicks per selection
// mode, keys across hidden rows and columns, the header widgets (resizing,
// arrows, the blank button), per-column sorting and the model's inserts,
// removals and sorts carrying cell delegates, the current cell and row
// heights.

#include "UChildMessage.h"
#include "UHeadBtn.h"
#include "UHeader.h"
#include "UHeaderView.h"
#include "UItemDelegate.h"
#include "UMouseMessages.h"
#include "UTableView.h"
#include "UTreeModel.h"
#include "UVariant.h"

#include "UEditTextUIDelegate.h"
#include "UUIManager.h"
#include "UUltraCtrlFactory4Dlg.h"

#include "RecordingParentWidget.h"
#include "ScopedClipRectPool.h"
#include "ScopedAssertRecorder.h"
#include "ScopedDlgCtrlFactory.h"
#include "ScreenTestSupport.h"
#include "ShownScreenTest.h"
#include "WidgetMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Builds a shown screen holding one table view over a six by four model, drives the view by
// calling its handlers directly, and compares what it then reports with worked or searched values.
// The base fixture owns the screen and the model, and the tests reach the view through a plain
// pointer. Presses are derived from the view's own cell rectangles, and selections are read back
// cell by cell. The editor fixture adds a UI delegate and a control factory around the same setup.
// Cells are named by position, so after a model change the same row and column can mean another
// record.
constexpr int kTableX = 10, kTableY = 20;
// Uneven sizes make an off-by-one row or column show up as a wrong number. Summed up, the rows
// start at 0, 20, 55, 70, 95 and 125 and end at 145; the columns start at 0, 40, 110 and 140 and
// end at 195. Expected values further down rely on these sums.
const std::vector<short> kTableRowHeights{20, 35, 15, 25, 30, 20};
const std::vector<short> kTableColumnWidths{40, 70, 30, 55};

class TableViewTest : public ::testing::Test
{
protected:
    // The model is filled before the view gets it, and sizes are set only once model and root are
    // in place, because they are addressed by row and column number.
    void SetUp() override
    {
        m_pParent = ShowScreenWithParent(m_pScreen);
        m_pModel = std::make_unique<UTreeModel>();
        m_pModel->SetColumnCount(static_cast<int>(kTableColumnWidths.size()));
        m_pModel->InsertRows(0, static_cast<int>(kTableRowHeights.size()), UModelIndex(), false);
        // Column 0 reads 60, 50, 40, 30, 20, 10 from the top, so an ascending sort has to reverse
        // the rows. Every text has two digits, which makes text order and number order agree.
        for (int r = 0; r < m_pModel->RowCount(UModelIndex()); ++r)
            for (int c = 0; c < 4; ++c)
                m_pModel->SetData(m_pModel->Index(r, c, UModelIndex()),
                                  UVariant(std::to_string(10 * (6 - r) + c).c_str()), TextRole, false);
        m_pView = new UTableView(m_pParent, 7, kTableX, kTableY, 250, 200, nullptr);
        m_pView->SetModel(m_pModel.get());
        m_pView->SetRootIndex(UModelIndex());
        for (size_t r = 0; r < kTableRowHeights.size(); ++r)
            m_pView->SetRowHeight(static_cast<int>(r), kTableRowHeights[r]);
        for (size_t c = 0; c < kTableColumnWidths.size(); ++c)
            m_pView->SetColumnWidth(static_cast<int>(c), kTableColumnWidths[c]);
        m_pView->Show();
    }
    void TearDown() override
    {
        // The view holds a plain pointer to the model, so the screen goes first and the model
        // outlives it.
        m_pScreen.reset();
        m_pModel.reset();
    }
    // The index is built afresh on each call and names a position, not a record: after two rows
    // are inserted at the top, the old Cell(3, 1) is found as Cell(5, 1).
    UModelIndex Cell(int r, int c) { return m_pModel->Index(r, c, UModelIndex()); }
    // A press in the middle of a cell (the top-left cell of a span).
    void Press(int r, int c, short keys = 0)
    {
        // The rectangle is relative to the view while the message carries the parent's
        // coordinates, hence the added table position. With no header or scrolling, cell (1, 3)
        // starts at (140, 20), so the press lands at (153, 43). The cell must be showing: one
        // covered by a span has no width to press in.
        const URect rect = m_pView->RectToViewForIndex(Cell(r, c));
        UMessage msg = WidgetMessages::MouseWithKeys(
            MSG_MOUSE_LB_DOWN, static_cast<short>(kTableX + rect.Left() + 3),
            static_cast<short>(kTableY + rect.Top() + 3), keys);
        m_pView->MouseLBDown(&msg);
    }
    std::set<std::pair<int, int>> Selected()
    {
        // Each cell is asked on its own, so cells covered by a selected span are listed too. The
        // row count is read anew because tests change it; the column count stays four.
        std::set<std::pair<int, int>> out;
        for (int r = 0; r < m_pModel->RowCount(UModelIndex()); ++r)
            for (int c = 0; c < 4; ++c)
                if (m_pView->ModelIndexSelected(Cell(r, c)))
                    out.insert({r, c});
        return out;
    }

    std::unique_ptr<TestMainScreen> m_pScreen;
    RecordingParentWidget* m_pParent = nullptr;
    std::unique_ptr<UTreeModel> m_pModel;
    UTableView* m_pView = nullptr;
};

// Cell editors are real edit texts of the dialog control factory.
class TableEditorTest : public TableViewTest
{
protected:
    void SetUp() override
    {
        // The manager is a singleton that outlasts a test, so it is emptied before the delegate is
        // registered and again after the widgets are gone.
        UUIManager::Instance()->ResetForTesting();
        UUIManager::Instance()->RegisterUIDelegate(9, new UEditTextUIDelegate);
        TableViewTest::SetUp();
        // The moves start from an editor that has the focus, which the test asserts right after
        // opening one.
        m_pView->RequestFocus();
    }
    void TearDown() override
    {
        TableViewTest::TearDown();
        UUIManager::Instance()->ResetForTesting();
    }
    // The cell the editor stands on.
    UModelIndex Editing()
    {
        // Finds the cell by position: the editor's place in the parent must equal the cell's
        // top-left corner plus the table's own position. Without an editor the loop never runs and
        // the result is an invalid index.
        UWidget* editor = m_pView->GetEditor();
        for (int r = 0; editor != nullptr && r < 6; ++r)
            for (int c = 0; c < 4; ++c)
            {
                const URect rect = m_pView->RectToViewForIndex(Cell(r, c));
                // Cells without width are passed over, since a hidden or covered cell could share
                // its corner with the one really edited.
                if (rect.Width() > 0 && editor->GetPosi()->GetX() == kTableX + rect.Left() &&
                    editor->GetPosi()->GetY() == kTableY + rect.Top())
                    return Cell(r, c);
            }
        return UModelIndex();
    }

    // Both scoped members are built before SetUp and destroyed after TearDown, so the clip pool
    // and the control factory are in force for as long as the widgets exist.
    ScopedClipRectPool m_Pools{16384};
    ScopedDlgCtrlFactory m_UseFactory{UUltraCtrlFactory4Dlg::Instance()};
};

} // namespace

TEST_F(TableEditorTest, TheEditorMovesPastHiddenCellsAndSpans)
{
    // What stays reachable is rows 0, 1, 3, 4, 5 and columns 0, 2, 3, with (3, 2) and (3, 3)
    // merged. SetSpan takes the top-left cell and then the row and column counts.
    m_pView->SetRowHidden(2, true);
    m_pView->SetColumnHidden(1, true);
    m_pView->SetSpan(3, 2, 1, 2);
    ASSERT_TRUE(m_pView->OpenEditor(Cell(1, 0)));
    ASSERT_NE(m_pView->GetEditor(), nullptr);
    ASSERT_NE(m_pView->GetEditor()->GetFocusState(), 0);
    EXPECT_TRUE(m_pView->OnMoveEditorToDown()); // past the hidden row
    EXPECT_EQ(Editing(), Cell(3, 0));
    EXPECT_EQ(m_pView->GetCurItem(), Cell(3, 0));
    EXPECT_TRUE(m_pView->OnMoveEditorToNext()); // past the hidden column
    EXPECT_EQ(Editing(), Cell(3, 2));
    // The editor taking the focus makes its cell current.
    EXPECT_EQ(m_pView->GetCurItem(), Cell(3, 2));
    EXPECT_TRUE(m_pView->OnMoveEditorToNext()); // past the span's other cell
    EXPECT_EQ(Editing(), Cell(4, 0));
    EXPECT_TRUE(m_pView->OnMoveEditorToFront()); // back to the span's top-left cell
    EXPECT_EQ(Editing(), Cell(3, 2));
    EXPECT_EQ(m_pView->GetCurItem(), Cell(3, 2));
    // The selection has to follow the editor as well, not just the current cell.
    EXPECT_TRUE(m_pView->ModelIndexSelected(Cell(3, 2)));
    EXPECT_TRUE(m_pView->OnMoveEditorToUp()); // past the hidden row
    EXPECT_EQ(Editing(), Cell(1, 2));
    EXPECT_TRUE(m_pView->OnMoveEditorToUp());
    EXPECT_EQ(Editing(), Cell(0, 2));
    // A refused move leaves the editor where it was; the next step goes on from (0, 2).
    EXPECT_FALSE(m_pView->OnMoveEditorToUp());
    EXPECT_TRUE(m_pView->OnMoveEditorToFront()); // past the hidden column
    EXPECT_EQ(Editing(), Cell(0, 0));
    EXPECT_FALSE(m_pView->OnMoveEditorToFront()); // at the first cell
    m_pView->CloseEditor();
    EXPECT_FALSE(m_pView->OnMoveEditorToDown()); // no editor
}

TEST_F(TableViewTest, EveryPointMapsToTheCellThatHoldsIt)
{
    m_pView->SetSpan(1, 1, 2, 2);
    m_pView->SetSpan(4, 0, 1, 3);
    m_pView->CreateHeader(Horizontal, 16);
    m_pView->CreateHeader(Vertical, 24);
    for (const auto& offsets : {std::pair<int, int>{0, 0}, {17, 9}, {60, 70}})
    {
        // The rectangles are read again for each pair of offsets, so the search follows the
        // scrolling without doing any offset arithmetic itself.
        m_pView->SetOffsetX(offsets.first);
        m_pView->SetOffsetY(offsets.second);
        int hits = 0;
        // Every third pixel is tried, starting two pixels outside the view so that points beyond
        // its left and top edges are covered.
        for (int y = kTableY - 2; y < kTableY + 202; y += 3)
            for (int x = kTableX - 2; x < kTableX + 252; x += 3)
            {
                // Stays invalid unless some rectangle holds the point, which is also the expected
                // answer for empty space and for points over the headers.
                UModelIndex expected;
                for (int r = 0; r < 6; ++r)
                    for (int c = 0; c < 4; ++c)
                    {
                        const URect rect = m_pView->RectToViewForIndex(Cell(r, c));
                        const int vx = x - kTableX, vy = y - kTableY;
                        // Right and bottom edges are exclusive, so a point on a shared border
                        // belongs to the later cell and no two cells claim it. The viewport test
                        // drops parts of cells scrolled beneath the headers.
                        if (vx >= rect.Left() && vx < rect.Right() && vy >= rect.Top() && vy < rect.Bottom() &&
                            vx >= m_pView->ViewPort().Left() && vy >= m_pView->ViewPort().Top())
                            expected = Cell(r, c);
                    }
                const bool inside = x >= kTableX && y >= kTableY;
                ASSERT_EQ(m_pView->ModelIndexAt(x, y), inside ? expected : UModelIndex()) << x << "," << y;
                hits += expected.IsValid() ? 1 : 0;
            }
        // Guards against a pass in which every point missed and only invalid indexes were
        // compared.
        EXPECT_GT(hits, 0);
    }
    // Spans: the top-left cell answers for all of them.
    EXPECT_EQ(m_pView->Span(2, 2), (USpan{1, 1, 2, 2}));
    EXPECT_TRUE(m_pView->RectToViewForIndex(Cell(2, 2)).Width() <= 0);
    m_pView->SetSpan(1, 1, 1, 1); // removes the span
    // USpan holds the first and last cell rather than counts: a lone cell gives {2, 2, 2, 2},
    // while the two by two span from (1, 1) ended at (2, 2).
    EXPECT_EQ(m_pView->Span(2, 2), (USpan{2, 2, 2, 2}));
    // Content size is the plain sum of the sections, 195 by 145; the headers, the scroll offsets
    // and the remaining span do not enter into it.
    EXPECT_EQ(m_pView->GetContentSizeX(), 40 + 70 + 30 + 55);
    EXPECT_EQ(m_pView->GetContentSizeY(), 20 + 35 + 15 + 25 + 30 + 20);
}

TEST_F(TableViewTest, PressesPerSelectionMode)
{
    m_pView->SetSpan(2, 1, 2, 2);
    struct Click
    {
        int row, column;
        // As the cases use it, 1 extends a range, 4 toggles and 0 is a plain press.
        short keys;
    };
    struct Case
    {
        const char* name;
        UAbstractItemView::SelectionMode mode;
        // Only the state after the last click is compared. In the toggle case the range runs from
        // (0, 3) to (1, 3) and drops the toggled span; had the toggle moved the anchor to (2, 1),
        // columns 1 and 2 would be selected too.
        std::vector<Click> clicks;
        std::set<std::pair<int, int>> selected;
        std::pair<int, int> current;
    } const cases[] = {
        {"none empties the selection", UAbstractItemView::NoSelection, {{1, 1, 0}}, {}, {1, 1}},
        {"single", UAbstractItemView::SingleSelection, {{0, 0, 0}, {1, 3, 0}}, {{1, 3}}, {1, 3}},
        {"multiple toggles", UAbstractItemView::MultiSelection, {{0, 0, 0}, {1, 3, 0}, {0, 0, 0}}, {{1, 3}}, {0, 0}},
        {"range before any anchor", UAbstractItemView::ExtendedSelection, {{1, 1, 1}}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}},
         {1, 1}},
        {"a span selects whole", UAbstractItemView::ExtendedSelection, {{2, 1, 0}},
         {{2, 1}, {2, 2}, {3, 1}, {3, 2}}, {2, 1}},
        {"toggle keeps the anchor", UAbstractItemView::ExtendedSelection, {{0, 3, 0}, {2, 1, 4}, {1, 3, 1}},
         {{0, 3}, {1, 3}}, {1, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One view serves all cases, and Clear(false) leaves the current cell in place, so a case
        // starts with the current cell of the one before it. Take care when reordering them.
        m_pView->GetSelectionModel()->Clear(false);
        m_pView->SetSelectionMode(c.mode);
        // Something must be selected beforehand, or an empty result would not show that the press
        // cleared it.
        if (c.mode == UAbstractItemView::NoSelection)
            m_pView->GetSelectionModel()->Select(Cell(5, 0), UItemSelectionModel::SelectFlag);
        for (const Click& k : c.clicks)
            Press(k.row, k.column, k.keys);
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(m_pView->GetCurItem(), Cell(c.current.first, c.current.second));
    }
    // A click reports its cell to the parent.
    const std::vector<RecordingParentWidget::Event> asked = m_pParent->EventsOf(UTableView::REQ_CELL_CLICKED);
    ASSERT_FALSE(asked.empty());
    // The last press of the last case was on (1, 3): the row travels in wParam and the column in
    // lParam.
    EXPECT_EQ(asked.back().wParam, 1);
    EXPECT_EQ(asked.back().lParam, 3);
}

TEST_F(TableViewTest, KeysPassHiddenRowsAndColumns)
{
    m_pView->SetRowHidden(2, true);
    m_pView->SetColumnHidden(1, true);
    m_pView->SetColumnHidden(3, true);
    // The keys need a current cell that is selected, which a plain press provides. Rows 0, 1, 3,
    // 4, 5 and columns 0 and 2 remain visible.
    Press(1, 0);
    ASSERT_EQ(m_pView->GetCurItem(), Cell(1, 0));
    EXPECT_TRUE(m_pView->OnDownPressed(0));
    EXPECT_EQ(m_pView->GetCurItem(), Cell(3, 0));
    EXPECT_TRUE(m_pView->OnRightPressed(0));
    EXPECT_EQ(m_pView->GetCurItem(), Cell(3, 2));
    // The return value says that the key was handled, not that the cell moved.
    EXPECT_TRUE(m_pView->OnRightPressed(0)); // nothing further right
    EXPECT_EQ(m_pView->GetCurItem(), Cell(3, 2));
    EXPECT_TRUE(m_pView->OnHomePressed(0));
    EXPECT_EQ(m_pView->GetCurItem(), Cell(3, 0));
    // End stops at column 2, the last visible one, since column 3 is hidden.
    EXPECT_TRUE(m_pView->OnEndPressed(0));
    EXPECT_EQ(m_pView->GetCurItem(), Cell(3, 2));
    EXPECT_TRUE(m_pView->OnUpPressed(0));
    EXPECT_EQ(m_pView->GetCurItem(), Cell(1, 2));
    EXPECT_TRUE(m_pView->OnTabPressed(0)); // on to the next row, past the hidden cells
    EXPECT_EQ(m_pView->GetCurItem(), Cell(3, 0));
    // The argument 1 turns Tab around: from the first visible cell of row 3 back to the last
    // visible one of row 1.
    EXPECT_TRUE(m_pView->OnTabPressed(1));
    EXPECT_EQ(m_pView->GetCurItem(), Cell(1, 2));
    // Enter goes down within the column, passing hidden row 2.
    EXPECT_TRUE(m_pView->OnEnterPressed(0));
    EXPECT_EQ(m_pView->GetCurItem(), Cell(3, 2));
    // Each move replaces the selection, so a single cell is left after the whole walk.
    EXPECT_EQ(Selected(), (std::set<std::pair<int, int>>{{3, 2}}));
    Press(0, 0);
    EXPECT_TRUE(m_pView->OnTabPressed(1)); // handled at the first cell
    EXPECT_EQ(m_pView->GetCurItem(), Cell(0, 0));
    // Without a selected current cell the keys do not move it.
    m_pView->GetSelectionModel()->Clear(false);
    EXPECT_FALSE(m_pView->OnHomePressed(0));
    EXPECT_FALSE(m_pView->OnEndPressed(0));
    EXPECT_EQ(m_pView->GetCurItem(), Cell(0, 0));
}

TEST_F(TableViewTest, HeaderWidgets)
{
    m_pView->CreateHeader(Horizontal, 16);
    UHeader* top = m_pView->GetHorizontalHeader();
    ASSERT_NE(top, nullptr);
    // The count covers the four column sections only; the blank button comes after them and
    // answers to section number 4.
    ASSERT_EQ(top->GetCellSize(), 4);
    EXPECT_EQ(m_pView->GetTopHeaderHeight(), 16);
    const short minimum = top->GetMinCellSize();
    // Resizing by the grip stops at the minimum.
    auto drag = [&](int section, int dx) {
        // Plays the part of a section button reporting a drag. The distance is packed into the low
        // 16 bits, so -5 travels as 65531 and has to be read back as a signed 16-bit value.
        UChildMessage request{UHeader::ID_BUTTON_BEGIN + section, UHeader::REQ_SECTION_RESIZED, 0,
                              static_cast<long long>(dx & 0xFFFF), 0};
        top->HandleChildRequest(&request);
    };
    drag(0, 15);
    EXPECT_EQ(m_pView->GetColumnWidth(0), 55);
    // The next button moves along with the resized one: 40 + 15 = 55.
    EXPECT_EQ(top->GetButton(1)->GetPosi()->GetX() - top->GetPosi()->GetX(), 55);
    drag(0, -500);
    EXPECT_EQ(m_pView->GetColumnWidth(0), minimum);
    drag(0, -5); // at the minimum: nothing
    EXPECT_EQ(m_pView->GetColumnWidth(0), minimum);
    // Growth starts from the minimum; the overshoot of the earlier drags is not remembered.
    drag(0, 10);
    EXPECT_EQ(m_pView->GetColumnWidth(0), minimum + 10);
    // Arrows: a click shows the order the view answers; a second click on
    // the same column flips it, another column starts ascending again.
    auto click = [&](int section) {
        UChildMessage mail{UHeader::ID_BUTTON_BEGIN + section, UHeader::MAIL_BUTTON_CLICKED, 0, 0, 0};
        top->HandleChildMessage(&mail);
    };
    click(1);
    EXPECT_TRUE(top->GetButton(1)->IsArrowShown());
    EXPECT_EQ(top->GetSectionCurSortedOrder(1), 1);
    EXPECT_EQ(m_pModel->Index(0, 1, UModelIndex()).Row(), 0);
    click(1);
    EXPECT_EQ(top->GetSectionCurSortedOrder(1), -1);
    click(2);
    EXPECT_FALSE(top->GetButton(1)->IsArrowShown());
    EXPECT_EQ(top->GetSectionCurSortedOrder(2), 1);
    click(4); // the blank button
    EXPECT_EQ(top->GetSectionCurSortedOrder(2), 1);
    m_pView->SetSortable(false);
    click(2); // the view answers 0: every arrow goes
    EXPECT_FALSE(top->GetButton(2)->IsArrowShown());
    // The blank button fills the strip after scrolling.
    top->ScrollBy(30);
    UHeadBtn* blank = top->GetBlankButton();
    // The blank button's left edge plus its width must reach the strip's right end, so it has to
    // widen as the sections move left.
    EXPECT_EQ(blank->GetPosi()->GetX() - top->GetPosi()->GetX() + blank->GetWidth(), top->GetWidth());
    EXPECT_EQ(top->GetButton(0)->GetPosi()->GetX() - top->GetPosi()->GetX(), -30);
    // The left header below the top one, the top one right of it.
    m_pView->CreateHeader(Vertical, 24);
    UHeader* left = m_pView->GetVerticalHeader();
    ASSERT_NE(left, nullptr);
    // Each header makes room for the other although the left one was created later: it starts 16
    // down, and the existing top one shifts 24 to the right.
    EXPECT_EQ(left->GetPosi()->GetY() - m_pView->GetPosi()->GetY(), 16);
    EXPECT_EQ(top->GetPosi()->GetX() - m_pView->GetPosi()->GetX(), 24);
    EXPECT_FALSE(left->IsSortable());
    EXPECT_EQ(m_pView->ViewPort().Left(), 24);
}

TEST_F(TableViewTest, SortsAreKeptPerColumnAndLeftClicksSelectRows)
{
    m_pView->CreateHeader(Horizontal, 16);
    m_pView->CreateHeader(Vertical, 24);
    // Both headers report to the same OnHeaderClicked, which tells them apart by id.
    const int top = m_pView->GetHorizontalHeaderId(), left = m_pView->GetVerticalHeaderId();
    // Each column keeps its own order: twice on one, then another.
    auto click = [&](int section) {
        UChildMessage mail{UHeader::ID_BUTTON_BEGIN + section, UHeader::MAIL_BUTTON_CLICKED, 0, 0, 0};
        // Goes through the header, so the order read afterwards is the one the header took over
        // from the view's answer.
        m_pView->GetHorizontalHeader()->HandleChildMessage(&mail);
        return m_pView->GetHorizontalHeader()->GetSectionCurSortedOrder(section);
    };
    EXPECT_EQ(click(0), 1);
    EXPECT_EQ(m_pModel->Index(0, 0, UModelIndex()).IsValid(), true);
    EXPECT_EQ(click(0), -1);
    EXPECT_EQ(click(3), 1);
    // Asks the view directly: the return value is the order to show next, and column 3 was showing
    // 1.
    EXPECT_EQ(m_pView->OnHeaderClicked(3, top, 0), -1); // the shown order flips
    // Left header: a range from the current row, a toggled row.
    EXPECT_EQ(m_pView->OnHeaderClicked(1, left, 0), 0);
    // One whole row, four cells. The 0 returned by the left header's clicks means no sort order.
    EXPECT_EQ(Selected().size(), 4u);
    EXPECT_EQ(m_pView->OnHeaderClicked(3, left, 1), 0); // no current cell: that row only
    EXPECT_EQ(Selected(), (std::set<std::pair<int, int>>{{3, 0}, {3, 1}, {3, 2}, {3, 3}}));
    // Gives the view a current cell, so the same click with 1 now spans rows 1 to 3, 12 cells;
    // toggling row 2 off then leaves 8.
    Press(1, 0);
    m_pView->OnHeaderClicked(3, left, 1);
    EXPECT_EQ(Selected().size(), 12u);
    m_pView->OnHeaderClicked(2, left, 4);
    EXPECT_EQ(Selected().size(), 8u);
    // Must be in place before ModifySize is called, so that the assert it raises is collected
    // here.
    ScopedAssertRecorder asserts;
    m_pView->ModifySize(12345, 0, 10);
    EXPECT_EQ(asserts.Reported().front(), "false");
}

TEST_F(TableViewTest, ModelChangesCarryDelegatesTheCurrentCellAndRowHeights)
{
    auto* own = new UItemDelegate;
    m_pView->SetItemDelegate(3, 1, own);
    m_pView->SetItemDelegate(3, 1, own); // the same delegate is kept
    auto* gone = new UItemDelegate;
    m_pView->SetItemDelegate(1, 2, gone);
    // Makes current the same cell that carries the delegate, so one index follows both through the
    // changes.
    Press(3, 1);
    ASSERT_EQ(m_pView->GetCurItem(), Cell(3, 1));
    // Two rows on top push old row 3 to 5 and old row 1 to 3; delegate, current cell and heights
    // must all shift by two.
    ASSERT_TRUE(m_pModel->InsertRows(0, 2, UModelIndex(), true));
    EXPECT_EQ(m_pView->GetCurItem(), Cell(5, 1));
    EXPECT_EQ(m_pView->DelegateForIndex(Cell(5, 1)), own);
    EXPECT_EQ(m_pView->GetRowHeight(5), kTableRowHeights[3]);
    EXPECT_EQ(m_pView->GetRowHeight(3), kTableRowHeights[1]);
    // Rows 2 and 3 are now the old rows 0 and 1, so the tracked row moves from 5 back to 3.
    ASSERT_TRUE(m_pModel->RemoveRows(2, 2, UModelIndex(), true)); // the rows of `gone`
    EXPECT_EQ(m_pView->GetCurItem(), Cell(3, 1));
    // The pointer is only compared, never followed, as its row has been removed.
    EXPECT_NE(m_pView->DelegateForIndex(Cell(1, 2)), gone);
    EXPECT_EQ(m_pView->GetRowHeight(3), kTableRowHeights[3]);
    // A sort moves them with their rows.
    const std::string text = [&] {
        // Remembers the row by its text, "30", because its number changes with the sort.
        UVariant v;
        m_pModel->Data(Cell(3, 0), v, TextRole);
        return std::string(v.AsString());
    }();
    ASSERT_TRUE(m_pModel->Sort(0, UAbstractModel::Ascending));
    int moved = -1;
    for (int r = 0; r < m_pModel->RowCount(UModelIndex()); ++r)
    {
        UVariant v;
        m_pModel->Data(Cell(r, 0), v, TextRole);
        // The two inserted rows were never given text, and comparing a string with a null pointer
        // is undefined, so both checks come first.
        if (v.IsValid() && v.AsString() != nullptr && text == v.AsString())
            moved = r;
    }
    ASSERT_GE(moved, 0);
    EXPECT_EQ(m_pView->GetCurItem(), Cell(moved, 1));
    EXPECT_EQ(m_pView->DelegateForIndex(Cell(moved, 1)), own);
    EXPECT_EQ(m_pView->GetRowHeight(moved), kTableRowHeights[3]);
    // Removing the current row leaves no current cell.
    ASSERT_TRUE(m_pModel->RemoveRows(moved, 1, UModelIndex(), true));
    EXPECT_FALSE(m_pView->GetCurItem().IsValid());
    m_pView->ClearView();
    EXPECT_EQ(m_pView->GetVerticalHeaderView()->Count(), 0);
}

TEST_F(TableViewTest, ScrollSteps)
{
    EXPECT_EQ(m_pView->GetUnitIncrementX(), 10);
    EXPECT_EQ(m_pView->GetUnitIncrementY(), 10);
    m_pView->SetScrollType(Horizontal, AUTO_SCROLLBAR);
    // Offset 45 falls in column 1, which covers 40 to 110, so a step is that column's width of 70
    // instead of the fixed 10.
    m_pView->SetOffsetX(45);
    EXPECT_EQ(m_pView->GetUnitIncrementX(), 70);
    m_pView->SetScrollType(Horizontal, ALWAYS_SCROLLBAR);
    m_pView->SetScrollType(Vertical, NEVER_SCROLLBAR);
    // Offset 25 falls in row 1, which covers 20 to 55, hence the step of 35.
    m_pView->SetOffsetY(25);
    EXPECT_EQ(m_pView->GetUnitIncrementY(), 35); // the horizontal type decides
    EXPECT_EQ(m_pView->GetScrollType(Vertical), NEVER_SCROLLBAR);
    // A cell taller than the view whose top is at the viewport's top:
    // nothing scrolls at all.
    m_pView->SetRowHeight(1, 300);
    // With row 1 at 300 the rows start at 0, 20, 320, 335, 360 and 390. An offset of 20 puts the
    // top of row 1 exactly at the viewport's top.
    m_pView->SetOffsetX(10);
    m_pView->SetOffsetY(20);
    m_pView->SetModelIndexVisible(Cell(1, 3));
    EXPECT_EQ(m_pView->GetOffsetX(), 10);
    EXPECT_EQ(m_pView->GetOffsetY(), 20);
    m_pView->SetModelIndexVisible(Cell(5, 3)); // its bottom (410) at the viewport's bottom
    // Scrolls only as far as needed: the row's bottom edge minus the viewport's height, rather
    // than bringing its top to the top.
    EXPECT_EQ(m_pView->GetOffsetY(), 20 + 300 + 15 + 25 + 30 + 20 - m_pView->ViewPort().Height());
}
