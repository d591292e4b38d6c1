/*
 * Shows a model as a grid whose row and column sizes live in two header views; cell rectangles,
 * hit tests and scroll extents are computed from those sizes, the view port and the scroll offset.
 * Mouse, key and editor handlers choose a cell, make it current through SetCurItem, which repaints
 * the old and new cell, and update the selection model. Optional header widgets share the header
 * views and report clicks and resizes by id. When the model reports inserted, removed or sorted
 * rows, the current item, the anchor, the per-cell delegates and the row sections are remapped
 * together.
 */
#include "UTableView.h"

#include "UAbstractDelegate.h"
#include "UAbstractModel.h"
#include "UButton.h"
#include "UChildItemSortedInfo.h"
#include "UChildrenChangedInfo.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UHeadBtn.h"
#include "UHeader.h"
#include "UHeaderView.h"
#include "UID.h"
#include "UItemDelegate.h"
#include "UItemSelectionRange.h"
#include "ULayoutInfoFile.h"
#include "URegion.h"

#include <algorithm>

namespace
{
void ReportTable(const char* what)
{
    UException::Assert(what, "", __FILE__, __LINE__);
}

int DefaultTableItemWidth()
{
    // Read once, at the first call, and kept for the rest of the run; a later change of the layout
    // value has no effect here.
    static const int width = ULayoutInfoFile::GetInstance()->GetKeyValue("DefaultTableItemWidth");
    return width;
}

int DefaultTableItemHeight()
{
    static const int height = ULayoutInfoFile::GetInstance()->GetKeyValue("DefaultTableItemHeight");
    return height;
}

// RectToViewForIndex answers with a default rectangle when a cell has no place of its own, and
// callers use this test to leave such cells out of a repaint.
bool Empty(const URect& r)
{
    return r.Width() <= 0 || r.Height() <= 0;
}
} // namespace

UTableView::UTableItemDelegateInfo::~UTableItemDelegateInfo()
{
    // The entry owns its delegate, so removing an entry from mItemDelegates must go together with
    // deleting it.
    delete m_pDelegate;
}

UTableView::UTableView(UObject* parent, int id, short x, short y, short width, short height,
                       UCtrlAbstractFactory* factory)
    : UAbstractItemView(parent, id, x, y, width, height, factory)
{
    // The header views exist from construction on, with the layout defaults as section sizes, even
    // while no header widget is shown. The widgets made by CreateHeader are given these same
    // objects.
    SetHorizontalHeaderView(new UHeaderView(this, DefaultTableItemWidth()));
    SetVerticalHeaderView(new UHeaderView(this, DefaultTableItemHeight()));
    SetDefaultDelegate(new UItemDelegate);
    UAbstractItemView::SetSelectionMode(ExtendedSelection);
    SetTransparentToParent(true);
}

UTableView::~UTableView()
{
    for (UTableItemDelegateInfo* info : mItemDelegates)
        delete info;
}

// ---- sizes ----

int UTableView::ColumnCount() const
{
    // Counts are taken below the root index, so a change of root changes the size of the grid.
    // Without a model the grid is empty.
    return GetModel() != nullptr ? GetModel()->ColumnCount(GetRootIndex()) : 0;
}

int UTableView::RowCount() const
{
    return GetModel() != nullptr ? GetModel()->RowCount(GetRootIndex()) : 0;
}

UModelIndex UTableView::GetIndex(int row, int column) const
{
    return GetModel() != nullptr ? GetModel()->Index(row, column, GetRootIndex()) : UModelIndex();
}

// Checks an index against the present size of the grid, which catches one whose row or column has
// since disappeared. The parent is not compared with the root.
bool UTableView::IndexIsvalid(const UModelIndex& index) const
{
    return index.IsValid() && index.Row() >= 0 && index.Row() < RowCount() && index.Column() >= 0 &&
           index.Column() < ColumnCount();
}

short UTableView::GetRowHeight(int row) const
{
    return GetVerticalHeaderView() != nullptr ? static_cast<short>(GetVerticalHeaderView()->SectionSize(row)) : 0;
}

short UTableView::GetColumnWidth(int column) const
{
    return GetHorizontalHeaderView() != nullptr ? static_cast<short>(GetHorizontalHeaderView()->SectionSize(column))
                                                : 0;
}

// Distance from the top of the content, without header or scroll: heights of 20, 30 and 25 put row
// 2 at 50. The sum is made anew for each call, so its cost grows with the row number.
int UTableView::RowTop(int row) const
{
    int top = 0;
    for (int r = 0; r < row; ++r)
        top += GetRowHeight(r);
    return top;
}

int UTableView::ColumnLeft(int column) const
{
    int left = 0;
    for (int c = 0; c < column; ++c)
        left += GetColumnWidth(c);
    return left;
}

void UTableView::SetRowHeight(int row, short height)
{
    if (GetVerticalHeaderView() != nullptr)
        GetVerticalHeaderView()->SetSectionSizeAtVisiblePos(row, height);
}

void UTableView::SetColumnWidth(int column, short width)
{
    if (GetHorizontalHeaderView() == nullptr)
        return;
    GetHorizontalHeaderView()->SetSectionSizeAtVisiblePos(column, width);
    // The header widget is told separately, as storing the width in the header view is a step of
    // its own.
    if (mHHeader != nullptr)
        mHHeader->ResizeColumeWidth();
}

void UTableView::SetDefaultColumnWidth(short width)
{
    if (GetHorizontalHeaderView() != nullptr)
        GetHorizontalHeaderView()->SetDefaultSectionSize(width);
}

void UTableView::SetDefaultRowHeight(short height)
{
    if (GetVerticalHeaderView() != nullptr)
        GetVerticalHeaderView()->SetDefaultSectionSize(height);
}

void UTableView::SetRowHidden(int row, bool hidden)
{
    if (GetVerticalHeaderView() != nullptr)
        GetVerticalHeaderView()->SetSectionHidden(row, hidden);
}

bool UTableView::IsRowHidden(int row, const UModelIndex&) const
{
    return GetVerticalHeaderView() != nullptr && GetVerticalHeaderView()->IsSectionHidden(row);
}

bool UTableView::HasRowsHidden() const
{
    return GetVerticalHeaderView() != nullptr && GetVerticalHeaderView()->HasHiddenSection();
}

