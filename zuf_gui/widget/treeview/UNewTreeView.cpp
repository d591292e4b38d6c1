/*
 * Shows a tree model as one flat list of equally high rows. mViewItems holds the shown rows in
 * display order, each with its model index, level, expansion flag and the number of shown rows
 * below it; hit tests, scrolling and painting areas are computed from positions in that list.
 * Expand, Collapse and the model's row notices insert or erase spans of it, and with each change
 * the counts of the ancestors and the current, anchor and attended positions have to follow. Which
 * rows are selected is kept in the selection model, and the optional select column is refreshed
 * from there.
 */
#include "UNewTreeView.h"

#include "UChildrenChangedInfo.h"
#include "UException.h"
#include "UFlatRowColumns.h"
#include "UFlatRowGeometry.h"
#include "UFontDescriptor.h"
#include "UHeaderView.h"
#include "UItemSelectionRange.h"
#include "UButton.h"
#include "UIconLib.h"
#include "UImage.h"
#include "ULayoutInfoFile.h"
#include "UChildMessage.h"
#include "UVariant.h"
#include "UViewSelectWidget.h"
#include "UViewHeader.h"
#include "UTreeModel.h"

#include <algorithm>
#include <string>
#include <typeinfo>

// Static, so all tree views hand the same hint to their ViewIndex searches; it must not be read as
// a position that belongs to one view.
int UNewTreeView::s_nViewIndexHint = 0;

namespace
{
void ReportTreeView(const char* what)
{
    UException::Assert(what, "", __FILE__, __LINE__);
}

// Two indexes name the same row when they name the same node of the same
// model; the row number of a node changes with insertions and sorts (a
// hidden row's entry keeps the row it had before a sort), so it decides
// only for models without node pointers.
// A value's text; "" for a value without one.
std::string TextOf(const UVariant& value)
{
    const char* text = value.IsValid() ? value.AsString() : nullptr;
    return text != nullptr ? text : "";
}

bool SameNode(const UModelIndex& a, const UModelIndex& b)
{
    // Two invalid indexes count as the same node. This lets an invalid root index match the
    // invalid parent of the model's top-level rows. Columns are not compared at all, so any cell
    // of a row names that row.
    if (!a.IsValid() || !b.IsValid())
        return a.IsValid() == b.IsValid();
    if (a.Model() != b.Model())
        return false;
    // One node pointer is enough to decide by nodes: an index that has one never equals an index
    // without.
    if (a.InternalData() != nullptr || b.InternalData() != nullptr)
        return a.InternalData() == b.InternalData();
    return a.Row() == b.Row();
}
} // namespace

