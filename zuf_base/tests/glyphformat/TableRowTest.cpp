// The formatter's table operations: rows and cells, one height per row, and
// rows that do not fit on the page.

#include "FormatterFixture.h"
#include "URowSpanTableGlyph.h"
#include "UTableGlyph.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int kPageHeight = 2000;
constexpr int kTop = 100;
constexpr int kBottom = 100;
// Space expected above the first row on a page the formatter has turned to; a moved row then lies
// at kGap + kTop.
constexpr int kGap = GlyphFormatBase::m_sParagraphSpace;

class TableRowTest : public FormatterTest
{
protected:
    // A page of 1000 x 2000 with top and bottom margins of 100 and no open
    // line, as the visitor leaves it before a table.
    void StartTable(int top = kTop)
    {
        Start(1000, kPageHeight, 0, 0, top, kBottom, 0);
        f.EndLine();
    }

    // A plain cell of the given height (its minimal height), or with one
    // run of content height when that is given.
    FormatedLogicalPage* PlainCell(int width, int height, int contentHeight = 0, int valign = 0)
    {
        f.BeginCell(width, 0, 0, 0, 0, true, true, true, true, 1, 1, 1, 1, true, valign);
        // Taken while the cell is open, because EndCell makes the row the current page again.
        FormatedLogicalPage* cell = f.GetCurrentPage();
        if (contentHeight > 0)
        {
            EXPECT_TRUE(Line()->PushText("x", 1, 10, contentHeight, nullptr));
        }
        EXPECT_TRUE(f.EndCell(false, 0, height));
        return cell;
    }

    // A row-span cell on the column grid, open at the bottom.
    FormatedLogicalPage* GridCell(int col, int startRow, int rowSpan, int height)
    {
        // Columns are 100 wide and the cell is placed by its column number. The bottom border is
        // left off, so a test can see whether the formatter closes the cell later.
        f.BeginCell(100, col * 100, 0, 0, 0, 0, true, true, true, false, 1, 1, 1, 1, startRow, rowSpan, col, 1,
                    true, 0);
        FormatedLogicalPage* cell = f.GetCurrentPage();
        EXPECT_TRUE(f.EndCell(false, 0, height));
        return cell;
    }

    // One plain row of a single cell of the given height.
    bool PlainRow(UTableGlyph& table, int row, int height, FormatedLogicalPage** rowPage = nullptr,
                  bool probe = false)
    {
        // ClearRowPages turns the cells of the finished row into those of the previous row, so it
        // comes before BeginTableRow. The row page is noted while it is open, because EndTableRow
        // may move it to another page. For a plain row the answer is true when it stayed on the
        // page where it was begun.
        f.ClearRowPages();
        f.BeginTableRow(0);
        if (rowPage != nullptr)
            *rowPage = f.GetCurrentPage();
        PlainCell(500, height);
        return f.EndTableRow(nullptr, &table, row, probe);
    }

    static int IndexOf(const FormatedLogicalPage* page, const FormatedPageBase* child)
    {
        // Addresses are compared and child is not read through, so this can also be asked about a
        // page that has just been deleted.
        for (size_t i = 0; i < page->m_vChildren.size(); ++i)
            if (page->m_vChildren[i] == child)
                return static_cast<int>(i);
        return -1;
    }
};

