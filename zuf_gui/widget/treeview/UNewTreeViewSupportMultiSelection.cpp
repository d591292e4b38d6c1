/*
 * Keeps the selection of a tree consistent along its branches: in multi-selection mode a change to
 * one row is pushed down to its shown descendants and then up through its shown ancestors, each of
 * which is selected when its shown children all are. Model indexes are passed through the flat
 * list of shown rows, so collapsed or hidden rows are left alone until an expansion brings them
 * into the list. In subtree mode the expander area also covers the full row width, and moving the
 * current row leaves the selection as it is.
 */
#include "UNewTreeViewSupportMultiSelection.h"

#include "UHeaderView.h"

#include <algorithm>

UNewTreeViewSupportMultiSelection::UNewTreeViewSupportMultiSelection(UObject* parent, int id, short x, short y,
                                                                     short width, short height,
                                                                     UCtrlAbstractFactory* factory)
    : UNewTreeView(parent, id, x, y, width, height, factory)
{
}

// A selection model bound to a different model than the view's counts as listing nothing. The
// search is linear in the size of the selection.
bool UNewTreeViewSupportMultiSelection::Listed(const UModelIndex& index) const
{
    const UItemSelectionModel* selection = GetSelectionModel();
    if (selection == nullptr || selection->GetModel() != GetModel())
        return false;
    const std::vector<UModelIndex>& list = selection->SelectedList();
    return std::find(list.begin(), list.end(), index) != list.end();
}

bool UNewTreeViewSupportMultiSelection::Expand(int position)
{
    if (!UNewTreeView::Expand(position))
        return false;
    const UModelIndex index = ModelIndex(position);
    // Rows that were not shown missed earlier changes, so the item's own state is handed to them
    // now. The force argument is needed because the item already has that state, and the descent
    // would otherwise stop at once.
    if (GetSelectionMode() == MultiSelection && index.IsValid() && IsSelectable() && GetSelectionModel() != nullptr)
        OnChildItemSelectedChange(index, Listed(index), true);
    return true;
}

void UNewTreeViewSupportMultiSelection::SetCurItem(int position, bool select, bool notify, bool ensureVisible)
{
    if (!SubtreeMode())
    {
        UNewTreeView::SetCurItem(position, select, notify, ensureVisible);
        return;
    }
    // Only the current row moves; the selection is the check boxes'.
    MoveCurItem(position, ensureVisible);
}

void UNewTreeViewSupportMultiSelection::SetItemSelected(int position, UItemSelectionModel::SelectionFlags flags)
{
    const UModelIndex index = ModelIndex(position);
    if (!index.IsValid() || !IsSelectable() || GetSelectionModel() == nullptr)
        return;
    const bool select = (flags & UItemSelectionModel::SelectFlag) != 0;
    if (GetSelectionMode() == MultiSelection)
    {
        // The row and its descendants must be updated first, since the ancestors' state is worked
        // out from what the selection lists by then.
        OnChildItemSelectedChange(index, select, false);
        OnParentItemSelectedChange(index, select);
        return;
    }
    GetSelectionModel()->Select(index, select ? UItemSelectionModel::ClearAndSelect : UItemSelectionModel::DeselectFlag);
}

URect UNewTreeViewSupportMultiSelection::GetDecorationRect(int position)
{
    if (!SubtreeMode())
        return UNewTreeView::GetDecorationRect(position);
    // The rectangle starts at the view's left edge rather than at the row's indentation, which is
    // why DecorationAt shifts it only vertically.
    return URect(0, 0, GetWidth(), GetUnitRowHeight());
}

int UNewTreeViewSupportMultiSelection::DecorationAt(int x, int y)
{
    if (!SubtreeMode())
        return UNewTreeView::DecorationAt(x, y);
    const URect port = ViewPort();
    const int px = x - GetPosi()->GetX() - port.Left(), py = y - GetPosi()->GetY() - port.Top();
    if (px < 0 || py < 0)
        return -1;
    const UHeaderView* header = GetHorizontalHeaderView();
    if (header == nullptr || header->VisibleCount() == 0)
        return -1;
    // ViewItemAt counts from the view's top, so the viewport offset taken off above is added back.
    const int position = ViewItemAt(py + port.Top());
    if (position < 0 || !ModelIndex(position).IsValid())
        return -1;
    if (!RootIsDecorated() && GetViewItem(position).mLevel == 0)
        return -1;
    URect box = GetDecorationRect(position);
    box.Offset(0, RowRelativeCoordinateY(position));
    // Right and bottom edges are exclusive: with rows 20 high, a row at 40 is hit for py 40 to 59,
    // and 60 belongs to the next.
    return px >= box.Left() && px < box.Right() && py >= box.Top() && py < box.Bottom() ? position : -1;
}

void UNewTreeViewSupportMultiSelection::OnChildItemSelectedChange(const UModelIndex& index, bool select, bool force)
{
    UItemSelectionModel* selection = GetSelectionModel();
    // A row already in the wanted state ends the descent for its whole subtree, unless forced.
    if (!force && selection != nullptr && selection->IsSelected(index) == select)
        return;
    if (index.IsValid() && IsSelectable() && selection != nullptr)
        selection->Select(index, select ? UItemSelectionModel::SelectFlag : UItemSelectionModel::DeselectFlag);
    UAbstractModel* model = GetModel();
    if (!index.IsValid() || model == nullptr || !model->HasChild(index))
        return;
    const int rows = model->RowCount(index);
    for (int r = 0; r < rows; ++r)
    {
        const int shown = ViewIndex(model->Index(r, 0, index));
        const UModelIndex child = ModelIndex(shown);
        if (child.IsValid())
            OnChildItemSelectedChange(child, select, false);
    }
}

void UNewTreeViewSupportMultiSelection::OnParentItemSelectedChange(const UModelIndex& index, bool)
{
    UAbstractModel* model = GetModel();
    if (model == nullptr)
        return;
    // Up the shown ancestors while their state changes.
    for (UModelIndex at = index;;)
    {
        const UModelIndex parent = ModelIndex(ViewIndex(model->Parent(at)));
        if (!parent.IsValid())
            return;
        const bool wanted = CalculateItemSelectedState(parent);
        // An unchanged ancestor ends the climb, because those above depend only on their direct
        // children's state. With A and B of A, B, C selected, adding C selects the parent and the
        // climb goes on; removing A instead leaves it unselected and stops.
        if (Listed(parent) == wanted)
            return;
        if (IsSelectable() && GetSelectionModel() != nullptr)
            GetSelectionModel()->Select(parent,
                                        wanted ? UItemSelectionModel::SelectFlag : UItemSelectionModel::DeselectFlag);
        at = parent;
    }
}

bool UNewTreeViewSupportMultiSelection::CalculateItemSelectedState(const UModelIndex& index)
{
    UAbstractModel* model = GetModel();
    if (!index.IsValid() || model == nullptr || !model->HasChild(index))
        return true;
    const int rows = model->RowCount(index);
    for (int r = 0; r < rows; ++r)
    {
        const UModelIndex child = ModelIndex(ViewIndex(model->Index(r, 0, index)));
        // Children not shown have no say, so a parent with no shown child counts as selected.
        if (!child.IsValid())
            continue;
        if (child.Model() != (GetSelectionModel() != nullptr ? GetSelectionModel()->GetModel() : nullptr) ||
            !Listed(child))
            return false;
    }
    return true;
}
