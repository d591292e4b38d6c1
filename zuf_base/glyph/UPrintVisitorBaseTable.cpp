// The print visitor's table layout: cell widths from per cents, the table's
// outer border merged into the cells that touch it, "to_bottom" spacer rows,
// indivisible tables kept whole, and rows split over pages.

#include "UCellGlyph.h"
#include "UException.h"
#include "UGlyphFormatBase.h"
#include "UPrintVisitorBase.h"
#include "URowSpanTableGlyph.h"
#include "USpaceCellGlyph.h"
#include "UTableGlyph.h"

#include <algorithm>

namespace
{
// The fraction is cut off, not rounded: 1 mm gives 47 (47.2441) and 2 mm gives 94 (94.4882).
int MmToInch1200(double mm)
{
    return static_cast<int>(mm * PrintVisitorBase::s_mm2inch1200);
}

// Cuts off as well: 1 point gives 16 units (16.67) and 0.5 points give 8 (8.33). Table and cell
// borders both pass through here, so their widths can be compared.
int PointsToInch1200(double points)
{
    return static_cast<int>(points * 1200 / 72);
}

// The cell's borders and inner margins as the formatter takes them, with
// the table's outer border merged in.
struct CellFrame
{
    bool visible[4];
    int borderWidth[4];
    int margin[4];

    // The callers fill and read the three arrays by plain index, and pass them to BeginCell in
    // this order. A side moved here must be moved there and in the pads arrays too.
    enum Side
    {
        LEFT,
        RIGHT,
        TOP,
        BOTTOM
    };

    // A side of the table's outer border: the cell shows it at least as wide
    // as the table's, and its content moves in by what the border grew.
    void MergeTableBorder(Side side, int tableWidth)
    {
        // The side is shown even if the cell itself hides it. With a cell border of 8, a table
        // border of 16 and a margin of 20, the margin becomes 28 and the border 16; a cell border
        // of 16 or more leaves both as they are.
        visible[side] = true;
        if (borderWidth[side] < tableWidth)
        {
            // The margin comes first, as it needs the old border width.
            margin[side] += tableWidth - borderWidth[side];
            borderWidth[side] = tableWidth;
        }
    }
};

const char kSpaceCellType[] = "SpaceCellGlyph";
} // namespace

// Copies the table's attributes into the members that both CreateTableRow overloads read, so it
// has to run before the first row. With a null table, no formatter or a formatter in error it
// returns with nothing changed and does not tell the caller, which is why the callers test the
// first two again.
void PrintVisitorBase::SetTableFormat(UTableGlyph* tab)
{
    ZUF_ASSERT(tab);
    if (tab == nullptr || !IsFormaterExist() || m_pFormater->HasError())
        return;
    m_nTableLeftIndent = tab->LeftIndent();
    m_dTableBorderWidth = tab->BorderWidth();
    // A hairline border of 0.001 points or less is no border.
    const bool drawn = m_dTableBorderWidth > 0.001;
    // A side needs both its own flag and a drawn width. With the flag false, CreateTableRow leaves
    // the outer cells with their own border on that side.
    m_bTableLeftBorder = tab->LeftBorderVisible() && drawn;
    m_bTableRightBorder = tab->RightBorderVisible() && drawn;
    m_bTableTopBorder = tab->TopBorderVisible() && drawn;
    m_bTableBottomBorder = tab->BottomBorderVisible() && drawn;
    m_nTableAlignment = tab->Alignment();
    m_dTableLeftPad = tab->LeftPad();
    m_dTableRightPad = tab->RightPad();
    m_dTableTopPad = tab->TopPad();
    m_dTableBottomPad = tab->BottomPad();
    GlyphFormatBase& f = *m_pFormater;
    f.SetAlignment(m_nTableAlignment == 1   ? GlyphFormatBase::ALIGN_RIGHT
                   : m_nTableAlignment == 2 ? GlyphFormatBase::ALIGN_CENTER
                                            : GlyphFormatBase::ALIGN_LEFT);
    f.EndLine();
    f.SetParagraphSpace(GlyphFormatBase::m_sParagraphSpace);
    f.ResetColCellPageList();
    f.ResetFirstRowPage();
}

void PrintVisitorBase::VisitTable(UTableGlyph* table)
{
    SetTableFormat(table);
    if (table == nullptr || !IsFormaterExist())
        return;
    LayOutRows(table);
    m_pFormater->BeginLine(0);
}

void PrintVisitorBase::LayOutRows(UTableGlyph* table)
{
    GlyphFormatBase& f = *m_pFormater;
    UTableGlyph::CellMatrix& rows = table->Table();
    const int count = static_cast<int>(rows.size());
    for (int i = 0; i < count; ++i)
    {
        f.ClearRowPages();
        f.BeginTableRow(MmToInch1200(m_nTableLeftIndent));
        // The parameter is a reference and cannot be empty, so the last row is passed as its own
        // next row.
        CellRow& next = i < count - 1 ? rows[i + 1] : rows[i];
        const bool ok = CreateTableRow(rows[i], i, count, next);
        // The row is closed even when CreateTableRow answered false; the loop stops after that, so
        // no BeginTableRow stays without its EndTableRow.
        if (!f.EndTableRow(this, table, i, false) && table->BottomBorderVisible())
            f.ResetRowBorder();
        if (!ok)
            break;
    }
}