TEST_F(TableRowTest, CellsOfARowShareTheTallestHeightAndAlignTheirContent)
{
    StartTable();
    UTableGlyph table(nullptr, 1, 3, 0);
    f.BeginTableRow(0);
    FormatedLogicalPage* row = f.GetCurrentPage();
    // The contents are 100, 400 and 100 high, so the second cell sets the height of the row. Of
    // the 300 units left over in the others, valign 1 puts half above the content, 150, and valign
    // 2 the full 300.
    FormatedLogicalPage* middle = PlainCell(100, 0, 100, 1);
    FormatedLogicalPage* top = PlainCell(200, 0, 400, 0);
    FormatedLogicalPage* bottom = PlainCell(300, 0, 100, 2);
    EXPECT_TRUE(f.EndTableRow(nullptr, &table, 0, false));

    // Plain cells sit one after the other.
    EXPECT_EQ(middle->m_nX, 0);
    EXPECT_EQ(top->m_nX, 100);
    EXPECT_EQ(bottom->m_nX, 300);
    const int tallest = top->m_vChildren.at(0)->m_pageHeight;
    const int low = middle->m_vChildren.at(0)->m_pageHeight;
    ASSERT_EQ(tallest - low, 300);
    for (const FormatedLogicalPage* cell : {middle, top, bottom})
        EXPECT_EQ(cell->m_pageHeight, row->m_pageHeight);
    EXPECT_EQ(row->m_pageHeight, tallest);
    EXPECT_EQ(middle->m_vChildren[0]->m_nY, 150);
    EXPECT_EQ(top->m_vChildren[0]->m_nY, 0);
    EXPECT_EQ(bottom->m_vChildren[0]->m_nY, 300);
    EXPECT_NE(IndexOf(f.GetCurrentPage(), row), -1);
}

TEST_F(TableRowTest, CellBordersNeedAWidthAndMinimalHeightKeepsTheMargins)
{
    StartTable();
    f.BeginTableRow(0);
    // Flags and widths both run left, right, top, bottom. The right border has a width but no
    // flag, the top one a flag but a width of 0, so neither appears. The margins of 20 and 30 take
    // 50 of the minimal height of 500 and leave 450.
    f.BeginCell(100, 5, 5, 20, 30, true, false, true, true, 2, 2, 0, 1, false, 0);
    FormatedLogicalPage* cell = f.GetCurrentPage();
    // The page must not be turned while a cell is being filled; EndCell gives back the automatic
    // page break.
    EXPECT_FALSE(UGlyphPrivateAccess::AutoPageBreak(f));
    EXPECT_TRUE(f.EndCell(false, 0, 500));
    EXPECT_TRUE(UGlyphPrivateAccess::AutoPageBreak(f));
    EXPECT_TRUE(cell->m_bLeftBorder);
    EXPECT_FALSE(cell->m_bRightBorder);
    EXPECT_FALSE(cell->m_bTopBorder);
    EXPECT_TRUE(cell->m_bBottomBorder);
    EXPECT_EQ(cell->m_pageHeight, 500);
    EXPECT_EQ(cell->m_nUsedHeight, 450);
    // Unlisted cells are not among the row's cells.
    EXPECT_TRUE(UGlyphPrivateAccess::CurrRowCells(f).empty());
    UTableGlyph table(nullptr, 1, 1, 0);
    f.EndTableRow(nullptr, &table, 0, false);
}

struct ToBottomCase
{
    const char* name;
    int topMargin;
    int firstRowHeight;
    int spaceBelow;
    bool answer;
    int height;
    bool topBorder;
};

TEST_F(TableRowTest, ACellStretchedToTheBottomLeavesTheSpaceBelowOrAnswersFalse)
{
    // The tested row begins below the top margin and row 0, and the page ends at 1900. In the
    // third case it begins at 600, so 1900 - 600 - 300 leaves 1000 for the content and 1030 with
    // the margins of the cell. In the last it begins at 1800, the room comes to -200, and the cell
    // stays at height 0.
    const ToBottomCase cases[] = {
        // A row begun less than 100 below the (empty) header gets a top
        // border.
        {"within 100", 99, 0, 300, true, 0, true},
        {"at 100", 100, 0, 300, true, 0, false},
        {"lower", 100, 500, 300, true, 0, false},
        {"no room", 100, 1700, 300, false, 0, false},
    };
    for (const ToBottomCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartTable(c.topMargin);
        ASSERT_EQ(f.GetCurrentPage()->m_nUsedHeight, 0);
        UTableGlyph table(nullptr, 2, 1, 0);
        if (c.firstRowHeight > 0)
            PlainRow(table, 0, c.firstRowHeight);
        f.BeginTableRow(0);
        FormatedLogicalPage* row = f.GetCurrentPage();
        f.BeginCell(100, 0, 0, 10, 20, false, false, false, false, 0, 0, 0, 0, false, 0);
        FormatedLogicalPage* cell = f.GetCurrentPage();
        EXPECT_EQ(f.EndCell(true, c.spaceBelow, 0), c.answer);
        const int free = kPageHeight - kBottom - row->m_nY - c.spaceBelow;
        EXPECT_EQ(cell->m_pageHeight, c.answer ? free + 30 : 0);
        EXPECT_EQ(cell->m_nUsedHeight, c.answer ? free : 0);
        EXPECT_EQ(cell->m_bTopBorder, c.topBorder);
        f.EndTableRow(nullptr, &table, 1, false);
    }
}

