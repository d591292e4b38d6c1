// The print visitor's table layout: cell widths from per cents, the table's
// outer border merged into the cells that touch it, "to_bottom" spacer rows,
// indivisible tables kept whole, and rows split over pages.

#include "UCellGlyph.h"
#include "UException.h"
#include "UGlyphFormatBase.h"
#include "UPrintVisitorBase.h"
#include "URowSpanTableGlyph.h"
#include "USpaceCellGlyph.h"
#include "USignatureModuleVisitor.h"
#include "UTableGlyph.h"
#include "UVirtualPrintVisitor.h"

#include <algorithm>

namespace
{
int MmToInch1200(double mm)
{
    return PrintVisitorBase::MMToLayout(mm);
}

int PointsToInch1200(double points)
{
    return PrintVisitorBase::PointsToLayout(points);
}

// The cell's borders and inner margins as the formatter takes them, with
// the table's outer border merged in.
struct CellFrame
{
    bool visible[4];
    int borderWidth[4];
    int margin[4];

    enum Side
    {
        LEFT,
        RIGHT,
        TOP,
        BOTTOM
    };

    // The cell's own borders; its inner margins are border and pad on each
    // side, or none at all.
    static CellFrame Of(const UCellGlyph& c, const int pads[4], bool noMargins)
    {
        CellFrame frame{{c.LeftBorderVisible(), c.RightBorderVisible(), c.TopBorderVisible(), c.BottomBorderVisible()},
                        {PointsToInch1200(c.LeftBorderWidth()), PointsToInch1200(c.RightBorderWidth()),
                         PointsToInch1200(c.TopBorderWidth()), PointsToInch1200(c.BottomBorderWidth())},
                        {}};
        for (int side = 0; side < 4; ++side)
            frame.margin[side] = noMargins ? 0 : frame.borderWidth[side] + pads[side];
        return frame;
    }

    // Where the cell touches a drawn side of the table's outer border, it
    // shows that side at least as wide as the table's, and its content moves
    // in by what the border grew.
    void MergeTableBorder(const bool tableSides[4], const bool touches[4], int tableWidth)
    {
        for (int side = LEFT; side <= BOTTOM; ++side)
        {
            if (!tableSides[side] || !touches[side])
                continue;
            visible[side] = true;
            if (borderWidth[side] < tableWidth)
            {
                margin[side] += tableWidth - borderWidth[side];
                borderWidth[side] = tableWidth;
            }
        }
    }
};

const char kSpaceCellType[] = "SpaceCellGlyph";
} // namespace

void PrintVisitorBase::SetTableFormat(UTableGlyph* tab)
{
    ZUF_ASSERT(tab);
    if (tab == nullptr || !IsFormaterExist() || m_pFormater->HasError())
        return;
    m_nTableLeftIndent = tab->LeftIndent();
    m_dTableBorderWidth = tab->BorderWidth();
    // A hairline border of 0.001 points or less is no border.
    const bool drawn = m_dTableBorderWidth > 0.001;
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
    if (table == nullptr || !IsFormaterExist() || m_pFormater->HasError())
        return;
    if (table->IsIndivisibleTable())
    {
        USignatureModuleVisitor signature(this, m_pFormater, table);
        if (signature.CanInsertIntoCurrentPage())
            InsertSignatureIntoCurrentPage(table);
        else
            InsertSignatureIntoNextPage(table);
    }
    else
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
        CellRow& next = i < count - 1 ? rows[i + 1] : rows[i];
        // A spacer that could not leave room for the next row has shrunk
        // to nothing; the rows after it go on, to the next page if need be.
        CreateTableRow(rows[i], i, count, next);
        if (!f.EndTableRow(this, table, i, false) && table->BottomBorderVisible())
            f.ResetRowBorder();
    }
}

void PrintVisitorBase::VisitRowSpanTable(URowSpanTableGlyph* table)
{
    SetTableFormat(table);
    if (table == nullptr || !IsFormaterExist() || m_pFormater->HasError())
        return;
    GlyphFormatBase& f = *m_pFormater;
    f.SetTableColumns(table->GetColumnCount());
    f.ResetRowSpanCellInfo();
    const std::vector<double> widths = table->GetColumnWidths();
    UTableGlyph::CellMatrix& rows = table->Table();
    const int count = static_cast<int>(rows.size());
    for (int i = 0; i < count; ++i)
    {
        f.ClearRowPages();
        f.BeginTableRow(MmToInch1200(m_nTableLeftIndent));
        CellRow& next = i < count - 1 ? rows[i + 1] : rows[i];
        CreateTableRow(rows[i], i, count, next, widths);
        if (!f.EndTableRow(this, table, i, false) && table->BorderVisible())
            f.ResetRowBorder();
    }
    f.BeginLine(0);
}

bool PrintVisitorBase::IsSpaceGlyEmpty(const CellRow& row)
{
    for (const UCellGlyph* cell : row)
        if (cell == nullptr || cell->CellType() != kSpaceCellType)
            return false;
    return true;
}

