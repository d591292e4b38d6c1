// Rows, cells and columns of a list view: making and copying rows, the
// fitting of rows to the columns, removing rows, paging and the refusals
// that leave the list as it was.

#include "UCheckBoxListCell.h"
#include "UListViewStrategy.h"
#include "UListViewThumbStrategy.h"

#include "ListViewTestSupport.h"

namespace
{
class ListViewRowsTest : public ListViewTest
{
};
} // namespace

TEST_F(ListViewRowsTest, RowsAndTheirCells)
{
    // A null text array still makes the three cells, each with a null text.
    UListItem three(3, nullptr);
    ASSERT_EQ(three.GetCellNum(), 3);
    for (short c = 0; c < 3; ++c)
        EXPECT_EQ(three.GetCell(c)->GetText(), nullptr);
    EXPECT_EQ(three.GetCell(3), nullptr) << "outside the cells";
    EXPECT_EQ(three.GetCell(-1), nullptr);
    // The constructor alone attaches the cell: no add call follows, yet it takes the next index,
    // 3, which answered null just before.
    auto* added = new UListCell(&three);
    EXPECT_EQ(three.GetCellIndex(added), 3);
    EXPECT_EQ(three.GetCell(3), added);
    UListItem text("abc");
    EXPECT_EQ(text.GetCellNum(), 0);
    EXPECT_STREQ(text.GetText(), "abc");
    EXPECT_STREQ(text.GetTip(), "abc");
    EXPECT_EQ(text.GetHeight(), kRow) << "outside a view: the layout's row height";
    EXPECT_EQ(text.GetIndexData(), -1);
}

TEST_F(ListViewRowsTest, SelectionOfDisabledRowsAndToggling)
{
    UListItem row("a");
    row.SetDisabled(true);
    // The refused selection is not kept for later: once the row is enabled, the first toggle gives
    // true, so the state was still false.
    row.SetSelected(true);
    EXPECT_FALSE(row.IsSelected());
    row.ToggleSelect();
    EXPECT_FALSE(row.IsSelected());
    row.SetDisabled(false);
    row.ToggleSelect();
    EXPECT_TRUE(row.IsSelected());
    row.ToggleSelect();
    EXPECT_FALSE(row.IsSelected());
}

TEST_F(ListViewRowsTest, ClonesArePlainRowsOfTheSameTexts)
{
    // Clone keeps texts, alignment and data but builds plain cells, so the check box and its state
    // are lost, and the selection is not copied either. The caller owns the copy.
    UListItem row(0, nullptr);
    new UCheckBoxListCell(&row, true, "one");
    (new UListCell(&row))->SetText("two");
    row.GetCell(1)->SetTextHAlign(Align_Right);
    row.SetText("own");
    row.SetData(42);
    row.SetSelected(true);
    std::unique_ptr<UListItem> copy(row.Clone());
    ASSERT_EQ(copy->GetCellNum(), 2);
    EXPECT_EQ(dynamic_cast<UCheckBoxListCell*>(copy->GetCell(0)), nullptr);
    EXPECT_STREQ(copy->GetCell(0)->GetText(), "one");
    EXPECT_STREQ(copy->GetCell(1)->GetText(), "two");
    EXPECT_EQ(copy->GetCell(1)->GetTextAlign(), Align_Right);
    EXPECT_STREQ(copy->GetText(), "own");
    EXPECT_EQ(copy->GetData(), 42);
    EXPECT_FALSE(copy->IsSelected());
    EXPECT_EQ(copy->GetListView(), nullptr);
}