struct FitCase
{
    const char* name;
    int first;
    // Second row's height relative to what is left on the page.
    int overLeft;
    bool stays;
};

TEST_F(TableRowTest, ARowThatDoesNotFitStartsTheNextPage)
{
    const FitCase cases[] = {
        {"exact fit", 1000, 0, true},
        {"one over", 1000, 1, false},
    };
    for (const FitCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartTable();
        UTableGlyph table(nullptr, 2, 1, 0);
        FormatedLogicalPage* first = nullptr;
        ASSERT_TRUE(PlainRow(table, 0, c.first, &first));
        FormatedLogicalPage* page1 = f.GetCurrentPage();
        // With 1000 used and a top margin of 100 the rest is 1900 - 1100 = 800. A row of 800 ends
        // exactly on the bottom margin and stays; one of 801 moves.
        const int left = kPageHeight - kBottom - (page1->m_nUsedHeight + kTop);
        FormatedLogicalPage* second = nullptr;
        EXPECT_EQ(PlainRow(table, 1, left + c.overLeft, &second), c.stays);
        if (c.stays)
        {
            EXPECT_EQ(f.GetCurrentPage(), page1);
            EXPECT_EQ(second->m_nY + second->m_pageHeight, kPageHeight - kBottom);
        }
        else
        {
            ASSERT_EQ(f.GetFormatedPages().size(), 1u);
            EXPECT_EQ(f.GetFormatedPages()[0], page1);
            EXPECT_EQ(IndexOf(page1, second), -1);
            EXPECT_NE(IndexOf(f.GetCurrentPage(), second), -1);
            EXPECT_EQ(second->m_pParent, f.GetCurrentPage());
            EXPECT_EQ(second->m_nY, kGap + kTop);
        }
    }
}

TEST_F(TableRowTest, ARowTallerThanAnAlmostEmptyPageStaysOnIt)
{
    StartTable();
    UTableGlyph table(nullptr, 1, 1, 0);
    FormatedLogicalPage* page = f.GetCurrentPage();
    // A page used up to a fifth of the top margin, 20 units here, counts as almost empty. A row of
    // 5000 fits on no page of this size, so turning would leave an empty page behind without
    // helping.
    ASSERT_LE(page->m_nUsedHeight, 0.2 * kTop);
    FormatedLogicalPage* row = nullptr;
    PlainRow(table, 0, 5000, &row);
    EXPECT_EQ(f.GetCurrentPage(), page);
    EXPECT_TRUE(f.GetFormatedPages().empty());
    EXPECT_NE(IndexOf(page, row), -1);
}

TEST_F(TableRowTest, AProbedRowThatDoesNotFitIsLeftOut)
{
    StartTable();
    UTableGlyph table(nullptr, 2, 1, 0);
    PlainRow(table, 0, 1000);
    FormatedLogicalPage* page = f.GetCurrentPage();
    FormatedLogicalPage* row = nullptr;
    // Row 0 leaves 800 units, too few for 1500. With the probe the answer is false as for a moved
    // row, but no page is turned and the row is put nowhere.
    EXPECT_FALSE(PlainRow(table, 1, 1500, &row, true));
    // The visitor splits the row itself and owns it until then.
    std::unique_ptr<FormatedLogicalPage> owned(row);
    EXPECT_EQ(f.GetCurrentPage(), page);
    EXPECT_EQ(IndexOf(page, row), -1);
    EXPECT_TRUE(f.GetFormatedPages().empty());
}

