// The formatter's table operations: row and cell pages, one height per row,
// and what happens to a row that does not fit on the page.

#include "UException.h"
#include "UGlyphFormatBase.h"
#include "UPrintVisitorBase.h"
#include "URowSpanTableGlyph.h"
#include "UTableGlyph.h"

#include <algorithm>

namespace
{
// Heights of a page from its content.
void FitHeightToContent(FormatedPageBase* page)
{
    // The used height leaves out the margins: 300 used with margins of 20 and 30 gives a page
    // height of 350. A height written to m_pageHeight alone is lost the next time this runs.
    page->m_pageHeight = page->m_nUsedHeight + page->m_nBottomMargin + page->m_nTopMargin;
}

void SetHeightKeepingMargins(FormatedPageBase* page, int height)
{
    // The reverse of FitHeightToContent: both fields are written, so a later fit from content
    // arrives at the same height again and the stretch is not lost.
    page->m_pageHeight = height;
    page->m_nUsedHeight = height - page->m_nBottomMargin - page->m_nTopMargin;
}

// True when the row, placed where it is, reaches below the page's bottom
// margin of a page that already holds something.
bool RowOverruns(const FormatedLogicalPage* page, const FormatedLogicalPage* row)
{
    // Touching the margin still fits: with a page height of 1000 and a bottom margin of 100, a row
    // at 700 may be 200 high, but 201 overruns. An empty page never counts as overrun, since
    // moving the row on would gain nothing.
    return !page->m_bEmpty && row->m_pageHeight != 0 &&
           row->m_nY + row->m_pageHeight > page->m_pageHeight - page->m_nBottomMargin;
}

void MoveChildren(FormatedLogicalPage* page, int dy)
{
    // Positions are relative to the parent, so moving the direct children takes whatever they
    // contain along.
    for (FormatedPageBase* child : page->m_vChildren)
        child->m_nY += dy;
}
} // namespace

// Needs a physical page as the current page, so rows cannot nest. Afterwards the row is current
// and BeginCell hangs its cells on it, until EndTableRow makes the physical page current again.
void GlyphFormatBase::BeginTableRow(int /*unused*/)
{
    ZUF_ASSERT(m_pCurrPage);
    if (m_pCurrPage == nullptr)
        return;
    ZUF_ASSERT(m_pCurrPage->m_pParent == NULL);
    if (m_pCurrPage->m_pParent != nullptr)
        return;
    // The row joins the page's children only once EndTableRow knows where.
    auto* row = new FormatedLogicalPage(m_pCurrPage);
    row->m_nX = m_pCurrPage->m_nLeftMargin;
    // The row starts right below what the page already holds. EndTableRow tests this y against the
    // bottom margin and replaces it when the row moves.
    row->m_nY = m_pCurrPage->m_nUsedHeight + m_pCurrPage->m_nTopMargin;
    m_pCurrPage = row;
}

void GlyphFormatBase::BeginCell(int width, int leftMargin, int rightMargin, int topMargin, int bottomMargin,
                                bool leftVisible, bool rightVisible, bool topVisible, bool bottomVisible,
                                int leftWidth, int rightWidth, int topWidth, int bottomWidth, bool listIt,
                                int vertAlign)
{
    ZUF_ASSERT(m_pCurrPage);
    if (m_pCurrPage == nullptr)
        return;
    // The width used so far in the row serves as x. Start column -1 with a row span of 1 keeps the
    // cell out of the column lists and the row-span list.
    BeginCell(width, m_pCurrPage->m_nUsedWidth, leftMargin, rightMargin, topMargin, bottomMargin, leftVisible,
              rightVisible, topVisible, bottomVisible, leftWidth, rightWidth, topWidth, bottomWidth, -1, 1, -1, 0,
              listIt, vertAlign);
}