UNewTreeView::UNewTreeView(UObject* parent, int id, short x, short y, short width, short height,
                           UCtrlAbstractFactory* factory)
    : UAbstractItemView(parent, id, x, y, width, height, factory),
      mUnitRowHeight(ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_DefaultListItemHeight"))
{
    SetHorizontalHeaderView(new UHeaderView(this, mUnitRowHeight));
    SetBorderCreateStrategy(ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_NewTreeViewBorderStrategy"),
                            static_cast<unsigned>(
                                ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_NewTreeViewBorderColor")));
    SetTransparentToParent(false);
}

UNewTreeView::~UNewTreeView()
{
    SetHorizontalHeaderView(nullptr);
    mViewItems.clear();
    mHiddenRows.clear();
}

// The row height for places that divide by it or step a loop with it, where a height below 1 would
// break the arithmetic.
int UNewTreeView::UnitRowHeight() const
{
    return UFlatRowGeometry::UsableHeight(mUnitRowHeight, "mUnitRowHeight >= 1");
}

int UNewTreeView::GetContentSizeX()
{
    // Without real columns the width follows the rows on screen, so it can change while the view
    // scrolls up or down. With columns it is the sum of the shown sections.
    if (BeSingleColumn())
        return WidestRowOnScreen();
    const UHeaderView* header = GetHorizontalHeaderView();
    return UFlatRowColumns::ShownWidthBefore(header, header != nullptr ? header->Count() : 0);
}

int UNewTreeView::WidestRowOnScreen()
{
    int remainder = 0;
    int position = FirstVisibleItem(GetOffsetY(), remainder);
    if (position < 0 || GetModel() == nullptr)
        return 0;
    int widest = 0;
    // The first row may be cut off at the top, so the tops start at minus the remainder. With
    // 20-high rows and an offset of 50, the first row is 2, the remainder 10, and the tops run
    // -10, 10, 30 until the widget's height is reached.
    for (int top = -remainder; position < RowCount() && top < GetHeight(); ++position, top += UnitRowHeight())
    {
        const UTreeViewItem& item = mViewItems[static_cast<size_t>(position)];
        int width = IndentationForItem(item);
        if (item.mLevel > 0 || mRootIsDecorated)
            width += mDecorationWidth;
        UVariant icon, text;
        GetModel()->Data(item.mIndex, icon, IconFileRole);
        if (!TextOf(icon).empty())
        {
            const UImage* image = UIconLib::Instance()->LoadIcon(UString(TextOf(icon).c_str()), false);
            if (UIconLib::Instance()->ValidImage(image))
                width += image->Width();
        }
        GetModel()->Data(item.mIndex, text, TextRole);
        if (text.IsValid() && GetTextFont() != nullptr)
            width += GetTextFont()->GetStringDim(TextOf(text).c_str()).width;
        widest = std::max(widest, width);
    }
    return widest;
}

int UNewTreeView::GetContentSizeY()
{
    return RowCount() * mUnitRowHeight;
}

// ---- model, root and settings ----

void UNewTreeView::SetModel(UAbstractModel* model)
{
    UAbstractItemView::SetModel(model);
    UFlatRowColumns::SpreadModelColumns(GetHorizontalHeaderView(), GetModel(), GetWidth());
}

void UNewTreeView::SetRootIndex(const UModelIndex& root)
{
    UAbstractItemView::SetRootIndex(root);
    // A full rebuild of the top level from the new root: expansion states and the current, anchor
    // and attended rows are dropped. The content size is computed afterwards because it depends on
    // the new row count.
    Layout(-1);
    OnContentResized();
}

void UNewTreeView::SetRootIsDecorated(bool on)
{
    if (on == mRootIsDecorated)
        return;
    mRootIsDecorated = on;
    InvalidateRegion(nullptr);
}


// The first column that is not hidden; Layout and RowsInserted make the items' indexes in it. With
// every column hidden it returns the count, one past the last column.
int UNewTreeView::ShownColumn() const
{
    const UHeaderView* header = GetHorizontalHeaderView();
    const int count = header != nullptr ? header->Count() : 0;
    for (int c = 0; c < count; ++c)
        if (!IsColumnHidden(c))
            return c;
    return count;
}

// ---- items and lookups ----

UModelIndex UNewTreeView::ModelIndex(int position) const
{
    return position >= 0 && position < RowCount() ? mViewItems[static_cast<size_t>(position)].mIndex : UModelIndex();
}

UTreeViewItem UNewTreeView::GetViewItem(int position) const
{
    return position >= 0 && position < RowCount() ? mViewItems[static_cast<size_t>(position)] : UTreeViewItem{};
}

UTreeViewItem UNewTreeView::GetViewItem(const UModelIndex& index)
{
    return GetViewItem(ViewIndex(index));
}

bool UNewTreeView::ItemAttended(const UModelIndex& index)
{
    // The first test matters when no row is attended: an index that is not shown gives -1, which
    // would otherwise match the attended position -1.
    return mAttendedViewItem >= 0 && ViewIndex(index) == mAttendedViewItem;
}

int UNewTreeView::IndentationForItem(const UTreeViewItem& item) const
{
    // With an indentation of 16, a level 2 row is moved by 48 when the root is decorated and by 32
    // when it is not; decoration gives level 0 a step of its own for the expander.
    return (mRootIsDecorated ? item.mLevel + 1 : item.mLevel) * mIndentation;
}

int UNewTreeView::IndentationForItem(int position) const
{
    return position >= 0 && position < RowCount() ? IndentationForItem(mViewItems[static_cast<size_t>(position)]) : 0;
}

bool UNewTreeView::IsRowHidden(int row, const UModelIndex& parent) const
{
    if (mHiddenRows.empty() || GetModel() == nullptr)
        return false;
    // The list holds column 0 indexes, made the same way in SetRowHidden, so the row is looked up
    // in column 0 here too.
    const UModelIndex index = GetModel()->Index(row, 0, parent);
    return std::any_of(mHiddenRows.begin(), mHiddenRows.end(),
                       [&](const UModelIndex& entry) { return SameNode(entry, index); });
}


int UNewTreeView::ViewIndex(const UModelIndex& index)
{
    if (!index.IsValid() || mViewItems.empty() || GetModel() == nullptr)
        return -1;
    int remainder = 0;
    const int first = FirstVisibleItem(GetOffsetY(), remainder);
    // The index's parent is asked once, and an item's only when its row
    // matches and its node differs. The tree model tells equal parents from
    // their nodes, without the rows its Parent would search for.
    UAbstractModel* model = GetModel();
    // The exact type is asked, not just a base: a derived model may have its own Parent, which the
    // shortcut through SameParent would pass by. Such a model takes the slower way below.
    const UTreeModel* tree = typeid(*model) == typeid(UTreeModel) ? static_cast<const UTreeModel*>(model) : nullptr;
    bool parentKnown = false;
    UModelIndex parent;
    return UFlatRowGeometry::HintedSearch(RowCount(), first, s_nViewIndexHint, [&](int p) {
        const UModelIndex& item = mViewItems[static_cast<size_t>(p)].mIndex;
        // The row number is the cheapest test and rules out most items before a parent is asked
        // for. The column is left out, so an index of any column finds its row.
        if (item.Row() != index.Row())
            return false;
        if (item.InternalData() == index.InternalData())
            return true;
        if (tree != nullptr)
            return tree->SameParent(item, index);
        if (!parentKnown)
        {
            parent = model->Parent(index);
            parentKnown = true;
        }
        return model->Parent(item) == parent;
    });
}

int UNewTreeView::FirstVisibleItem(int offsetY, int& remainder) const
{
    return UFlatRowGeometry::FirstVisibleItem(RowCount(), mUnitRowHeight, offsetY, remainder);
}

int UNewTreeView::RowRelativeCoordinateY(int position) const
{
    if (position < 0 || position >= RowCount())
        ReportTreeView("view_index>=0 && view_index<int(mViewItems.size())");
    // The top edge relative to the row area, not to the widget: position 5 at a height of 20 with
    // an offset of 30 lies at 70. A row scrolled out above gets a negative value. A position out
    // of range is reported, and the value is still computed.
    return position * mUnitRowHeight - GetOffsetY();
}

int UNewTreeView::ColumnRelativeCoordinateX(int column) const
{
    const UHeaderView* header = GetHorizontalHeaderView();
    const int size = header != nullptr ? header->Count() : 0;
    if (column < 0 || column >= size)
        ReportTreeView("column_index>=0 && column_index<size");
    // Hidden columns add nothing to the sum, so the result is where the column really starts after
    // horizontal scrolling.
    return UFlatRowColumns::ShownWidthBefore(header, column) - GetOffsetX();
}

int UNewTreeView::ViewItemAt(int y)
{
    // The viewport starts below the title row.
    return UFlatRowGeometry::ViewItemAt(y, GetTopHeaderHeight(), GetHeight(), RowCount(), mUnitRowHeight,
                                        GetOffsetY());
}

URect UNewTreeView::GetCellGeometry(const UModelIndex& index)
{
    const int position = ViewIndex(index);
    const UHeaderView* header = GetHorizontalHeaderView();
    // An empty rectangle stands for a row that is not shown, for example below a collapsed parent;
    // callers have to test for it.
    if (position < 0 || header == nullptr)
        return URect();
    const int left = ColumnRelativeCoordinateX(index.Column());
    const int top = RowRelativeCoordinateY(position);
    // The column's own width, as the columns before it are summed: a visible
    // position would name another column, or none, once one is hidden.
    const int width = index.Column() < header->Count() ? header->SectionSize(index.Column()) : 0;
    return URect(left, top, left + std::max(width, 0), top + mUnitRowHeight);
}

URect UNewTreeView::RectToViewForIndex(const UModelIndex& index)
{
    return GetCellGeometry(index);
}

URect UNewTreeView::EditorGeometryForIndex(const UModelIndex& index)
{
    URect rect = GetCellGeometry(index);
    if (rect.Width() <= 0 && rect.Height() <= 0)
        return URect();
    const int position = ViewIndex(index);
    if (position < 0)
        return URect();
    const UTreeViewItem& item = mViewItems[static_cast<size_t>(position)];
    // Only column 0 carries the indentation and the expander, so its editor begins to the right of
    // both. The right edge stays where it is, which makes the editor narrower the deeper the row
    // lies.
    if (index.Column() == 0 && (item.mLevel > 0 || mRootIsDecorated))
        rect = URect(rect.Left() + IndentationForItem(item) + mDecorationWidth, rect.Top(), rect.Right(),
                     rect.Bottom());
    return rect;
}

URect UNewTreeView::GetItemRect(int position)
{
    const URect port = ViewPort();
    const int x = GetPosi()->GetX(), y = GetPosi()->GetY();
    const int top = y + port.Top() + RowRelativeCoordinateY(position);
    // In the coordinates of the widget's position, unlike GetCellGeometry. The left edge goes back
    // over the select column, so a repaint of this rectangle covers the row's box as well.
    return URect(x + port.Left() - GetLeftHeaderWidth(), top, x + port.Right(), top + mUnitRowHeight);
}

URect UNewTreeView::GetDecorationRect(int)
{
    return URect(2, 2, mIndentation, mUnitRowHeight - 2);
}

// Returns the position of the row whose expander lies under the point, or -1. The point is first
// made relative to the view port; then the row is found by height alone, and the expander's box is
// moved to that row's indentation and top for the final test.
int UNewTreeView::DecorationAt(int x, int y)
{
    const URect port = ViewPort();
    const int px = x - GetPosi()->GetX() - port.Left(), py = y - GetPosi()->GetY() - port.Top();
    if (px < 0 || py < 0)
        return -1;
    const UHeaderView* header = GetHorizontalHeaderView();
    if (header == nullptr || header->VisibleCount() == 0 || px > header->SectionSize(0))
        return -1;
    // ViewItemAt expects a y that still includes the title row, so the port's top is added back.
    const int position = ViewItemAt(py + port.Top());
    if (position < 0 || !mViewItems[static_cast<size_t>(position)].mIndex.IsValid())
        return -1;
    const UTreeViewItem& item = mViewItems[static_cast<size_t>(position)];
    if (!mRootIsDecorated && item.mLevel == 0)
        return -1;
    URect box = GetDecorationRect(position);
    // The box is given for an unindented row at the top. With an indentation of 16 and an
    // undecorated root, a level 1 row has its box from x 18 up to, but not including, 32.
    box.Offset(IndentationForItem(item), RowRelativeCoordinateY(position));
    return px >= box.Left() && px < box.Right() && py >= box.Top() && py < box.Bottom() ? position : -1;
}

UModelIndex UNewTreeView::ModelIndexAt(int x, int y)
{
    const UPoint* at = GetPosi();
    const int position = ViewItemAt(y - at->GetY());
    const UHeaderView* header = GetHorizontalHeaderView();
    if (position < 0 || GetModel() == nullptr || header == nullptr)
        return UModelIndex();
    // The shown column under x (hidden columns are the header's hidden
    // sections).
    const int c = header->ShownVisualAtPosition(GetOffsetX() + x - at->GetX());
    if (c < 0)
        return UModelIndex();
    // The item's own index names its cell in the column it was made in.
    const UModelIndex& index = mViewItems[static_cast<size_t>(position)].mIndex;
    // The items' indexes are made in the first shown column, so a hit there needs no further model
    // lookup; for another column the cell is asked for by row, column and parent.
    if (index.Column() == c)
        return index;
    return GetModel()->Index(index.Row(), c, GetModel()->Parent(index));
}

int UNewTreeView::GetTopHeaderHeight()
{
    return mViewHeader != nullptr ? mViewHeader->GetHeight() : 0;
}

int UNewTreeView::GetLeftHeaderWidth()
{
    return mViewSelectWidget != nullptr ? mViewSelectWidget->GetWidth() : 0;
}

int UNewTreeView::GetHeaderSizeY()
{
    return mViewHeader != nullptr ? ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_Default_HeadButton_Height") + 1
                                  : 0;
}

// ---- columns ----

int UNewTreeView::ColumnCount(bool visibleOnly) const
{
    return UFlatRowColumns::Count(GetHorizontalHeaderView(), visibleOnly);
}

bool UNewTreeView::BeSingleColumn() const
{
    const int count = ColumnCount(false);
    // A single column counts as a plain list only while there is no title row, and so does a view
    // without columns. GetContentSizeX chooses its rule by this.
    return !(count > 1 || (count == 1 && mViewHeader != nullptr));
}

int UNewTreeView::GetColumnWidth(int column) const
{
    const UHeaderView* header = GetHorizontalHeaderView();
    return header != nullptr && column >= 0 && column < header->Count() ? header->SectionSize(column) : 0;
}

void UNewTreeView::SetColumnWidth(int column, int width)
{
    if (GetHorizontalHeaderView() == nullptr)
        return;
    GetHorizontalHeaderView()->SetSectionSize(column, width);
    InvalidateRegion(nullptr);
}

void UNewTreeView::ModifySize(int, int column, short width)
{
    UHeaderView* header = GetHorizontalHeaderView();
    if (!(column >= 0 && header != nullptr && column < header->Count()))
    {
        ReportTreeView("index>=0 && index<cell_num && m_pHHeader");
        return;
    }
    SetColumnWidth(column, width);
    OnContentResized();
}

void UNewTreeView::ReSetColumnWidth(int column, int width)
{
    if (mViewHeader != nullptr)
        mViewHeader->ResetCellSize(static_cast<short>(column), width);
}

void UNewTreeView::SetColumnHidden(int column, bool hidden)
{
    if (GetModel() == nullptr ||
        !UFlatRowColumns::SetColumnHidden(GetHorizontalHeaderView(), mViewHeader, column, hidden))
        return;
    SetContentResizing();
    InvalidateRegion(nullptr);
}

void UNewTreeView::ScrollHeaderBy(int dx, int)
{
    if (mViewHeader != nullptr)
        mViewHeader->ScrollBy(static_cast<short>(dx));
}

void UNewTreeView::OnColumnsInserted(const UChildrenChangedInfo* info)
{
    // Notices of other models are ignored. The item list stays as it is, because it holds rows and
    // a column change moves none of them; only sizes and painting follow.
    if (info == nullptr || info->m_pModel != GetModel())
        return;
    OnContentResized();
    InvalidateRegion(nullptr);
}

void UNewTreeView::OnColumnsRemoved(const UChildrenChangedInfo* info)
{
    OnColumnsInserted(info);
}

int UNewTreeView::OnHeaderClicked(int column, int, int)
{
    // The editor is closed before the sort, since the sort gives the rows new positions and
    // closing it looks up the position of the edited row.
    CloseEditor();
    return SortColumn(column);
}

void UNewTreeView::CreateHeader(int count, const short* widths)
{
    UAbstractModel* model = GetModel();
    UHeaderView* header = GetHorizontalHeaderView();
    // Needs a model, a header view and a width for each of the count columns; otherwise nothing is
    // built and an existing title row stays.
    if (count < 1 || model == nullptr || header == nullptr || widths == nullptr)
        return;
    header->SetSectionCount(count);
    for (int i = 0; i < count; ++i)
        header->SetSectionSize(header->VisualAtVisiblePos(i), widths[i]);
    // The strings are owned by titles, and titlePointers only points into them. The vector has its
    // final size before the first c_str is taken, so no later growth can move the strings; both
    // must live until the title row is constructed.
    std::vector<std::string> titles(static_cast<size_t>(count));
    std::vector<const char*> titlePointers(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        UVariant value;
        model->GetHeaderData(value, i, static_cast<UOrientation>(0), TextRole);
        titles[static_cast<size_t>(i)] = TextOf(value);
        titlePointers[static_cast<size_t>(i)] = titles[static_cast<size_t>(i)].c_str();
    }
    // The pointer is cleared right after the delete, because GetTopHeaderHeight and others test it
    // to learn whether there is a title row.
    delete mViewHeader;
    mViewHeader = nullptr;
    // Read once for all views and kept, so the title height does not change during the run of the
    // program.
    static const int height = ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_Default_HeadButton_Height");
    // The title row begins to the right of the select column, which is why that column has to be
    // created first.
    const int left = GetLeftHeaderWidth();
    mViewHeader = new UViewHeader(this, -1, left, 0, GetWidth() - left, height, static_cast<short>(count), widths,
                                  titlePointers.data(), false);
    mViewHeader->SetColumnContentMargin(GetColumnContentMargin());
    for (int j = 0; j < count; ++j)
    {
        UButton* button = mViewHeader->GetColumnTitle(j);
        if (button == nullptr)
        {
            ReportTreeView("btn");
            continue;
        }
        UVariant icon;
        model->GetHeaderData(icon, j, static_cast<UOrientation>(0), IconFileRole);
        if (icon.IsValid())
            button->AddIcon(TextOf(icon).c_str(), 0, 0, static_cast<UWidget::UWidgetState>(18));
        UVariant tip;
        model->GetHeaderData(tip, j, static_cast<UOrientation>(0), TipRole);
        if (tip.IsValid())
        {
            button->SetTipEnable(true);
            button->SetTip(TextOf(tip).c_str());
        }
    }
    mViewHeader->SetRoundCorner(false, false, false, false);
    mViewHeader->SetSortable(true, -1);
    mViewHeader->Show();
    SetCornerEnable(static_cast<UCornerDirection>(0), false);
    SetCornerEnable(static_cast<UCornerDirection>(1), false);
    OnContentResized();
}

// ---- repainting and list state ----

void UNewTreeView::UpdateItem(int position)
{
    // Positions out of range are ignored, so callers can pass -1 for "no current row" or "no
    // attended row" without a test of their own.
    if (position < 0 || position >= RowCount())
        return;
    const URect port = ViewPort();
    const int x = GetPosi()->GetX(), y = GetPosi()->GetY();
    const int top = y + port.Top() + RowRelativeCoordinateY(position);
    InvalidateRect(URect(x + port.Left(), top, x + port.Right(), top + mUnitRowHeight));
}

void UNewTreeView::UpdateItem(const UModelIndex& index)
{
    if (index.IsValid())
        UpdateItem(ViewIndex(index));
}

void UNewTreeView::UpdateFromItem(int position)
{
    const int x = GetPosi()->GetX(), y = GetPosi()->GetY();
    // The clamp lets a position just outside the list stand for the nearest row: RowsInserted
    // passes at - 1, which is -1 after an insertion at the very top. An empty list repaints the
    // whole widget.
    const int top = mViewItems.empty() ? y : y + RowRelativeCoordinateY(std::clamp(position, 0, RowCount() - 1));
    InvalidateRect(URect(x, top, x + GetWidth(), y + GetHeight()));
}

void UNewTreeView::UpdateFromItem(const UModelIndex& index)
{
    if (index.IsValid())
        UpdateFromItem(ViewIndex(index));
}

bool UNewTreeView::UpdateRefreshItem()
{
    const int content = RowCount() * mUnitRowHeight;
    const int height = GetHeight();
    // After rows have vanished, the offset may point past the end. Ten rows of 20 make 200; at a
    // height of 100 and an offset of 150 only 50 would be filled, so the view scrolls back to 100.
    // Content that fits goes to 0. Callers repaint by themselves when the result is false.
    if (content > height && content - GetOffsetY() >= height)
        return false;
    return ScrollYTo(content > height ? content - height : 0, true);
}

void UNewTreeView::UpdateItemSelection(const std::vector<UModelIndex>& indexes)
{
    const UHeaderView* header = GetHorizontalHeaderView();
    if (header == nullptr || header->Count() == 0)
        return;
    // When many cells changed, one full repaint replaces the search for each index. If 20 rows of
    // 3 columns fit on screen, that happens from 31 indexes on, as 60 is then less than 62. The
    // products are long long to keep them from overflowing.
    if (static_cast<long long>(GetHeight() / UnitRowHeight()) * header->Count() <
        2 * static_cast<long long>(indexes.size()))
    {
        InvalidateRegion(nullptr);
        return;
    }
    URect dirty;
    bool any = false;
    for (const UModelIndex& index : indexes)
    {
        const int position = ViewIndex(index);
        if (position < 0)
            continue;
        const URect rect = GetItemRect(position);
        // The first rectangle is taken as it is: joined with the empty starting one, it would
        // stretch the area to the origin.
        dirty = any ? URect(std::min(dirty.Left(), rect.Left()), std::min(dirty.Top(), rect.Top()),
                            std::max(dirty.Right(), rect.Right()), std::max(dirty.Bottom(), rect.Bottom()))
                    : rect;
        any = true;
    }
    if (any)
        InvalidateRect(dirty);
}

// Scrolls no further than needed to bring the row into view. The result tells whether the view
// scrolled: false means that the row was visible already or does not exist, and SetCurItem then
// repaints only the row.
bool UNewTreeView::SetItemVisible(int position)
{
    if (position < 0 || position >= RowCount())
        return false;
    ResetScrollBars();
    const int unit = UnitRowHeight();
    int rem = 0;
    const int first = FirstVisibleItem(GetOffsetY(), rem);
    const URect port = ViewPort();
    if (first >= position)
    {
        // The row is above the first visible one or is that row, perhaps cut off. With 20-high
        // rows, an offset of 110, first 5 and a remainder of 10, position 3 gives 50; without a
        // title row the new offset is 60, the top of row 3. Zero means the row is already fully
        // shown at the top.
        rem += (first - position) * unit;
        if (rem == 0)
            return false;
        ScrollYTo(std::max(0, GetOffsetY() - port.Top() - rem), true);
        return true;
    }
    const int rows = std::min(position, RowCount() - 1) - std::max(first, 0) + 1;
    // The lower edge of the row as seen on screen. With first 0, a remainder of 5, 20-high rows
    // and position 6, it is 7 * 20 - 5 = 135; in a port 100 high the view has to move by 35.
    const int bottom = rows * unit - rem;
    if (bottom <= port.Height())
        return false;
    ScrollContentBy(0, bottom - port.Height());
    OnContentScrolled();
    return true;
}

void UNewTreeView::ScrollContentBy(int dx, int dy)
{
    UAbstractItemView::ScrollContentBy(dx, dy);
    // The select column's boxes depend on the first visible row and how far it is cut off, so they
    // are recomputed after the base has moved the content.
    HandleViewWidgetSelectWork();
}

void UNewTreeView::OnContentResized()
{
    UAbstractItemView::OnContentResized();
    HandleViewWidgetSelectWork();
}

void UNewTreeView::ClearView()
{
    // All three positions point into the list and must not outlive it.
    mCurViewIndex = mAnchorViewIndex = mAttendedViewItem = -1;
    mViewItems.clear();
    UAbstractItemView::ClearView();
    ReAllocateMouse();
    SetOffsetX(0);
    SetOffsetY(0);
}

// ---- the item list ----

void UNewTreeView::UpdateChildCount(int position, int delta)
{
    // A position of -1 stands for the root, which has no item and so no count; callers pass it on
    // without a test.
    if (position < 0 || position >= RowCount() || delta == 0)
        return;
    // The shown ancestors are the nearest earlier items one level up each.
    int level = mViewItems[static_cast<size_t>(position)].mLevel;
    mViewItems[static_cast<size_t>(position)].mChildCount += delta;
    // mChildCount covers all shown descendants, so every shown ancestor has to change too. Going
    // up, the first item one level higher is the parent, then the grandparent is looked for. For
    // the levels 0, 1, 2, 2 and a change at position 3, position 2 is passed over and positions 1
    // and 0 are updated.
    for (int p = position - 1; p >= 0 && level > 0; --p)
    {
        UTreeViewItem& item = mViewItems[static_cast<size_t>(p)];
        if (item.mLevel == level - 1)
        {
            item.mChildCount += delta;
            level = item.mLevel;
        }
    }
}

// Erases n items and corrects the remembered positions, but not the child counts: the caller has
// to pass the loss to UpdateChildCount for the parent.
void UNewTreeView::RemoveViewItem(int position, int n)
{
    if (position < 0 || n <= 0 || position + n > RowCount())
        return;
    for (int* at : {&mCurViewIndex, &mAnchorViewIndex, &mAttendedViewItem})
    {
        // Removing 3 rows at position 4 turns a remembered 9 into 6 and a 5 into -1, because that
        // row is gone; a 2 stays.
        if (*at >= position + n)
            *at -= n;
        else if (*at >= position)
            *at = -1;
    }
    mViewItems.erase(mViewItems.begin() + position, mViewItems.begin() + position + n);
    ReAllocateMouse();
}

void UNewTreeView::OnViewItemInserted(int position, int n)
{
    // Must be called after the items are in the list: the test compares against the grown row
    // count. Remembered positions at or behind the insertion then move along with their rows.
    if (position < 0 || n <= 0 || RowCount() < position + n)
        return;
    for (int* at : {&mCurViewIndex, &mAnchorViewIndex, &mAttendedViewItem})
        if (*at >= position)
            *at += n;
    ReAllocateMouse();
}

// One past the last shown row below the parent, which is also where its next sibling would stand.
// A parent at 4 with 3 shown descendants ends at 8. For -1, the root, the span is the whole list.
int UNewTreeView::SpanEnd(int parentPosition) const
{
    if (parentPosition < 0)
        return RowCount();
    return parentPosition + 1 + mViewItems[static_cast<size_t>(parentPosition)].mChildCount;
}

int UNewTreeView::InsertionPoint(int parentPosition, int row) const
{
    const int end = SpanEnd(parentPosition);
    int at = parentPosition + 1;
    // Goes from sibling to sibling, jumping over each one's subtree, up to the first with a model
    // row not below the wanted one. Rows are compared, not counted, because hidden siblings have
    // no item: among the rows 0, 1 and 3, a new row 2 goes before 3.
    while (at < end && mViewItems[static_cast<size_t>(at)].mIndex.Row() < row)
        at += mViewItems[static_cast<size_t>(at)].mChildCount + 1;
    return std::min(at, end);
}

// Makes the items for the direct children of the row at position, or for the whole top level when
// position is -1. Deeper levels are not touched, so new items start collapsed. The model must have
// its rows loaded by now.
void UNewTreeView::Layout(int position)
{
    UAbstractModel* model = GetModel();
    if (model == nullptr)
    {
        ReportTreeView("m_pModel");
        return;
    }
    if (position >= RowCount())
        return;
    UModelIndex parent = position < 0 ? GetRootIndex() : mViewItems[static_cast<size_t>(position)].mIndex;
    if (position >= 0 && !parent.IsValid())
        return;
    // The item's index was made in the first shown column, while children hang below column 0, so
    // the column 0 cell of the same row is taken as the parent. The root index itself is used as
    // it is.
    if (position >= 0 || !SameNode(parent, GetRootIndex()))
        parent = model->Index(parent.Row(), 0, model->Parent(parent));
    if (position >= 0 && !parent.IsValid())
        return;
    const int count = model->HasChild(parent) ? model->RowCount(parent) : 0;
    int start = 0, level = 0;
    if (position < 0)
    {
        // Items kept from an earlier list would carry subtrees of other
        // rows: the top level starts from collapsed items.
        mViewItems.assign(static_cast<size_t>(count), UTreeViewItem{});
        mCurViewIndex = mAnchorViewIndex = mAttendedViewItem = mMouseViewItem = -1;
    }
    else
    {
        start = position + 1;
        const UTreeViewItem& item = mViewItems[static_cast<size_t>(position)];
        // Read before the insert below, after which the reference to the item is no longer valid.
        level = item.mLevel + 1;
        if (count != item.mChildCount)
        {
            mViewItems.insert(mViewItems.begin() + start, static_cast<size_t>(count), UTreeViewItem{});
            OnViewItemInserted(start, count);
        }
    }
    const int column = ShownColumn();
    int skipped = 0;
    for (int r = 0; r < count; ++r)
    {
        if (IsRowHidden(r, parent))
        {
            ++skipped;
            continue;
        }
        // Hidden rows leave no gap: each later row is written as many places earlier as rows were
        // skipped. With 5 rows, 2 of them hidden, the first 3 places are filled and the 2 spare
        // ones are removed after the loop.
        UTreeViewItem& item = mViewItems[static_cast<size_t>(start + r - skipped)];
        item.mIndex = model->Index(r, column, parent);
        item.mLevel = level;
    }
    if (skipped > 0)
        RemoveViewItem(start + count - skipped, skipped);
    UpdateChildCount(position, count - skipped);
    ReAllocateMouse();
}

// True when the row is open at the end, also when it was open before; false only for a position
// out of range.
bool UNewTreeView::Expand(int position)
{
    if (position < 0 || position >= RowCount())
        return false;
    if (mViewItems[static_cast<size_t>(position)].mExpanded)
        return true;
    mViewItems[static_cast<size_t>(position)].mExpanded = true;
    // The model gets its chance to load the children here, as UDirModel does, so this has to come
    // before Layout, which asks how many there are. The index is fetched by position again because
    // nothing guarantees that an earlier reference still holds.
    GetModel()->OnExpand(mViewItems[static_cast<size_t>(position)].mIndex);
    Layout(position);
    OnContentResized();
    UpdateFromItem(position);
    return true;
}

bool UNewTreeView::Collapse(int position)
{
    if (position < 0 || position >= RowCount())
        return false;
    UTreeViewItem& item = mViewItems[static_cast<size_t>(position)];
    if (!item.mExpanded)
        return true;
    item.mExpanded = false;
    // Copied now, because UpdateChildCount brings the item's own count down to zero before the
    // rows are removed.
    const int n = item.mChildCount;
    GetModel()->OnCollapse(item.mIndex);
    UpdateChildCount(position, -n);
    // The items of opened rows further down go too, together with their flags, so opening this row
    // again shows its children collapsed.
    RemoveViewItem(position + 1, n);
    OnContentResized();
    if (!UpdateRefreshItem())
        UpdateFromItem(position);
    return true;
}

// 1 when the row was opened, -1 when it was closed, 0 when nothing happened; MouseLBDown turns
// this into the mail for the parent.
int UNewTreeView::ToggleExpand(int position)
{
    if (position < 0 || position >= RowCount())
        return 0;
    if (!mViewItems[static_cast<size_t>(position)].mExpanded)
        return Expand(position) ? 1 : 0;
    return Collapse(position) ? -1 : 0;
}

// ---- model notices ----

void UNewTreeView::OnRowsInserted(const UChildrenChangedInfo* info)
{
    if (info == nullptr)
    {
        ReportTreeView("info");
        return;
    }
    if (info->m_pModel != GetModel())
        return;
    const bool hadItems = !mViewItems.empty();
    // The notice gives a first row and a count, the method takes an inclusive last row: first 2
    // with a count of 3 means rows 2 to 4.
    RowsInserted(info->m_Parent, info->m_nFirst, info->m_nFirst + info->m_nCount - 1);
    UItemSelectionModel* selection = GetSelectionModel();
    if (hadItems && IsSelectable() && selection != nullptr && selection->GetModel() == GetModel())
        selection->AdjustOnRowsInserted(info);
}

void UNewTreeView::OnRowsRemoved(const UChildrenChangedInfo* info)
{
    if (info == nullptr)
    {
        ReportTreeView("info");
        return;
    }
    if (info->m_pModel != GetModel())
        return;
    RowsRemoved(info->m_Parent, info->m_nFirst, info->m_nFirst + info->m_nCount - 1);
}

// Adds items for new model rows below a shown, open parent or the root. The rows that follow get
// their new numbers first, then the list, the remembered positions and the counts are brought up
// to date in that order.
void UNewTreeView::RowsInserted(const UModelIndex& parent, int first, int last)
{
    UAbstractModel* model = GetModel();
    if (model == nullptr)
    {
        ReportTreeView("m_pModel");
        return;
    }
    const int n = last - first + 1;
    if (first < 0 || n < 1)
        return;
    // Hidden entries are renumbered before any of the returns below, since they are kept for
    // parents that are not shown as well.
    for (UModelIndex& entry : mHiddenRows)
        if (entry.Row() >= first && SameNode(model->Parent(entry), parent))
            entry.ResetRow(entry.Row() + n);
    const bool underRoot = SameNode(parent, GetRootIndex());
    const int pv = underRoot ? -1 : ViewIndex(parent);
    if (!underRoot && pv < 0)
        return;
    // A closed parent shows none of its children. It is repainted only if it had no shown rows
    // below it, as its first child can change how its expander looks.
    if (pv >= 0 && !mViewItems[static_cast<size_t>(pv)].mExpanded)
    {
        if (mViewItems[static_cast<size_t>(pv)].mChildCount == 0)
            UpdateItem(pv);
        return;
    }
    const int level = pv < 0 ? 0 : mViewItems[static_cast<size_t>(pv)].mLevel + 1;
    const int column = ShownColumn();
    std::vector<UTreeViewItem> added(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
    {
        added[static_cast<size_t>(i)].mIndex = model->Index(first + i, column, parent);
        added[static_cast<size_t>(i)].mLevel = level;
    }
    const int at = InsertionPoint(pv, first);
    const int end = SpanEnd(pv);
    // The siblings behind the insertion have moved by n in the model and get fresh indexes. This
    // is done while at and end still fit the old list. Their descendants need nothing, as row
    // numbers count from each row's own parent.
    for (int p = at; p < end; p += mViewItems[static_cast<size_t>(p)].mChildCount + 1)
    {
        UTreeViewItem& item = mViewItems[static_cast<size_t>(p)];
        if (item.mLevel != level)
            ReportTreeView("mViewItems.at(item).mLevel == childLevel");
        item.mIndex = model->Index(item.mIndex.Row() + n, item.mIndex.Column(), parent);
    }
    if (at < 0)
    {
        ReportTreeView("0<=pos");
        return;
    }
    // The order matters: OnViewItemInserted checks against the grown list, and the parent at pv
    // can still be found by its position because it stands before the insertion.
    mViewItems.insert(mViewItems.begin() + at, added.begin(), added.end());
    OnViewItemInserted(at, n);
    UpdateChildCount(pv, n);
    OnContentResized();
    UpdateFromItem(at - 1);
}

// Drops the items of removed model rows together with their subtrees and renumbers the siblings
// behind them. It works after the fact, when the model no longer has the rows, so it goes by the
// row numbers stored in the items.
void UNewTreeView::RowsRemoved(const UModelIndex& parent, int first, int last)
{
    UAbstractModel* model = GetModel();
    if (model == nullptr)
    {
        ReportTreeView("m_pModel");
        return;
    }
    const int n = last - first + 1;
    if (first < 0 || n < 1)
        return;
    for (UModelIndex& entry : mHiddenRows)
        if (entry.Row() > last && SameNode(model->Parent(entry), parent))
            entry.ResetRow(entry.Row() - n);
    const bool underRoot = SameNode(parent, GetRootIndex());
    const int pv = underRoot ? -1 : ViewIndex(parent);
    if (!underRoot && pv < 0)
        return;
    int end = SpanEnd(pv);
    int removed = 0, repaintFrom = 0;
    bool anyRemoved = false;
    // After a removal p stays where it is, since the next sibling has moved there, and end shrinks
    // by the same amount. Size and row are copied because the reference names another item once
    // the rows are erased.
    for (int p = pv + 1; p < end;)
    {
        UTreeViewItem& item = mViewItems[static_cast<size_t>(p)];
        const int size = item.mChildCount + 1;
        const int row = item.mIndex.Row();
        if (row >= first && row <= last)
        {
            // The repaint begins one row above the first removed one, whose look may change when
            // it loses what followed it.
            if (!anyRemoved)
                repaintFrom = std::max(p - 1, 0);
            anyRemoved = true;
            RemoveViewItem(p, size);
            end -= size;
            removed += size;
            continue;
        }
        if (row > last)
            item.mIndex = model->Index(row - n, item.mIndex.Column(), parent);
        p += size;
    }
    // Rows already taken out by ForgetDeletedRows are not met again here; removed is then 0, which
    // changes no count, and only the renumbering of later siblings was left to do.
    UpdateChildCount(pv, -removed);
    OnContentResized();
    if (!UpdateRefreshItem())
        UpdateFromItem(repaintFrom);
}

// Climbs from the index to its ancestor directly below parent and tests that row, so anything
// inside the subtree of a deleted row counts as deleted too. An index that never passes parent is
// not affected.
bool UNewTreeView::UnderDeletedRows(UModelIndex index, const UModelIndex& parent, int first, int last)
{
    UAbstractModel* model = GetModel();
    // The bound ends the climb even if a model's parents never lead to an invalid index.
    for (int depth = 0; index.IsValid() && depth < 100000; ++depth)
    {
        const UModelIndex up = model->Parent(index);
        if (SameNode(up, parent))
            return index.Row() >= first && index.Row() <= last;
        index = up;
    }
    return false;
}

void UNewTreeView::ForgetDeletedRows(const UModelIndex& parent, int first, int last)
{
    // Entries at any depth below the deleted rows go, not only those of the rows themselves.
    mHiddenRows.erase(std::remove_if(mHiddenRows.begin(), mHiddenRows.end(),
                                     [&](const UModelIndex& entry) {
                                         return UnderDeletedRows(entry, parent, first, last);
                                     }),
                      mHiddenRows.end());
    if (GetRootIndex().IsValid() && UnderDeletedRows(GetRootIndex(), parent, first, last))
    {
        // The root itself goes: the view keeps no index of it, and shows
        // the model's top level from its next layout on.
        RemoveViewItem(0, RowCount());
        UAbstractItemView::SetRootIndex(UModelIndex());
        return;
    }
    const bool underRoot = SameNode(parent, GetRootIndex());
    const int pv = underRoot ? -1 : ViewIndex(parent);
    if (!underRoot && pv < 0)
        return;
    int end = SpanEnd(pv);
    int removed = 0;
    // The same walk as in RowsRemoved, but the later siblings keep their numbers: the model still
    // holds the old rows at this moment, and the notice after the removal renumbers them.
    for (int p = pv + 1; p < end;)
    {
        const UTreeViewItem& item = mViewItems[static_cast<size_t>(p)];
        const int size = item.mChildCount + 1;
        if (item.mIndex.Row() >= first && item.mIndex.Row() <= last)
        {
            RemoveViewItem(p, size);
            end -= size;
            removed += size;
            continue;
        }
        p += size;
    }
    UpdateChildCount(pv, -removed);
}

void UNewTreeView::OnModelIndexDeleting(const UItemSelectionRange* range)
{
    UAbstractItemView::OnModelIndexDeleting(range);
    if (range == nullptr || !range->IsValid() || GetModel() == nullptr || range->m_TopLeft.Model() != GetModel())
        return;
    // The rows' nodes are freed after this notice: nothing of the view may
    // keep their indexes, or later lookups would ask freed nodes for their
    // parents and a new node at a freed address would inherit their state.
    ForgetDeletedRows(GetModel()->Parent(range->m_TopLeft), range->m_TopLeft.Row(), range->m_BottomRight.Row());
}

void UNewTreeView::OnModelDataAllDeleted()
{
    // Each entry would name a row that no longer exists, and a hidden state must not pass to rows
    // loaded later.
    mHiddenRows.clear();
    UAbstractItemView::OnModelDataAllDeleted();
}

// ---- hidden rows ----

void UNewTreeView::SetRowHidden(const UModelIndex& index, bool hide, bool refresh)
{
    if (GetModel() == nullptr || !index.IsValid())
        return;
    SetRowHidden(index.Row(), GetModel()->Parent(index), hide, refresh);
}

void UNewTreeView::SetRowHidden(int row, const UModelIndex& parent, bool hide, bool refresh)
{
    UAbstractModel* model = GetModel();
    if (model == nullptr)
        return;
    // Entries are kept as column 0 indexes, the form IsRowHidden compares with. A row the model
    // does not have is ignored.
    const UModelIndex entry = model->Index(row, 0, parent);
    if (!entry.IsValid())
        return;
    const auto listed = std::find_if(mHiddenRows.begin(), mHiddenRows.end(),
                                     [&](const UModelIndex& hidden) { return SameNode(hidden, entry); });
    const bool underRoot = SameNode(parent, GetRootIndex());
    const int pv = underRoot ? -1 : ViewIndex(parent);
    if (hide)
    {
        if (listed != mHiddenRows.end())
            return;
        // Noted even when the parent is not shown, so that Layout leaves the row out when the
        // parent is opened later.
        mHiddenRows.push_back(entry);
        if (pv < 0)
            return;
        const int end = SpanEnd(pv);
        for (int p = pv + 1; p < end; p += mViewItems[static_cast<size_t>(p)].mChildCount + 1)
        {
            if (!SameNode(mViewItems[static_cast<size_t>(p)].mIndex, entry))
                continue;
            // The row goes together with everything shown below it. The size is read before the
            // removal, and the same number is taken from the parent's count and its ancestors'.
            const int size = mViewItems[static_cast<size_t>(p)].mChildCount + 1;
            RemoveViewItem(p, size);
            UpdateChildCount(pv, -size);
            break;
        }
        if (refresh)
        {
            OnContentResized();
            if (!UpdateRefreshItem())
                UpdateFromItem(pv + 1);
        }
        return;
    }
    if (listed == mHiddenRows.end())
        return;
    mHiddenRows.erase(listed);
    if (pv < 0 || !mViewItems[static_cast<size_t>(pv)].mExpanded)
        return;
    const int at = InsertionPoint(pv, row);
    // The row comes back collapsed, even if it was open when it was hidden, so exactly one item is
    // added and the count grows by 1.
    UTreeViewItem item;
    item.mIndex = entry;
    item.mLevel = mViewItems[static_cast<size_t>(pv)].mLevel + 1;
    mViewItems.insert(mViewItems.begin() + at, item);
    OnViewItemInserted(at, 1);
    UpdateChildCount(pv, 1);
    if (refresh)
    {
        OnContentResized();
        UpdateFromItem(at);
    }
}

// ---- sorting ----

int UNewTreeView::SortColumn(int visualColumn)
{
    UHeaderView* header = GetHorizontalHeaderView();
    if (header == nullptr || GetModel() == nullptr || !IsSortable())
        return 0;
    // Every call turns the order round, whichever column is asked for. The new order is the return
    // value, which HandleChildRequest passes back as the answer to the title row's request.
    mSortOrder = mSortOrder == UAbstractModel::Ascending ? UAbstractModel::Descending : UAbstractModel::Ascending;
    mSortingColumn = header->LogicalIndex(visualColumn);
    const bool sorted = GetModel()->Sort(mSortingColumn, mSortOrder);
    HandleViewWidgetSelectWork();
    if (!sorted)
        ReportTreeView("result");
    return mSortOrder;
}

void UNewTreeView::OnColumnSorted(int)
{
    ColumnSorted();
}

void UNewTreeView::ColumnSorted()
{
    // Copied out before the list is cleared, as the flags exist only in the items. Display order
    // puts a parent ahead of its opened children, which have no item until the parent is opened.
    std::vector<UModelIndex> expanded;
    for (const UTreeViewItem& item : mViewItems)
        if (item.mExpanded)
            expanded.push_back(item.mIndex);
    mViewItems.clear();
    Layout(-1);
    size_t from = 0;
    for (const UModelIndex& index : expanded)
    {
        for (size_t p = from; p < mViewItems.size(); ++p)
        {
            if (mViewItems[p].mExpanded || !SameNode(mViewItems[p].mIndex, index))
                continue;
            Expand(static_cast<int>(p));
            from = p + 1;
            break;
        }
    }
    InvalidateRegion(nullptr);
}

// ---- current row, attended row and selection ----

int UNewTreeView::FirstShownPosition() const
{
    int remainder = 0;
    return FirstVisibleItem(GetOffsetY(), remainder);
}

// Makes a row current and, when asked, selects it, tells the parent and scrolls to it. The anchor
// moves along, so a later range selection starts from this row. A position out of range leaves no
// current row and, with select, clears the selection.
void UNewTreeView::SetCurItem(int position, bool select, bool notify, bool ensureVisible)
{
    // The old row is repainted while mCurViewIndex still names it; afterwards its position would
    // be lost.
    UpdateItem(mCurViewIndex);
    UItemSelectionModel* selection = GetSelectionModel();
    const bool selectable = IsSelectable() && selection != nullptr;
    if (position < 0 || position >= RowCount())
    {
        mCurViewIndex = -1;
        if (selectable && select)
            selection->Select(UModelIndex(), UItemSelectionModel::ClearFlag);
    }
    else
    {
        mCurViewIndex = position;
        if (selectable && select)
        {
            // In MultiSelection the row joins the others; in the other modes it replaces them.
            selection->Select(mViewItems[static_cast<size_t>(position)].mIndex,
                              GetSelectionMode() == MultiSelection ? UItemSelectionModel::SelectFlag
                                                                   : UItemSelectionModel::ClearAndSelect);
            if (notify)
                MailSelectionChanged();
        }
        // After a scroll every row stands elsewhere and all of it is repainted; otherwise the row
        // alone is enough.
        if (ensureVisible && SetItemVisible(position))
            InvalidateRegion(nullptr);
        else
            UpdateItem(position);
    }
    mAnchorViewIndex = mCurViewIndex;
    UpdateItem(mCurViewIndex);
}

// Moves the current row and the anchor like SetCurItem, but leaves the selection alone and sends
// no mail.
void UNewTreeView::MoveCurItem(int position, bool ensureVisible)
{
    UpdateItem(mCurViewIndex);
    mCurViewIndex = position >= 0 && position < RowCount() ? position : -1;
    if (mCurViewIndex >= 0 && ensureVisible)
    {
        if (SetItemVisible(mCurViewIndex))
            InvalidateRegion(nullptr);
        else
            UpdateItem(mCurViewIndex);
    }
    mAnchorViewIndex = mCurViewIndex;
    UpdateItem(mCurViewIndex);
}

void UNewTreeView::SetCurItem(const UModelIndex& index, bool ensureVisible, UItemSelectionModel::SelectionFlags flags)
{
    // The flags only say whether to select at all; how the row joins the selection is decided by
    // the selection mode. An index that is not shown ends up as no current row.
    SetCurItem(ViewIndex(index), flags != 0, false, ensureVisible);
}

void UNewTreeView::OnCloseEditor()
{
    // The edited row becomes the current, selected row and is scrolled into view, without a
    // selection mail from here.
    SetCurItem(ViewIndex(GetEditingModelIndex()), true, false, true);
}

void UNewTreeView::SetAttendedViewItem(int position)
{
    // Without this return, each mouse move inside one row would repaint it and mail the parent
    // again.
    if (position == mAttendedViewItem)
        return;
    UpdateItem(mAttendedViewItem);
    mAttendedViewItem = position;
    UpdateItem(mAttendedViewItem);
    MailToParent(MAIL_ATTENDED_CHANGED, 0, position);
}

void UNewTreeView::UpdateAttendItemOnContentResized()
{
    if (!GetHasMouse())
        return;
    // After a resize another row can lie under a mouse that has not moved, so the attended row is
    // looked up again from the last known y. OnMouseOut sets that y to -1, which means there is no
    // point to look up.
    SetAttendedViewItem(mLastMouseY < 0 ? -1 : ViewItemAt(mLastMouseY - GetPosi()->GetY()));
}

void UNewTreeView::SelectedAll(bool select)
{
    UItemSelectionModel* selection = GetSelectionModel();
    if (selection == nullptr || GetModel() == nullptr || !IsSelectable() || mViewItems.empty())
        return;
    // Covers the shown rows only; what lies below collapsed rows has no item and is not selected.
    if (select)
        SelectShownRows(0, RowCount() - 1);
    else
        selection->Clear(true);
}

void UNewTreeView::SetItemSelected(int position, UItemSelectionModel::SelectionFlags flags)
{
    if (position < 0 || position >= RowCount() || !mViewItems[static_cast<size_t>(position)].mIndex.IsValid())
        return;
    if (IsSelectable() && GetSelectionModel() != nullptr)
        GetSelectionModel()->Select(mViewItems[static_cast<size_t>(position)].mIndex, flags);
}

void UNewTreeView::SetItemSelected(const UModelIndex& index, bool select)
{
    // Selecting this way replaces the whole selection. To add a row to it, the overload that takes
    // the flags has to be used.
    if (index.IsValid() && IsSelectable() && GetSelectionModel() != nullptr)
        GetSelectionModel()->Select(index, select ? UItemSelectionModel::ClearAndSelect
                                                  : UItemSelectionModel::DeselectFlag);
}

void UNewTreeView::SetItemSelected(int position, bool select)
{
    if (position >= 0 && position < RowCount())
        SetItemSelected(mViewItems[static_cast<size_t>(position)].mIndex, select);
}

int UNewTreeView::GetSelectedRowCount() const
{
    if (!IsSelectable() || GetSelectionModel() == nullptr)
        return 0;
    std::vector<UModelIndex> indexes;
    GetSelectedIndexes(indexes);
    return static_cast<int>(indexes.size());
}

void UNewTreeView::LayoutSelRows(const UModelIndex& parent, std::vector<UModelIndex>& remaining,
                                 std::vector<UModelIndex>& out) const
{
    // Parents first: only the children of this parent move from remaining to the end of out, and
    // the rest wait for a later call with their own parent. In any other state the first call
    // takes everything and leaves remaining empty.
    if (mLevelState == LevelStateParentsFirst)
    {
        std::vector<UModelIndex> kept;
        const size_t from = out.size();
        for (const UModelIndex& index : remaining)
        {
            if (GetModel()->Parent(index) == parent)
                out.push_back(index);
            else
                kept.push_back(index);
        }
        remaining.swap(kept);
        // Only the rows just added are sorted; what out held before keeps its order.
        std::sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), RowLessThan);
        return;
    }
    out = remaining;
    remaining.clear();
    std::sort(out.begin(), out.end(), RowLessThan);
}

void UNewTreeView::GetSelectedRows(std::vector<UModelIndex>& out, bool ordered) const
{
    out.clear();
    if (GetSelectionModel() == nullptr || !IsSelectable())
        return;
    std::vector<UModelIndex> selected;
    GetSelectedIndexes(selected);
    if (!ordered)
    {
        out = selected;
        return;
    }
    if (mLevelState != LevelStateParentsFirst)
    {
        LayoutSelRows(GetRootIndex(), selected, out);
        return;
    }
    // Level by level: each group of selected children goes right before
    // its parent, so every row follows its selected children.
    LayoutSelRows(GetRootIndex(), selected, out);
    std::vector<UModelIndex> level = out;
    // Ends when all rows are placed or when a round finds no selected children any more; rows
    // below an unselected parent remain and are added at the end. With the top rows 0 and 1 and a
    // child c of 1 selected, out goes from 0, 1 to 0, c, 1.
    while (!selected.empty() && !level.empty())
    {
        std::vector<UModelIndex> next;
        for (auto parent = level.rbegin(); parent != level.rend(); ++parent)
        {
            std::vector<UModelIndex> group;
            LayoutSelRows(*parent, selected, group);
            if (group.empty())
                continue;
            // The parent's place is searched anew each time, since every insert moves the rows
            // behind it and can invalidate iterators.
            const auto at = std::find(out.begin(), out.end(), *parent);
            out.insert(at, group.begin(), group.end());
            next.insert(next.end(), group.begin(), group.end());
        }
        level.swap(next);
    }
    // Rows under a parent that is neither the root nor selected.
    std::sort(selected.begin(), selected.end(), RowLessThan);
    out.insert(out.end(), selected.begin(), selected.end());
}

bool UNewTreeView::InquiryItemSelected(const std::vector<UModelIndex>& list, const UModelIndex& index)
{
    return std::find(list.begin(), list.end(), index) != list.end();
}

bool UNewTreeView::CalculateIsSelectedAll() const
{
    const int shown = RowCount() - static_cast<int>(mHiddenRows.size());
    const int selected = IsSelectable() && GetSelectionModel() != nullptr
                             ? static_cast<int>(GetSelectionModel()->SelectedList().size())
                             : 0;
    return shown != 0 && shown == selected;
}

void UNewTreeView::SetSelectable(bool selectable)
{
    UAbstractItemView::SetSelectable(selectable);
    if (mViewSelectWidget != nullptr)
        mViewSelectWidget->SetSelectable(selectable);
}

void UNewTreeView::SetSelectionMode(SelectionMode mode)
{
    UAbstractItemView::SetSelectionMode(mode);
    if (mViewSelectWidget != nullptr)
        mViewSelectWidget->SetMultiSelection(mode >= MultiSelection);
}

void UNewTreeView::OnSelectionChanged(const std::vector<UModelIndex>& indexes)
{
    UAbstractItemView::OnSelectionChanged(indexes);
    HandleViewWidgetSelectWork();
}

// ---- the select column ----

void UNewTreeView::CreateViewSelectWidget(int width, bool withHeader)
{
    // The title row has to come after the select column: CreateHeader places it to the right of
    // this widget, and a title row that exists already is not moved here.
    if (mViewHeader != nullptr)
        ReportTreeView("NULL== mViewHeader");
    delete mViewSelectWidget;
    mViewSelectWidget = nullptr;
    const int h = ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_Default_HeadButton_Height");
    mViewSelectWidget = new UViewSelectWidget(this, -1, 0, 0, static_cast<short>(width), GetHeight());
    if (withHeader)
        mViewSelectWidget->CreateHeaderPanel(h);
    mViewSelectWidget->CreateButtonSpec(h, mUnitRowHeight);
    mViewSelectWidget->SetMultiSelection(GetSelectionMode() > SingleSelection);
    mViewSelectWidget->Show();
    OnContentResized();
}

void UNewTreeView::CalculateVisibleItemSelectFeature(std::vector<bool>& states, int& offset) const
{
    states.clear();
    offset = 0;
    const int first = FirstVisibleItem(GetOffsetY(), offset);
    if (first < 0)
        return;
    std::vector<UModelIndex> selected;
    if (IsSelectable() && GetSelectionModel() != nullptr)
        GetSelectedIndexes(selected);
    const int unit = UnitRowHeight();
    // ViewPort is not const, hence the cast. The extra unit lets a row cut off at the bottom have
    // a state too: with 20-high rows, an offset of 5 and a port height of 100, the lower edges 15
    // to 115 are below 120, which makes 6 rows.
    const int limit = const_cast<UNewTreeView*>(this)->ViewPort().Height() + unit;
    // Every shown row has an item, so every row on screen gets a state.
    for (int p = first, bottom = unit - offset; p < RowCount() && bottom < limit; ++p, bottom += unit)
        states.push_back(InquiryItemSelected(selected, mViewItems[static_cast<size_t>(p)].mIndex));
}

// Brings the select column in line with the list: one checked state per row on screen, plus how
// far the first is cut off. It has to run after each scroll, resize, sort and change of the
// selection, as the column keeps no link to the rows itself.
void UNewTreeView::HandleViewWidgetSelectWork()
{
    if (mViewSelectWidget == nullptr)
        return;
    std::vector<bool> states;
    int offset = 0;
    CalculateVisibleItemSelectFeature(states, offset);
    mViewSelectWidget->UpdateButtonSpec(offset, states);
    mViewSelectWidget->SetAllChecked(CalculateIsSelectedAll());
    mViewSelectWidget->SetSelectable(RowCount() != static_cast<int>(mHiddenRows.size()));
}

void UNewTreeView::OnReqViewWidgetSelectItem(int box, bool checked)
{
    const int first = FirstShownPosition();
    // The boxes count from the first row on screen: with row 7 at the top, box 2 means position 9.
    // Without a visible row the position is -1, which SetItemSelected ignores.
    const int position = first < 0 ? -1 : box + first;
    if (!(position < RowCount()))
        ReportTreeView("cur_index < (int)(mViewItems.size())");
    SetItemSelected(position, checked ? UItemSelectionModel::SelectFlag : UItemSelectionModel::DeselectFlag);
    // Unchecking the last box leaves nothing selected, and the parent then gets the same mail as
    // for a click beside the rows.
    const bool any = GetSelectionModel() != nullptr && GetSelectionModel()->HasSelection();
    MailToParent(any ? MAIL_SELECTION_CHANGED_BY_USER : MAIL_NOTHING_HIT, 0, 0);
}

void UNewTreeView::OnReqViewWidgetSelectAll(bool select)
{
    SelectedAll(select);
    MailSelectionChanged();
}

// Answers what the title row and the select column ask of the view; anything else goes to the
// base. Only the sort writes a result, which carries the new order.
void UNewTreeView::HandleChildRequest(UChildMessage* request)
{
    switch (request->Message)
    {
    case REQ_SORT_COLUMN:
        request->Result = SortColumn(request->WParam);
        return;
    case REQ_SELECT_ALL:
        OnReqViewWidgetSelectAll((request->LParam & 0xFFFF) != 0);
        return;
    case REQ_SELECT_ROW:
        OnReqViewWidgetSelectItem(static_cast<int>(request->LParam), request->WParam != 0);
        return;
    default:
        UAbstractItemView::HandleChildRequest(request);
        return;
    }
}

// ---- keys, encoder and focus ----

bool UNewTreeView::OnUpPressed(unsigned long keyState)
{
    // The four keys share one rule in MoveCurByKey, which gets the view and its current position;
    // only the direction differs.
    return UFlatRowGeometry::MoveCurByKey(*this, mCurViewIndex, UFlatRowGeometry::RowKey::Up, keyState);
}

bool UNewTreeView::OnDownPressed(unsigned long keyState)
{
    return UFlatRowGeometry::MoveCurByKey(*this, mCurViewIndex, UFlatRowGeometry::RowKey::Down, keyState);
}

bool UNewTreeView::OnHomePressed(unsigned long keyState)
{
    return UFlatRowGeometry::MoveCurByKey(*this, mCurViewIndex, UFlatRowGeometry::RowKey::Home, keyState);
}

bool UNewTreeView::OnEndPressed(unsigned long keyState)
{
    return UFlatRowGeometry::MoveCurByKey(*this, mCurViewIndex, UFlatRowGeometry::RowKey::End, keyState);
}

bool UNewTreeView::OnLeftPressed(unsigned long keyState)
{
    // With a key state set, the key is left unhandled; otherwise it counts as handled even when
    // there is nothing to do.
    if (keyState != 0)
        return false;
    if (mCurViewIndex < 0 || mCurViewIndex >= RowCount())
        return true;
    const UTreeViewItem& item = mViewItems[static_cast<size_t>(mCurViewIndex)];
    // The first press closes an open row, the next one goes to its parent.
    if (item.mExpanded)
    {
        Collapse(mCurViewIndex);
        return true;
    }
    const UModelIndex parent = GetModel() != nullptr ? GetModel()->Parent(item.mIndex) : UModelIndex();
    // The parent of a top-level row is the root, which has no position; SetCurItem would get -1
    // and leave the view without a current row.
    if (!SameNode(parent, GetRootIndex()))
        SetCurItem(ViewIndex(parent), true, true, true);
    return true;
}

bool UNewTreeView::OnRightPressed(unsigned long keyState)
{
    if (keyState != 0)
        return false;
    if (mCurViewIndex < 0 || mCurViewIndex >= RowCount() || GetModel() == nullptr)
        return true;
    const UTreeViewItem& item = mViewItems[static_cast<size_t>(mCurViewIndex)];
    if (!GetModel()->HasChild(item.mIndex))
        return true;
    // The first press opens the row, the next one steps into it: children follow their parent
    // directly, so the next position is the first child when one is shown.
    if (!item.mExpanded)
    {
        Expand(mCurViewIndex);
        return true;
    }
    if (!(mCurViewIndex + 1 < RowCount()))
    {
        ReportTreeView("mCurViewIndex>=0 && mCurViewIndex+1<(int)int(mViewItems.size())");
        return true;
    }
    SetCurItem(mCurViewIndex + 1, true, true, true);
    return true;
}

bool UNewTreeView::OnPageDownPressed(unsigned long keyState)
{
    if (keyState != 0)
        return false;
    if (mViewItems.empty())
        return true;
    const int unit = UnitRowHeight();
    const int target =
        UFlatRowGeometry::PageDownTarget(mCurViewIndex, ViewItemAt(GetHeight() - 1), RowCount(), GetHeight() / unit);
    // The row is not scrolled into view here, because the call below sets the offset itself.
    SetCurItem(target, true, true, false);
    // Puts the target row at the lower edge: row 9 of 20-high rows in a height of 100 gives an
    // offset of 100. Rows near the top would give a negative offset and are held at 0.
    ScrollYTo(std::max(0, (target + 1) * unit - GetHeight()), true);
    return true;
}

bool UNewTreeView::OnPageUpPressed(unsigned long keyState)
{
    if (keyState != 0)
        return false;
    if (mCurViewIndex < 0 || mViewItems.empty())
        return true;
    const int unit = UnitRowHeight();
    int rem = 0;
    const int first = FirstVisibleItem(GetOffsetY(), rem);
    const int target = UFlatRowGeometry::PageUpTarget(mCurViewIndex, first, rem, GetHeight() / unit);
    SetCurItem(target, true, true, false);
    if (target >= RowCount())
        ReportTreeView("view_index>=0 && view_index<int(mViewItems.size())");
    // Puts the target row at the upper edge, the counterpart of the page down key.
    ScrollYTo(target * unit, true);
    return true;
}

void UNewTreeView::OnMultiEncClicked()
{
    // Turning the encoder moves the attended row only; the click makes that row the current,
    // selected one.
    if (mAttendedViewItem >= 0 && mAttendedViewItem < RowCount())
        SetCurItem(mAttendedViewItem, true, true, true);
}

void UNewTreeView::OnMultiEncDoubleClicked()
{
    MailToParent(MAIL_DOUBLE_CLICKED, 0, 0);
}

void UNewTreeView::OnLBDoubleClicked(const UModelIndex&)
{
    OnMultiEncDoubleClicked();
}

void UNewTreeView::OnRotation(bool up, int steps)
{
    if (mAttendedViewItem < 0 || mAttendedViewItem >= RowCount() || steps <= 0)
        return;
    const int step = up ? -1 : 1;
    int at = mAttendedViewItem, candidate = mAttendedViewItem;
    for (int done = 0; done < steps; ++done)
    {
        const int next = at + step;
        // The movement stops at either end of the list and does not wrap round, however many steps
        // are left.
        if (next < 0 || next >= RowCount())
            break;
        at = next;
        const UModelIndex& index = mViewItems[static_cast<size_t>(at)].mIndex;
        if (GetModel() != nullptr && IsRowHidden(index.Row(), GetModel()->Parent(index)))
        {
            // Passed over together with the row after it.
            if (at + step >= 0 && at + step < RowCount())
                at += step;
            continue;
        }
        candidate = at;
    }
    // When no other row was reached, nothing is repainted, mailed or scrolled.
    if (candidate != mAttendedViewItem)
    {
        SetAttendedViewItem(candidate);
        SetItemVisible(candidate);
    }
}

void UNewTreeView::ReceiveFocus(int type)
{
    UAbstractItemView::ReceiveFocus(type);
    // A current row from before is kept. Only without one is a row chosen: a selected row that is
    // shown, or the first row on screen when nothing is selected.
    if (mCurViewIndex >= 0)
        return;
    int row = -1;
    if (GetModel() != nullptr && !mViewItems.empty())
    {
        std::vector<UModelIndex> selected;
        GetSelectedIndexes(selected);
        if (selected.empty())
            row = FirstShownPosition();
        else
        {
            // The shown row of the selected index that sorts last.
            std::sort(selected.begin(), selected.end(), RowLessThan);
            for (auto index = selected.rbegin(); index != selected.rend() && row < 0; ++index)
                row = ViewIndex(*index);
        }
    }
    // The row only becomes current: taking the focus changes no selection, sends no mail and does
    // not scroll. With no row found, the position stays -1.
    SetCurItem(row, false, false, false);
}

// ---- mouse ----

void UNewTreeView::SelectShownRows(int upper, int lower)
{
    // Row by row: the rows between two positions of a tree have different
    // parents, and a selection range covers the rows of one parent only.
    UItemSelectionModel* selection = GetSelectionModel();
    // Expects a selection model, which the callers have tested for. The range is cut to the list,
    // and an empty one leaves the selection as it is.
    upper = std::max(upper, 0);
    lower = std::min(lower, RowCount() - 1);
    if (upper > lower)
        return;
    // The first row clears the old selection and the others are added to it one by one.
    selection->Select(mViewItems[static_cast<size_t>(upper)].mIndex, UItemSelectionModel::ClearAndSelect);
    for (int p = upper + 1; p <= lower; ++p)
        selection->Select(mViewItems[static_cast<size_t>(p)].mIndex, UItemSelectionModel::SelectFlag);
}

void UNewTreeView::SelectRangeTo(int p)
{
    // Without an anchor the range starts at the first row.
    if (mAnchorViewIndex < 0)
        mAnchorViewIndex = 0;
    if (p != mCurViewIndex)
    {
        UpdateItem(mCurViewIndex);
        mCurViewIndex = p;
        UpdateItem(p);
    }
    // The anchor stays while the current row moves, so the range can grow, shrink and turn over:
    // from anchor 5, position 8 selects 5 to 8, and moving on to 3 selects 3 to 5.
    SelectShownRows(std::min(mAnchorViewIndex, mCurViewIndex), std::max(mAnchorViewIndex, mCurViewIndex));
    MailSelectionChanged();
}

void UNewTreeView::MouseLBDown(UMessage* msg)
{
    UAbstractItemView::MouseLBDown(msg);
    mLBPressed = true;
    // The low word holds x and the high word y. The casts to int16_t keep their signs, so a point
    // left of or above the origin stays negative.
    const int x = static_cast<int16_t>(msg->LParam & 0xFFFF);
    const int y = static_cast<int16_t>((msg->LParam >> 16) & 0xFFFF);
    const int keys = static_cast<uint16_t>(msg->WParam);
    const int d = DecorationAt(x, y);
    // The expander comes before the selection modes, so rows can be opened and closed in a view
    // that allows no selection. A row without children has no working expander, and the click
    // counts for the row.
    if (d >= 0 && GetModel() != nullptr && GetModel()->HasChild(mViewItems[static_cast<size_t>(d)].mIndex))
    {
        const int toggled = ToggleExpand(d);
        // The mail carries the address of the item inside mViewItems, which holds only until the
        // list changes next; its short value is 1 for an opened row and 0 for a closed one.
        if (toggled != 0)
            MailToParent(MAIL_EXPANSION_TOGGLED, static_cast<short>(toggled == 1 ? 1 : 0),
                         reinterpret_cast<long long>(&mViewItems[static_cast<size_t>(d)]));
        SetCurItem(d, true, true, true);
        return;
    }
    UItemSelectionModel* selection = GetSelectionModel();
    if (selection == nullptr || !IsSelectable())
        return;
    const int p = ViewItemAt(y - GetPosi()->GetY());
    // A click beside the rows clears the selection, after the parent has been told.
    if (p < 0)
    {
        MailToParent(MAIL_NOTHING_HIT, 0, 0);
        selection->Clear(true);
        return;
    }
    const UModelIndex& index = mViewItems[static_cast<size_t>(p)].mIndex;
    switch (GetSelectionMode())
    {
    case NoSelection:
        SetCurItem(p, false, false, true);
        return;
    case SingleSelection:
        SetCurItem(p, true, true, true);
        return;
    case MultiSelection:
        // The current row moves without selecting, so that the toggle below is the only change to
        // the selection; selecting here first would make the toggle undo it.
        SetCurItem(p, false, false, true);
        selection->Select(mViewItems[static_cast<size_t>(p)].mIndex, UItemSelectionModel::ToggleFlag);
        MailSelectionChanged();
        return;
    case ExtendedSelection:
        // This case has to return before SetCurItem, which would move the anchor to the clicked
        // row and shrink the range to that row alone.
        if (keys == 1)
        {
            SelectRangeTo(p);
            return;
        }
        SetCurItem(p, false, false, true);
        // Here the clicked row changes its own state and the rest of the selection stays; in the
        // other branch it becomes the only selected row and the start of later ranges.
        if (keys == 4)
        {
            selection->Select(UItemSelectionRange{index, index}, UItemSelectionModel::ToggleFlag);
        }
        else
        {
            mAnchorViewIndex = p;
            selection->Select(UItemSelectionRange{index, index}, UItemSelectionModel::ClearAndSelect);
        }
        MailSelectionChanged();
        return;
    default:
        return;
    }
}

void UNewTreeView::MouseLBUp(UMessage* msg)
{
    mLBPressed = false;
    UAbstractItemView::MouseLBUp(msg);
}

void UNewTreeView::MouseMove(UMessage* msg)
{
    UAbstractItemView::MouseMove(msg);
    const int x = static_cast<int16_t>(msg->LParam & 0xFFFF);
    const int y = static_cast<int16_t>((msg->LParam >> 16) & 0xFFFF);
    // A message that repeats the last point is dropped, so it neither selects nor mails again.
    if (x == mLastMouseX && y == mLastMouseY)
        return;
    mLastMouseX = x;
    mLastMouseY = y;
    const int p = ViewItemAt(y - GetPosi()->GetY());
    if (p >= 0)
    {
        // With the button held down, the selection is drawn from the anchor to the row under the
        // mouse.
        if (mLBPressed && IsSelectable() && GetSelectionModel() != nullptr)
            SelectRangeTo(p);
        // Only a real row becomes attended; over an empty area the last attended row stays.
        SetAttendedViewItem(p);
    }
    // Kept apart from the attended row: this mail also reports -1 when the mouse leaves the rows,
    // and the encoder does not change it.
    if (p != mMouseViewItem)
    {
        mMouseViewItem = p;
        MailToParent(MAIL_MOUSE_ROW_CHANGED, 0, p);
    }
}

void UNewTreeView::OnMouseIn(UMessage* msg)
{
    UAbstractItemView::OnMouseIn(msg);
    if (mViewItems.empty())
    {
        SetAttendedViewItem(-1);
        return;
    }
    const int y = msg != nullptr ? static_cast<int16_t>((msg->LParam >> 16) & 0xFFFF) : -1;
    int p = msg != nullptr ? ViewItemAt(y - GetPosi()->GetY()) : -1;
    // Without a message, or with the mouse beside the rows, the first row on screen is attended,
    // so the encoder has a row to start from.
    if (p < 0)
        p = FirstShownPosition();
    SetAttendedViewItem(p);
}

void UNewTreeView::OnMouseOut()
{
    UAbstractItemView::OnMouseOut();
    if (mAttendedViewItem >= 0)
        SetAttendedViewItem(-1);
    // The drag ends here. Otherwise moving back into the view would go on selecting even if the
    // button had been released meanwhile.
    mLBPressed = false;
    // Marks that there is no last point: UpdateAttendItemOnContentResized reads a negative y as no
    // row.
    mLastMouseX = mLastMouseY = -1;
    if (mMouseViewItem != -1)
    {
        mMouseViewItem = -1;
        MailToParent(MAIL_MOUSE_ROW_CHANGED, 0, -1);
    }
}