TEST_F(TableRowTest, AMovedRowOfABorderedTableGetsItsTopBorder)
{
    for (const bool bordered : {true, false})
    {
        SCOPED_TRACE(bordered);
        StartTable();
        UTableGlyph table(nullptr, 2, 1, 0);
        table.SetBorderVisible(bordered);
        PlainRow(table, 0, 1000);
        f.ClearRowPages();
        f.BeginTableRow(0);
        // The cell is begun without a top border. While a row lies above, that row's bottom border
        // can draw the line between them; after the move there is none above, so a bordered table
        // needs one added.
        f.BeginCell(100, 0, 0, 0, 0, true, true, false, true, 1, 1, 1, 1, true, 0);
        FormatedLogicalPage* cell = f.GetCurrentPage();
        f.EndCell(false, 0, 1500);
        EXPECT_FALSE(f.EndTableRow(nullptr, &table, 1, false));
        EXPECT_EQ(cell->m_bTopBorder, bordered);
    }
}

TEST_F(TableRowTest, TheTitleRowGoesAlongWithRowOne)
{
    StartTable();
    UTableGlyph table(nullptr, 3, 1, 0);
    table.SetNeedNewTitle(true);
    FormatedLogicalPage* title = nullptr;
    // The title ends at 400 and row 1 would end at 2100, past 1900, so both go on and the title is
    // not left alone on the page. Together they need 2000, more than the 1800 between the margins,
    // and row 1 still stays directly below the title.
    ASSERT_TRUE(PlainRow(table, 0, 300, &title));
    EXPECT_EQ(UGlyphPrivateAccess::TitleRowPage(f), title);
    FormatedLogicalPage* page1 = f.GetCurrentPage();
    FormatedLogicalPage* row1 = nullptr;
    EXPECT_FALSE(PlainRow(table, 1, 1700, &row1));

    FormatedLogicalPage* page2 = f.GetCurrentPage();
    ASSERT_NE(page2, page1);
    EXPECT_EQ(IndexOf(page1, title), -1);
    EXPECT_EQ(title->m_pParent, page2);
    EXPECT_EQ(title->m_nY, kGap + kTop);
    EXPECT_EQ(row1->m_nY, title->m_nY + title->m_pageHeight);
    EXPECT_LT(IndexOf(page2, title), IndexOf(page2, row1));
    // After the move neither the title nor a previous row is remembered, so a later row does not
    // take the title along again.
    EXPECT_EQ(UGlyphPrivateAccess::TitleRowPage(f), nullptr);
    EXPECT_TRUE(UGlyphPrivateAccess::PrevRowCells(f).empty());
}

TEST_F(TableRowTest, ResetRowBorderClosesThePreviousRow)
{
    StartTable();
    UTableGlyph table(nullptr, 2, 1, 0);
    f.ClearRowPages();
    f.BeginTableRow(0);
    f.BeginCell(100, 0, 0, 0, 0, true, true, true, false, 1, 1, 1, 1, true, 0);
    FormatedLogicalPage* cell = f.GetCurrentPage();
    f.EndCell(false, 0, 100);
    f.EndTableRow(nullptr, &table, 0, false);
    // This second call hands the cells of the finished row over as the previous row. That is the
    // row ResetRowBorder works on, so without the call the cell would not be closed.
    f.ClearRowPages();
    EXPECT_EQ(UGlyphPrivateAccess::PrevRowCells(f), std::vector<FormatedLogicalPage*>{cell});
    EXPECT_TRUE(UGlyphPrivateAccess::CurrRowCells(f).empty());
    f.ResetRowBorder();
    EXPECT_TRUE(cell->m_bBottomBorder);
}