void GlyphFormatBase::BeginCell(int width, int x, int leftMargin, int rightMargin, int topMargin, int bottomMargin,
                                bool leftVisible, bool rightVisible, bool topVisible, bool bottomVisible,
                                int leftWidth, int rightWidth, int topWidth, int bottomWidth, int startRow,
                                int rowSpan, int startCol, int colSpan, bool listIt, int vertAlign)
{
    ZUF_ASSERT(m_pCurrPage);
    if (m_pCurrPage == nullptr)
        return;
    FormatedLogicalPage* row = m_pCurrPage;
    auto* cell = new FormatedLogicalPage(row);
    cell->m_nVertAlign = vertAlign;
    if (listIt)
        m_vCurrRowCells.push_back(cell);
    // A plain cell passes start column -1: it is on no column grid.
    if (startCol != -1)
    {
        ZUF_ASSERT_MSG(startCol >= 0 && colSpan >= 0 && rowSpan >= 1, "cell grid position");
        if (startCol >= 0 && colSpan >= 0)
        {
            // A cell spanning columns is entered in the list of every column it covers: start
            // column 2 with span 3 puts it in lists 2, 3 and 4, and the lists grow to 5 if there
            // are fewer.
            const size_t end = static_cast<size_t>(startCol) + static_cast<size_t>(colSpan);
            if (m_vColCells.size() < end)
                m_vColCells.resize(end);
            for (size_t c = static_cast<size_t>(startCol); c < end; ++c)
                m_vColCells[c].push_back(cell);
        }
        if (rowSpan != 1)
        {
            cell->m_bRowSpan = true;
            m_vRowSpanCells.push_back(RowSpanCell{cell, startRow, rowSpan, startCol, colSpan});
        }
        // On a grid the x decides, not the cells placed before: columns covered by a span from an
        // earlier row leave a gap that a running width would close up.
        row->m_nUsedWidth = x;
    }
    cell->m_nX = row->m_nUsedWidth + row->m_nLeftMargin;
    cell->m_nY = row->m_nTopMargin;
    cell->m_nWidth = width;
    cell->m_nLeftMargin = leftMargin;
    cell->m_nRightMargin = rightMargin;
    cell->m_nTopMargin = topMargin;
    cell->m_nBottomMargin = bottomMargin;
    cell->m_bLeftBorder = leftVisible && leftWidth > 0;
    cell->m_bRightBorder = rightVisible && rightWidth > 0;
    cell->m_bTopBorder = topVisible && topWidth > 0;
    cell->m_bBottomBorder = bottomVisible && bottomWidth > 0;
    cell->m_nLeftBorderWidth = leftWidth;
    cell->m_nRightBorderWidth = rightWidth;
    cell->m_nTopBorderWidth = topWidth;
    cell->m_nBottomBorderWidth = bottomWidth;
    m_pCurrPage = cell;
    // Lines inside a cell never break a page: only whole rows move.
    m_bAutoPageBreak = false;
    // The line is opened last because it belongs to the cell, which must be the current page by
    // now. EndCell closes it and turns automatic page breaks on again.
    BeginLine(0);
}

bool GlyphFormatBase::EndCell(bool toBottom, int spaceBelow, int minHeight)
{
    // The last line has to be closed before the height is taken from the content, or it would not
    // be counted.
    EndLine();
    FormatedLogicalPage* cell = m_pCurrPage;
    ZUF_ASSERT(cell);
    if (cell == nullptr)
        return false;
    FitHeightToContent(cell);
    if (cell->m_pageHeight < minHeight)
        SetHeightKeepingMargins(cell, minHeight);
    m_pCurrPage = static_cast<FormatedLogicalPage*>(cell->m_pParent);
    ZUF_ASSERT(m_pCurrPage);
    if (m_pCurrPage == nullptr)
    {
        m_pCurrPage = cell;
        return false;
    }
    FormatedLogicalPage* row = m_pCurrPage;
    bool roomLeft = true;
    if (toBottom)
    {
        // The room runs from the row's top to the bottom margin of the page set-up, less the space
        // to be kept below. For a page height of 1000, margin 100, row at 600 and 50 below, 250 is
        // left.
        const int free = m_nPageHeight - m_nBottomMargin - row->m_nY - spaceBelow;
        if (free < 0)
        {
            // With no room the cell collapses to zero height but is still pushed into the row
            // below, so the row keeps its full set of cells and false tells the caller about it.
            cell->m_nUsedHeight = 0;
            cell->m_pageHeight = 0;
            roomLeft = false;
        }
        else
        {
            cell->m_nUsedHeight = free;
            cell->m_pageHeight = cell->m_nBottomMargin + cell->m_nTopMargin + free;
            // Right under the header the cell opens the table's part on
            // this page, so it closes it at the top.
            if (row->m_nY < m_nHeaderBottom + 100)
                cell->m_bTopBorder = true;
        }
    }
    row->PushPage(cell, false, false);
    m_bAutoPageBreak = true;
    return roomLeft;
}