// Total width of the columns that are not hidden, without the row header. GetContentSizeY does the
// same for the rows.
int UTableView::GetContentSizeX()
{
    if (GetModel() == nullptr)
        return 0;
    int width = 0;
    for (int c = 0; c < ColumnCount(); ++c)
        if (!IsColumnHidden(c))
            width += GetColumnWidth(c);
    return width;
}

int UTableView::GetContentSizeY()
{
    if (GetModel() == nullptr)
        return 0;
    int height = 0;
    for (int r = 0; r < RowCount(); ++r)
        if (!IsRowHidden(r, GetRootIndex()))
            height += GetRowHeight(r);
    return height;
}

int UTableView::GetTopHeaderHeight()
{
    return mHHeader != nullptr ? mHHeader->GetHeight() : 0;
}

int UTableView::GetLeftHeaderWidth()
{
    return mVHeader != nullptr ? mVHeader->GetWidth() : 0;
}

int UTableView::GetUnitIncrementX()
{
    short xPart = 0, yPart = 0;
    // With type 2 one step is the width of the first visible column; with other types, or when no
    // cell is visible, it is 10.
    const UModelIndex first = mHScrollType == 2 ? GetFirstVisibleIndex(xPart, yPart) : UModelIndex();
    return first.IsValid() && GetHorizontalHeaderView() != nullptr ? GetColumnWidth(first.Column()) : 10;
}

int UTableView::GetUnitIncrementY()
{
    // The horizontal type decides, as for the columns.
    short xPart = 0, yPart = 0;
    const UModelIndex first = mHScrollType == 1 ? GetFirstVisibleIndex(xPart, yPart) : UModelIndex();
    return first.IsValid() && GetVerticalHeaderView() != nullptr ? GetRowHeight(first.Row()) : 10;
}

void UTableView::SetScrollType(UOrientation orientation, UScrollType type)
{
    if (orientation == Horizontal)
        mHScrollType = type;
    else if (orientation == Vertical)
        mVScrollType = type;
}

UScrollType UTableView::GetScrollType(UOrientation orientation) const
{
    if (orientation == Horizontal)
        return mHScrollType;
    if (orientation == Vertical)
        return mVScrollType;
    // An orientation other than the two known ones is reported and answered with NEVER_SCROLLBAR.
    ReportTable("false");
    return NEVER_SCROLLBAR;
}

void UTableView::SetRootIndex(const UModelIndex& root)
{
    // The base class takes the new root first, because the counts below are read through
    // GetRootIndex.
    UAbstractItemView::SetRootIndex(root);
    if (GetModel() == nullptr)
        return;
    UHeaderView* columns = GetHorizontalHeaderView();
    UHeaderView* rows = GetVerticalHeaderView();
    const int columnCount = ColumnCount(), rowCount = RowCount();
    // The section count is set before the sizes. Every row and column goes back to its default
    // size, so sizes set earlier are lost with a new root.
    columns->SetSectionCount(columnCount);
    for (int c = 0; c < columnCount; ++c)
        columns->SetSectionSizeAtVisiblePos(c, DefaultTableItemWidth());
    rows->SetSectionCount(rowCount);
    for (int r = 0; r < rowCount; ++r)
        rows->SetSectionSizeAtVisiblePos(r, DefaultTableItemHeight());
}

// ---- spans and cell delegates ----

void UTableView::SetSpan(int row, int column, int rowSpan, int columnSpan)
{
    if (row < 0 || column < 0 || rowSpan < 0 || columnSpan < 0)
        return;
    // The last row and column are inclusive: row 2 with a row span of 3 is stored as rows 2 to 4.
    const USpan span{row, column, row + rowSpan - 1, column + columnSpan - 1};
    const auto same = std::find_if(mSpans.begin(), mSpans.end(),
                                   [&](const USpan& s) { return s.mTop == row && s.mLeft == column; });
    // A span is identified by its top left cell. Setting 1 by 1 on an existing span removes it,
    // and another size replaces it. Overlaps with other spans are not checked; Span then returns
    // the one that was added first.
    if (same == mSpans.end())
        mSpans.push_back(span);
    else if (rowSpan == 1 && columnSpan == 1)
        mSpans.erase(same);
    else
        *same = span;
}

USpan UTableView::Span(const int& row, const int& column) const
{
    for (const USpan& span : mSpans)
        if (span.IsInSpan(row, column))
            return span;
    // A cell outside all spans is returned as a span of its own. Callers can therefore compare top
    // and left with the cell to learn whether it is the origin, without a special case.
    return USpan{row, column, row, column};
}

// Takes ownership of the delegate. A replaced one is deleted, while setting the same pointer again
// changes nothing. A null delegate is stored as well, and DelegateForIndex then returns null for
// that cell, not the default delegate.
void UTableView::SetItemDelegate(int row, int column, UAbstractDelegate* del)
{
    if (row < 0 || column < 0)
    {
        ReportTable("row>=0 && column>=0");
        return;
    }
    for (UTableItemDelegateInfo* info : mItemDelegates)
    {
        if (info->mRow != row || info->mColumn != column)
            continue;
        if (info->m_pDelegate != del)
        {
            delete info->m_pDelegate;
            info->m_pDelegate = del;
        }
        return;
    }
    mItemDelegates.push_back(new UTableItemDelegateInfo(row, column, del));
}

UAbstractDelegate* UTableView::DelegateForIndex(const UModelIndex& index) const
{
    // Row and column alone do not identify a cell in a model with several levels, so the per-cell
    // entries apply to direct children of the root and other indexes get the base class's choice.
    if (index.IsValid() && index.Parent() == GetRootIndex())
        for (const UTableItemDelegateInfo* info : mItemDelegates)
            if (info->mRow == index.Row() && info->mColumn == index.Column())
                return info->m_pDelegate;
    return UAbstractItemView::DelegateForIndex(index);
}

// ---- geometry ----

