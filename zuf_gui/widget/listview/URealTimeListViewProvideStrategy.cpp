/*
 * Keeps a list view's rows as pointers in one vector, in which a row's position is its index.
 * Access by index goes through GetItem, so a bad index ends as null, false or 0 instead of reading
 * outside the vector.
 */
#include "URealTimeListViewProvideStrategy.h"

#include "UListItem.h"
#include "UListView.h"

#include <algorithm>

URealTimeListViewProvideStrategy::URealTimeListViewProvideStrategy(UListView* context)
    : UAbstractListViewDataProvideStrategy(context)
{
}

URealTimeListViewProvideStrategy::~URealTimeListViewProvideStrategy() = default;

UListItem* URealTimeListViewProvideStrategy::GetItem(int index)
{
    return index >= 0 && index < GetItemSize() ? m_Items[static_cast<size_t>(index)] : nullptr;
}

void URealTimeListViewProvideStrategy::InsertItem(UListItem* item, int index)
{
    // Indexes out of range are moved to the nearest end: with 4 rows, -1 inserts at the front and
    // 9 appends.
    const int at = std::clamp(index, 0, GetItemSize());
    m_Items.insert(m_Items.begin() + at, item);
}

bool URealTimeListViewProvideStrategy::RemoveItem(int index)
{
    // A bad index becomes a null row, which the overload below answers with false.
    return RemoveItem(GetItem(index));
}

bool URealTimeListViewProvideStrategy::RemoveItem(UListItem* item)
{
    const int at = item != nullptr ? FindItem(item) : -1;
    if (at < 0)
        return false;
    m_Items.erase(m_Items.begin() + at);
    // The row is freed here, so the caller's pointer is invalid after a true result; on false the
    // row is untouched.
    delete item;
    return true;
}

void URealTimeListViewProvideStrategy::SetAllSelected(bool selected)
{
    if (m_Items.empty())
        return;
    for (size_t i = 0; i < m_Items.size(); ++i)
        m_Items[i]->SetSelectedFromAll(selected, static_cast<int>(i));
    // The view is told once after the loop, when all rows have their new state.
    if (m_pContext != nullptr)
        m_pContext->OnSelectionChanged();
}

bool URealTimeListViewProvideStrategy::GetItemIsSelected(int index)
{
    UListItem* row = GetItem(index);
    return row != nullptr && row->IsSelected();
}

void URealTimeListViewProvideStrategy::SetItemSelected(int index, bool selected)
{
    if (UListItem* row = GetItem(index))
        row->SetSelected(selected);
}

int URealTimeListViewProvideStrategy::GetItemHeight(int index)
{
    UListItem* row = GetItem(index);
    return row != nullptr ? row->GetHeight() : 0;
}
