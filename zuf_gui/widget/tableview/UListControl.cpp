/*
 * Shows the children of one root index as rows of equal height. mViewItems holds one entry per
 * shown row, and a position in it, the view index, gives a row's y as index times mUnitRowHeight
 * less the scroll offset. Layout rebuilds that list, while row insertions and removals patch it
 * and shift the current, anchor and attended positions along with it. Selection lives in the
 * selection model and column widths in the header view. The header row and the select column are
 * child widgets that send requests here, and the select column is refreshed after selection,
 * scroll and size changes.
 */
#include "UListControl.h"

#include "RudevUrudev.h"
#include "UBkGroundWidget.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UChildrenChangedInfo.h"
#include "UException.h"
#include "UFlatRowColumns.h"
#include "UFlatRowGeometry.h"
#include "UFontDescriptor.h"
#include "UGestureInfo.h"
#include "UGraphObjectCapture.h"
#include "UHeaderView.h"
#include "UID.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UItemSelectionRange.h"
#include "ULayoutInfoFile.h"
#include "UPicture.h"
#include "UTopmostLayer.h"
#include "URegion.h"
#include "UVariant.h"
#include "UViewHeader.h"
#include "UViewSelectWidget.h"

#include <algorithm>
#include <memory>
#include <string>

// Static, so all list controls share it. ViewIndex hands it to the search as a hint, and the
// comparison there decides whether an entry matches.
int UListControl::s_nViewIndexHint = 0;

namespace
{
void ReportListControl(const char* what)
{
    UException::Assert(what, "", __FILE__, __LINE__);
}

// An invalid value and a null text both become an empty string, so callers test just empty(). The
// result is a copy and does not depend on the variant staying alive.
std::string VariantText(const UVariant& value)
{
    const char* text = value.IsValid() ? value.AsString() : nullptr;
    return text != nullptr ? text : "";
}

int HeadButtonHeight()
{
    // Read at the first call and kept for the life of the process; a later change of the key has
    // no effect here.
    static const int height = ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_Default_HeadButton_Height");
    return height;
}

int XOf(const UMessage* msg)
{
    // The cast to a signed 16-bit value keeps negative coordinates: a low word of 0xFFFF becomes
    // -1, not 65535.
    return static_cast<int16_t>(msg->LParam & 0xFFFF);
}

int YOf(const UMessage* msg)
{
    return static_cast<int16_t>((msg->LParam >> 16) & 0xFFFF);
}
} // namespace