TEST_F(TableRowTest, TableOperationsWithoutAPageAreReported)
{
    StartTable();
    FormatedLogicalPage* page = f.GetCurrentPage();
    f.SetCurrentPage(nullptr);
    f.BeginTableRow(0);
    f.BeginCell(100, 0, 0, 0, 0, true, true, true, true, 1, 1, 1, 1, true, 0);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"m_pCurrPage", "m_pCurrPage"}));
    asserts.Clear();
    f.SetCurrentPage(page);
    // A row inside a row is refused.
    f.BeginTableRow(0);
    FormatedLogicalPage* row = f.GetCurrentPage();
    f.BeginTableRow(0);
    // A row may be opened on a page without a parent, and an open row has one. The refused call
    // leaves the first row current, so the single EndTableRow below is enough to close it.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"m_pCurrPage->m_pParent == NULL"});
    asserts.Clear();
    EXPECT_EQ(f.GetCurrentPage(), row);
    UTableGlyph table(nullptr, 1, 1, 0);
    f.EndTableRow(nullptr, &table, 0, false);
}

// Row-span tables: three columns, one row-span cell per column where asked.
class RowSpanTableTest : public TableRowTest
{
protected:
    // Also called by hand to start a case afresh within one test, so it clears the column and span
    // lists that an earlier table may have left before it sets the columns.
    void SetUp() override
    {
        StartTable();
        f.ResetColCellPageList();
        f.ResetRowSpanCellInfo();
        f.SetTableColumns(3);
    }
    void BeginRow()
    {
        f.ClearRowPages();
        f.BeginTableRow(0);
    }
    bool EndRow(int row) { return f.EndTableRow(nullptr, &table, row, false); }

    URowSpanTableGlyph table{nullptr, 4, 3, 0};
};

TEST_F(RowSpanTableTest, ASpanCountsOnlyInTheRowWhereItEnds)
{
    BeginRow();
    FormatedLogicalPage* row0 = f.GetCurrentPage();
    GridCell(0, 0, 1, 100);
    // The span covers rows 0 to 2 and is 900 high. Rows 0 and 1 take 100 each from their own
    // cells, so row 2, the last one at 0 + 3 - 1, has to be 900 - 200 = 700 high and stretches its
    // cell from 100.
    FormatedLogicalPage* span = GridCell(1, 0, 3, 900);
    EXPECT_TRUE(span->m_bRowSpan);
    EXPECT_EQ(span->m_nX, 100);
    EXPECT_TRUE(EndRow(0));
    EXPECT_EQ(row0->m_nUsedHeight, 100);

    BeginRow();
    FormatedLogicalPage* row1 = f.GetCurrentPage();
    GridCell(0, 1, 1, 100);
    EXPECT_TRUE(EndRow(1));
    EXPECT_EQ(row1->m_nUsedHeight, 100);

    BeginRow();
    FormatedLogicalPage* row2 = f.GetCurrentPage();
    FormatedLogicalPage* last = GridCell(0, 2, 1, 100);
    EXPECT_TRUE(EndRow(2));
    // The column of the span holds 900: row 2 makes up what rows 0 and 1
    // left over.
    EXPECT_EQ(row2->m_nUsedHeight, 700);
    EXPECT_EQ(last->m_pageHeight, 700);
    EXPECT_TRUE(f.IsRowSpanCellPageListEmpty());
}

