/*
 * Keeps a grid of child edit cells in one flat, row-major list and scrolls by moving the cells
 * themselves instead of painting at an offset. BuildCells creates the list from the row and column
 * counts, the pane height and mWidthList, replacing whatever was there; other methods find a cell
 * through GetCell or IndexOf. mScrollPos and mLastVisible hold the visible part in content
 * coordinates and must change together with the cell positions, because Tab handling compares cell
 * edges with them. Edit messages from the cells pass through HandleChildMessage, which mails the
 * parent when a text has changed.
 */
#include "UTable.h"

#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UCtrlAbstractFactory.h"
#include "UEditText.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UObjectData.h"

#include <algorithm>
#include <cstring>

namespace
{
void ReportTable(const char* what)
{
    UException::Assert(what, "", __FILE__, __LINE__);
}

std::string CaptionOf(UWidget* cell)
{
    // A missing cell and a cell without a caption both give an empty string, so callers can
    // compare and sort texts without testing for null.
    const char* caption = cell != nullptr ? cell->GetCaption() : nullptr;
    return caption != nullptr ? caption : "";
}

// Callback for ForEach in MoveChildren. The data pointer refers to a UPoint on that method's
// stack, so it must not be kept after the call. Children that are not graph objects have no
// position and are skipped.
void MoveChild(UObjectData* child, void* data)
{
    if (auto* graph = dynamic_cast<UGraphObject*>(child))
        graph->MoveBy(*static_cast<const UPoint*>(data));
}
} // namespace

// The factory argument goes to the base class, while the cells are made by the factory that
// RudevUrudev returns for type 0.
UTable::UTable(UObject* parent, int id, short x, short y, short width, short height, UCtrlAbstractFactory* factory)
    : UScrollArea(parent, id, x, y, width, height, factory), mCtrlFactory(RudevUrudev::GetCtrlFactory(static_cast<UCtrlFactoryType>(0))),
      mLastVisible(width, height), mViewWidth(width), mViewHeight(height)
{
    InitFocus();
    for (int corner = 0; corner < 4; ++corner)
        SetCornerEnable(static_cast<UCornerDirection>(corner), false);
    if (mRowNumber > 0 && mColumnNumber > 0)
        BuildCells();
}

UTable::~UTable() = default;

UWidget* UTable::GetCell(int row, int column) const
{
    // The column needs its own upper check: with 3 columns, (0, 3) would otherwise give index 3,
    // which is the cell (1, 0). A row that is too large is caught by the list size below.
    if (row < 0 || column < 0 || column >= mColumnNumber)
        return nullptr;
    // Row-major position: with 3 columns, row 2 and column 1 give 1 + 2 * 3 = 7.
    const size_t at = static_cast<size_t>(column) + static_cast<size_t>(row) * static_cast<size_t>(mColumnNumber);
    return at < mEditTextList.size() ? mEditTextList[at] : nullptr;
}

int UTable::IndexOf(const UGraphObject* cell) const
{
    // The list can hold null entries where the factory made no cell, so a search for null could
    // wrongly find one of them.
    if (cell == nullptr)
        return -1;
    const auto found = std::find(mEditTextList.begin(), mEditTextList.end(), cell);
    return found == mEditTextList.end() ? -1 : static_cast<int>(found - mEditTextList.begin());
}