URect UTableView::RectToViewForIndex(const UModelIndex& index)
{
    if (!index.IsValid())
        return URect();
    const USpan span = Span(index.Row(), index.Column());
    // A cell covered by a span gets an empty rectangle; the whole area belongs to the origin cell.
    if (!(span.mTop == index.Row() && span.mLeft == index.Column()))
        return URect();
    const URect port = ViewPort();
    // The rectangle is relative to this widget, and callers add GetPosi before repainting. With a
    // port starting at 40, an offset of 30 and columns 100 wide, column 1 starts at 40 - 30 + 100
    // = 110, and a span of two columns makes it 200 wide.
    const int left = port.Left() - GetOffsetX() + ColumnLeft(index.Column());
    const int top = port.Top() - GetOffsetY() + RowTop(index.Row());
    int width = 0, height = 0;
    for (int c = span.mLeft; c <= span.mRight; ++c)
        width += GetColumnWidth(c);
    for (int r = span.mTop; r <= span.mBottom; ++r)
        height += GetRowHeight(r);
    return URect(left, top, left + width, top + height);
}

UModelIndex UTableView::ModelIndexAt(int x, int y)
{
    const int rows = RowCount(), columns = ColumnCount();
    if (GetModel() == nullptr || rows == 0)
        return UModelIndex();
    const URect port = ViewPort();
    // The point comes in the coordinates of GetPosi and is made relative to the port, then to the
    // content. For a widget at 100, a port starting at 40, an x of 180 and an offset of 60, inX is
    // 40 and px is 100.
    const int inX = x - GetPosi()->GetX() - port.Left(), inY = y - GetPosi()->GetY() - port.Top();
    const int py = GetOffsetY() + inY;
    const int px = GetOffsetX() + inX;
    if (py < 0)
        ReportTable("offset_y>=0");
    // A point over a header lies on no cell, however far the cells are
    // scrolled.
    if (inX < 0 || inY < 0 || py < 0 || px < 0)
        return UModelIndex();
    int start = 0;
    // The header views turn a content position into a section; a negative answer means that the
    // point lies on no row or column.
    const int row = GetVerticalHeaderView()->VisualAtPosition(py, rows, start);
    const int column = GetHorizontalHeaderView()->VisualAtPosition(px, columns, start);
    if (row < 0 || column < 0)
        return UModelIndex();
    // A hit on a covered cell is turned into a hit on the span's origin, so clicks and selection
    // deal with one cell for the whole area.
    const USpan span = Span(row, column);
    if (!(span.mTop >= 0 && span.mTop < rows && span.mLeft >= 0 && span.mLeft < columns))
    {
        ReportTable("row_index>=0 && row_index<row_count && column_index>=0 && column_index<column_count");
        return UModelIndex();
    }
    return GetModel()->Index(span.mTop, span.mLeft, GetRootIndex());
}

// Finds the cell at the top left of the scrolled content. The two parts tell how many pixels of it
// are scrolled out of sight: an offset of 130 in a column that starts at 100 gives an xPart of 30.
// Both are 0 when there is no such cell.
UModelIndex UTableView::GetFirstVisibleIndex(short& xPart, short& yPart)
{
    xPart = yPart = 0;
    if (GetModel() == nullptr)
        return UModelIndex();
    int top = 0, left = 0;
    const int row = GetVerticalHeaderView()->VisualAtPosition(GetOffsetY(), RowCount(), top);
    const int column = GetHorizontalHeaderView()->VisualAtPosition(GetOffsetX(), ColumnCount(), left);
    yPart = static_cast<short>(GetOffsetY() - top);
    xPart = static_cast<short>(GetOffsetX() - left);
    if (row < 0 || column < 0)
    {
        xPart = yPart = 0;
        return UModelIndex();
    }
    return GetIndex(row, column);
}

// Scrolls by the smallest distance that brings the cell into the port, or not at all if it is
// already there. Invalid and out-of-range indexes are ignored.
void UTableView::SetModelIndexVisible(const UModelIndex& index)
{
    if (!index.IsValid() || GetModel() == nullptr || !IndexIsvalid(index))
        return;
    // Done before the port, the cell and the offsets are read, so that they reflect whatever the
    // reset changes.
    ResetScrollBars();
    const URect port = ViewPort();
    URect cell = RectToViewForIndex(index);
    // From here on the cell is relative to the port: a negative top lies above it, and a bottom
    // greater than h lies below it.
    cell.Offset(-port.Left(), -port.Top());
    int y = GetOffsetY(), x = GetOffsetX();
    const int h = port.Height(), w = port.Width();
    // A cell at least as high as the port cannot fit, so its top is aligned with the port's top. A
    // smaller one moves just far enough: in a port 100 high, a cell from 90 to 115 scrolls down by
    // 15.
    if (cell.Height() >= h)
    {
        if (cell.Top() == 0)
            return;
        y += cell.Top();
    }
    else if (cell.Top() < 0)
        y += cell.Top();
    else if (cell.Bottom() > h)
        y += cell.Bottom() - h;
    if (cell.Width() >= w)
    {
        if (cell.Left() == 0)
            return;
        x += cell.Left();
    }
    else if (cell.Left() < 0)
        x += cell.Left();
    else if (cell.Right() > w)
        x += cell.Right() - w;
    // Offsets below zero are cut off here; this method sets no upper limit.
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (x == GetOffsetX() && y == GetOffsetY())
        return;
    // ScrollContentBy takes distances, so the old offsets are subtracted from the wanted ones.
    ScrollContentBy(x - GetOffsetX(), y - GetOffsetY());
    OnContentScrolled();
}

// ---- current cell and clicks ----

void UTableView::SetCurItem(const UModelIndex& index, bool visible, UItemSelectionModel::SelectionFlags flags)
{
    // Scrolling comes first, so that both rectangles below are computed with the final offsets.
    // The other way round, the repaint would miss the cells.
    if (visible)
        SetModelIndexVisible(index);
    if (!(index == mCurItem))
    {
        // The rectangle of the old cell has to be taken before mCurItem is overwritten. Either
        // cell may be invalid, for example when there was no current item; its rectangle is then
        // empty and left out.
        URect old = RectToViewForIndex(mCurItem);
        mCurItem = index;
        URect now = RectToViewForIndex(mCurItem);
        URegion dirty;
        for (URect* r : {&old, &now})
            if (!Empty(*r))
            {
                r->Offset(GetPosi()->GetX(), GetPosi()->GetY());
                dirty |= *r;
            }
        if (!Empty(old) || !Empty(now))
            InvalidateRegion(&dirty);
    }
    // Flags of 0 mean that only the current item changes. Callers use this when they update the
    // selection themselves.
    if (flags != 0 && IsSelectable() && GetSelectionModel() != nullptr)
        GetSelectionModel()->Select(index, flags);
}