TEST_F(RowSpanTableTest, SpansCarriedToTheNextPageKeepTheirOwnRowsAndColumns)
{
    // Column 1 spans rows 0 to 3, begun first; column 0 spans rows 1 and 2,
    // begun later; column 2 holds one cell per row.
    BeginRow();
    GridCell(0, 0, 1, 200);
    FormatedLogicalPage* longSpan = GridCell(1, 0, 4, 400);
    GridCell(2, 0, 1, 200);
    EXPECT_TRUE(EndRow(0));
    BeginRow();
    FormatedLogicalPage* shortSpan = GridCell(0, 1, 2, 300);
    GridCell(2, 1, 1, 200);
    EXPECT_TRUE(EndRow(1));
    FormatedLogicalPage* page1 = f.GetCurrentPage();

    BeginRow();
    FormatedLogicalPage* row2 = f.GetCurrentPage();
    // Rows 0 and 1 use 200 each, so row 2 begins at 500 and would end at 2200. It has one new
    // cell, since both other columns are taken by spans.
    FormatedLogicalPage* tall = GridCell(2, 2, 1, 1700);
    EXPECT_FALSE(EndRow(2));
    ASSERT_NE(f.GetCurrentPage(), page1);
    EXPECT_EQ(row2->m_pParent, f.GetCurrentPage());
    EXPECT_NE(IndexOf(row2, tall), -1);

    // The row carries copies of both spans; the originals stay behind.
    const FormatedLogicalPage* longCopy = nullptr;
    const FormatedLogicalPage* shortCopy = nullptr;
    for (const FormatedPageBase* child : row2->m_vChildren)
    {
        if (child == tall)
            continue;
        // The copies are recognised by their column position: 100 for the long span, 0 for the
        // short one.
        if (child->m_nX == longSpan->m_nX)
            longCopy = static_cast<const FormatedLogicalPage*>(child);
        if (child->m_nX == shortSpan->m_nX)
            shortCopy = static_cast<const FormatedLogicalPage*>(child);
    }
    ASSERT_NE(longCopy, nullptr);
    ASSERT_NE(shortCopy, nullptr);
    EXPECT_NE(longCopy, longSpan);
    EXPECT_NE(shortCopy, shortSpan);

    // Row 2 ends the short span; the long one goes on with its own rows and
    // column.
    const auto entries = UGlyphPrivateAccess::RowSpanEntries(f);
    ASSERT_EQ(entries.size(), 1u);
    // The entry now points to the copy, so that row 3, where the span ends, works on the cell of
    // the new page and not on the one left behind.
    EXPECT_EQ(entries[0].cell, longCopy);
    EXPECT_EQ(entries[0].startRow, 0);
    EXPECT_EQ(entries[0].rowSpan, 4);
    EXPECT_EQ(entries[0].startCol, 1);
    EXPECT_EQ(entries[0].colSpan, 1);
}

struct StrategyCase
{
    int strategy;
    // Answer of EndTableRow. Strategy 1 answers true although the row has moved, so there the
    // answer does not tell whether a page was turned.
    bool answer;
    // Strategy 1 closes the row left behind itself.
    bool closesPreviousRow;
};

TEST_F(RowSpanTableTest, ARowWhoseTallestColumnDoesNotFitMovesToTheNextPage)
{
    const StrategyCase cases[] = {{1, true, true}, {0, false, false}};
    for (const StrategyCase& c : cases)
    {
        SCOPED_TRACE(c.strategy);
        SetUp();
        table.SetNewPageStrategy(c.strategy);
        BeginRow();
        FormatedLogicalPage* above = GridCell(0, 0, 1, 1000);
        GridCell(1, 0, 1, 1000);
        ASSERT_TRUE(EndRow(0));
        FormatedLogicalPage* page1 = f.GetCurrentPage();
        BeginRow();
        FormatedLogicalPage* row1 = f.GetCurrentPage();
        // Row 0 leaves 800 units and this cell needs 1200.
        GridCell(0, 1, 1, 1200);
        EXPECT_EQ(EndRow(1), c.answer);
        EXPECT_NE(f.GetCurrentPage(), page1);
        EXPECT_EQ(row1->m_pParent, f.GetCurrentPage());
        EXPECT_EQ(row1->m_nY, kGap + kTop);
        EXPECT_EQ(row1->m_pageHeight, 1200);
        // GridCell leaves the bottom open, so a border found here was added when the page changed.
        EXPECT_EQ(above->m_bBottomBorder, c.closesPreviousRow);
    }
}