// Callers must keep their own pointer to the row, because the current page changes here and the
// row is not yet among the page's children. When a check fails, the current page stays as it was.
bool GlyphFormatBase::LeaveRowPage()
{
    ZUF_ASSERT(m_pCurrPage);
    if (m_pCurrPage == nullptr)
        return false;
    FormatedLogicalPage* row = m_pCurrPage;
    auto* page = static_cast<FormatedLogicalPage*>(row->m_pParent);
    ZUF_ASSERT(page);
    if (page == nullptr)
        return false;
    ZUF_ASSERT(page->m_pParent == NULL);
    if (page->m_pParent != nullptr)
        return false;
    m_pCurrPage = page;
    // The row's height is taken from its content only now, after its cells have been pushed.
    FitHeightToContent(row);
    return true;
}

// Expects the caller to have taken the title row off the old page when row 1 moves. It does not
// place the row itself: the caller sets its parent and y and pushes it.
int GlyphFormatBase::PlaceRowOnFreshPage(PrintVisitorBase* visitor, UTableGlyph* table, int row)
{
    FormatedLogicalPage* page = m_pCurrPage;
    int y = page->m_nUsedHeight + m_sParagraphSpace + page->m_nTopMargin;
    if (table->NeedNewTitle() && row >= 1)
    {
        if (row == 1)
        {
            // The title row goes along with the first row under it.
            if (m_pTitleRowPage != nullptr)
            {
                m_pTitleRowPage->m_pParent = page;
                m_pTitleRowPage->m_nY = y;
                page->PushPage(m_pTitleRowPage, false, false);
                // Once the title is on the new page the pointer is dropped, so it cannot be pushed
                // a second time.
                m_pTitleRowPage = nullptr;
            }
            // With the list empty, a later ResetRowBorder finds no cells to give a bottom border
            // until ClearRowPages fills it again.
            m_vPrevRowCells.clear();
        }
        else
        {
            // Later rows start the page with a fresh copy of the title row,
            // laid out again by the visitor.
            page->m_nUsedHeight += m_sParagraphSpace;
            RepeatTitleRow(visitor, table);
            page = m_pCurrPage;
        }
        // Read again now that the title is on the page: the row follows it directly, without the
        // paragraph gap in the first value of y.
        y = page->m_nUsedHeight + page->m_nTopMargin;
    }
    else if (table->BorderVisible())
    {
        // The row is now the first of the table on this page, with no row above it to draw the
        // line, so its cells draw their own top border.
        for (FormatedLogicalPage* cell : m_vCurrRowCells)
            cell->m_bTopBorder = true;
    }
    return y;
}

// The declared type of table selects the plain EndTableRow, also when a row-span table is being
// broken. Row 0 cannot lead back here, because PlaceRowOnFreshPage repeats the title for rows from
// 2 on.
void GlyphFormatBase::RepeatTitleRow(PrintVisitorBase* visitor, UTableGlyph* table)
{
    ZUF_ASSERT(visitor);
    if (visitor == nullptr || table->Table().empty())
        return;
    BeginTableRow(0);
    std::vector<UCellGlyph*>& title = table->Table()[0];
    visitor->CreateTableRow(title, 0, 0, title);
    EndTableRow(visitor, table, 0, false);
    // The copy's cells are no cells of the row being moved.
    if (!m_vCurrRowCells.empty())
        m_vCurrRowCells.pop_back();
}

bool GlyphFormatBase::EndTableRow(PrintVisitorBase* visitor, UTableGlyph* table, int row, bool probe)
{
    ZUF_ASSERT(table);
    FormatedLogicalPage* rowPage = m_pCurrPage;
    if (table == nullptr || !LeaveRowPage())
        return false;
    for (FormatedPageBase* cell : rowPage->m_vChildren)
    {
        // A cell lower than the row keeps its content where its vertical
        // alignment puts it.
        const int dy = rowPage->m_pageHeight - cell->m_pageHeight;
        cell->m_pageHeight = rowPage->m_pageHeight;
        if (cell->m_nPageKind != FormatedPageBase::KIND_LOGICAL || dy <= 0)
            continue;
        if (cell->m_nVertAlign == 1)
            MoveChildren(static_cast<FormatedLogicalPage*>(cell), dy / 2);
        else if (cell->m_nVertAlign == 2)
            MoveChildren(static_cast<FormatedLogicalPage*>(cell), dy);
    }
    FormatedLogicalPage* page = m_pCurrPage;
    if (!RowOverruns(page, rowPage))
    {
        page->PushPage(rowPage, false, false);
        if (row == 0 && table->NeedNewTitle())
        {
            // Remembered so that, if row 1 does not fit, the title can leave this page with it
            // instead of standing alone at the bottom.
            m_pTitleRowPage = rowPage;
            m_nTitleRowHeight = rowPage->m_nUsedHeight;
        }
        return true;
    }
    // The visitor splits the row itself.
    if (probe)
        return false;
    // Taken off before the page is ended; PlaceRowOnFreshPage pushes the same title row onto the
    // next page.
    if (row == 1 && table->NeedNewTitle() && m_pTitleRowPage != nullptr)
        page->RemovePage(m_pTitleRowPage);
    // A page holding little beyond its header is not broken again: a row
    // taller than a page is placed on it anyway.
    if (page->m_nUsedHeight > 0.2 * page->m_nTopMargin + m_nHeaderBottom)
    {
        EndPage(true);
        BeginPage(true);
        page = m_pCurrPage;
    }
    const int y = PlaceRowOnFreshPage(visitor, table, row);
    page = m_pCurrPage;
    if (table->NeedNewTitle() && row >= 1)
    {
        for (auto& column : m_vColCells)
            column.clear();
    }
    // The row was made for the old page, so both its parent and its y have to be set anew before
    // it is pushed.
    rowPage->m_pParent = page;
    rowPage->m_nY = y;
    page->PushPage(rowPage, false, false);
    return false;
}