void UTableView::SetCurSelItem(const UModelIndex& index, UItemSelectionModel::SelectionFlags flags, bool visible)
{
    // Passing 0 keeps SetCurItem from touching the selection, which is then changed once below
    // with the caller's flags.
    SetCurItem(index, visible, 0);
    if (GetSelectionModel() != nullptr)
        GetSelectionModel()->Select(index, flags);
}

void UTableView::MakeCurrent(const UModelIndex& cell)
{
    // Used by the key handlers. The new cell replaces the selection, which meets the condition in
    // CanMoveByKey that the current item is selected, so the next key press can go on from here.
    SetCurItem(cell, true, 0);
    if (GetSelectionModel() != nullptr)
        GetSelectionModel()->Select(cell, UItemSelectionModel::ClearAndSelect);
}

void UTableView::MouseLBDown(UMessage* msg)
{
    UAbstractItemView::MouseLBDown(msg);
    // The low word holds x and the high word y. The cast to a signed 16-bit type keeps negative
    // positions: 0xFFFB becomes -5, not 65531.
    const int x = static_cast<int16_t>(msg->LParam & 0xFFFF);
    const int y = static_cast<int16_t>((msg->LParam >> 16) & 0xFFFF);
    const UModelIndex cell = ModelIndexAt(x, y);
    // The parent is told of the click before the current item and selection change below, and also
    // when the table is not selectable.
    if (cell.IsValid())
        RequestToParent(REQ_CELL_CLICKED, static_cast<short>(cell.Row()), cell.Column());
    UItemSelectionModel* selection = GetSelectionModel();
    if (!IsSelectable() || selection == nullptr)
        return;
    // A click beside the cells passes an invalid index, which clears the current item; the method
    // then ends without changing the selection.
    SetCurItem(cell, true, 0);
    if (!mCurItem.IsValid())
        return;
    if (IsRowHidden(mCurItem.Row(), GetRootIndex()))
        ReportTable("!IsRowHidden(mCurItem.Row(),mRootIndex)");
    const USpan span = Span(mCurItem.Row(), mCurItem.Column());
    // The far corner of the clicked span: for an origin at (2, 1) whose span ends at (3, 2) it is
    // (3, 2). For a plain cell it equals the current item, and the single-cell branch at the end
    // is taken.
    UModelIndex corner = GetModel()->Index(mCurItem.Row() + span.mBottom - span.mTop,
                                           mCurItem.Column() + span.mRight - span.mLeft, mCurItem.Parent());
    UItemSelectionModel::SelectionFlags flags = 0;
    const int keys = static_cast<uint16_t>(msg->WParam);
    switch (GetSelectionMode())
    {
    case NoSelection:
        flags = UItemSelectionModel::ClearFlag;
        mAnchorItem = mCurItem;
        break;
    case SingleSelection:
        flags = UItemSelectionModel::ClearAndSelect;
        mAnchorItem = mCurItem;
        break;
    case MultiSelection:
        flags = UItemSelectionModel::ToggleFlag;
        mAnchorItem = mCurItem;
        break;
    case ExtendedSelection:
        // The key state is compared as a whole, so any combination counts as a plain click. State
        // 4 toggles the cell and leaves the anchor where it was.
        if (keys == 4)
            flags = UItemSelectionModel::ToggleFlag;
        else if (keys == 1)
        {
            // State 1 selects from the anchor to the clicked cell. The anchor stays in place, so
            // several such clicks in a row all measure from the same cell. Without an anchor the
            // range starts at the first cell.
            if (!mAnchorItem.IsValid())
                mAnchorItem = GetIndex(0, 0);
            corner = mAnchorItem;
            flags = UItemSelectionModel::ClearAndSelect;
        }
        else
        {
            flags = UItemSelectionModel::ClearAndSelect;
            mAnchorItem = mCurItem;
        }
        break;
    default:
        break;
    }
    if (!(corner == mCurItem) && corner.IsValid())
    {
        // The two corners can lie in any direction from each other, so they are sorted first: an
        // anchor at (1, 3) and a click at (4, 1) give the range (1, 1) to (4, 3).
        const UModelIndex from = GetIndex(std::min(mCurItem.Row(), corner.Row()), std::min(mCurItem.Column(), corner.Column()));
        const UModelIndex to = GetIndex(std::max(mCurItem.Row(), corner.Row()), std::max(mCurItem.Column(), corner.Column()));
        selection->Select(UItemSelectionRange{from, to}, flags);
    }
    else
        selection->Select(mCurItem, flags);
}

void UTableView::ReceiveFocus(int type)
{
    UWidget::ReceiveFocus(type);
    // An existing current item is kept. Otherwise the first visible cell becomes current without
    // being selected, as the flags are 0.
    if (mCurItem.IsValid())
        return;
    short xPart = 0, yPart = 0;
    SetCurItem(GetFirstVisibleIndex(xPart, yPart), true, 0);
}

void UTableView::ProcessCharMsg(UMessage* msg)
{
    // Typing on a current cell starts editing. The editor is opened before the base class sees the
    // message, so the character that opens it is handled with the editor in place.
    if (GetFocusChild(false) == nullptr && mCurItem.IsValid())
        OpenEditor(mCurItem);
    UAbstractItemView::ProcessCharMsg(msg);
}

// ---- keys ----

bool UTableView::CanMoveByKey(unsigned long modifiers) const
{
    // Shared condition of the arrow, Home, End and Enter keys: a current item within the grid, no
    // modifier, and that item selected. A cell made current by ReceiveFocus alone does not meet it
    // until it is selected.
    return IndexIsvalid(mCurItem) && modifiers == 0 && ModelIndexSelected(mCurItem);
}

bool UTableView::OnUpPressed(unsigned long modifiers)
{
    if (!CanMoveByKey(modifiers))
        return UWidget::OnUpPressed(modifiers);
    // Hidden cells are stepped over. If nothing visible lies above, the current item stays, but
    // the key still counts as handled.
    for (int r = mCurItem.Row() - 1; r >= 0; --r)
    {
        const UModelIndex cell = GetIndex(r, mCurItem.Column());
        if (!IsIndexHidden(cell))
        {
            MakeCurrent(cell);
            break;
        }
    }
    return true;
}