TEST_F(ListViewRowsTest, InsertingFitsRowsToTheColumns)
{
    UListView* view = MakeView();
    const short widths[] = {60, 60, 60};
    // The answer is the sum of the widths, 3 * 60 = 180.
    EXPECT_EQ(view->SetCellsWidth(3, widths), 180);
    const char* texts[] = {"a", "b", "c", "d"};
    EXPECT_EQ(view->InsertItem(new UListItem(3, texts), -1), 0);
    EXPECT_EQ(view->InsertItem(new UListItem(3, texts), view->GetCount()), 1) << "the count appends";
    ScopedAssertRecorder asserts;
    // The list holds two rows here. The four-cell row goes in at 0 and loses its last cell, the
    // one-cell row goes in at 1 and gains two, and 9 is past the count of 4 by then, so that row
    // lands at 4. Each is reported and still taken.
    EXPECT_EQ(view->InsertItem(new UListItem(4, texts), 0), 0);
    EXPECT_EQ(view->GetItem(0)->GetCellNum(), 3) << "cut at the end";
    EXPECT_EQ(view->InsertItem(new UListItem(1, texts), 1), 1);
    ASSERT_EQ(view->GetItem(1)->GetCellNum(), 3) << "cells added at the end";
    EXPECT_STREQ(view->GetItem(1)->GetCell(0)->GetText(), "a");
    EXPECT_EQ(view->InsertItem(new UListItem(3, texts), 9), 4) << "beyond the count: appended";
    EXPECT_EQ(asserts.Reported(),
              (std::vector<std::string>{"ItemFormatFitColumnSetting(new_item,m_Width)",
                                        "ItemFormatFitColumnSetting(new_item,m_Width)", "index <= total"}));
    // A row without cells shows its own text and is taken as it is.
    asserts.Clear();
    view->InsertItem(new UListItem("own"), -1);
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_EQ(view->GetItem(5)->GetCellNum(), 0);
}

TEST_F(ListViewRowsTest, CellsAndStringsByRowAndColumn)
{
    UListView* view = MakeView();
    EXPECT_EQ(view->GetCell(0, 0), nullptr) << "empty";
    const short widths[] = {60, 60};
    view->SetCellsWidth(2, widths);
    const char* texts[] = {"a", "b"};
    view->InsertItem(new UListItem(2, texts), -1);
    view->InsertItem(new UListItem("own"), -1);
    // The column comes first and the row second: (1, 0) is the second cell of the first row.
    EXPECT_STREQ(view->GetCell(1, 0)->GetText(), "b");
    EXPECT_EQ(view->GetCell(2, 0), nullptr);
    EXPECT_EQ(view->GetCell(0, 2), nullptr);
    EXPECT_EQ(view->GetCell(0, 1), nullptr) << "the row has no cells";
    EXPECT_STREQ(view->GetString(1, 0), "b");
    view->SetString(1, 0, "B");
    EXPECT_STREQ(view->GetString(1, 0), "B");
    EXPECT_EQ(view->GetString(0, 7), nullptr);
    // The first row's cells decide the columns GetCell answers.
    UListView* other = MakeView();
    // No widths are set here. The second row is made with two cells, but the first has one, so
    // column 1 lies outside for both.
    other->InsertItem(new UListItem(1, texts), -1);
    other->InsertItem(new UListItem(2, texts), -1);
    EXPECT_EQ(other->GetCell(1, 1), nullptr);
    // Without columns the row's own text.
    UListView* plain = MakeView();
    // The column argument picks nothing here: writing through column 0 and reading through column
    // 3 reach the same text.
    plain->InsertItem(new UListItem("x"), -1);
    plain->SetString(0, 0, "y");
    EXPECT_STREQ(plain->GetString(3, 0), "y");
}