// Deletes the old cells and makes a new set. Pointers to earlier cells, including any placed by
// SetItem, are invalid afterwards. The counts must be positive and mWidthList must have one entry
// for each column; otherwise the old cells stay.
void UTable::BuildCells()
{
    if (!(mColumnNumber > 0 && mRowNumber > 0))
    {
        ReportTable("mColumnNumber>0 && mRowNumber>0");
        return;
    }
    if (mWidthList.size() != static_cast<size_t>(mColumnNumber))
    {
        ReportTable("mWidthList.size()==mColumnNumber");
        return;
    }
    // The scroll position is reset unless a cell is being edited. In that case it is kept, and the
    // new cells are laid out at the scrolled place.
    if (mEditingItem < 0)
    {
        mScrollPos = UPoint(0, 0);
        mLastVisible = UPoint(static_cast<short>(GetWidth() - 1), static_cast<short>(GetHeight() - 1));
    }
    for (UWidget* cell : mEditTextList)
        delete cell;
    mEditTextList.clear();
    // The edited cell has just been deleted, so its index must not survive into the new list.
    mEditingItem = -1;
    if (mCtrlFactory == nullptr)
        return;
    // Positions include the header and the current scroll. With a header height of 20, a scroll of
    // 30 and a pane height of 25, row 0 starts at -10 and row 1 at 15.
    int y = mTopHeaderHeight - mScrollPos.GetY();
    for (int r = 0; r < mRowNumber; ++r, y += mPaneHeight)
    {
        int x = mLeftHeaderWidth - mScrollPos.GetX();
        for (int c = 0; c < mColumnNumber; ++c)
        {
            const int w = mWidthList[static_cast<size_t>(c)];
            UEditText* cell = mCtrlFactory->CreateEditText(this, -1, static_cast<short>(x), static_cast<short>(y),
                                                           static_cast<short>(w), mPaneHeight);
            if (cell != nullptr)
            {
                for (int corner = 0; corner < 4; ++corner)
                    cell->SetCornerEnable(static_cast<UCornerDirection>(corner), false);
                for (int k = 0; k < kCellImageCount; ++k)
                    if (!mCellImageNames[k].empty())
                        cell->SetPasteImgName(mCellImageNames[k].c_str(), static_cast<UWidgetState>(k));
            }
            // A null cell is stored too. Leaving it out would shift the later entries and break
            // the row and column arithmetic of GetCell.
            mEditTextList.push_back(cell);
            x += w;
        }
    }
}

// ---- sizes ----

int UTable::GetContentSizeX()
{
    // The width is summed over the cells of row 0, so it stands for the whole grid and leaves out
    // the left header. A missing cell is reported and adds nothing.
    int width = 0;
    for (int c = 0; c < mColumnNumber; ++c)
    {
        UWidget* cell = GetCell(0, c);
        if (cell == nullptr)
        {
            ReportTable("item");
            continue;
        }
        width += cell->GetWidth();
    }
    return width;
}

int UTable::GetContentSizeY()
{
    return mPaneHeight * mRowNumber;
}

int UTable::GetUnitIncrementX()
{
    return mEditTextList.empty() ? 0 : 10;
}

int UTable::GetUnitIncrementY()
{
    // One step scrolls by a whole row. An empty grid gives 0, so there is no movement.
    return mEditTextList.empty() ? 0 : mPaneHeight;
}

int UTable::GetBlockIncrementX()
{
    UFontDescriptor* font = RudevUrudev::GetSystemFont();
    // A page is the view width less the width of one "M", which leaves a small overlap between
    // pages: a view of 200 with an 8 wide letter scrolls by 192.
    return mViewWidth - (font != nullptr ? font->GetStringDim("M").width : 0);
}

int UTable::GetBlockIncrementY()
{
    if (mPaneHeight < 0)
        ReportTable("mPaneHeight>0");
    if (mEditTextList.empty() || mPaneHeight <= 0)
        return 0;
    // Integer division rounds the page down to whole rows: a view height of 110 and a pane height
    // of 25 give 4 * 25 = 100. The test above also keeps a zero pane height out of the division.
    return mViewHeight / mPaneHeight * mPaneHeight;
}

// ---- cells ----