bool GlyphFormatBase::EndTableRow(PrintVisitorBase* visitor, URowSpanTableGlyph* table, int row, bool /*unused*/)
{
    ZUF_ASSERT(table);
    FormatedLogicalPage* rowPage = m_pCurrPage;
    ZUF_ASSERT(rowPage);
    if (table == nullptr || rowPage == nullptr || rowPage->m_pParent == nullptr)
    {
        ZUF_ASSERT(rowPage == nullptr || rowPage->m_pParent != nullptr);
        return false;
    }
    std::vector<int> sums;
    GetTableRowHeight(row, sums);
    // Unlike the row height, this counts spans that are still open at their full height, so it
    // shows what the tallest column needs and is compared with the room left on the page.
    const int tallest = GetTableRowMaxHeight(row);
    const FormatedPageBase* before = rowPage->m_pParent;
    const int room = before->m_pageHeight - before->m_nUsedHeight - before->m_nBottomMargin - before->m_nTopMargin;
    // Must run while the row is still the current page, because it writes the stretched height
    // into m_pCurrPage. LeaveRowPage then derives the row's final height from the used height.
    AdjustTableRowHeight(row);
    m_pCurrPage = rowPage;
    if (!LeaveRowPage())
        return false;
    for (FormatedPageBase* cell : rowPage->m_vChildren)
        cell->m_pageHeight = rowPage->m_pageHeight;
    FormatedLogicalPage* page = m_pCurrPage;
    // This strategy breaks before the row is placed, and already when the tallest column exactly
    // fills the room: 600 needed with 600 left moves the row.
    if (table->GetNewPageStrategy() == 1 && tallest >= room)
    {
        if (row == 1 && table->NeedNewTitle() && m_pTitleRowPage != nullptr)
            page->RemovePage(m_pTitleRowPage);
        if (table->BorderVisible())
        {
            // The previous row becomes the last one on the page being ended, so its cells close
            // the table at the bottom.
            for (FormatedLogicalPage* cell : m_vPrevRowCells)
                cell->m_bBottomBorder = true;
        }
        EndPage(true);
        BeginPage(true);
        page = m_pCurrPage;
        int y = page->m_nUsedHeight + m_sParagraphSpace + page->m_nTopMargin;
        if (table->NeedNewTitle() && row >= 1)
        {
            y = PlaceRowOnFreshPage(visitor, table, row);
            page = m_pCurrPage;
        }
        rowPage->m_pParent = page;
        rowPage->m_nY = y;
    }
    bool placed = true;
    if (RowOverruns(page, rowPage))
    {
        // Strategy 0 cuts open spans and continues them on the next page; other strategies keep
        // the cells whole.
        if (table->GetNewPageStrategy() != 0)
            InsertLastRowInNewPage(visitor, table, rowPage, row);
        else
            CopyAndBeginNewPage(visitor, table, rowPage, row);
        placed = false;
    }
    else
    {
        page->PushPage(rowPage, false, false);
        if (row == 0 && table->NeedNewTitle())
        {
            m_pTitleRowPage = rowPage;
            m_nTitleRowHeight = rowPage->m_nUsedHeight;
        }
    }
    // Comes last because splitting the row still looks up the spans that end in it.
    ResetRowSpanCellPageList(row);
    return placed;
}