bool UTableView::OnDownPressed(unsigned long modifiers)
{
    if (!CanMoveByKey(modifiers))
        return UWidget::OnDownPressed(modifiers);
    for (int r = mCurItem.Row() + 1; r < RowCount(); ++r)
    {
        const UModelIndex cell = GetIndex(r, mCurItem.Column());
        if (!IsIndexHidden(cell))
        {
            MakeCurrent(cell);
            break;
        }
    }
    return true;
}

bool UTableView::OnEnterPressed(unsigned long modifiers)
{
    // Enter moves down like the Down key. The test is repeated here because a refused Enter
    // returns false, while a refused Down goes to UWidget.
    if (!CanMoveByKey(modifiers))
        return false;
    return OnDownPressed(modifiers);
}

bool UTableView::OnLeftPressed(unsigned long modifiers)
{
    if (!CanMoveByKey(modifiers))
        return UWidget::OnLeftPressed(modifiers);
    for (int c = mCurItem.Column() - 1; c >= 0; --c)
    {
        const UModelIndex cell = GetIndex(mCurItem.Row(), c);
        if (!IsIndexHidden(cell))
        {
            MakeCurrent(cell);
            break;
        }
    }
    return true;
}

bool UTableView::OnRightPressed(unsigned long modifiers)
{
    if (!CanMoveByKey(modifiers))
        return UWidget::OnRightPressed(modifiers);
    for (int c = mCurItem.Column() + 1; c < ColumnCount(); ++c)
    {
        const UModelIndex cell = GetIndex(mCurItem.Row(), c);
        if (!IsIndexHidden(cell))
        {
            MakeCurrent(cell);
            break;
        }
    }
    return true;
}

bool UTableView::OnHomePressed(unsigned long modifiers)
{
    if (!CanMoveByKey(modifiers))
        return false;
    // Goes to the first column that is not hidden, within the same row. OnEndPressed searches from
    // the other side.
    for (int c = 0; c < ColumnCount(); ++c)
        if (!IsColumnHidden(c))
        {
            MakeCurrent(GetIndex(mCurItem.Row(), c));
            break;
        }
    return true;
}

bool UTableView::OnEndPressed(unsigned long modifiers)
{
    if (!CanMoveByKey(modifiers))
        return false;
    for (int c = ColumnCount() - 1; c >= 0; --c)
        if (!IsColumnHidden(c))
        {
            MakeCurrent(GetIndex(mCurItem.Row(), c));
            break;
        }
    return true;
}

// Walks the grid row by row, forwards with a step of 1 and backwards with -1, and returns the
// first cell that accept approves. The start cell itself is tested, so callers pass the neighbour
// of their cell. The result is invalid once the rows run out.
template <class CellTest> UModelIndex UTableView::ReadingOrder(int row, int column, int step, CellTest accept) const
{
    const int rows = RowCount(), columns = ColumnCount();
    for (int r = row, c = column; r >= 0 && r < rows;)
    {
        // The start may lie one past the last column, so the column is checked before accept is
        // called. With 3 columns, a start at (0, 3) fails here and goes on at (1, 0).
        if (c >= 0 && c < columns && accept(r, c))
            return GetIndex(r, c);
        c += step;
        if (c >= columns)
        {
            c = 0;
            ++r;
        }
        else if (c < 0)
        {
            c = columns - 1;
            --r;
        }
    }
    return UModelIndex();
}

bool UTableView::OnTabPressed(unsigned long modifiers)
{
    // Modifier 0 goes forwards and 1 backwards; other modifiers, or a current item that is missing
    // or not selected, leave the key to UWidget.
    if (!IndexIsvalid(mCurItem) || !ModelIndexSelected(mCurItem) || (modifiers != 0 && modifiers != 1))
        return UWidget::OnTabPressed(modifiers);
    const int r = mCurItem.Row(), c = mCurItem.Column();
    // Going back from the first cell has no target. The key is swallowed here, whereas running
    // past the last cell hands it to UWidget below.
    if (modifiers == 1 && r == 0 && c == 0)
        return true;
    auto shown = [this](int row, int column) { return !IsIndexHidden(GetIndex(row, column)); };
    // Going back from column 0 starts at the end of the row above: from (2, 0) with 4 columns the
    // search starts at (1, 3).
    const UModelIndex cell =
        modifiers == 0 ? ReadingOrder(r, c + 1, 1, shown) : ReadingOrder(c > 0 ? r : r - 1,
                                                                          c > 0 ? c - 1 : ColumnCount() - 1, -1, shown);
    if (!cell.IsValid())
        return UWidget::OnTabPressed(modifiers);
    MakeCurrent(cell);
    return true;
}

// ---- moving the editor ----

bool UTableView::EditorMovable() const
{
    // The editor has to exist, hold the focus and belong to a valid cell. The cast is there
    // because GetEditingModelIndex cannot be called on a const object.
    return GetEditor() != nullptr && GetEditor()->GetFocusState() != 0 &&
           const_cast<UTableView*>(this)->GetEditingModelIndex().IsValid() && GetModel() != nullptr;
}

void UTableView::MoveEditorTo(const UModelIndex& cell)
{
    // OpenEditor must come first, since the selection below is read from GetEditingModelIndex and
    // so follows the cell that the editor is really on.
    OpenEditor(cell);
    SetCurItem(cell, false, 0);
    if (GetSelectionModel() != nullptr && IsSelectable())
        GetSelectionModel()->Select(GetEditingModelIndex(), UItemSelectionModel::ClearAndSelect);
}

bool UTableView::OnMoveEditorToDown()
{
    if (!EditorMovable())
        return false;
    // A copy is kept, as opening the editor on another cell changes the editing index.
    const UModelIndex editing = GetEditingModelIndex();
    // Only hidden rows are skipped, and the column stays the same. When no row is left, the editor
    // stays where it is and false is returned.
    for (int r = editing.Row() + 1; r < RowCount(); ++r)
        if (!IsRowHidden(r, editing.Parent()))
        {
            MoveEditorTo(GetIndex(r, editing.Column()));
            return true;
        }
    return false;
}

bool UTableView::OnMoveEditorToUp()
{
    if (!EditorMovable())
        return false;
    const UModelIndex editing = GetEditingModelIndex();
    for (int r = editing.Row() - 1; r >= 0; --r)
        if (!IsRowHidden(r, editing.Parent()))
        {
            MoveEditorTo(GetIndex(r, editing.Column()));
            return true;
        }
    return false;
}