UListControl::UListControl(UObject* parent, int id, short x, short y, short width, short height,
                           UCtrlAbstractFactory* factory)
    : UAbstractItemView(parent, id, x, y, width, height, factory),
      mUnitRowHeight(ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_DefaultListItemHeight"))
{
    // The initializer list has set mUnitRowHeight by now, so the header view can take it.
    SetHorizontalHeaderView(new UHeaderView(this, mUnitRowHeight));
    ULayoutInfoFile* keys = ULayoutInfoFile::GetInstance();
    SetBorderCreateStrategy(keys->GetKeyValue("ZUF_ListControlBorderStrategy"),
                            static_cast<unsigned>(keys->GetKeyValue("ZUF_ListControlBorderColor")));
}

UListControl::~UListControl()
{
    // The drag picture has the topmost layer as its parent, not this control, so it has to be
    // removed here if a drag is still going on.
    DeleteModifyPicture();
    SetHorizontalHeaderView(nullptr);
}

int UListControl::UnitRowHeight() const
{
    // For the places that divide by the row height or step a loop by it, where a height of 0 would
    // divide by zero or keep the loop from ending.
    return UFlatRowGeometry::UsableHeight(mUnitRowHeight, "mUnitRowHeight >= 1");
}

// ---- geometry ----

int UListControl::FirstVisibleItem(const int& offsetY, int& part) const
{
    // part receives how many pixels of the first row are scrolled off above. Callers place that
    // row at -part and add one row height for each row after it.
    return UFlatRowGeometry::FirstVisibleItem(RowCount(), mUnitRowHeight, offsetY, part);
}

int UListControl::FirstShownRow() const
{
    int part = 0;
    return FirstVisibleItem(GetOffsetY(), part);
}

int UListControl::ViewItemAt(int y)
{
    // y counts from the top of the control, so callers subtract GetPosi()->GetY() from a mouse
    // coordinate first. A negative result means no row.
    return UFlatRowGeometry::ViewItemAt(y, GetTopHeaderHeight(), GetHeight(), RowCount(), mUnitRowHeight,
                                        GetOffsetY());
}

int UListControl::RowRelativeCoordinateY(int view) const
{
    if (view < 0 || view >= RowCount())
        ReportListControl("view_index>=0 && view_index<int(mViewItems.size())");
    // Relative to the start of the row area, without the header's height: view 3 with rows of 20
    // and an offset of 50 gives 10. Rows scrolled off above give negative values.
    return view * mUnitRowHeight - GetOffsetY();
}

int UListControl::GetViewItemPosi(int view) const
{
    if (view < 0 || view >= RowCount())
        ReportListControl("view_index>=0 && view_index<size");
    return view * mUnitRowHeight + GetOffsetY();
}

int UListControl::ColumnRelativeCoordinateX(int column) const
{
    const UHeaderView* header = GetHorizontalHeaderView();
    const int size = header != nullptr ? header->Count() : 0;
    if (column < 0 || column >= size)
        ReportListControl("column_index>=0 && column_index<size");
    // Negative for a column whose start is scrolled off to the left; OnModifyColumnBegin and
    // ModelIndexAt sum the widths themselves.
    return UFlatRowColumns::ShownWidthBefore(header, column) - GetOffsetX();
}

// Adds the control's own position and the port's top to the row's relative y, as InvalidateRect is
// given it. With a position of 100, a port top of 22, rows of 20 and an offset of 50, view 3
// starts at 100 + 22 + 10 = 132. The rectangle is not clipped, so a scrolled-off row lies outside
// the port. An index out of range gives an empty rectangle.
URect UListControl::GetItemRect(int view)
{
    if (view < 0 || view >= RowCount())
        return URect();
    const URect port = ViewPort();
    const int x = GetPosi()->GetX(), y = GetPosi()->GetY();
    const int top = y + port.Top() + RowRelativeCoordinateY(view);
    return URect(x, top, x + port.Right(), top + mUnitRowHeight);
}

// Unlike GetItemRect, the result leaves out the control's position and the header's height. An
// index that is not among the view items, a hidden row for instance, gives an empty rectangle.
URect UListControl::GetCellGeometry(const UModelIndex& index)
{
    const int view = ViewIndex(index);
    const UHeaderView* header = GetHorizontalHeaderView();
    if (view < 0 || header == nullptr)
        return URect();
    const int left = ColumnRelativeCoordinateX(index.Column());
    const int top = RowRelativeCoordinateY(view);
    // The column's own width, as the columns before it are summed.
    const int width = index.Column() < header->Count() ? header->SectionSize(index.Column()) : 0;
    return URect(left, top, left + std::max(width, 0), top + mUnitRowHeight);
}

int UListControl::GetContentSizeY()
{
    return RowCount() * mUnitRowHeight;
}

int UListControl::GetContentSizeX()
{
    // Without a header row the single column is as wide as its content, so it is measured rather
    // than read from the header view.
    if (BeSingleColumn())
        return WidestRowOnScreen();
    const UHeaderView* header = GetHorizontalHeaderView();
    return UFlatRowColumns::ShownWidthBefore(header, header != nullptr ? header->Count() : 0);
}

// Measures icon plus text of the rows on screen and no others, which keeps the cost low for long
// lists but lets the result change while scrolling. An empty list or a missing model gives 0.
int UListControl::WidestRowOnScreen()
{
    int part = 0;
    int view = FirstVisibleItem(GetOffsetY(), part);
    if (view < 0 || GetModel() == nullptr)
        return 0;
    int widest = 0;
    for (int top = -part; view < RowCount() && top < GetHeight(); ++view, top += UnitRowHeight())
    {
        const UModelIndex& index = mViewItems[static_cast<size_t>(view)].GetIndex();
        int width = 0;
        UVariant icon, text;
        GetModel()->Data(index, icon, IconFileRole);
        if (!VariantText(icon).empty())
        {
            const UImage* image = UIconLib::Instance()->LoadIcon(UString(VariantText(icon).c_str()), false);
            // An icon name that yields no valid image adds no width; the text still counts.
            if (UIconLib::Instance()->ValidImage(image))
                width += image->Width();
        }
        GetModel()->Data(index, text, TextRole);
        if (!VariantText(text).empty() && GetTextFont() != nullptr)
            width += GetTextFont()->GetStringDim(VariantText(text).c_str()).width;
        widest = std::max(widest, width);
    }
    return widest;
}

// Finds the row from y, then walks the shown columns and takes the first whose right edge lies
// beyond x. With a select column of 20, columns of 100 and 50, no offset and x at 125 from the
// control's left, the edges are 120 and 170, so column 1 is hit. Past the last column or outside
// the rows the index is invalid.
UModelIndex UListControl::ModelIndexAt(int x, int y)
{
    const int view = ViewItemAt(y - GetPosi()->GetY());
    const UHeaderView* header = GetHorizontalHeaderView();
    if (view < 0 || GetModel() == nullptr || header == nullptr)
        return UModelIndex();
    const int reach = GetOffsetX() + x - GetPosi()->GetX();
    int right = GetLeftHeaderWidth();
    for (int c = 0; c < header->Count(); ++c)
    {
        if (IsColumnHidden(c))
            continue;
        right += header->SectionSize(c);
        if (right > reach)
        {
            // The stored index belongs to the first shown column, so a new one is built for the
            // same row and parent with the column that was hit.
            const UModelIndex& index = mViewItems[static_cast<size_t>(view)].GetIndex();
            return GetModel()->Index(index.Row(), c, GetModel()->Parent(index));
        }
    }
    return UModelIndex();
}

int UListControl::GetTopHeaderHeight()
{
    return mViewHeader != nullptr ? mViewHeader->GetHeight() : 0;
}

int UListControl::GetLeftHeaderWidth()
{
    return mViewSelectWidget != nullptr ? mViewSelectWidget->GetWidth() : 0;
}

int UListControl::GetHeaderSizeY()
{
    return mViewHeader != nullptr ? ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_Default_HeadButton_Height") + 1
                                  : 0;
}

// Scrolls as little as needed to show the whole row and returns true if it asked for a scroll.
// Callers then repaint everything, since every row has moved; on false, repainting the single row
// is enough.
bool UListControl::SetItemVisible(int view)
{
    if (view < 0 || view >= RowCount())
        return false;
    ResetScrollBars();
    const int unit = UnitRowHeight();
    int part = 0;
    const int first = FirstVisibleItem(GetOffsetY(), part);
    const URect port = ViewPort();
    // The row is at or above the first one on screen. part grows by the rows between them, giving
    // the distance up to the row's top: with rows of 20, an offset of 50 and a port top of 0,
    // first is 2 and part 10; view 1 makes part 30 and the new offset 20.
    if (first >= view)
    {
        part += (first - view) * unit;
        // Zero is possible just when the row is the first one and none of it is cut off.
        if (part == 0)
            return false;
        ScrollYTo(std::max(GetOffsetY() - port.Top() - part, 0), true);
        return true;
    }
    // Beyond the content first is -1: the rows down to view count from 0.
    const int bottom = unit * (view - std::max(first, 0) + 1) - part;
    // bottom is the row's lower edge within the port. With rows of 20, first 2, part 10 and view 9
    // it is 20 * 8 - 10 = 150, so a port of 120 scrolls by 30.
    if (bottom <= port.Height())
        return false;
    ScrollContentBy(0, bottom - port.Height());
    OnContentScrolled();
    return true;
}

// ---- rows ----

UListControlItem UListControl::GetViewItem(int view) const
{
    // Out of range, -1 included, gives a default-built item, so the result of ViewIndex can be
    // passed on unchecked.
    return view >= 0 && view < RowCount() ? mViewItems[static_cast<size_t>(view)] : UListControlItem();
}

UListControlItem UListControl::GetViewItem(const UModelIndex& index)
{
    return GetViewItem(ViewIndex(index));
}

// Finds the view position of an index, or -1 if the index is invalid or the list empty. Columns
// are not compared, so an index of any column finds its row. The search starts with the first
// shown row and the last hint because lookups tend to stay near the screen.
int UListControl::ViewIndex(const UModelIndex& index)
{
    if (!index.IsValid() || mViewItems.empty())
        return -1;
    bool parentKnown = false;
    UModelIndex parent;
    return UFlatRowGeometry::HintedSearch(RowCount(), FirstShownRow(), s_nViewIndexHint, [&](int p) {
        const UModelIndex& entry = mViewItems[static_cast<size_t>(p)].GetIndex();
        // The tests go from cheap to dear: row number, then internal data, then parent. The parent
        // of the wanted index is fetched when first needed and kept for the rest of the search.
        if (entry.Row() != index.Row())
            return false;
        if (entry.InternalData() == index.InternalData())
            return true;
        if (!parentKnown)
        {
            parent = index.Parent();
            parentKnown = true;
        }
        return entry.Parent() == parent;
    });
}

bool UListControl::IsRowHidden(int row, const UModelIndex& parent) const
{
    // With no hidden rows this answers at once, which matters because Layout asks for every row.
    if (mHiddenRows.empty() || GetModel() == nullptr)
        return false;
    // Hidden rows are matched by their index in column 0, whichever column is shown first.
    const UModelIndex index = GetModel()->Index(row, 0, parent);
    return std::find(mHiddenRows.begin(), mHiddenRows.end(), index) != mHiddenRows.end();
}

// The column whose indexes the view items carry. With columns 0 and 1 hidden and column 2 shown it
// returns 2.
int UListControl::FirstShownColumn() const
{
    const UHeaderView* header = GetHorizontalHeaderView();
    const int count = header != nullptr ? header->Count() : 0;
    int c = 0;
    if (IsColumnHidden(0))
        for (c = 1; c < count && IsColumnHidden(c); ++c)
        {
        }
    return c;
}

// Rebuilds the view items from the model and forgets the current, attended, anchor and mouse rows,
// as their old positions mean nothing in the new list. The selection model is not touched.
void UListControl::Layout()
{
    UAbstractModel* model = GetModel();
    if (model == nullptr)
    {
        ReportListControl("m_pModel");
        return;
    }
    const UModelIndex& root = GetRootIndex();
    const int count = model->HasChild(root) ? model->RowCount(root) : 0;
    // One slot per model row, hidden ones included, so next cannot run past the end while the loop
    // fills from the front.
    mViewItems.assign(static_cast<size_t>(std::max(count, 0)), UListControlItem());
    mCurViewIndex = mAttendedViewIndex = mMouseOverViewIndex = mAnchorViewIndex = -1;
    const int column = FirstShownColumn();
    int next = 0;
    for (int r = 0; r < count; ++r)
    {
        if (IsRowHidden(r, root))
            continue;
        mViewItems[static_cast<size_t>(next++)] = UListControlItem(model->Index(r, column, root));
    }
    // Cuts the slots that hidden rows left unused: 10 rows with 3 hidden fill 7, and positions 7
    // to 9 go. With nothing hidden the count is 0 and the call returns at once.
    RemoveViewItem(next, count - next);
    ReAllocateMouse();
}

void UListControl::SetRootIndex(const UModelIndex& root)
{
    // The base call must come first, because Layout reads the new root through GetRootIndex. The
    // content size depends in turn on the rows Layout makes.
    UAbstractItemView::SetRootIndex(root);
    Layout();
    OnContentResized();
}

// Must run after the new entries are in mViewItems, since the range check counts them. Positions
// at or after pos move down: inserting 2 rows at 3 turns 5 into 7 and leaves 2 alone.
void UListControl::OnViewItemInserted(int pos, int n)
{
    if (pos < 0 || n <= 0 || RowCount() < pos + n)
        return;
    for (int* at : {&mCurViewIndex, &mAnchorViewIndex, &mAttendedViewIndex})
        if (*at >= pos)
            *at += n;
    ReAllocateMouse();
}

// Drops n entries and keeps the tracked positions on their rows. Removing positions 2 and 3 turns
// 5 into 3, leaves 1 alone, and sets a position of 2 or 3 to -1 because its row is gone. A range
// that does not fit the list is ignored as a whole.
void UListControl::RemoveViewItem(int pos, int n)
{
    if (pos < 0 || n <= 0 || pos + n > RowCount())
        return;
    for (int* at : {&mCurViewIndex, &mAnchorViewIndex, &mAttendedViewIndex})
    {
        if (*at >= pos + n)
            *at -= n;
        else if (*at >= pos)
            *at = -1;
    }
    mViewItems.erase(mViewItems.begin() + pos, mViewItems.begin() + pos + n);
    ReAllocateMouse();
}

void UListControl::OnRowsInserted(const UChildrenChangedInfo* info)
{
    if (info == nullptr)
    {
        ReportListControl("info");
        return;
    }
    if (info->m_pModel != GetModel())
        return;
    // Noted before the insertion, after which the list is no longer empty. A selection is adjusted
    // just when there were rows before.
    const bool wasEmpty = mViewItems.empty();
    // RowsInserted takes an inclusive last row: first 4 with a count of 3 gives last 6.
    RowsInserted(info->m_Parent, info->m_nFirst, info->m_nFirst + info->m_nCount - 1);
    UItemSelectionModel* selection = GetSelectionModel();
    if (!wasEmpty && selection != nullptr && IsSelectable())
        selection->AdjustOnRowsInserted(info);
}

void UListControl::RowsInserted(const UModelIndex& parent, int first, int last)
{
    UAbstractModel* model = GetModel();
    if (model == nullptr)
    {
        ReportListControl("m_pModel");
        return;
    }
    // The list shows one level, so changes below other parents do not concern it.
    if (parent != GetRootIndex())
        return;
    const int n = last - first + 1;
    if (first < 0 || n < 1)
        return;
    const int column = FirstShownColumn();
    std::vector<UListControlItem> added;
    added.reserve(static_cast<size_t>(n));
    // The indexes are asked for under the new row numbers, so the model must already contain the
    // rows.
    for (int k = 0; k < n; ++k)
        added.emplace_back(model->Index(first + k, column, parent));
    // Turns the model row into a view position by counting the shown rows before it: with first 5
    // and rows 1 and 2 hidden, pos is 3.
    int pos = 0;
    for (int r = 0; r < first; ++r)
        if (!IsRowHidden(r, parent))
            ++pos;
    if (pos > RowCount())
        pos = RowCount();
    // Entries behind the gap still carry their old row numbers and get indexes n rows further on.
    // This has to happen before the insert below, or the new entries would be shifted as well.
    for (int p = pos; p < RowCount(); ++p)
    {
        const UModelIndex& entry = mViewItems[static_cast<size_t>(p)].GetIndex();
        mViewItems[static_cast<size_t>(p)] = UListControlItem(model->Index(entry.Row() + n, entry.Column(), parent));
    }
    mViewItems.insert(mViewItems.begin() + pos, added.begin(), added.end());
    OnViewItemInserted(pos, n);
    OnContentResized();
    UpdateFromItem(first - 1);
}

void UListControl::OnRowsRemoved(const UChildrenChangedInfo* info)
{
    if (info == nullptr)
    {
        ReportListControl("info");
        return;
    }
    // A notice about another model is ignored.
    if (info->m_pModel == GetModel())
        RowsRemoved(info->m_Parent, info->m_nFirst, info->m_nFirst + info->m_nCount - 1);
}

// Removes the entries of rows first to last and renumbers those after them: with rows 3 and 4
// gone, an entry for row 7 becomes row 5. The new indexes are asked from the model, so it must
// have dropped the rows already. Afterwards the offset is pulled back if the shorter content no
// longer reaches the bottom.
void UListControl::RowsRemoved(const UModelIndex& parent, int first, int last)
{
    UAbstractModel* model = GetModel();
    if (model == nullptr)
    {
        ReportListControl("m_pModel");
        return;
    }
    if (parent != GetRootIndex())
        return;
    const int n = last - first + 1;
    if (first < 0 || n < 1)
        return;
    int repaintFrom = -1;
    for (int p = 0; p < RowCount();)
    {
        // A copy, not a reference, because the slot is erased or overwritten below.
        const UModelIndex entry = mViewItems[static_cast<size_t>(p)].GetIndex();
        if (entry.Row() >= first && entry.Row() <= last)
        {
            // Repainting starts one row above the first removed one. If no entry matched it stays
            // -1, which UpdateFromItem treats as the top row.
            if (repaintFrom < 0)
                repaintFrom = std::max(p - 1, 0);
            RemoveViewItem(p, 1);
            // p stays where it is, as the next entry has moved into this position.
            continue;
        }
        if (entry.Row() > last)
            mViewItems[static_cast<size_t>(p)] = UListControlItem(model->Index(entry.Row() - n, entry.Column(), parent));
        ++p;
    }
    OnContentResized();
    const int total = RowCount() * mUnitRowHeight;
    const int height = GetHeight();
    // The content still fills the control at this offset, so a repaint from the gap will do.
    // Otherwise the view scrolls to the end of the content: 8 rows of 20 in a height of 100 with
    // an offset of 80 leave 80 pixels, so the offset becomes 60. If that scroll reports no change,
    // the repaint is still needed.
    if (total > height && total - GetOffsetY() >= height)
        UpdateFromItem(repaintFrom);
    else if (!ScrollYTo(total > height ? total - height : 0, true))
        UpdateFromItem(repaintFrom);
}

// Applies the same rule as RowsRemoved to pull the offset back when too little content is left
// below it. False means the offset could stay or ScrollYTo reported no change.
bool UListControl::UpdateRefreshItem()
{
    const int total = RowCount() * mUnitRowHeight;
    const int height = GetHeight();
    if (total > height && total - GetOffsetY() >= height)
        return false;
    return ScrollYTo(total > height ? total - height : 0, true);
}

void UListControl::OnColumnsInserted(const UChildrenChangedInfo* info)
{
    if (info == nullptr || info->m_pModel != GetModel())
        return;
    OnContentResized();
    InvalidateRegion(nullptr);
}

void UListControl::OnColumnsRemoved(const UChildrenChangedInfo* info)
{
    // Both kinds of column change need the same work: a new content size and a full repaint.
    OnColumnsInserted(info);
}

void UListControl::ClearView()
{
    mCurViewIndex = mAttendedViewIndex = mAnchorViewIndex = -1;
    mViewItems.clear();
    UAbstractItemView::ClearView();
    ReAllocateMouse();
}

// ---- repainting ----

void UListControl::UpdateItem(int view)
{
    // Positions out of range are ignored, so callers pass mCurViewIndex or mAttendedViewIndex
    // without testing for -1.
    if (view >= 0 && view < RowCount())
        InvalidateRect(GetItemRect(view));
}

void UListControl::UpdateItem(const UModelIndex& index)
{
    if (index.IsValid())
        UpdateItem(ViewIndex(index));
}

// Repaints from the row down to the control's bottom edge. A negative view counts as row 0, a row
// scrolled off above is cut to the control's top, and an empty list repaints the whole control so
// that old rows vanish.
void UListControl::UpdateFromItem(int view)
{
    const int x = GetPosi()->GetX(), y = GetPosi()->GetY();
    const int top = mViewItems.empty()
                        ? y
                        : y + ViewPort().Top() + std::max(view, 0) * mUnitRowHeight - GetOffsetY();
    InvalidateRect(URect(x, std::max(top, y), x + GetWidth(), y + GetHeight()));
}

void UListControl::UpdateFromItem(const UModelIndex& index)
{
    // A valid index that is not in the view gives -1 and so repaints from the first row down.
    if (index.IsValid())
        UpdateFromItem(ViewIndex(index));
}

void UListControl::UpdateItemSelection(const std::vector<UModelIndex>& changed)
{
    const UHeaderView* header = GetHorizontalHeaderView();
    if (header == nullptr || header->Count() == 0)
        return;
    // Many changes are cheaper to repaint at once. With a height of 200, rows of 20 and 4 columns
    // there are 40 cells on screen: 21 changed indexes repaint everything, 20 go row by row. The
    // wide type keeps the product from overflowing.
    if (static_cast<long long>(GetHeight() / UnitRowHeight()) * header->Count() <
        2 * static_cast<long long>(changed.size()))
    {
        InvalidateRegion(nullptr);
        return;
    }
    URegion dirty;
    std::vector<int> rows;
    for (const UModelIndex& index : changed)
    {
        // Several cells of one row share one rectangle, so a row is looked up once.
        if (std::find(rows.begin(), rows.end(), index.Row()) != rows.end())
            continue;
        rows.push_back(index.Row());
        const int view = ViewIndex(index);
        if (view >= 0)
            dirty |= GetItemRect(view);
    }
    if (!rows.empty())
        InvalidateRegion(&dirty);
}

// ---- current row and selection ----

void UListControl::MailSelection()
{
    MailToParent(MAIL_SELECTION_CHANGED_BY_USER, 0, 0);
}

// Makes a row current and, if asked, selects it, mails the parent and scrolls to it. A view out of
// range clears the current row and, with select set, the selection too; no mail is sent then.
// Passing the unchecked result of ViewIndex therefore has this clearing effect when the index is
// not found.
void UListControl::SetCurItem(int view, bool select, bool notify, bool visible)
{
    // Marks the old row for repainting while mCurViewIndex still names it.
    UpdateItem(mCurViewIndex);
    UItemSelectionModel* selection = GetSelectionModel();
    const bool selectable = IsSelectable() && selection != nullptr;
    if (view >= 0 && view < RowCount())
    {
        mCurViewIndex = view;
        if (selectable && select)
        {
            // Multi selection adds the row to what is selected; the other modes replace the
            // selection.
            selection->Select(mViewItems[static_cast<size_t>(view)].GetIndex(),
                              GetSelectionMode() == MultiSelection ? UItemSelectionModel::SelectFlag
                                                                   : UItemSelectionModel::ClearAndSelect);
            if (notify)
                MailSelection();
        }
        if (visible && SetItemVisible(view))
            InvalidateRegion(nullptr);
        else
            UpdateItem(mCurViewIndex);
    }
    else
    {
        mCurViewIndex = -1;
        if (selectable && select)
            selection->Select(UModelIndex(), UItemSelectionModel::ClearFlag);
    }
    // The anchor follows the current row, so the next range selection starts from here.
    mAnchorViewIndex = mCurViewIndex;
    UpdateItem(mCurViewIndex);
}

void UListControl::SetCurItem(const UModelIndex& index, bool visible, UItemSelectionModel::SelectionFlags flags)
{
    // Of the flags it matters just whether they are zero. The flag really used comes from the
    // selection mode, and no mail is sent.
    SetCurItem(ViewIndex(index), flags != 0, false, visible);
}

// Moves the current row and the anchor without touching the selection and without a mail.
// MouseLBDown relies on this to apply its own selection flag afterwards.
void UListControl::MoveCurItem(int view, bool visible)
{
    UpdateItem(mCurViewIndex);
    mCurViewIndex = view >= 0 && view < RowCount() ? view : -1;
    if (mCurViewIndex >= 0 && visible && SetItemVisible(mCurViewIndex))
        InvalidateRegion(nullptr);
    else
        UpdateItem(mCurViewIndex);
    mAnchorViewIndex = mCurViewIndex;
    UpdateItem(mCurViewIndex);
}

void UListControl::OnCloseEditor()
{
    // Returns to the row that was edited and selects it. If that row is no longer in the view,
    // ViewIndex gives -1, and the current row and the selection are cleared.
    SetCurItem(ViewIndex(GetEditingModelIndex()), true, false, true);
}

bool UListControl::ItemAttended(const UModelIndex& index)
{
    // The first test is needed because -1 stands both for no attended row and for an index not
    // found, and the two would otherwise match.
    return mAttendedViewIndex >= 0 && ViewIndex(index) == mAttendedViewIndex;
}

void UListControl::SetItemSelected(int view, UItemSelectionModel::SelectionFlags flags)
{
    if (view < 0 || view >= RowCount() || !mViewItems[static_cast<size_t>(view)].GetIndex().IsValid())
        return;
    if (IsSelectable() && GetSelectionModel() != nullptr)
        GetSelectionModel()->Select(mViewItems[static_cast<size_t>(view)].GetIndex(), flags);
}

void UListControl::SetItemSelected(int view, bool select)
{
    // Selecting a row this way drops the rest of the selection; deselecting touches this row
    // alone.
    SetItemSelected(view, select ? UItemSelectionModel::ClearAndSelect : UItemSelectionModel::DeselectFlag);
}

// Goes straight to the selection model without looking for a view position, so it also works for a
// row that is not shown.
void UListControl::SetItemSelected(const UModelIndex& index, bool select)
{
    if (index.IsValid() && IsSelectable() && GetSelectionModel() != nullptr)
        GetSelectionModel()->Select(index, select ? UItemSelectionModel::ClearAndSelect
                                                  : UItemSelectionModel::DeselectFlag);
}

int UListControl::GetSelectedRowCount() const
{
    if (GetSelectionModel() == nullptr || !IsSelectable())
        return 0;
    std::vector<UModelIndex> selected;
    GetSelectedIndexes(selected);
    return static_cast<int>(selected.size());
}

bool UListControl::InquiryItemSelected(const std::vector<UModelIndex>& list, const UModelIndex& index)
{
    return std::find(list.begin(), list.end(), index) != list.end();
}

void UListControl::LayoutSelRows(const UModelIndex&, std::vector<UModelIndex>& in, std::vector<UModelIndex>& out)
{
    // Takes over the contents of in and leaves it empty. The clear is there because a moved-from
    // vector has no guaranteed contents.
    out = std::move(in);
    in.clear();
    std::sort(out.begin(), out.end(), RowLessThan);
}

void UListControl::GetSelectedRows(std::vector<UModelIndex>& out, bool sorted) const
{
    // Cleared before the checks, so an early return leaves an empty list and not the caller's old
    // one.
    out.clear();
    if (GetSelectionModel() == nullptr || !IsSelectable())
        return;
    std::vector<UModelIndex> selected;
    GetSelectedIndexes(selected);
    if (sorted)
        LayoutSelRows(GetRootIndex(), selected, out);
    else
        out = std::move(selected);
}

void UListControl::SelectedAll(bool select)
{
    UItemSelectionModel* selection = GetSelectionModel();
    // The range runs from the model's first row to the last entry of the view.
    if (selection != nullptr && GetModel() != nullptr && IsSelectable() && !mViewItems.empty())
        selection->Select(UItemSelectionRange{GetModel()->Index(0, 0, GetRootIndex()), mViewItems.back().GetIndex()},
                          select ? UItemSelectionModel::ClearAndSelect : UItemSelectionModel::ClearFlag);
    // The mail follows what is selected afterwards, not what was asked for, and is sent even if
    // the call above was skipped.
    const bool any = selection != nullptr && selection->HasSelection();
    MailToParent(any ? MAIL_SELECTION_CHANGED_BY_USER : MAIL_NOTHING_SELECTED, 0, 0);
}

void UListControl::SetSelectionMode(SelectionMode mode)
{
    UAbstractItemView::SetSelectionMode(mode);
    if (mViewSelectWidget != nullptr)
        mViewSelectWidget->SetMultiSelection(mode >= MultiSelection);
}

void UListControl::SetSelectable(bool selectable)
{
    UAbstractItemView::SetSelectable(selectable);
    if (mViewSelectWidget != nullptr)
        mViewSelectWidget->SetSelectable(selectable);
}

void UListControl::OnSelectionChanged(const std::vector<UModelIndex>& indexes)
{
    UAbstractItemView::OnSelectionChanged(indexes);
    // The select column mirrors selection, offset and size. This override and the two after it
    // refresh it, each after its base call so that it reads the new state.
    HandleViewWidgetSelectWork();
}

void UListControl::ScrollContentBy(int dx, int dy)
{
    UAbstractItemView::ScrollContentBy(dx, dy);
    HandleViewWidgetSelectWork();
}

void UListControl::OnContentResized()
{
    UAbstractItemView::OnContentResized();
    HandleViewWidgetSelectWork();
}

// ---- mouse ----

void UListControl::MouseLBDown(UMessage* msg)
{
    UAbstractItemView::MouseLBDown(msg);
    UItemSelectionModel* selection = GetSelectionModel();
    if (selection == nullptr || !IsSelectable())
        return;
    // The message carries y in the same frame as the control's position, so the position is
    // subtracted before the lookup.
    const int r = ViewItemAt(YOf(msg) - GetPosi()->GetY());
    // A click beside the rows clears the selection, but the current row stays as it is.
    if (r < 0)
    {
        MailToParent(MAIL_NOTHING_SELECTED, 0, 0);
        selection->Clear(true);
        return;
    }
    const UModelIndex index = mViewItems[static_cast<size_t>(r)].GetIndex();
    switch (GetSelectionMode())
    {
    case NoSelection:
        MoveCurItem(r, true);
        return;
    case SingleSelection:
        SetCurItem(r, true, true, true);
        return;
    // Each click toggles its own row and leaves the others alone.
    case MultiSelection:
        MoveCurItem(r, true);
        selection->Select(index, UItemSelectionModel::ToggleFlag);
        MailSelection();
        return;
    case ExtendedSelection:
    {
        // The key state is compared as a whole: with a value such as 5 neither test below holds,
        // and the click counts as a plain one.
        const int keys = static_cast<uint16_t>(msg->WParam);
        if (keys == 4)
        {
            MoveCurItem(r, true);
            selection->Select(UItemSelectionRange{index, index}, UItemSelectionModel::ToggleFlag);
        }
        else if (keys == 1)
        {
            // Without an anchor the range starts at the first row.
            if (mAnchorViewIndex < 0)
                mAnchorViewIndex = 0;
            // Moves the current row by hand, because MoveCurItem would move the anchor as well.
            // The anchor must stay for the next range: with anchor 4 a click on 7 selects 4 to 7,
            // and a following click on 2 selects 2 to 4.
            if (r != mCurViewIndex)
            {
                UpdateItem(mCurViewIndex);
                mCurViewIndex = r;
                UpdateItem(r);
            }
            const int low = std::min(mAnchorViewIndex, r), high = std::max(mAnchorViewIndex, r);
            selection->Select(UItemSelectionRange{mViewItems[static_cast<size_t>(low)].GetIndex(),
                                                  mViewItems[static_cast<size_t>(high)].GetIndex()},
                              UItemSelectionModel::ClearAndSelect);
        }
        else
        {
            MoveCurItem(r, true);
            mAnchorViewIndex = r;
            selection->Select(UItemSelectionRange{index, index}, UItemSelectionModel::ClearAndSelect);
        }
        MailSelection();
        return;
    }
    default:
        return;
    }
}

void UListControl::SetAttendedViewItem(int view)
{
    // Without this test each mouse move within a row would repaint it and mail the parent again.
    if (view == mAttendedViewIndex)
        return;
    UpdateItem(mAttendedViewIndex);
    mAttendedViewIndex = view;
    UpdateItem(mAttendedViewIndex);
    MailToParent(MAIL_ATTENDED_CHANGED, 0, view);
}

void UListControl::MouseMove(UMessage* msg)
{
    UAbstractItemView::MouseMove(msg);
    const int x = XOf(msg), y = YOf(msg);
    // A move message at an unchanged position is dropped. OnMouseOut resets both values to -1, so
    // coming back to the same point counts as a move.
    if (x == mLastMouseX && y == mLastMouseY)
        return;
    mLastMouseX = x;
    mLastMouseY = y;
    const int r = ViewItemAt(y - GetPosi()->GetY());
    // Over the empty space of a list with rows, the last attended row is kept. The mouse row below
    // does follow the pointer exactly and becomes -1 there.
    if (r >= 0 || mViewItems.empty())
        SetAttendedViewItem(r);
    if (r != mMouseOverViewIndex)
    {
        mMouseOverViewIndex = r;
        MailToParent(MAIL_MOUSE_ROW_CHANGED, 0, r);
    }
}

void UListControl::OnMouseIn(UMessage* msg)
{
    UAbstractItemView::OnMouseIn(msg);
    if (mViewItems.empty())
    {
        SetAttendedViewItem(-1);
        return;
    }
    int r = msg != nullptr ? ViewItemAt(YOf(msg) - GetPosi()->GetY()) : -1;
    // Entering beside the rows attends the first row on screen, so there is a row for the encoder
    // to start from.
    if (r < 0)
        r = FirstShownRow();
    SetAttendedViewItem(r);
}

void UListControl::OnMouseOut()
{
    UAbstractItemView::OnMouseOut();
    SetAttendedViewItem(-1);
    mLastMouseX = mLastMouseY = -1;
    // The parent hears of leaving a row just if the pointer was over one.
    if (mMouseOverViewIndex != -1)
    {
        mMouseOverViewIndex = -1;
        MailToParent(MAIL_MOUSE_ROW_CHANGED, 0, -1);
    }
}

void UListControl::UpdateAttendItemOnContentResized()
{
    if (!GetHasMouse())
        return;
    // Content can move under a resting pointer, so the row is looked up again from the last known
    // y. A negative value means no position has been noted since the mouse left, and no row is
    // attended.
    SetAttendedViewItem(mLastMouseY < 0 ? -1 : ViewItemAt(mLastMouseY - GetPosi()->GetY()));
}

// ---- keys, encoder and focus ----

bool UListControl::OnUpPressed(unsigned long keyState)
{
    return UFlatRowGeometry::MoveCurByKey(*this, mCurViewIndex, UFlatRowGeometry::RowKey::Up, keyState);
}

bool UListControl::OnDownPressed(unsigned long keyState)
{
    return UFlatRowGeometry::MoveCurByKey(*this, mCurViewIndex, UFlatRowGeometry::RowKey::Down, keyState);
}

bool UListControl::OnHomePressed(unsigned long keyState)
{
    return UFlatRowGeometry::MoveCurByKey(*this, mCurViewIndex, UFlatRowGeometry::RowKey::Home, keyState);
}

bool UListControl::OnEndPressed(unsigned long keyState)
{
    return UFlatRowGeometry::MoveCurByKey(*this, mCurViewIndex, UFlatRowGeometry::RowKey::End, keyState);
}

bool UListControl::OnLeftPressed(unsigned long keyState)
{
    // A nonzero key state leaves the key unhandled. Without one the result is true, even if there
    // is no row to move to.
    if (keyState != 0)
        return false;
    if (mCurViewIndex >= 0 && mCurViewIndex < RowCount())
    {
        const UModelIndex parent = mViewItems[static_cast<size_t>(mCurViewIndex)].GetIndex().Parent();
        if (parent != GetRootIndex())
            SetCurItem(ViewIndex(parent), true, true, true);
    }
    return true;
}

bool UListControl::OnRightPressed(unsigned long keyState)
{
    if (keyState != 0)
        return false;
    // No current row, or one without children, takes the key but moves nothing.
    if (mCurViewIndex < 0 || mCurViewIndex >= RowCount() || GetModel() == nullptr ||
        !GetModel()->HasChild(mViewItems[static_cast<size_t>(mCurViewIndex)].GetIndex()))
        return true;
    if (!(mCurViewIndex + 1 < RowCount()))
    {
        ReportListControl("mCurViewIndex>=0 && mCurViewIndex+1<(int)int(mViewItems.size())");
        return true;
    }
    SetCurItem(mCurViewIndex + 1, true, true, true);
    return true;
}

// Does the work of SetCurItem for the page keys but leaves out the scrolling, which the callers do
// afterwards with a position of their own. A target out of range clears the current row and the
// selection.
void UListControl::PageTo(int target)
{
    UpdateItem(mCurViewIndex);
    UItemSelectionModel* selection = GetSelectionModel();
    const bool selectable = IsSelectable() && selection != nullptr;
    if (target >= 0 && target < RowCount())
    {
        mCurViewIndex = target;
        if (selectable)
        {
            selection->Select(mViewItems[static_cast<size_t>(target)].GetIndex(),
                              GetSelectionMode() == MultiSelection ? UItemSelectionModel::SelectFlag
                                                                   : UItemSelectionModel::ClearAndSelect);
            MailSelection();
        }
        UpdateItem(target);
    }
    else
    {
        mCurViewIndex = -1;
        if (selectable)
            selection->Select(UModelIndex(), UItemSelectionModel::ClearFlag);
    }
    mAnchorViewIndex = mCurViewIndex;
    UpdateItem(mCurViewIndex);
}

bool UListControl::OnPageDownPressed(unsigned long keyState)
{
    if (keyState != 0)
        return false;
    if (mViewItems.empty())
        return true;
    // The row at the control's last pixel line is the last one on screen, if there is one. A
    // current row of -1 is passed on as it is, whereas page up returns early in that case.
    const int target = UFlatRowGeometry::PageDownTarget(mCurViewIndex, ViewItemAt(GetHeight() - 1), RowCount(),
                                                        GetHeight() / UnitRowHeight());
    PageTo(target);
    // Puts the target's lower edge at the control's bottom: target 14 with rows of 20 and a height
    // of 200 gives 300 - 200 = 100. Short content stays at 0.
    ScrollYTo(std::max((target + 1) * mUnitRowHeight - GetHeight(), 0), true);
    return true;
}

bool UListControl::OnPageUpPressed(unsigned long keyState)
{
    if (keyState != 0)
        return false;
    if (mCurViewIndex < 0 || mViewItems.empty())
        return true;
    int part = 0;
    const int first = FirstVisibleItem(GetOffsetY(), part);
    const int target = UFlatRowGeometry::PageUpTarget(mCurViewIndex, first, part, GetHeight() / UnitRowHeight());
    PageTo(target);
    // Page up shows the target as the top row, while page down shows it at the bottom.
    ScrollYTo(target * mUnitRowHeight, true);
    return true;
}

// Turning moves the attended row, not the current one; OnMultiEncClicked then makes the attended
// row current. Without an attended row nothing happens.
void UListControl::OnRotation(bool up, int steps)
{
    if (mAttendedViewIndex < 0 || mAttendedViewIndex >= RowCount() || steps <= 0)
        return;
    // Stops at both ends: with 10 rows, 5 steps down from 8 end at 9. The sum is made in a wider
    // type so that a huge step count cannot overflow.
    const int moved = up ? std::max(mAttendedViewIndex - steps, 0)
                         : static_cast<int>(std::min<long long>(static_cast<long long>(mAttendedViewIndex) + steps,
                                                                RowCount() - 1));
    if (moved == mAttendedViewIndex)
        return;
    SetAttendedViewItem(moved);
    SetItemVisible(moved);
}

void UListControl::OnMultiEncClicked()
{
    if (mAttendedViewIndex >= 0 && mAttendedViewIndex < RowCount())
        SetCurItem(mAttendedViewIndex, true, true, true);
}

void UListControl::OnMultiEncDoubleClicked()
{
    MailToParent(MAIL_DOUBLE_CLICKED, 0, 0);
}

void UListControl::ReceiveFocus(int type)
{
    UAbstractItemView::ReceiveFocus(type);
    // A current row from earlier is kept when focus returns.
    if (mCurViewIndex >= 0)
        return;
    int target = -1;
    if (GetModel() != nullptr && RowCount() > 0)
    {
        std::vector<UModelIndex> selected;
        GetSelectedRows(selected, true);
        // Picks the last selected row in row order, or else the first row on screen. MoveCurItem
        // then leaves selection and offset alone, so gaining focus changes no more than the
        // current row.
        target = selected.empty() ? FirstShownRow() : ViewIndex(selected.back());
    }
    MoveCurItem(target, false);
}

// ---- requests of the header row and the select column ----

void UListControl::HandleChildRequest(UChildMessage* request)
{
    switch (request->Message)
    {
    case REQ_MODIFY_BEGIN:
        OnModifyColumnBegin(static_cast<int>(request->LParam));
        return;
    case REQ_MODIFY_STEP:
    {
        // For this request LParam carries a pointer to the gesture data; in the other requests
        // here it is a plain number.
        const auto* info = reinterpret_cast<const UGestureInfo*>(request->LParam);
        if (info != nullptr)
            OnModifyCoumnBeing(info->CurX - info->PrevX, info->CurY - info->PrevY);
        return;
    }
    case REQ_MODIFY_END:
        OnModifyColumnEnd(static_cast<int>(request->LParam));
        return;
    case REQ_SORT_COLUMN:
        // The sender gets the new sort order back through the request itself.
        request->Result = SortColumn(request->WParam);
        return;
    case REQ_SELECT_ALL:
        // The low 16 bits of LParam hold the wanted state of the box.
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

// ---- columns ----

void UListControl::SetModel(UAbstractModel* model)
{
    // The base call comes first because GetModel is read right after it to spread the columns over
    // the width.
    UAbstractItemView::SetModel(model);
    UFlatRowColumns::SpreadModelColumns(GetHorizontalHeaderView(), GetModel(), GetWidth());
}

int UListControl::LogicalIndex(int visiblePos) const
{
    const UHeaderView* header = GetHorizontalHeaderView();
    return header != nullptr ? header->LogicalAtVisiblePos(visiblePos) : visiblePos;
}

int UListControl::ColumnCount(bool visibleOnly) const
{
    return UFlatRowColumns::Count(GetHorizontalHeaderView(), visibleOnly);
}

// True for one column without a header row, and also for no column at all. A single column with a
// header row has a width the user can set, so it does not count.
bool UListControl::BeSingleColumn() const
{
    const int count = ColumnCount(false);
    return !(count > 1 || (count == 1 && mViewHeader != nullptr));
}

short UListControl::GetColumnWidth(int column) const
{
    const UHeaderView* header = GetHorizontalHeaderView();
    return header != nullptr ? static_cast<short>(header->SectionSize(column)) : 0;
}

void UListControl::SetColumnWidth(int column, short width)
{
    if (GetHorizontalHeaderView() == nullptr)
        return;
    GetHorizontalHeaderView()->SetSectionSize(column, width);
    InvalidateRegion(nullptr);
}

void UListControl::ReSetColumnWidth(int column, short width)
{
    if (mViewHeader != nullptr)
        mViewHeader->ResetCellSize(static_cast<short>(column), width);
}

void UListControl::ModifySize(int, int column, short width)
{
    UHeaderView* header = GetHorizontalHeaderView();
    if (header == nullptr || column < 0 || column >= header->Count())
    {
        ReportListControl("index>=0 && index<cell_num && m_pHHeader");
        return;
    }
    header->SetSectionSize(column, width);
    // Has to follow the new width, since GetContentSizeX adds up the header view's sizes.
    OnContentResized();
    InvalidateRegion(nullptr);
}

void UListControl::SetColumnHidden(int column, bool hidden)
{
    if (GetModel() == nullptr ||
        !UFlatRowColumns::SetColumnHidden(GetHorizontalHeaderView(), mViewHeader, column, hidden))
        return;
    SetContentResizing();
    InvalidateRegion(nullptr);
}

// The header view holds the order of the sections and the header widget shows their buttons, so
// both get the same move to stay in step.
void UListControl::ModifyColumnIndex(int from, int to)
{
    if (GetHorizontalHeaderView() != nullptr)
        GetHorizontalHeaderView()->MoveSection(from, to);
    if (mViewHeader != nullptr)
        mViewHeader->ModifyCellColumnIndex(from, to);
    UpdateView();
}

void UListControl::ScrollHeaderBy(int dx, int)
{
    if (mViewHeader != nullptr)
        mViewHeader->ScrollBy(static_cast<short>(dx));
}

void UListControl::GetHeaderString(UStringArray& out)
{
    out.clear();
    if (mViewHeader != nullptr)
        mViewHeader->GetHeaderString(out);
}

void UListControl::InitHeaderIndexData(std::vector<int>& logical)
{
    if (mViewHeader != nullptr && GetHorizontalHeaderView() != nullptr)
        GetHorizontalHeaderView()->SetLogicalIndexes(logical);
}

void UListControl::SetSortPattenInitStatus(int column, bool ascending)
{
    if (mViewHeader != nullptr)
        mViewHeader->SetSortPattenInitStatus(column, ascending);
}

void UListControl::CreateHeader()
{
    UHeaderView* header = GetHorizontalHeaderView();
    if (header == nullptr)
        return;
    const int count = header->VisibleCount();
    std::vector<short> widths(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        widths[static_cast<size_t>(i)] = static_cast<short>(header->SectionSize(i));
    // With a count of 0 the vector is empty, and the call returns on count < 1 before it reads a
    // width.
    CreateHeader(count, widths.data());
}

// Builds the header row anew: sets the widths in the header view, collects the captions from the
// model, then replaces the old widget and gives its buttons their icons and tips. Bad arguments or
// a missing model leave an existing header as it is.
void UListControl::CreateHeader(int count, short* widths)
{
    UAbstractModel* model = GetModel();
    UHeaderView* header = GetHorizontalHeaderView();
    if (count < 1 || model == nullptr || header == nullptr || widths == nullptr)
        return;
    header->SetSectionCount(count);
    // Sized in full before the loop, because captionPointers points into these strings. Growing
    // the vector later could move them and leave the pointers dangling. Both vectors last until
    // the header widget has been constructed.
    std::vector<std::string> captions(static_cast<size_t>(count));
    std::vector<const char*> captionPointers(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        header->SetSectionSizeAtVisiblePos(i, widths[i]);
        UVariant value;
        model->GetHeaderData(value, i, static_cast<UOrientation>(0), TextRole);
        captions[static_cast<size_t>(i)] = VariantText(value);
        captionPointers[static_cast<size_t>(i)] = captions[static_cast<size_t>(i)].c_str();
    }
    delete mViewHeader;
    // Set to null at once, so that nothing called during the construction below can reach the
    // deleted widget through this member.
    mViewHeader = nullptr;
    // The header starts to the right of the select column, so that column has to exist before this
    // point.
    const int left = GetLeftHeaderWidth();
    mViewHeader = new UViewHeader(this, -1, left, 0, GetWidth() - left, HeadButtonHeight(), static_cast<short>(count),
                                  widths, captionPointers.data(), false);
    mViewHeader->SetColumnContentMargin(GetColumnContentMargin());
    for (int i = 0; i < count; ++i)
    {
        UButton* button = mViewHeader->GetColumnTitle(i);
        if (button == nullptr)
        {
            ReportListControl("btn");
            continue;
        }
        UVariant icon;
        model->GetHeaderData(icon, i, static_cast<UOrientation>(0), IconFileRole);
        // An invalid value means the model has no icon for the column; tips below work the same
        // way.
        if (icon.IsValid())
            button->AddIcon(VariantText(icon).c_str(), 0, 0, static_cast<UWidget::UWidgetState>(18));
        UVariant tip;
        model->GetHeaderData(tip, i, static_cast<UOrientation>(0), TipRole);
        if (tip.IsValid())
        {
            button->SetTipEnable(true);
            button->SetTip(VariantText(tip).c_str());
        }
    }
    mViewHeader->SetRoundCorner(false, false, false, false);
    mViewHeader->SetSortable(true, -1);
    mViewHeader->Show();
    SetCornerEnable(static_cast<UCornerDirection>(0), false);
    SetCornerEnable(static_cast<UCornerDirection>(1), false);
    // The header takes height from the rows, so the sizes are worked out again once it is in
    // place.
    OnContentResized();
}

// ---- sorting ----

UAbstractModel::SortOrder UListControl::SortColumn(int column)
{
    UHeaderView* header = GetHorizontalHeaderView();
    if (header == nullptr || GetModel() == nullptr || !IsSortable())
        return UAbstractModel::NoSort;
    // One order for the whole control: every sort of any column flips it.
    mSortOrder = mSortOrder == UAbstractModel::Ascending ? UAbstractModel::Descending : UAbstractModel::Ascending;
    // The column comes as the header's position, while the model sorts by its own numbering, so it
    // is translated before it is kept and passed on.
    mSortingColumn = header->LogicalIndex(column);
    const bool sorted = GetModel()->Sort(mSortingColumn, static_cast<UAbstractModel::SortOrder>(mSortOrder));
    HandleViewWidgetSelectWork();
    if (!sorted)
        ReportListControl("result");
    return static_cast<UAbstractModel::SortOrder>(mSortOrder);
}

int UListControl::OnHeaderClicked(int section, int, int)
{
    // Closed before the sort, so that rows do not change places under an open editor.
    CloseEditor();
    return SortColumn(section);
}

void UListControl::OnColumnSorted(int)
{
    ColumnSorted();
}

void UListControl::ColumnSorted()
{
    mViewItems.clear();
    // Layout reads the rows in their new order. It also drops the current, anchor and attended
    // rows, so no row is current after a sort.
    Layout();
    InvalidateRegion(nullptr);
}

// ---- the select column ----

void UListControl::CreateViewSelectWidget(int width)
{
    // The header takes its left edge and width from the select column when it is built, so the
    // column is expected to come first.
    if (mViewHeader != nullptr)
        ReportListControl("NULL== mViewHeader");
    delete mViewSelectWidget;
    mViewSelectWidget = nullptr;
    mViewSelectWidget = new UViewSelectWidget(this, -1, 0, 0, static_cast<short>(width), GetHeight());
    mViewSelectWidget->CreateHeaderPanel(HeadButtonHeight());
    // The column gets the list's row height so that its boxes line up with the rows.
    mViewSelectWidget->CreateButtonSpec(HeadButtonHeight(), mUnitRowHeight);
    mViewSelectWidget->SetSelectable(IsSelectable());
    mViewSelectWidget->SetMultiSelection(GetSelectionMode() >= MultiSelection);
    mViewSelectWidget->Show();
    OnContentResized();
}

// Fills one bit per row on screen, true if selected, and the number of pixels cut off the first
// row. With rows of 20, an offset of 50, a port of 100 and enough rows, the tops run from -10 to
// 90 in steps of 20, which makes six bits.
void UListControl::CalculateVisibleItemSelectFeature(std::vector<bool>& bits, int& firstOffset)
{
    bits.clear();
    firstOffset = 0;
    const int first = FirstVisibleItem(GetOffsetY(), firstOffset);
    if (first < 0)
        return;
    std::vector<UModelIndex> selected;
    if (IsSelectable() && GetSelectionModel() != nullptr)
        GetSelectedIndexes(selected);
    const int unit = UnitRowHeight();
    const int height = ViewPort().Height();
    for (int view = first, top = -firstOffset; view < RowCount() && top < height; ++view, top += unit)
    {
        const UModelIndex& entry = mViewItems[static_cast<size_t>(view)].GetIndex();
        if (!IsRowHidden(entry.Row(), GetRootIndex()))
            bits.push_back(InquiryItemSelected(selected, entry));
    }
}

bool UListControl::CalculateIsSelectedAll() const
{
    const int shown = RowCount() - static_cast<int>(mHiddenRows.size());
    // The first test keeps a list without shown rows from counting as fully selected, since 0
    // selected would equal 0 shown.
    return shown != 0 && IsSelectable() && GetSelectionModel() != nullptr && GetSelectedRowCount() == shown;
}

void UListControl::HandleViewWidgetSelectWork()
{
    // Runs on every scroll and selection change, so a list without a select column leaves before
    // it gathers anything.
    if (mViewSelectWidget == nullptr)
        return;
    std::vector<bool> bits;
    int firstOffset = 0;
    CalculateVisibleItemSelectFeature(bits, firstOffset);
    mViewSelectWidget->UpdateButtonSpec(firstOffset, bits);
    // With no row shown the box keeps its state.
    const int shown = RowCount() - static_cast<int>(mHiddenRows.size());
    if (shown != 0)
        mViewSelectWidget->SetAllChecked(GetSelectedRowCount() == shown);
}

// The column counts its boxes from the first row on screen: with first 2, box 3 is view 5.
// Selecting uses the flag that adds, so other rows keep their state. A view out of range changes
// nothing, but the mail still goes out.
void UListControl::OnReqViewWidgetSelectItem(int visibleRow, bool checked)
{
    const int first = FirstShownRow();
    const int view = first < 0 ? -1 : first + visibleRow;
    if (!(view < RowCount()))
        ReportListControl("cur_index < (int)(mViewItems.size())");
    SetItemSelected(view, checked ? UItemSelectionModel::SelectFlag : UItemSelectionModel::DeselectFlag);
    const bool any = GetSelectionModel() != nullptr && GetSelectionModel()->HasSelection();
    MailToParent(any ? MAIL_SELECTION_CHANGED_BY_USER : MAIL_NOTHING_SELECTED, 0, 0);
}

// ---- dragging a column ----

void UListControl::DeleteModifyPicture()
{
    // The picture lies on the topmost layer, which may go (with it) before
    // the control: it is deleted only while its id still names it.
    if (m_pModifyPictrue != nullptr && UID::GetInstance()->FromID(m_nModifyPictureId) == m_pModifyPictrue)
        delete m_pModifyPictrue;
    m_pModifyPictrue = nullptr;
    // Deleted after the picture, which was given a pointer to this image's pixels.
    delete m_pModifyImage;
    m_pModifyImage = nullptr;
}

// Starts a column drag by copying the visible part of the column out of a capture of the control
// and showing it as a floating picture. OnModifyCoumnBeing moves that picture, and
// OnModifyColumnEnd removes it and reorders the columns.
void UListControl::OnModifyColumnBegin(int column)
{
    // Clears what an earlier drag may have left behind before new objects are made.
    DeleteModifyPicture();
    if (m_pModifyPictrue != nullptr)
        ReportListControl("NULL == m_pModifyPictrue");
    // Kept for OnModifyColumnEnd, which is told just the target.
    mModifyColumn = column;
    UHeaderView* header = GetHorizontalHeaderView();
    if (header == nullptr || column < 0 || column >= header->Count())
        return;
    std::unique_ptr<UImage> capture(UGraphObjectCapture(this).SaveImg(IMG_RGB_OPAQUE, true, true));
    const int edge = GetLeftHeaderWidth();
    // The column's left edge within the control: the select column's width less the offset, plus
    // the shown columns before it.
    int x = edge - GetOffsetX();
    for (int c = 0; c < column; ++c)
        if (!IsColumnHidden(c))
            x += header->SectionSize(c);
    int w = header->SectionSize(column);
    // Cuts off what is scrolled under the select column: with an edge of 20, x at -10 and a width
    // of 80, 30 pixels go, leaving x 20 and w 50.
    if (x < edge)
    {
        w -= edge - x;
        if (w < 0)
        {
            ReportListControl("w>=0");
            w = 0;
        }
        x = edge;
    }
    // Cuts the right side in the same way: x 260 and w 80 in a control 300 wide leave 40.
    if (x + w > GetWidth())
        w = std::max(GetWidth() - x, 0);
    const int height = GetHeight();
    m_pModifyImage = new UImage(w, height, nullptr, w);
    // Copies the column's strip from the capture; the capture itself is freed when this method
    // returns.
    if (capture != nullptr)
        m_pModifyImage->ReplaceArea(capture.get(), x, 0, w, height, 0, 0);
    ULayoutInfoFile* keys = ULayoutInfoFile::GetInstance();
    const int mw = keys->GetKeyValue("ListViewModifyBkMarginWidth");
    const int mh = keys->GetKeyValue("ListViewModifyBkMarginHeight");
    m_nModifyPictureId = UID::GetInstance()->GetNewGlobalID();
    // Larger than the strip by a margin on each side and shifted up and left by the same margin,
    // so the strip lies exactly over the real column at the start. With a margin of 5, a strip of
    // 50 needs a width of 60.
    m_pModifyPictrue = new UBkGroundWidget(RudevUrudev::GetTopmostLayer(), m_nModifyPictureId,
                                           static_cast<short>(GetPosi()->GetX() + x - mw),
                                           static_cast<short>(GetPosi()->GetY() - mh), static_cast<short>(w + 2 * mw),
                                           static_cast<short>(height + 2 * mh));
    // DeleteModifyPicture deletes the picture just if this id still leads to it, so the
    // registration must name this very widget.
    UID::GetInstance()->RegisterID(m_nModifyPictureId, m_pModifyPictrue);
    m_pModifyPictrue->SetPasteImgName("ListView_Modify_bk", static_cast<UWidget::UWidgetState>(18));
    m_pModifyPictrue->SetTransparentToParent(true);
    UPicture* picture = new UPicture(m_pModifyPictrue, -1, static_cast<short>(mw), static_cast<short>(mh),
                                     static_cast<short>(w), static_cast<short>(height));
    picture->SetPicData(m_pModifyImage->Data(), w, height);
    picture->SetMaskedBgColor(0xFF000000, true);
    m_pModifyPictrue->Show();
}

void UListControl::OnModifyCoumnBeing(int dx, int)
{
    if (m_pModifyImage == nullptr)
        ReportListControl("NULL != m_pModifyImage");
    if (m_pModifyPictrue == nullptr)
    {
        ReportListControl("NULL != m_pModifyPictrue");
        return;
    }
    // dx is the distance since the last gesture position, not since the start of the drag. The
    // vertical part is ignored, so the picture slides sideways.
    m_pModifyPictrue->MoveX(static_cast<short>(dx));
}

void UListControl::OnModifyColumnEnd(int target)
{
    if (m_pModifyImage == nullptr)
        ReportListControl("NULL != m_pModifyImage");
    if (m_pModifyPictrue == nullptr)
        ReportListControl("NULL != m_pModifyPictrue");
    // The picture goes before the columns are reordered, so it does not lie over the repainted
    // list.
    DeleteModifyPicture();
    const int from = mModifyColumn;
    // The target is counted with the dragged column still in place. Taking the column out moves
    // everything after it one to the left, so from 1 to target 4 becomes 3, while from 4 to target
    // 1 stays 1.
    if (from < target)
        --target;
    ModifyColumnIndex(from, target);
}