TEST_F(ListViewRowsTest, RemovingRanges)
{
    const struct
    {
        // A start of -1 counts from the end: with five rows, -1 and 3 drop the last three. A range
        // too long is cut without a report, so 3 and 10 remove two rows. A size of 0, or a start
        // equal to the count, removes nothing and is reported.
        int start, size;
        std::vector<std::string> left;
        std::vector<std::string> reported;
    } cases[] = {
        {-1, 3, {"r0", "r1"}, {}},
        {3, 10, {"r0", "r1", "r2"}, {}},
        {1, 2, {"r0", "r3", "r4"}, {}},
        {-1, 9, {}, {}},
        {2, 0, {"r0", "r1", "r2", "r3", "r4"}, {"size > 0"}},
        {5, 1, {"r0", "r1", "r2", "r3", "r4"}, {"index >= 0 && index < total"}},
    };
    for (const auto& c : cases)
    {
        UListView* view = MakeView();
        AddTextRows(view, 5);
        ScopedAssertRecorder asserts;
        view->RemoveItem(c.start, c.size);
        EXPECT_EQ(Texts(view), c.left) << c.start << ", " << c.size;
        EXPECT_EQ(asserts.Reported(), c.reported) << c.start << ", " << c.size;
        delete view;
    }
}

TEST_F(ListViewRowsTest, RemovingTheCurrentRowForgetsIt)
{
    UListView* view = MakeView();
    AddTextRows(view, 5);
    // The selection is on row 1 and the current row is 3, so removing row 3 must clear both
    // pointers to it and leave GetCurSel at 1. A pointer kept would name a row no longer in the
    // list.
    view->SetSelected(1, true);
    view->SetCurItem(3);
    view->SetCurHeightLightItem(view->GetItem(3), false);
    EXPECT_TRUE(view->RemoveItem(3));
    EXPECT_EQ(view->GetCurItem(), nullptr);
    EXPECT_EQ(view->GetCurHeightLightItem(), nullptr);
    EXPECT_EQ(view->GetCurSel(), 1);
    ScopedAssertRecorder asserts;
    EXPECT_FALSE(view->RemoveItem(4));
    EXPECT_EQ(view->GetCount(), 4);
    EXPECT_EQ(view->GetItemData(9), 0);
    view->SetItemData(-1, 5);
    view->UpdateItem(6);
    // The reports follow the order of the calls: RemoveItem(4), GetItemData(9), SetItemData(-1),
    // UpdateItem(6). The bound of UpdateItem is looser and admits the count itself, here 4.
    EXPECT_EQ(asserts.Reported(),
              (std::vector<std::string>{"index >= 0 && index < GetCount()", "index >= 0 && index < GetCount()",
                                        "index >= 0 && index < GetCount()", "index >= 0 && index <= GetCount()"}));
    view->Clear();
    EXPECT_EQ(view->GetCount(), 0);
    EXPECT_EQ(view->RefreshStartNum(), 0);
}

TEST_F(ListViewRowsTest, PagingAndTheFirstShownIndex)
{
    // A height of 90 holds four whole rows of 20, and that is the page: up from 3 stops at 0, down
    // from 0 gives 4.
    UListView* view = MakeView(10, 10, 200, 90);
    AddTextRows(view, 20);
    view->SetStartingNumDirectly(3);
    view->PageUp();
    EXPECT_EQ(view->RefreshStartNum(), 0) << "less than a page above";
    EXPECT_TRUE(view->ContinuablePageDown());
    EXPECT_FALSE(view->ContinuablePageUp());
    view->PageDown();
    EXPECT_EQ(view->RefreshStartNum(), 4);
    // The direct setter limits the index to the last row, 19, not to 20 - 4 = 16, the largest
    // start that still fills the view. ScrollToViewBottom leaves 19 alone, as the last row is
    // already shown in full.
    view->SetStartingNumDirectly(50);
    EXPECT_EQ(view->RefreshStartNum(), 19) << "beyond the last row: the last row first";
    view->ScrollToViewBottom();
    EXPECT_EQ(view->RefreshStartNum(), 19);
    view->SetStartingNumDirectly(0);
    view->ScrollToViewBottom();
    EXPECT_EQ(view->RefreshStartNum(), 16) << "the last row fully shown at the bottom";
    view->ScrollViewByItemsNum(-5);
    EXPECT_EQ(view->RefreshStartNum(), 11);
    // Five rows stay, so the largest useful start is 5 - 4 = 1, and the old start of 11 is pulled
    // down to it.
    view->RemoveItem(5, 15);
    EXPECT_EQ(view->RefreshStartNum(), 1) << "the rows left fill the view again";
    ScopedAssertRecorder asserts;
    view->SetStartingNum(7);
    EXPECT_EQ(asserts.Reported().size(), 1u);
    EXPECT_EQ(view->RefreshStartNum(), 1) << "never beyond the largest useful index";
}