// Moves the editor to the next cell in reading order. Unlike the other three moves, it closes the
// editor when it cannot go on, so the end of the grid also ends the editing.
bool UTableView::OnMoveEditorToNext()
{
    if (!EditorMovable())
    {
        CloseEditor();
        return false;
    }
    const UModelIndex editing = GetEditingModelIndex();
    auto editable = [this](int row, int column) {
        // Covered cells are refused, so the editor opens at a span's origin. With a span over
        // columns 1 and 2, the move from column 1 goes to column 3.
        const USpan span = Span(row, column);
        return !IsRowHidden(row, GetRootIndex()) && !IsColumnHidden(column) && span.mTop == row &&
               span.mLeft == column;
    };
    const UModelIndex cell = ReadingOrder(editing.Row(), editing.Column() + 1, 1, editable);
    if (!cell.IsValid())
    {
        CloseEditor();
        return false;
    }
    OpenEditor(cell);
    return true;
}

bool UTableView::OnMoveEditorToFront()
{
    if (!EditorMovable())
        return false;
    const UModelIndex editing = GetEditingModelIndex();
    const int r = editing.Row(), c = editing.Column();
    // The first cell has nothing before it, so the editor stays open there and false is returned.
    if (r == 0 && c == 0)
        return false;
    auto editable = [this](int row, int column) {
        const USpan span = Span(row, column);
        return !IsRowHidden(row, GetRootIndex()) && !IsColumnHidden(column) && span.mTop == row &&
               span.mLeft == column;
    };
    // Starts at the cell before the edited one, which for column 0 is the last column of the row
    // above.
    const UModelIndex cell = ReadingOrder(c > 0 ? r : r - 1, c > 0 ? c - 1 : ColumnCount() - 1, -1, editable);
    if (!cell.IsValid())
        return false;
    MoveEditorTo(cell);
    return true;
}

void UTableView::OnEditorEditing()
{
    UAbstractItemView::OnEditorEditing();
    const UModelIndex editing = GetEditingModelIndex();
    // The current item and the selection follow the cell being edited. The view is not scrolled,
    // since visible is false.
    SetCurItem(editing, false, 0);
    if (GetSelectionModel() != nullptr && IsSelectable())
        GetSelectionModel()->Select(editing, UItemSelectionModel::ClearAndSelect);
}

// ---- header widgets ----

void UTableView::ModifySize(int id, int section, short)
{
    // The id tells which header widget was resized. The new size is not taken from the argument,
    // as the header widget works on the same header view that this class reads its sizes from.
    if (id != mHHeaderId && id != mVHeaderId)
    {
        ReportTable("false");
        return;
    }
    // The editor is closed because its cell may move or change its size with the section.
    CloseEditor();
    if (id == mHHeaderId)
        UpdateFromColumn(section);
    else
        UpdateFromRow(section);
    OnContentResized();
}

int UTableView::OnHeaderClicked(int section, int id, int type)
{
    UAbstractModel* model = GetModel();
    if (GetHorizontalHeaderView() == nullptr || model == nullptr || !IsSortable())
        return 0;
    CloseEditor();
    if (id == mHHeaderId && mHHeader != nullptr && mHHeader->IsSortable())
    {
        // Each column keeps its own order.
        const int order = mHHeader->GetSectionCurSortedOrder(section) == 1 ? -1 : 1;
        model->Sort(GetHorizontalHeaderView()->LogicalIndex(section), static_cast<UAbstractModel::SortOrder>(order));
        return order;
    }
    if (id == mVHeaderId && mVHeader != nullptr && IsSelectable() && GetSelectionModel() != nullptr)
    {
        const int rows = RowCount(), columns = ColumnCount();
        const int r = GetVerticalHeaderView()->LogicalIndex(section);
        // The section is turned into a logical row first, and the result is checked before it is
        // used to build a selection range.
        if (!(0 <= r && rows > r))
        {
            ReportTable("0<=log_row && row_count>log_row");
            return 0;
        }
        int from = r, to = r;
        UItemSelectionModel::SelectionFlags flags = UItemSelectionModel::ClearAndSelect;
        // Type 1 selects all rows between the current one and the clicked one: with row 5 current,
        // a click on row 2 selects rows 2 to 5. Without a current item the range is the clicked
        // row alone. Type 4 toggles the row.
        if (type == 1)
        {
            const int c = mCurItem.IsValid() ? mCurItem.Row() : r;
            from = std::min(r, c);
            to = std::max(r, c);
        }
        else if (type == 4)
            flags = UItemSelectionModel::ToggleFlag;
        GetSelectionModel()->Select(UItemSelectionRange{GetIndex(from, 0), GetIndex(to, columns - 1)}, flags);
        return 0;
    }
    return 0;
}

void UTableView::SetHeaderFont(const char* font)
{
    // The font is read while CreateHeader builds the horizontal header, so it has to be set before
    // that; a header that exists already keeps its font.
    if (mHHeader != nullptr || mVHeader != nullptr)
        ReportTable("NULL==mHHeader&&NULL==mVHeader");
    // The flag keeps a null font apart from an empty name, because the string alone would look the
    // same for both.
    mHasHeaderFont = font != nullptr;
    mHeaderFont = font != nullptr ? font : "";
}

void UTableView::SetCaptionShowMode(UWidget::TextShowMode mode)
{
    if (mHHeader != nullptr)
        mHHeader->SetCaptionShowMode(mode);
    if (mVHeader != nullptr)
        mVHeader->SetCaptionShowMode(mode);
}

void UTableView::ReleaseHeader(UOrientation orientation)
{
    if (orientation == Horizontal)
    {
        if (mHHeader == nullptr)
            return;
        // The size is read before the header is deleted. The other header then takes over the
        // freed corner: if a top header of 24 goes away, the row header moves up by 24 and grows
        // by 24.
        const int height = mHHeader->GetHeight();
        if (mVHeader != nullptr)
        {
            mVHeader->MoveY(static_cast<short>(-height));
            mVHeader->SetHeight(static_cast<short>(mVHeader->GetHeight() + height));
        }
        delete mHHeader;
        mHHeader = nullptr;
        return;
    }
    if (mVHeader == nullptr)
        return;
    const int width = mVHeader->GetWidth();
    if (mHHeader != nullptr)
    {
        mHHeader->MoveX(static_cast<short>(-width));
        mHHeader->SetWidth(static_cast<short>(mHHeader->GetWidth() + width));
    }
    delete mVHeader;
    mVHeader = nullptr;
}

