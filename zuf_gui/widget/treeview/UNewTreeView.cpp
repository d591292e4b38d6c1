#include "UNewTreeView.h"

#include "UChildrenChangedInfo.h"
#include "UException.h"
#include "UFlatRowGeometry.h"
#include "UHeaderView.h"
#include "UItemSelectionRange.h"
#include "ULayoutInfoFile.h"

#include <algorithm>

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
bool SameNode(const UModelIndex& a, const UModelIndex& b)
{
    if (!a.IsValid() || !b.IsValid())
        return a.IsValid() == b.IsValid();
    if (a.Model() != b.Model())
        return false;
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

int UNewTreeView::UnitRowHeight() const
{
    return UFlatRowGeometry::UsableHeight(mUnitRowHeight, "mUnitRowHeight >= 1");
}

int UNewTreeView::GetContentSizeX()
{
    return ShownColumnsWidth();
}

int UNewTreeView::GetContentSizeY()
{
    return RowCount() * mUnitRowHeight;
}

// ---- model, root and settings ----

void UNewTreeView::SetModel(UAbstractModel* model)
{
    UAbstractItemView::SetModel(model);
    UHeaderView* header = GetHorizontalHeaderView();
    if (header == nullptr || GetModel() == nullptr)
        return;
    const int count = GetModel()->ColumnCount(UModelIndex());
    if (count <= 0)
        return;
    header->SetSectionCount(count);
    for (int i = 0; i < count; ++i)
        header->SetSectionSize(header->VisualAtVisiblePos(i), GetWidth() / count);
}

void UNewTreeView::SetRootIndex(const UModelIndex& root)
{
    UAbstractItemView::SetRootIndex(root);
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

int UNewTreeView::ColumnCount() const
{
    return GetModel() != nullptr ? GetModel()->ColumnCount(GetRootIndex()) : 0;
}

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
    return mAttendedViewItem >= 0 && ViewIndex(index) == mAttendedViewItem;
}

int UNewTreeView::IndentationForItem(const UTreeViewItem& item) const
{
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
    const UModelIndex index = GetModel()->Index(row, 0, parent);
    return std::any_of(mHiddenRows.begin(), mHiddenRows.end(),
                       [&](const UModelIndex& entry) { return SameNode(entry, index); });
}

bool UNewTreeView::SameRowIndex(const UModelIndex& item, const UModelIndex& index) const
{
    if (item.Row() != index.Row())
        return false;
    if (item.InternalData() == index.InternalData())
        return true;
    return GetModel()->Parent(item) == GetModel()->Parent(index);
}

int UNewTreeView::ViewIndex(const UModelIndex& index)
{
    if (!index.IsValid() || mViewItems.empty() || GetModel() == nullptr)
        return -1;
    int remainder = 0;
    const int first = FirstVisibleItem(GetOffsetY(), remainder);
    return UFlatRowGeometry::HintedSearch(RowCount(), first, s_nViewIndexHint, [&](int p) {
        return SameRowIndex(mViewItems[static_cast<size_t>(p)].mIndex, index);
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
    return position * mUnitRowHeight - GetOffsetY();
}

// ---- repainting and list state ----

void UNewTreeView::UpdateItem(int position)
{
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
    if (content > height && content - GetOffsetY() >= height)
        return false;
    return ScrollYTo(content > height ? content - height : 0, true);
}

void UNewTreeView::OnContentResized()
{
    UAbstractItemView::OnContentResized();
}

void UNewTreeView::ClearView()
{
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
    if (position < 0 || position >= RowCount() || delta == 0)
        return;
    // The shown ancestors are the nearest earlier items one level up each.
    int level = mViewItems[static_cast<size_t>(position)].mLevel;
    mViewItems[static_cast<size_t>(position)].mChildCount += delta;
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

void UNewTreeView::RemoveViewItem(int position, int n)
{
    if (position < 0 || n <= 0 || position + n > RowCount())
        return;
    for (int* at : {&mCurViewIndex, &mAnchorViewIndex, &mAttendedViewItem})
    {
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
    if (position < 0 || n <= 0 || RowCount() < position + n)
        return;
    for (int* at : {&mCurViewIndex, &mAnchorViewIndex, &mAttendedViewItem})
        if (*at >= position)
            *at += n;
    ReAllocateMouse();
}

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
    while (at < end && mViewItems[static_cast<size_t>(at)].mIndex.Row() < row)
        at += mViewItems[static_cast<size_t>(at)].mChildCount + 1;
    return std::min(at, end);
}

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
        UTreeViewItem& item = mViewItems[static_cast<size_t>(start + r - skipped)];
        item.mIndex = model->Index(r, column, parent);
        item.mLevel = level;
    }
    if (skipped > 0)
        RemoveViewItem(start + count - skipped, skipped);
    UpdateChildCount(position, count - skipped);
    ReAllocateMouse();
}

bool UNewTreeView::Expand(int position)
{
    if (position < 0 || position >= RowCount())
        return false;
    if (mViewItems[static_cast<size_t>(position)].mExpanded)
        return true;
    mViewItems[static_cast<size_t>(position)].mExpanded = true;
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
    const int n = item.mChildCount;
    GetModel()->OnCollapse(item.mIndex);
    UpdateChildCount(position, -n);
    RemoveViewItem(position + 1, n);
    OnContentResized();
    if (!UpdateRefreshItem())
        UpdateFromItem(position);
    return true;
}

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
    for (UModelIndex& entry : mHiddenRows)
        if (entry.Row() >= first && SameNode(model->Parent(entry), parent))
            entry.ResetRow(entry.Row() + n);
    const bool underRoot = SameNode(parent, GetRootIndex());
    const int pv = underRoot ? -1 : ViewIndex(parent);
    if (!underRoot && pv < 0)
        return;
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
    mViewItems.insert(mViewItems.begin() + at, added.begin(), added.end());
    OnViewItemInserted(at, n);
    UpdateChildCount(pv, n);
    OnContentResized();
    UpdateFromItem(at - 1);
}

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
    for (int p = pv + 1; p < end;)
    {
        UTreeViewItem& item = mViewItems[static_cast<size_t>(p)];
        const int size = item.mChildCount + 1;
        const int row = item.mIndex.Row();
        if (row >= first && row <= last)
        {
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
    UpdateChildCount(pv, -removed);
    OnContentResized();
    if (!UpdateRefreshItem())
        UpdateFromItem(repaintFrom);
}

bool UNewTreeView::UnderDeletedRows(UModelIndex index, const UModelIndex& parent, int first, int last)
{
    UAbstractModel* model = GetModel();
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
    mHiddenRows.erase(std::remove_if(mHiddenRows.begin(), mHiddenRows.end(),
                                     [&](const UModelIndex& entry) {
                                         return UnderDeletedRows(entry, parent, first, last);
                                     }),
                      mHiddenRows.end());
    if (GetRootIndex().IsValid() && UnderDeletedRows(GetRootIndex(), parent, first, last))
    {
        RemoveViewItem(0, RowCount());
        return;
    }
    const bool underRoot = SameNode(parent, GetRootIndex());
    const int pv = underRoot ? -1 : ViewIndex(parent);
    if (!underRoot && pv < 0)
        return;
    int end = SpanEnd(pv);
    int removed = 0;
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
        mHiddenRows.push_back(entry);
        if (pv < 0)
            return;
        const int end = SpanEnd(pv);
        for (int p = pv + 1; p < end; p += mViewItems[static_cast<size_t>(p)].mChildCount + 1)
        {
            if (!SameNode(mViewItems[static_cast<size_t>(p)].mIndex, entry))
                continue;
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
    mSortOrder = mSortOrder == UAbstractModel::Ascending ? UAbstractModel::Descending : UAbstractModel::Ascending;
    mSortingColumn = header->LogicalIndex(visualColumn);
    if (!GetModel()->Sort(mSortingColumn, mSortOrder))
        ReportTreeView("result");
    return mSortOrder;
}

void UNewTreeView::OnColumnSorted(int)
{
    ColumnSorted();
}

void UNewTreeView::ColumnSorted()
{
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