int PrintVisitorBase::SpacerRoomBelow(UCellGlyph* cell, CellRow& nextRow, bool& toBottom)
{
    toBottom = cell->CellType() == kSpaceCellType && static_cast<USpaceCellGlyph*>(cell)->SpaceValue() == "to_bottom";
    if (!toBottom)
        return 0;
    UVirtualPrintVisitor measure(m_pFormater);
    measure.TakePageSetUp(*this);
    return measure.CalculateRowHeight(nextRow);
}

bool PrintVisitorBase::CreateTableRow(CellRow& row, int rowIndex, int rowCount, CellRow& next_row)
{
    if (row.empty() || !IsFormaterExist())
        return true;
    GlyphFormatBase& f = *m_pFormater;
    const int pads[4] = {MmToInch1200(m_dTableLeftPad), MmToInch1200(m_dTableRightPad),
                         MmToInch1200(m_dTableTopPad), MmToInch1200(m_dTableBottomPad)};
    const bool tableSides[4] = {m_bTableLeftBorder, m_bTableRightBorder, m_bTableTopBorder, m_bTableBottomBorder};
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
        CellFrame frame = CellFrame::Of(*c, pads, allSpace);
        const bool last = i + 1 == row.size();
        const bool touches[4] = {i == 0, last, rowIndex == 0, rowIndex + 1 == rowCount};
        frame.MergeTableBorder(tableSides, touches, B);
        bool toBottom = false;
        const int nextHeight = SpacerRoomBelow(c, next_row, toBottom);
        if (toBottom)
            ZUF_ASSERT(next_row.size() > 0);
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
    if (f.IsRowSpanCellPageListEmpty())
    {
        f.ResetColCellPageList();
        f.SetTableColumns(static_cast<int>(columnWidths.size()));
    }
    if (row.empty())
        return true;
    const int pads[4] = {MmToInch1200(m_dTableLeftPad), MmToInch1200(m_dTableRightPad),
                         MmToInch1200(m_dTableTopPad), MmToInch1200(m_dTableBottomPad)};
    const bool tableSides[4] = {m_bTableLeftBorder, m_bTableRightBorder, m_bTableTopBorder, m_bTableBottomBorder};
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
        CellFrame frame = CellFrame::Of(*c, pads, false);
        // The outer border goes by the cell's place in the grid.
        const bool touches[4] = {c->BeginColIndex() == 0, c->BeginColIndex() + c->ColSpan() == columns,
                                 c->BeginRowIndex() == 0, c->BeginRowIndex() + c->RowSpan() == rowCount};
        frame.MergeTableBorder(tableSides, touches, B);
        bool toBottom = false;
        const int nextHeight = SpacerRoomBelow(c, nextRow, toBottom);
        sum += c->WidthPercent();
        int width = 0;
        if (i + 1 == row.size())
        {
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

void PrintVisitorBase::BeginNewTablePage()
{
    GlyphFormatBase& f = *m_pFormater;
    f.EndPage(true);
    f.BeginPage(true);
    f.BeginLine(0);
    f.EndLine();
    f.SetParagraphSpace(GlyphFormatBase::m_sParagraphSpace);
    f.ResetColCellPageList();
}

bool PrintVisitorBase::InsertSignatureIntoCurrentPage(UTableGlyph* table)
{
    LayOutRows(table);
    return true;
}

bool PrintVisitorBase::InsertSignatureIntoNextPage(UTableGlyph* table)
{
    GlyphFormatBase& f = *m_pFormater;
    BeginNewTablePage();
    UTableGlyph::CellMatrix& rows = table->Table();
    const int count = static_cast<int>(rows.size());
    // A row whose spacer cannot leave room for the next row is laid out once
    // more on a fresh page; if it cannot there either, the spacer stays
    // empty and the block goes on.
    bool retried = false;
    for (int i = 0; i < count;)
    {
        f.ClearRowPages();
        f.BeginTableRow(MmToInch1200(m_nTableLeftIndent));
        CellRow& next = i < count - 1 ? rows[i + 1] : rows[i];
        const bool ok = CreateTableRow(rows[i], i, count, next);
        FormatedLogicalPage* rowPage = f.GetCurrentPage();
        const bool fit = f.EndTableRow(this, table, i, true);
        if (!fit)
            BreakCurrentRow(rowPage);
        const bool again = !ok && !retried;
        if (again)
        {
            BeginNewTablePage();
            if (table->BottomBorderVisible())
                f.ResetRowBorder();
        }
        if (!fit && table->BottomBorderVisible())
            f.ResetRowBorder();
        if (again)
        {
            retried = true;
            continue;
        }
        retried = false;
        ++i;
    }
    return true;
}

namespace
{
// Where the children of a cell stop fitting in the given height: the index
// of the first child at which their running height reaches it, or the
// number of children when it never does.
size_t FirstChildNotFitting(const FormatedLogicalPage* cell, int height)
{
    int sum = 0;
    for (size_t k = 0; k < cell->m_vChildren.size(); ++k)
    {
        sum += cell->m_vChildren[k]->m_pageHeight;
        if (sum >= height)
            return k;
    }
    return cell->m_vChildren.size();
}

int RoomLeft(const FormatedLogicalPage* page)
{
    return page->m_pageHeight - page->m_nUsedHeight - page->m_nBottomMargin - page->m_nTopMargin;
}

void CopyFrame(FormatedPageBase* to, const FormatedPageBase* from)
{
    to->m_nX = from->m_nX;
    to->m_nWidth = from->m_nWidth;
    to->m_nUsedWidth = from->m_nUsedWidth;
    to->m_nLeftMargin = from->m_nLeftMargin;
    to->m_nRightMargin = from->m_nRightMargin;
    to->m_nTopMargin = from->m_nTopMargin;
    to->m_nBottomMargin = from->m_nBottomMargin;
    to->m_nLeftBorderWidth = from->m_nLeftBorderWidth;
    to->m_nRightBorderWidth = from->m_nRightBorderWidth;
    to->m_nTopBorderWidth = from->m_nTopBorderWidth;
    to->m_nBottomBorderWidth = from->m_nBottomBorderWidth;
}

void FitToContent(FormatedPageBase* page)
{
    page->m_nWidth = page->m_nUsedWidth + page->m_nLeftMargin + page->m_nRightMargin;
    page->m_pageHeight = page->m_nTopMargin + page->m_nBottomMargin + page->m_nUsedHeight;
}
} // namespace

void PrintVisitorBase::BreakCurrentRow(FormatedLogicalPage* p_curr_row_page)
{
    ZUF_ASSERT(p_curr_row_page);
    if (p_curr_row_page == nullptr || !IsFormaterExist())
        return;
    GlyphFormatBase& f = *m_pFormater;
    FormatedLogicalPage* page = f.GetCurrentPage();
    ZUF_ASSERT(page);
    if (page == nullptr)
        return;
    const int curr_page_left_height = RoomLeft(page);
    ZUF_ASSERT(curr_page_left_height < p_curr_row_page->m_pageHeight);
    FormatedLogicalPage* cell = nullptr;
    for (FormatedPageBase* child : p_curr_row_page->m_vChildren)
    {
        if (child->m_nPageKind == FormatedPageBase::KIND_LOGICAL)
        {
            cell = static_cast<FormatedLogicalPage*>(child);
            break;
        }
    }
    if (cell == nullptr)
    {
        // Nothing to split: the row goes where it is.
        p_curr_row_page->m_pParent = page;
        page->PushPage(p_curr_row_page, false, false);
        return;
    }
    const size_t cut = FirstChildNotFitting(cell, curr_page_left_height);
    FitToContent(p_curr_row_page);
    FitToContent(cell);

    auto* rest = new FormatedLogicalPage(nullptr);
    CopyFrame(rest, p_curr_row_page);
    auto* restCell = new FormatedLogicalPage(rest);
    CopyFrame(restCell, cell);
    restCell->m_nY = cell->m_nY;
    restCell->m_bLeftBorder = true;
    restCell->m_bRightBorder = true;
    restCell->m_bTopBorder = true;
    restCell->m_bBottomBorder = false;
    restCell->m_nVertAlign = cell->m_nVertAlign;

    std::vector<FormatedPageBase*> moving(cell->m_vChildren.begin() + static_cast<std::ptrdiff_t>(cut),
                                          cell->m_vChildren.end());
    int moved = 0;
    for (FormatedPageBase* child : moving)
    {
        cell->RemovePage(child);
        child->m_nY = moved;
        child->m_pParent = restCell;
        restCell->PushPage(child, false, false);
        moved += child->m_pageHeight;
    }
    restCell->m_pageHeight = restCell->m_nTopMargin + restCell->m_nUsedHeight + restCell->m_nBottomMargin;
    cell->m_nUsedHeight -= moved;
    cell->m_bBottomBorder = true;
    cell->m_pageHeight = cell->m_nUsedHeight + cell->m_nTopMargin + cell->m_nBottomMargin;
    p_curr_row_page->m_nUsedHeight = cell->m_pageHeight;
    p_curr_row_page->m_pageHeight =
        p_curr_row_page->m_nUsedHeight + p_curr_row_page->m_nTopMargin + p_curr_row_page->m_nBottomMargin;
    p_curr_row_page->m_pParent = page;
    page->PushPage(p_curr_row_page, false, false);

    BeginNewTablePage();
    FormatedLogicalPage* fresh = f.GetCurrentPage();
    rest->PushPage(restCell, false, false);
    rest->m_pageHeight = rest->m_nUsedHeight + rest->m_nBottomMargin + rest->m_nTopMargin;
    rest->m_nY = fresh->m_nUsedHeight + fresh->m_nTopMargin;
    rest->m_pParent = fresh;
    const int left = RoomLeft(fresh);
    // A continuation that ends exactly on the bottom margin fits. One whose
    // first part is taller than a whole page would leave nothing on the
    // fresh page and move on for ever: it is placed there whole, overrunning
    // the page, as lines taller than a page are.
    if (rest->m_pageHeight <= left || FirstChildNotFitting(restCell, left) == 0)
        fresh->PushPage(rest, false, false);
    else
        BreakCurrentRow(rest);
}