void UTableView::CreateHeader(UOrientation orientation, short size)
{
    // An existing header of the same kind is removed first, which also gives its corner space
    // back. The sizes below therefore start from a clean layout.
    ReleaseHeader(orientation);
    UFontDescriptor* font = GetTextFont();
    UHeader* made = nullptr;
    if (orientation == Vertical)
    {
        // Each new header gets a fresh id. ModifySize and OnHeaderClicked compare against it to
        // tell the two headers apart.
        mVHeaderId = UID::GetInstance()->GetNewGlobalID();
        const int top = mHHeader != nullptr ? mHHeader->GetHeight() : 0;
        mVHeader = new UHeader(this, mVHeaderId, size, GetHeight() - top, GetVerticalHeaderView(), Vertical,
                               static_cast<short>(font != nullptr ? font->MaxGlyphHeight() : 0), nullptr);
        UID::GetInstance()->RegisterID(mVHeaderId, mVHeader);
        mVHeader->SetSortable(false);
        mVHeader->SetCellButtonCursorType(static_cast<CursorList>(0));
        if (mHHeader != nullptr)
        {
            // The new row header starts below the column header, which in turn gives up the same
            // width on its left. ReleaseHeader undoes exactly this step.
            mVHeader->MoveY(static_cast<short>(top));
            mHHeader->MoveX(size);
            mHHeader->SetWidth(static_cast<short>(mHHeader->GetWidth() - size));
        }
        made = mVHeader;
    }
    else
    {
        mHHeaderId = UID::GetInstance()->GetNewGlobalID();
        // Room is left for the row header: in a table 400 wide with a row header of 40, the column
        // header is 360 wide and is moved right by 40 below.
        const int left = mVHeader != nullptr ? mVHeader->GetWidth() : 0;
        mHHeader = new UHeader(this, mHHeaderId, GetWidth() - left, size, GetHorizontalHeaderView(), Horizontal,
                               static_cast<short>(font != nullptr ? font->MaxGlyphWidth() : 0),
                               mHasHeaderFont ? mHeaderFont.c_str() : nullptr);
        UID::GetInstance()->RegisterID(mHHeaderId, mHHeader);
        // The alignments are stored in the header view, so those set before this widget existed
        // are copied to its title buttons.
        for (int i = 0; i < mHHeader->GetCellSize(); ++i)
        {
            UButton* button = mHHeader->GetColumnTitle(i);
            button->SetTextAlign(static_cast<UTextHAlign>(GetHorizontalHeaderView()->SectionTextHAlign(i)),
                                 button->GetTextVAlign());
        }
        if (mVHeader != nullptr)
        {
            mHHeader->MoveX(static_cast<short>(left));
            mVHeader->MoveY(size);
            mVHeader->SetHeight(static_cast<short>(mVHeader->GetHeight() - size));
        }
        made = mHHeader;
    }
    made->Show();
}

void UTableView::OnColumnContentMarginChanged()
{
    if (mHHeader != nullptr)
        mHHeader->SetCellContentMargin(GetColumnContentMargin());
}

void UTableView::ScrollHeaderBy(int dx, int dy)
{
    // The column header follows horizontal scrolling alone and the row header vertical scrolling
    // alone.
    if (mHHeader != nullptr)
        mHHeader->ScrollBy(dx);
    if (mVHeader != nullptr)
        mVHeader->ScrollBy(dy);
}

UTextHAlign UTableView::GetColumnTextHAlign(int column) const
{
    if (GetHorizontalHeaderView() == nullptr)
    {
        ReportTable("m_pHHeader");
        return Align_Left;
    }
    return static_cast<UTextHAlign>(GetHorizontalHeaderView()->SectionTextHAlign(column));
}

void UTableView::SetColumnTextHAlign(int column, UTextHAlign align)
{
    if (GetHorizontalHeaderView() == nullptr)
    {
        ReportTable("m_pHHeader");
        return;
    }
    // SetSectionTextHAlign stores the alignment; when it returns false, nothing is repainted.
    if (!GetHorizontalHeaderView()->SetSectionTextHAlign(column, align) || mHHeader == nullptr)
        return;
    mHHeader->SetCellTextHAlign(column, align);
    const URect port = ViewPort();
    int x = GetPosi()->GetX() + port.Left() - GetOffsetX();
    for (int c = 0; c < column; ++c)
        if (!IsColumnHidden(c))
            x += GetColumnWidth(c);
    // The strip spans the whole height of the widget and not just the port, so the column's title
    // is repainted with its cells.
    InvalidateRect(URect(x, GetPosi()->GetY(), x + GetColumnWidth(column), GetPosi()->GetY() + GetHeight()));
}

// ---- repainting ----

void UTableView::UpdateFromColumn(int column)
{
    if (column < 0 || column >= ColumnCount())
        return;
    const URect port = ViewPort();
    // Left edge of the column in the coordinates of GetPosi. A widget at 100, a port starting at
    // 40, an offset of 30 and 140 pixels of visible columns before it give 250.
    int x = GetPosi()->GetX() + port.Left() - GetOffsetX();
    for (int c = 0; c < column; ++c)
        if (!IsColumnHidden(c))
            x += GetColumnWidth(c);
    const int y = GetPosi()->GetY() + port.Top() - GetOffsetY();
    // Everything to the right is repainted as well, because a changed column shifts all columns
    // after it.
    InvalidateRect(URect(x, y, GetPosi()->GetX() + GetWidth(), GetPosi()->GetY() + GetHeight()));
}

void UTableView::UpdateFromRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    const URect port = ViewPort();
    const int x = GetPosi()->GetX() + port.Left() - GetOffsetX();
    int y = GetPosi()->GetY() + port.Top() - GetOffsetY();
    for (int r = 0; r < row; ++r)
        if (!IsRowHidden(r, GetRootIndex()))
            y += GetRowHeight(r);
    // Repaints down to the bottom edge, since the rows below the changed one move with it.
    InvalidateRect(URect(x, y, GetPosi()->GetX() + GetWidth(), GetPosi()->GetY() + GetHeight()));
}