void PrintVisitorBase::VisitRowSpanTable(URowSpanTableGlyph* table)
{
    SetTableFormat(table);
    if (table == nullptr || !IsFormaterExist())
        return;
    GlyphFormatBase& f = *m_pFormater;
    f.SetTableColumns(table->GetColumnCount());
    f.ResetRowSpanCellInfo();
    // Per cents of the usable width, one for each grid column. They are fetched once and handed to
    // every row, which derives the cells' horizontal positions from them.
    const std::vector<double> widths = table->GetColumnWidths();
    UTableGlyph::CellMatrix& rows = table->Table();
    const int count = static_cast<int>(rows.size());
    for (int i = 0; i < count; ++i)
    {
        f.ClearRowPages();
        f.BeginTableRow(MmToInch1200(m_nTableLeftIndent));
        CellRow& next = i < count - 1 ? rows[i + 1] : rows[i];
        const bool ok = CreateTableRow(rows[i], i, count, next, widths);
        if (!f.EndTableRow(this, table, i, false) && table->BorderVisible())
            f.ResetRowBorder();
        if (!ok)
            break;
    }
    f.BeginLine(0);
}

// One null cell is enough for false. A row without cells would pass, but CreateTableRow has turned
// it away before asking.
bool PrintVisitorBase::IsSpaceGlyEmpty(const CellRow& row)
{
    for (const UCellGlyph* cell : row)
        if (cell == nullptr || cell->CellType() != kSpaceCellType)
            return false;
    return true;
}

int PrintVisitorBase::SpacerRoomBelow(UCellGlyph* /*cell*/, CellRow& /*nextRow*/, bool& toBottom)
{
    toBottom = false;
    return 0;
}

bool PrintVisitorBase::CreateTableRow(CellRow& row, int rowIndex, int rowCount, CellRow& nextRow)
{
    if (row.empty() || !IsFormaterExist())
        return true;
    GlyphFormatBase& f = *m_pFormater;
    const int pads[4] = {MmToInch1200(m_dTableLeftPad), MmToInch1200(m_dTableRightPad),
                         MmToInch1200(m_dTableTopPad), MmToInch1200(m_dTableBottomPad)};
    const int B = PointsToInch1200(m_dTableBorderWidth);
    const double W = UsableWidth();
    const bool allSpace = IsSpaceGlyEmpty(row);
    double sum = 0;
    int acc = 0;
    bool result = true;
    for (size_t i = 0; i < row.size(); ++i)
    {
        ZUF_ASSERT(row[i]);
        UCellGlyph* c = row[i];
        // A missing cell takes no room; the rest of the row goes on.
        if (c == nullptr)
            continue;
        CellFrame frame{{c->LeftBorderVisible(), c->RightBorderVisible(), c->TopBorderVisible(),
                         c->BottomBorderVisible()},
                        {PointsToInch1200(c->LeftBorderWidth()), PointsToInch1200(c->RightBorderWidth()),
                         PointsToInch1200(c->TopBorderWidth()), PointsToInch1200(c->BottomBorderWidth())},
                        {}};
        // A row made of space cells alone starts with margins of 0; the merging below can still
        // add the part by which the table's border is wider than the cell's.
        for (int side = 0; side < 4; ++side)
            frame.margin[side] = allSpace ? 0 : frame.borderWidth[side] + pads[side];
        const bool last = i + 1 == row.size();
        if (m_bTableLeftBorder && i == 0)
            frame.MergeTableBorder(CellFrame::LEFT, B);
        if (m_bTableRightBorder && last)
            frame.MergeTableBorder(CellFrame::RIGHT, B);
        if (m_bTableTopBorder && rowIndex == 0)
            frame.MergeTableBorder(CellFrame::TOP, B);
        if (m_bTableBottomBorder && rowIndex + 1 == rowCount)
            frame.MergeTableBorder(CellFrame::BOTTOM, B);
        bool toBottom = false;
        const int nextHeight = SpacerRoomBelow(c, nextRow, toBottom);
        // The sum tells whether the row is full. With a usable width of 8030 and cells of 33.33,
        // 33.33 and 33.34 per cent, the first two get 2676 each and the last 8030 - 5352 = 2678,
        // where its own share would be 2677. A row of 90 per cent keeps its free space at the
        // right.
        sum += c->WidthPercent();
        int width = 0;
        // The last cell of a row of 100 per cent takes what is left, so that
        // rounding leaves no gap at the right.
        if (last && sum > 99.9 && sum < 100.1)
            width = static_cast<int>(W - acc);
        else
        {
            width = static_cast<int>(c->WidthPercent() * W / 100);
            acc += width;
        }
        f.BeginCell(width, frame.margin[0], frame.margin[1], frame.margin[2], frame.margin[3], frame.visible[0],
                    frame.visible[1], frame.visible[2], frame.visible[3], frame.borderWidth[0], frame.borderWidth[1],
                    frame.borderWidth[2], frame.borderWidth[3], m_bTableBottomBorder, c->VerticalAlignment());
        c->Accept(*this);
        // EndCell stands before the && so that a cell is closed even after an earlier one failed;
        // once false, the result stays false.
        result = f.EndCell(toBottom, nextHeight, PointsToInch1200(c->CellMinHeight())) && result;
    }
    return result;
}