// Opens no page of its own: the row goes on whichever page is current, below the gap or the title,
// even if it reaches into the bottom margin.
void GlyphFormatBase::InsertLastRowInNewPage(PrintVisitorBase* visitor, UTableGlyph* table,
                                             FormatedLogicalPage* rowPage, int row)
{
    FormatedLogicalPage* page = m_pCurrPage;
    if (row == 1 && table->NeedNewTitle() && m_pTitleRowPage != nullptr)
        page->RemovePage(m_pTitleRowPage);
    const int y = PlaceRowOnFreshPage(visitor, table, row);
    page = m_pCurrPage;
    rowPage->m_pParent = page;
    rowPage->m_nY = y;
    page->PushPage(rowPage, false, false);
}

void GlyphFormatBase::CopyAndBeginNewPage(PrintVisitorBase* visitor, UTableGlyph* table,
                                          FormatedLogicalPage* rowPage, int row)
{
    FormatedLogicalPage* page = m_pCurrPage;
    if (row == 1 && table->NeedNewTitle() && m_pTitleRowPage != nullptr)
        page->RemovePage(m_pTitleRowPage);
    std::vector<FormatedLogicalPage*> copies;
    // On a page that holds little beyond its header nothing is split: the row is placed there
    // whole and the list of copies stays empty.
    if (page->m_nUsedHeight > 0.2 * page->m_nTopMargin + m_nHeaderBottom)
    {
        std::vector<FormatedLogicalPage*> movers;
        std::vector<RowSpanCell> continuing;
        for (size_t c = 0; c < m_vColCells.size(); ++c)
        {
            if (m_vColCells[c].empty())
                continue;
            // The last cell of a column is the one that reaches into this row: either a cell of
            // the row or a span from further up.
            FormatedLogicalPage* last = m_vColCells[c].back();
            // A cell spanning columns moves once.
            if (c > 0 && !m_vColCells[c - 1].empty() && m_vColCells[c - 1].back() == last)
                continue;
            const RowSpanCell* entry = FindRowSpanCell(last);
            if (entry == nullptr)
            {
                for (auto& column : m_vColCells)
                    std::erase(column, last);
                movers.push_back(last);
                continue;
            }
            FormatedLogicalPage* mover = last;
            if (entry->startRow != row)
            {
                // The part of a span begun on an earlier row continues on
                // the next page as a copy; the original stays here.
                mover = new FormatedLogicalPage(page, last, this);
                copies.push_back(mover);
            }
            // A span that goes on past this row starts with its margins alone. One that ends here
            // needs its content: a last child at y 120 with 80 used and a top margin of 20 gives a
            // used height of 180.
            mover->m_nUsedHeight = 0;
            FitHeightToContent(mover);
            if (!mover->m_vChildren.empty() && entry->EndRow() == row)
            {
                const FormatedPageBase* child = mover->m_vChildren.back();
                mover->m_nUsedHeight = child->m_nY + child->m_nUsedHeight - mover->m_nTopMargin;
                FitHeightToContent(mover);
            }
            if (entry->startRow + 1 != row)
            {
                last->m_nUsedHeight = 0;
                FitHeightToContent(last);
            }
            // The entry keeps its original rows, so EndRow still names the right row after the
            // page break. It is collected apart because the old list is needed until the old
            // page's heights are settled.
            continuing.push_back(RowSpanCell{mover, entry->startRow, entry->rowSpan, entry->startCol, entry->colSpan});
            movers.push_back(mover);
        }
        if (!m_vRowSpanCells.empty())
        {
            int lastRow = 0;
            for (const RowSpanCell& entry : m_vRowSpanCells)
                lastRow = std::max(lastRow, entry.EndRow());
            // Runs while the column and span lists still describe the old page. A span from row 2
            // over 3 rows ends in row 4, and the highest such row is used here.
            AdjustTableRowHeight(lastRow);
        }
        int tallest = 0;
        for (const FormatedLogicalPage* mover : movers)
            tallest = std::max(tallest, mover->m_pageHeight);
        // The moved cells get one common height, since they stand side by side in the row on the
        // new page.
        for (FormatedLogicalPage* mover : movers)
        {
            if (mover->m_pageHeight < tallest)
                SetHeightKeepingMargins(mover, tallest);
        }
        rowPage->m_nUsedHeight = tallest;
        FitHeightToContent(rowPage);
        const size_t columns = m_vColCells.size();
        // The column lists start afresh with the moved cells, so heights left behind on the old
        // page no longer add to the sums of later rows.
        m_vColCells.assign(std::max(columns, movers.size()), {});
        for (size_t k = 0; k < movers.size(); ++k)
            m_vColCells[k].push_back(movers[k]);
        m_vRowSpanCells = std::move(continuing);
        EndPage(true);
        BeginPage(true);
        page = m_pCurrPage;
    }
    const int y = PlaceRowOnFreshPage(visitor, table, row);
    page = m_pCurrPage;
    for (FormatedLogicalPage* copy : copies)
    {
        // The copies were made with the old page as parent. They join the row here, before the row
        // itself is pushed onto the new page.
        copy->m_pParent = rowPage;
        rowPage->PushPage(copy, false, false);
    }
    rowPage->m_pParent = page;
    rowPage->m_nY = y;
    page->PushPage(rowPage, false, false);
}