// Collects the rectangles of the changed cells in one region, so a large selection causes a single
// repaint request. Without any cell to show, no request is made.
void UTableView::UpdateItemSelection(const std::vector<UModelIndex>& changed)
{
    URegion dirty;
    bool any = false;
    for (const UModelIndex& index : changed)
    {
        URect rect = RectToViewForIndex(index);
        if (Empty(rect))
            continue;
        rect.Offset(GetPosi()->GetX(), GetPosi()->GetY());
        dirty |= rect;
        any = true;
    }
    if (any)
        InvalidateRegion(&dirty);
}

void UTableView::SelectedAll(bool select)
{
    // The empty grid is refused here, because the last index would otherwise be built from row or
    // column -1.
    if (GetSelectionModel() == nullptr || GetModel() == nullptr || !IsSelectable() || RowCount() == 0 ||
        ColumnCount() == 0)
        return;
    GetSelectionModel()->Select(UItemSelectionRange{GetIndex(0, 0), GetIndex(RowCount() - 1, ColumnCount() - 1)},
                                select ? UItemSelectionModel::SelectFlag : UItemSelectionModel::ClearFlag);
}

// ---- model notices ----

void UTableView::OnRowsInserted(const UChildrenChangedInfo* info)
{
    // Notices from another model or about children of another parent do not concern this grid and
    // are ignored, as are empty ones.
    if (info == nullptr || info->m_pModel != GetModel() || !(info->m_Parent == GetRootIndex()) ||
        info->m_nFirst < 0 || info->m_nCount < 1)
        return;
    const int first = info->m_nFirst, count = info->m_nCount;
    for (UModelIndex* cell : {&mCurItem, &mAnchorItem})
        if (cell->IsValid() && cell->Row() >= first)
            *cell = GetIndex(cell->Row() + count, cell->Column());
    for (UTableItemDelegateInfo* del : mItemDelegates)
        if (del->mRow >= first)
            del->mRow += count;
    // The sections are added before OnContentResized, since GetContentSizeY sums their heights.
    GetVerticalHeaderView()->InsertSections(first, count);
    OnContentResized();
    UpdateFromRow(first);
}

void UTableView::OnRowsRemoved(const UChildrenChangedInfo* info)
{
    if (info == nullptr || info->m_pModel != GetModel() || !(info->m_Parent == GetRootIndex()) ||
        info->m_nFirst < 0 || info->m_nCount < 1)
        return;
    const int first = info->m_nFirst, count = info->m_nCount;
    for (UModelIndex* cell : {&mCurItem, &mAnchorItem})
    {
        if (!cell->IsValid())
            continue;
        // Rows behind the removed block move up, and an item inside it becomes invalid. Removing 3
        // rows at row 2 turns row 6 into 3 and clears an item in rows 2 to 4.
        if (cell->Row() >= first + count)
            *cell = GetIndex(cell->Row() - count, cell->Column());
        else if (cell->Row() >= first)
            *cell = UModelIndex();
    }
    // The survivors are gathered in a second list, so the one being walked is not changed during
    // the loop. Entries of removed rows are deleted together with their delegates.
    std::vector<UTableItemDelegateInfo*> kept;
    for (UTableItemDelegateInfo* del : mItemDelegates)
    {
        if (del->mRow >= first && del->mRow < first + count)
        {
            delete del;
            continue;
        }
        if (del->mRow >= first + count)
            del->mRow -= count;
        kept.push_back(del);
    }
    mItemDelegates.swap(kept);
    GetVerticalHeaderView()->RemoveSections(first, count);
    OnContentResized();
    UpdateFromRow(first);
}

void UTableView::OnColumnsInserted(const UChildrenChangedInfo* info)
{
    if (info == nullptr || info->m_pModel != GetModel())
        return;
    OnContentResized();
    // Columns of the whole grid can shift, so no strip is computed and no region is passed.
    InvalidateRegion(nullptr);
}

void UTableView::OnColumnsRemoved(const UChildrenChangedInfo* info)
{
    OnColumnsInserted(info);
}

bool UTableView::OnChildItemsSorted(UChildItemSortedInfo* info)
{
    // The base class decides first whether this notice applies; on false, nothing here is
    // remapped.
    if (!UAbstractItemView::OnChildItemsSorted(info))
        return false;
    if (info == nullptr)
    {
        ReportTable("info");
        return true;
    }
    const int rows = RowCount();
    // The positions are indexed by old row below, so there must be exactly one for each row.
    // Otherwise the remapping is left out as a whole.
    if (rows != static_cast<int>(info->m_NewPositions.size()))
    {
        ReportTable("row_count==(int)sorted_index.size()");
        return true;
    }
    for (UTableItemDelegateInfo* del : mItemDelegates)
    {
        if (del->mRow < 0 || del->mRow >= rows)
        {
            ReportTable("del_info->mRow>=0 && del_info->mRow<row_count");
            continue;
        }
        // m_NewPositions maps an old row to its new one: with {2, 0, 1}, a delegate of row 0 moves
        // to row 2.
        del->mRow = info->m_NewPositions[static_cast<size_t>(del->mRow)];
    }
    // The current item and the anchor follow their data to its new row, so the same record stays
    // current after sorting.
    for (UModelIndex* cell : {&mCurItem, &mAnchorItem})
        if (cell->IsValid() && cell->Row() < rows)
            *cell = GetIndex(info->m_NewPositions[static_cast<size_t>(cell->Row())], cell->Column());
    // Row heights travel with their rows: new position p shows the section
    // of the row that was at j.
    std::vector<int> order(static_cast<size_t>(rows), 0);
    // Builds the inverse of the mapping: positions {2, 0, 1} become the order {1, 2, 0}. Positions
    // outside the grid are skipped, so they cannot write past the vector.
    for (int j = 0; j < rows; ++j)
    {
        const int p = info->m_NewPositions[static_cast<size_t>(j)];
        if (p >= 0 && p < rows)
            order[static_cast<size_t>(p)] = j;
    }
    GetVerticalHeaderView()->SetVisualOrder(order);
    return true;
}

void UTableView::ClearView()
{
    UAbstractItemView::ClearView();
    // Both indexes refer to content that has been cleared, so they are dropped along with the
    // per-cell delegates.
    mCurItem = mAnchorItem = UModelIndex();
    for (UTableItemDelegateInfo* info : mItemDelegates)
        delete info;
    mItemDelegates.clear();
    if (GetVerticalHeaderView() != nullptr)
        GetVerticalHeaderView()->RemoveSections(0, GetVerticalHeaderView()->Count());
    InvalidateRegion(nullptr);
}