void UTable::SetItem(int row, int column, UWidget* widget)
{
    if (!(row >= 0 && row <= mRowNumber && column >= 0 && column <= mColumnNumber))
        ReportTable("(row>=0) && (row<=mRowNumber) && (column>=0) && (column<=mColumnNumber)");
    const long long at = static_cast<long long>(column) + static_cast<long long>(row) * mColumnNumber;
    if (widget == nullptr || row < 0 || column < 0 || column >= std::max<int>(mColumnNumber, 1) || at < 0 ||
        at >= static_cast<long long>(mEditTextList.size()))
        return;
    UWidget*& place = mEditTextList[static_cast<size_t>(at)];
    UPoint target(static_cast<short>(column * mPaneWidth), static_cast<short>(row * mPaneHeight));
    if (place != nullptr)
    {
        // The position has to be copied before the old cell is deleted. It already contains the
        // scroll and the headers, so the new widget lands exactly where the old one was.
        target = *place->GetPosi();
        delete place;
    }
    place = widget;
    // MoveBy takes a distance, so the widget's present position is subtracted from the target.
    widget->MoveBy(UPoint(static_cast<short>(target.GetX() - widget->GetPosi()->GetX()),
                          static_cast<short>(target.GetY() - widget->GetPosi()->GetY())));
}

void UTable::ModifySize(int, int column, short width)
{
    if (mEditTextList.empty() || column < 0 || column >= static_cast<int>(mWidthList.size()))
        return;
    // The list is changed along with the cells, since BuildCells and ColumnLeft take their widths
    // from it.
    mWidthList[static_cast<size_t>(column)] = width;
    int delta = 0;
    for (int r = 0; r < mRowNumber; ++r)
    {
        UWidget* cell = GetCell(r, column);
        if (cell == nullptr)
            continue;
        // The cells to the right are shifted by the growth of this one. Going from 60 to 80 moves
        // each later cell of the row by 20, and shrinking moves them back to the left.
        delta = width - cell->GetWidth();
        cell->SetWidth(width);
        for (int c = column + 1; c < mColumnNumber; ++c)
            if (UWidget* later = GetCell(r, c))
                later->MoveX(static_cast<short>(delta));
    }
    SetContentResizing();
}

void UTable::ModifyLeftHeaderWidth(int delta)
{
    if (delta == 0 || mLeftHeader == nullptr)
        return;
    mLeftHeaderWidth += delta;
    mLeftHeader->SetWidth(static_cast<short>(mLeftHeaderWidth));
    for (UWidget* item : mLeftHeaderItems)
        if (item != nullptr)
            item->SetWidth(static_cast<short>(mLeftHeaderWidth));
    SetContentResizing();
}

// Swaps two rows in the list and on the screen. Both must change together, because a cell's list
// index stands for its row. Equal or out-of-range rows are ignored.
void UTable::ExchangeRows(int row1, int row2)
{
    if (row1 < 0 || row2 < 0 || row1 >= mRowNumber || row2 >= mRowNumber || row1 == row2)
        return;
    // With a pane height of 20, exchanging rows 1 and 3 gives 40: the cells of row 1 move down by
    // 40 and those of row 3 move up by 40.
    const int dy = (row2 - row1) * mPaneHeight;
    for (int c = 0; c < mColumnNumber; ++c)
    {
        const size_t a = static_cast<size_t>(c + row1 * mColumnNumber);
        const size_t b = static_cast<size_t>(c + row2 * mColumnNumber);
        if (a >= mEditTextList.size() || b >= mEditTextList.size())
            continue;
        if (mEditTextList[a] != nullptr)
            mEditTextList[a]->MoveY(static_cast<short>(dy));
        if (mEditTextList[b] != nullptr)
            mEditTextList[b]->MoveY(static_cast<short>(-dy));
        std::swap(mEditTextList[a], mEditTextList[b]);
    }
}

void UTable::SortColumnAscending(int column)
{
    // The cell in row i is read again after each exchange, so that every
    // row ends with the smallest text of the rows from it on (empty texts
    // last).
    for (int i = 0; i < mRowNumber; ++i)
    {
        for (int j = i + 1; j < mRowNumber; ++j)
        {
            auto* first = dynamic_cast<UEditText*>(GetCell(i, column));
            auto* later = dynamic_cast<UEditText*>(GetCell(j, column));
            if (later == nullptr || CaptionOf(later).empty())
                continue;
            // An empty or missing text in row i gives way to any later text. Whole rows are
            // exchanged, so the other columns follow the sorted one.
            if (first == nullptr || CaptionOf(first).empty() || first->Compare(later) > 0)
                ExchangeRows(i, j);
        }
    }
}