GlyphFormatBase::RowSpanCell* GlyphFormatBase::FindRowSpanCell(const FormatedLogicalPage* cell)
{
    // Found by identity. A cell whose span has ended keeps m_bRowSpan but has no entry any more,
    // so null does not prove that it never spanned rows. The pointer holds good only until the
    // list changes.
    for (RowSpanCell& entry : m_vRowSpanCells)
        if (entry.cell == cell)
            return &entry;
    return nullptr;
}

bool GlyphFormatBase::HasNonRowSpanPage() const
{
    // Looks at the last cell of each column. GetTableRowHeight and AdjustTableRowHeight both
    // branch on this, and must agree, because the sums are laid out differently in the two cases.
    for (const auto& column : m_vColCells)
        if (!column.empty() && !column.back()->m_bRowSpan)
            return true;
    return false;
}

int GlyphFormatBase::GetTableRowMaxHeight(int /*unused*/)
{
    int tallest = 0;
    for (const auto& column : m_vColCells)
    {
        int sum = 0;
        for (FormatedLogicalPage* cell : column)
        {
            FitHeightToContent(cell);
            // An open span counts in full even if it ends rows later: a plain cell of 200 above a
            // span of 500 makes 700.
            if (!cell->m_bRowSpan || FindRowSpanCell(cell) != nullptr)
                sum += cell->m_pageHeight;
        }
        tallest = std::max(tallest, sum);
    }
    return tallest;
}

// Sums run over all cells listed in a column, not just those of this row. Take a span of 500 over
// rows 0 and 1 beside cells of 200 and 150. Row 0 gives sums 0 and 200 and answers 200; row 1
// gives 500 and 350 and answers 500.
int GlyphFormatBase::GetTableRowHeight(int row, std::vector<int>& columnSums)
{
    int answer = 0;
    if (HasNonRowSpanPage())
    {
        for (const auto& column : m_vColCells)
        {
            int sum = 0;
            for (FormatedLogicalPage* cell : column)
            {
                FitHeightToContent(cell);
                if (!cell->m_bRowSpan)
                {
                    sum += cell->m_pageHeight;
                    continue;
                }
                // A span counts in the row where it ends.
                const RowSpanCell* entry = FindRowSpanCell(cell);
                if (entry != nullptr && entry->EndRow() == row)
                    sum += cell->m_pageHeight;
            }
            // One sum per column, empty columns included, so the index of a sum is the index of
            // its column.
            columnSums.push_back(sum);
            answer = std::max(answer, sum);
        }
        return answer;
    }
    for (const auto& column : m_vColCells)
    {
        if (column.empty())
            continue;
        FormatedLogicalPage* last = column.back();
        const RowSpanCell* entry = FindRowSpanCell(last);
        if (entry == nullptr)
            continue;
        FitHeightToContent(last);
        // Here columns without an open span are skipped, so the sums are packed and their index is
        // no longer the column number. Only spans starting in this row count toward the answer.
        columnSums.push_back(last->m_pageHeight);
        if (entry->startRow == row)
            answer = std::max(answer, last->m_pageHeight);
    }
    return answer;
}