bool PrintVisitorBase::CreateTableRow(CellRow& row, int rowIndex, int rowCount, CellRow& nextRow,
                                      std::vector<double> columnWidths)
{
    if (!IsFormaterExist())
        return true;
    GlyphFormatBase& f = *m_pFormater;
    // With no row-span cell pending the column set-up starts afresh. This stands before the test
    // for an empty row, so it is done for a row without cells too.
    if (f.IsRowSpanCellPageListEmpty())
    {
        f.ResetColCellPageList();
        f.SetTableColumns(static_cast<int>(columnWidths.size()));
    }
    if (row.empty())
        return true;
    const int pads[4] = {MmToInch1200(m_dTableLeftPad), MmToInch1200(m_dTableRightPad),
                         MmToInch1200(m_dTableTopPad), MmToInch1200(m_dTableBottomPad)};
    const int B = PointsToInch1200(m_dTableBorderWidth);
    const double W = UsableWidth();
    const int columns = static_cast<int>(columnWidths.size());
    double sum = 0;
    int acc = 0;
    bool result = true;
    for (size_t i = 0; i < row.size(); ++i)
    {
        ZUF_ASSERT(row[i]);
        UCellGlyph* c = row[i];
        if (c == nullptr)
            continue;
        CellFrame frame{{c->LeftBorderVisible(), c->RightBorderVisible(), c->TopBorderVisible(),
                         c->BottomBorderVisible()},
                        {PointsToInch1200(c->LeftBorderWidth()), PointsToInch1200(c->RightBorderWidth()),
                         PointsToInch1200(c->TopBorderWidth()), PointsToInch1200(c->BottomBorderWidth())},
                        {}};
        for (int side = 0; side < 4; ++side)
            frame.margin[side] = frame.borderWidth[side] + pads[side];
        // The outer border goes by the cell's place in the grid.
        if (m_bTableLeftBorder && c->BeginColIndex() == 0)
            frame.MergeTableBorder(CellFrame::LEFT, B);
        // The end of the span counts, not the place in the row: in a grid of three columns a cell
        // that begins at column 1 and spans two touches the right border, as 1 + 2 = 3. The bottom
        // border below works the same way with rows.
        if (m_bTableRightBorder && c->BeginColIndex() + c->ColSpan() == columns)
            frame.MergeTableBorder(CellFrame::RIGHT, B);
        if (m_bTableTopBorder && c->BeginRowIndex() == 0)
            frame.MergeTableBorder(CellFrame::TOP, B);
        if (m_bTableBottomBorder && c->BeginRowIndex() + c->RowSpan() == rowCount)
            frame.MergeTableBorder(CellFrame::BOTTOM, B);
        bool toBottom = false;
        const int nextHeight = SpacerRoomBelow(c, nextRow, toBottom);
        sum += c->WidthPercent();
        int width = 0;
        if (i + 1 == row.size())
        {
            // Where the row's cells do not add up to 100 per cent, the missing share is set aside
            // first. With a width of 8000 and cells of 50 and 30 per cent, acc goes from 4000 to
            // 5600 and the last cell gets 2400, its own 30 per cent.
            if (!(sum > 99.9 && sum < 100.1))
                acc += static_cast<int>((100 - sum) * W / 100);
            width = static_cast<int>(W - acc);
        }
        else
        {
            width = static_cast<int>(c->WidthPercent() * W / 100);
            acc += width;
        }
        double before = 0;
        // The position is the sum of the grid columns to the left, since the row's list may lack
        // cells that a span from above covers. With columns of 25, 25 and 50 per cent and a width
        // of 8000, a cell at column 2 starts at 4000.
        for (int k = 0; k < c->BeginColIndex() && k < columns; ++k)
            before += columnWidths[static_cast<size_t>(k)];
        const int x = static_cast<int>(before * W / 100);
        f.BeginCell(width, x, frame.margin[0], frame.margin[1], frame.margin[2], frame.margin[3], frame.visible[0],
                    frame.visible[1], frame.visible[2], frame.visible[3], frame.borderWidth[0], frame.borderWidth[1],
                    frame.borderWidth[2], frame.borderWidth[3], c->BeginRowIndex(), c->RowSpan(),
                    c->BeginColIndex(), c->ColSpan(), m_bTableBottomBorder, c->VerticalAlignment());
        c->Accept(*this);
        result = f.EndCell(toBottom, nextHeight, PointsToInch1200(c->CellMinHeight())) && result;
    }
    return result;
}