void UTable::SortColumnDescending(int column)
{
    for (int i = 0; i + 1 < mRowNumber; ++i)
    {
        for (int j = i + 1; j < mRowNumber; ++j)
        {
            auto* first = dynamic_cast<UEditText*>(GetCell(i, column));
            auto* later = dynamic_cast<UEditText*>(GetCell(j, column));
            // A missing cell in row i is exchanged with the later row and so sinks towards the
            // end. Empty texts get no special treatment here and are left to Compare.
            if (first == nullptr || (later != nullptr && first->Compare(later) < 0))
                ExchangeRows(i, j);
        }
    }
}

// ---- scrolling ----

void UTable::MoveChildren(UWidget* header, int dx, int dy)
{
    // The point lives on this stack frame, and MoveChild reads it through a void pointer while
    // ForEach runs.
    UPoint d(static_cast<short>(dx), static_cast<short>(dy));
    header->ForEach(&MoveChild, &d);
}

void UTable::MoveCells(int dx, int dy)
{
    const UPoint d(static_cast<short>(dx), static_cast<short>(dy));
    for (UWidget* cell : mEditTextList)
        if (cell != nullptr)
            cell->MoveBy(d);
}

// Takes an absolute scroll position. The cells move against the scroll: going from 0 to 30 moves
// them by -30. The top header follows x alone and the left header y alone, so both stay attached
// to their edge.
void UTable::OnScrollBarScrolling(int x, int y)
{
    const int sx = mScrollPos.GetX(), sy = mScrollPos.GetY();
    if (mTopHeader != nullptr && x != sx)
        MoveChildren(mTopHeader, sx - x, 0);
    if (mLeftHeader != nullptr && y != sy)
        MoveChildren(mLeftHeader, 0, sy - y);
    if (x == sx && y == sy)
        return;
    MoveCells(sx - x, sy - y);
    mScrollPos = UPoint(static_cast<short>(x), static_cast<short>(y));
    // This is the last visible pixel and not the one after it, hence the -1.
    mLastVisible = UPoint(static_cast<short>(x + mViewWidth - 1), static_cast<short>(y + mViewHeight - 1));
}

// Takes a distance, unlike OnScrollBarScrolling. The cells are moved and both corners updated
// before SetContentScrolling is called, so the base class reads the new position from
// GetScrollPosX and GetScrollPosY.
void UTable::ScrollCellsBy(int dx, int dy)
{
    if (mEditTextList.empty())
        ReportTable("!mEditTextList.empty()");
    MoveCells(-dx, -dy);
    mScrollPos = UPoint(static_cast<short>(mScrollPos.GetX() + dx), static_cast<short>(mScrollPos.GetY() + dy));
    mLastVisible =
        UPoint(static_cast<short>(mLastVisible.GetX() + dx), static_cast<short>(mLastVisible.GetY() + dy));
    SetContentScrolling();
}

int UTable::ColumnLeft(int column) const
{
    // The result is in content coordinates, without header or scroll, and can be compared directly
    // with mScrollPos and mLastVisible.
    int left = 0;
    for (int c = 0; c < column && c < static_cast<int>(mWidthList.size()); ++c)
        left += mWidthList[static_cast<size_t>(c)];
    return left;
}

int UTable::NeighbourOfFocus(int step)
{
    const int focused = IndexOf(GetFocusChild(false));
    if (focused < 0 || mColumnNumber <= 0)
        return -1;
    // Because the list is row-major, a step past the last column lands in the next row: with 4
    // columns, cell 7 is followed by cell 8, which is row 2, column 0.
    const int next = focused + step;
    const int column = next % mColumnNumber, row = next / mColumnNumber;
    // Stepping before the first cell or past the last one is reported and gives -1; the callers
    // then skip the scrolling but still pass the request on.
    if (next < 0 || !(0 <= column && column < mColumnNumber && 0 <= row && row < mRowNumber))
    {
        ReportTable("0<=item_posi.x && item_posi.x<mColumnNumber && 0<=item_posi.y && item_posi.y<mRowNumber");
        return -1;
    }
    return next;
}