void GlyphFormatBase::AdjustTableRowHeight(int row)
{
    std::vector<int> sums;
    const int height = GetTableRowHeight(row, sums);
    if (HasNonRowSpanPage())
    {
        for (size_t c = 0; c < m_vColCells.size() && c < sums.size(); ++c)
        {
            const int sum = sums[c];
            // A sum of 0 is typical of a column holding just a span that ends later; it must not
            // be stretched yet.
            if (sum == 0 || sum >= height || m_vColCells[c].empty())
                continue;
            FormatedLogicalPage* last = m_vColCells[c].back();
            // A cell spanning columns is the last one in neighbouring lists and is stretched once,
            // at its first column.
            if (c > 0 && !m_vColCells[c - 1].empty() && m_vColCells[c - 1].back() == last)
                continue;
            if (last->m_bRowSpan)
            {
                const RowSpanCell* entry = FindRowSpanCell(last);
                if (entry != nullptr && entry->EndRow() == row && last->m_pageHeight < height)
                    SetHeightKeepingMargins(last, height + last->m_pageHeight - sum);
                continue;
            }
            // The last cell takes up the whole difference: with a height of 500, a column sum of
            // 350 and a last cell of 150, it grows to 300.
            SetHeightKeepingMargins(last, height + last->m_pageHeight - sum);
            if (m_pCurrPage != nullptr)
            {
                m_pCurrPage->m_pageHeight = last->m_pageHeight;
                m_pCurrPage->m_nUsedHeight = last->m_nUsedHeight;
            }
            // The content follows the growth: of 150 added, alignment 1 moves it down 75 and
            // alignment 2 the full 150.
            if (last->m_nVertAlign == 1)
                MoveChildren(last, (height - sum) / 2);
            else if (last->m_nVertAlign == 2)
                MoveChildren(last, height - sum);
        }
        return;
    }
    size_t k = 0;
    for (const auto& column : m_vColCells)
    {
        if (column.empty())
            continue;
        FormatedLogicalPage* last = column.back();
        const RowSpanCell* entry = FindRowSpanCell(last);
        if (entry == nullptr)
            continue;
        // The counter must advance under exactly the tests GetTableRowHeight uses when it adds a
        // sum, and before the check of the start row, or later columns would read the wrong sum.
        const int sum = sums[k++];
        if (entry->startRow != row)
            continue;
        last->m_pageHeight = height + last->m_pageHeight - sum;
        if (m_pCurrPage != nullptr)
            m_pCurrPage->m_pageHeight = height + m_pCurrPage->m_pageHeight - sum;
    }
}

void GlyphFormatBase::ResetRowSpanCellPageList(int row)
{
    // A span from row 1 over 3 rows ends in row 3: it stays listed after rows 1 and 2 and is
    // dropped after row 3.
    std::erase_if(m_vRowSpanCells, [row](const RowSpanCell& entry) { return row >= entry.EndRow(); });
    if (m_vRowSpanCells.empty())
    {
        // With no span open, the rows so far form a finished block and the next row's sums start
        // from zero. The lists merely refer to the cells, which live on in their rows.
        for (auto& column : m_vColCells)
            column.clear();
    }
}

void GlyphFormatBase::ClearRowPages()
{
    m_vPrevRowCells = std::move(m_vCurrRowCells);
    // A vector that was moved from is in an unspecified state, so it is emptied explicitly before
    // the next row adds cells.
    m_vCurrRowCells.clear();
}

void GlyphFormatBase::ResetRowBorder()
{
    for (FormatedLogicalPage* cell : m_vPrevRowCells)
        cell->m_bBottomBorder = true;
}

void GlyphFormatBase::ResetFirstRowPage()
{
    // Forgets the title without deleting it, as it belongs to the page it was pushed on.
    // EndTableRow notes a title only when row 0 fits where it was laid out, so without this a
    // table could pull along the title of the one before.
    m_pTitleRowPage = nullptr;
    m_nTitleRowHeight = 0;
}

void GlyphFormatBase::SetTableColumns(int count)
{
    ZUF_ASSERT(count >= 0);
    // A negative count becomes 0. Lists that remain keep their cells, and BeginCell adds more
    // lists when a cell reaches beyond the count.
    m_vColCells.resize(static_cast<size_t>(std::max(count, 0)));
}