TEST_F(TableRowTest, AdjustRowPageHeightMovesWhatDoesNotFitIntoANewRow)
{
    StartTable();
    FormatedLogicalPage* page = f.GetCurrentPage();
    auto row = std::make_unique<FormatedLogicalPage>(page);
    // This leaves 400 units above the bottom margin. The lines end at 200, 400 and 600 inside the
    // cell, so two stay and the third goes into the new row.
    row->m_nY = kPageHeight - kBottom - 400;
    // The test holds the row; the cell and the lines belong to their parents once pushed, so they
    // are not freed here.
    auto* cell = new FormatedLogicalPage(row.get());
    cell->m_bLeftBorder = true;
    cell->m_nLeftBorderWidth = 3;
    for (int i = 0; i < 3; ++i)
    {
        auto* line = new FormatedLinePage(cell);
        line->m_nY = i * 200;
        line->m_pageHeight = 200;
        cell->PushPage(line, false, false);
    }
    row->PushPage(cell, false, false);
    FormatedPageBase* third = cell->m_vChildren[2];

    std::unique_ptr<FormatedLogicalPage> next(UGlyphPrivateAccess::AdjustRowPageHeight(f, row.get(), true));
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(cell->m_vChildren.size(), 2u);
    EXPECT_TRUE(cell->m_bBottomBorder);
    ASSERT_EQ(next->m_vChildren.size(), 1u);
    const auto* rest = static_cast<const FormatedLogicalPage*>(next->m_vChildren[0]);
    ASSERT_EQ(rest->m_vChildren.size(), 1u);
    EXPECT_EQ(rest->m_vChildren[0], third);
    EXPECT_EQ(third->m_pParent, rest);
    // Positions start again at the top of the new cell; the line was at 400 before.
    EXPECT_EQ(third->m_nY, 0);
    // The cut closes the old cell at the bottom and gives the new one a top border, while the left
    // border and its width are taken over.
    EXPECT_TRUE(rest->m_bTopBorder);
    EXPECT_FALSE(rest->m_bBottomBorder);
    EXPECT_TRUE(rest->m_bLeftBorder);
    EXPECT_EQ(rest->m_nLeftBorderWidth, 3);
    EXPECT_EQ(rest->m_pageHeight, 200);

    FormatedLogicalPage* none = UGlyphPrivateAccess::AdjustRowPageHeight(f, nullptr, false);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"row_page"});
    asserts.Clear();
}

TEST_F(TableRowTest, ResetFreesAnOpenRowAndCell)
{
    StartTable();
    UTableGlyph table(nullptr, 2, 1, 0);
    PlainRow(table, 0, 100);
    f.ClearRowPages();
    f.BeginTableRow(0);
    PlainCell(100, 100);
    // EndTableRow is what puts a row on its page, so Reset cannot reach this row, its finished
    // cell or the open one through the page and has to free them separately.
    f.BeginCell(100, 0, 0, 0, 0, true, true, true, true, 1, 1, 1, 1, true, 0);
    // The leak checker reports the open row and cells if Reset loses them.
    f.Reset();
    EXPECT_EQ(f.GetCurrentPage(), nullptr);
    EXPECT_TRUE(UGlyphPrivateAccess::CurrRowCells(f).empty());
}

TEST_F(TableRowTest, DeletePageTakesThePageOutOfItsParent)
{
    StartTable();
    FormatedLogicalPage* page = f.GetCurrentPage();
    auto* child = new FormatedLogicalPage(page);
    // The grandchild makes the deletion go down through nested pages.
    child->m_vChildren.push_back(new FormatedLogicalPage(child));
    page->PushPage(child, false, false);
    UGlyphPrivateAccess::DeletePage(f, child);
    EXPECT_EQ(IndexOf(page, child), -1);
}
} // namespace