TEST_F(ListViewRowsTest, ViewModesAndRefusedColumns)
{
    UListView* view = MakeView();
    UListViewStrategy* details = view->GetDisplayStrategy();
    ScopedAssertRecorder asserts;
    // The value 1 is refused, and the view keeps its mode and the very same strategy object.
    view->SetViewMode(static_cast<UListView::View_Mode>(1));
    EXPECT_EQ(view->GetDisplayStrategy(), details);
    EXPECT_EQ(view->GetViewMode(), UListView::DetailsMode);
    const short widths[] = {60, 60};
    view->SetCellsWidth(2, widths);
    bool one[] = {false};
    // The array needs one entry for each column. One entry against two columns is refused as a
    // whole, so column 0 stays visible though its entry says false.
    view->SetCellVisible(1, one);
    EXPECT_TRUE(view->GetCellVisible(0));
    EXPECT_FALSE(view->GetCellVisible(2));
    view->SetCellsWidth(0, widths);
    EXPECT_EQ(view->GetColumnCounter(), 2);
    EXPECT_EQ(asserts.Reported(),
              (std::vector<std::string>{"false", "cell_num == GetColumnCounter()",
                                        "cell_index >= 0 && cell_index < GetColumnCounter()",
                                        "width && cell_num > 0"}));
    bool both[] = {true, false};
    view->SetCellVisible(2, both);
    EXPECT_FALSE(view->GetCellVisible(1));
    EXPECT_EQ(view->GetCelltextHAlign(1), Align_Left);
    view->SetCellTextHAlign(1, Align_HCenter);
    EXPECT_EQ(view->GetCelltextHAlign(1), Align_HCenter);
    EXPECT_EQ(view->GetCelltextHAlign(5), Align_Left);
    view->SetViewMode(UListView::ThumbnailMode);
    // By kind: the new strategy may take the freed one's address.
    EXPECT_NE(dynamic_cast<UListViewThumbStrategy*>(view->GetDisplayStrategy()), nullptr);
    EXPECT_EQ(view->GetViewMode(), UListView::ThumbnailMode);
}

TEST_F(ListViewRowsTest, ColumnsUnderScreenPoints)
{
    UListView* view = MakeView(10, 10, 200, 90);
    EXPECT_EQ(view->GetCellNumByX(50), 0) << "no columns";
    const short widths[] = {50, 70, 40};
    view->SetCellsWidth(3, widths);
    const struct
    {
        // The view starts at 10, so the columns end at 60, 130 and 170. An end still belongs to
        // the column on its left: 60 gives 0, 61 gives 1. The space after the last column counts
        // as column 2 up to 209, and 210 is outside the view.
        short x;
        int column;
    } cases[] = {{5, -1}, {10, 0}, {59, 0}, {60, 0}, {61, 1}, {130, 1}, {131, 2}, {175, 2}, {209, 2}, {210, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(view->GetCellNumByX(c.x), c.column) << c.x;
    // The offset shifts the columns left by 20, so the first one now ends at 40 instead of 60.
    view->SetOffsetX(20);
    EXPECT_EQ(view->GetCellNumByX(40), 0);
    EXPECT_EQ(view->GetCellNumByX(41), 1);
    view->SetViewMode(UListView::ThumbnailMode);
    EXPECT_EQ(view->GetCellNumByX(40), -1);
}