// Splits a row at the bottom margin: what fits stays, the rest moves into a new row page. The
// caller has to place that page, since it is not among the parent's children. It comes back
// without cells when nothing had to be cut.
FormatedLogicalPage* GlyphFormatBase::AdjustRowPageHeight(FormatedLogicalPage* row_page, bool topBorder)
{
    ZUF_ASSERT(row_page);
    if (row_page == nullptr || row_page->m_pParent == nullptr)
        return nullptr;
    const FormatedPageBase* page = row_page->m_pParent;
    // The room is measured from the row's own top, the same origin as the cells' y.
    const int room = page->m_pageHeight - page->m_nBottomMargin - row_page->m_nY;
    auto* next = new FormatedLogicalPage(row_page->m_pParent);
    next->m_nX = row_page->m_nX;
    next->m_nWidth = row_page->m_nWidth;
    next->m_nLeftMargin = row_page->m_nLeftMargin;
    next->m_nRightMargin = row_page->m_nRightMargin;
    next->m_nTopMargin = row_page->m_nTopMargin;
    next->m_nBottomMargin = row_page->m_nBottomMargin;
    int rowHeight = 0;
    for (FormatedPageBase* child : row_page->m_vChildren)
    {
        if (child->m_nPageKind != FormatedPageBase::KIND_LOGICAL)
            continue;
        auto* cell = static_cast<FormatedLogicalPage*>(child);
        int sum = cell->m_nY + cell->m_nTopMargin;
        size_t cut = cell->m_vChildren.size();
        for (size_t k = 0; k < cell->m_vChildren.size(); ++k)
        {
            sum += cell->m_vChildren[k]->m_pageHeight;
            // The cut falls before the first child that goes too far. With room 500, a cell at 0,
            // a top margin of 20 and children of 200, the sums are 220, 420 and 620, so the third
            // child moves.
            if (sum > room)
            {
                cut = k;
                break;
            }
        }
        // A cell that fits entirely stays whole and gets no counterpart in the new row.
        if (cut == cell->m_vChildren.size())
            continue;
        auto* rest = new FormatedLogicalPage(next);
        rest->m_nX = cell->m_nX;
        rest->m_nY = cell->m_nY;
        rest->m_nWidth = cell->m_nWidth;
        rest->m_nLeftMargin = cell->m_nLeftMargin;
        rest->m_nRightMargin = cell->m_nRightMargin;
        rest->m_nTopMargin = cell->m_nTopMargin;
        rest->m_nBottomMargin = cell->m_nBottomMargin;
        rest->m_bLeftBorder = cell->m_bLeftBorder;
        rest->m_bRightBorder = cell->m_bRightBorder;
        // The caller decides whether the continued part opens with a line; the part left behind is
        // closed with a bottom border further down.
        rest->m_bTopBorder = topBorder;
        rest->m_bBottomBorder = false;
        rest->m_nLeftBorderWidth = cell->m_nLeftBorderWidth;
        rest->m_nRightBorderWidth = cell->m_nRightBorderWidth;
        rest->m_nTopBorderWidth = cell->m_nTopBorderWidth;
        rest->m_nBottomBorderWidth = cell->m_nBottomBorderWidth;
        const int firstY = cell->m_vChildren[cut]->m_nY;
        for (size_t k = cut; k < cell->m_vChildren.size(); ++k)
        {
            FormatedPageBase* moved = cell->m_vChildren[k];
            moved->m_pParent = rest;
            // The first moved child lands at the top margin and the others keep their distance:
            // with a margin of 20, children at 420 and 620 go to 20 and 220.
            moved->m_nY = moved->m_nY - firstY + rest->m_nTopMargin;
            rest->m_vChildren.push_back(moved);
            // The children are added without PushPage, so their extent is reported by hand; the
            // height fitted below is taken from the used height.
            rest->NoteChildPlaced(moved->m_nX, moved->m_nY, moved->m_nWidth, moved->m_pageHeight, false);
        }
        // Drops the pointers without deleting anything: the moved children now belong to the new
        // cell.
        cell->m_vChildren.resize(cut);
        FitHeightToContent(rest);
        // The new row takes over the cell only when PushPage succeeds; otherwise it still belongs
        // to this method.
        if (!next->PushPage(rest, true, false))
            delete rest;
        cell->m_bBottomBorder = true;
        cell->m_pageHeight = sum;
        rowHeight = std::max(rowHeight, sum);
    }
    if (rowHeight > 0)
    {
        // The cells of the row are levelled again, because cutting gave them different heights. A
        // row height of 0 means no cell was cut, and the old heights stand.
        for (FormatedPageBase* child : row_page->m_vChildren)
            child->m_pageHeight = rowHeight;
        row_page->m_pageHeight = rowHeight;
    }
    return next;
}

void GlyphFormatBase::DeletePage(FormatedLogicalPage* page)
{
    if (page == nullptr)
        return;
    // The parent has to let go of the page first, or its child list would keep a pointer to
    // deleted memory.
    if (page->m_pParent != nullptr && page->m_pParent->m_nPageKind == FormatedPageBase::KIND_LOGICAL)
        static_cast<FormatedLogicalPage*>(page->m_pParent)->RemovePage(page);
    delete page;
}