void UTable::OnReqTab(UChildMessage* request)
{
    const int next = NeighbourOfFocus(1);
    if (next >= 0)
    {
        const int column = next % mColumnNumber, row = next / mColumnNumber;
        const int left = ColumnLeft(column);
        const int right = left + (column < static_cast<int>(mWidthList.size()) ? mWidthList[static_cast<size_t>(column)] : 0);
        const int bottom = (row + 1) * mPaneHeight;
        // This is the wrap to the start of a lower row: the view has to go left and down in one
        // step. The other branches handle a single direction.
        if (left < mScrollPos.GetX() && bottom > mLastVisible.GetY())
            ScrollCellsBy(left - mScrollPos.GetX(), bottom - mLastVisible.GetY());
        else if (right > mLastVisible.GetX())
            ScrollCellsBy(right - mLastVisible.GetX(), 0);
        else if (bottom > mLastVisible.GetY())
            ScrollCellsBy(0, bottom - mLastVisible.GetY());
    }
    // The base class gets the request after the scrolling, so the target cell has been moved
    // before the request is handled there.
    UScrollArea::OnReqTab(request);
}

void UTable::OnReqShiftTab(UChildMessage* request)
{
    const int before = NeighbourOfFocus(-1);
    if (before >= 0)
    {
        const int column = before % mColumnNumber, row = before / mColumnNumber;
        const int left = ColumnLeft(column);
        const int right = left + (column < static_cast<int>(mWidthList.size()) ? mWidthList[static_cast<size_t>(column)] : 0);
        const int top = row * mPaneHeight;
        // Mirror of OnReqTab, for a wrap back to the end of a higher row. In the plain leftward
        // case, a scroll of 50 and a cell starting at 30 scroll by -20, which puts the cell at the
        // view's left edge.
        if (right > mLastVisible.GetX() && top < mScrollPos.GetY())
            ScrollCellsBy(right - mLastVisible.GetX(), top - mScrollPos.GetY());
        else if (left < mScrollPos.GetX())
            ScrollCellsBy(left - mScrollPos.GetX(), 0);
        else if (top < mScrollPos.GetY())
            ScrollCellsBy(0, top - mScrollPos.GetY());
    }
    UScrollArea::OnReqShiftTab(request);
}

// ---- notices ----

void UTable::HandleChildMessage(UChildMessage* mail)
{
    switch (mail->Message)
    {
    case MSG_EDITING_BEGINS:
        // The index and the text are remembered here and compared when the editing ends. If no
        // cell has the focus, the index is -1 and the parent is mailed that value.
        mEditingItem = IndexOf(GetFocusChild(false));
        mEditText = mEditingItem >= 0 ? CaptionOf(mEditTextList[static_cast<size_t>(mEditingItem)]) : "";
        MailToParent(MSG_EDITING_BEGINS, 0, mEditingItem);
        return;
    case MSG_EDITING_ENDS:
        // The parent hears of an edit if the text differs from the remembered one. The range test
        // covers a list that was rebuilt in the meantime.
        if (mEditingItem >= 0 && mEditingItem < static_cast<int>(mEditTextList.size()) &&
            CaptionOf(mEditTextList[static_cast<size_t>(mEditingItem)]) != mEditText)
            MailToParent(MAIL_CELL_EDITED, 0, mEditingItem);
        mEditingItem = -1;
        return;
    default:
        UScrollArea::HandleChildMessage(mail);
        return;
    }
}

void UTable::MouseLBDown(UMessage*)
{
    // Focus is given up first. If that ends an edit, mEditingItem is already -1 when it is mailed
    // below.
    AbandonFocus();
    MailToParent(MAIL_PRESSED, 0, mEditingItem);
}
