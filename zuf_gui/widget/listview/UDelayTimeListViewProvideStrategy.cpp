#include "UDelayTimeListViewProvideStrategy.h"

#include "UAbstractListViewDataConvertStrategy.h"
#include "UException.h"
#include "UListItem.h"
#include "UListView.h"

#include <algorithm>

UDelayTimeListViewProvideStrategy::UDelayTimeListViewProvideStrategy(UListView* context)
    : UAbstractListViewDataProvideStrategy(context)
{
}

UDelayTimeListViewProvideStrategy::~UDelayTimeListViewProvideStrategy()
{
    delete m_pDataConvertStrategy;
    m_pDataConvertStrategy = nullptr;
}

bool UDelayTimeListViewProvideStrategy::HasSource() const
{
    if (m_pDataConvertStrategy == nullptr)
    {
        UException::Assert("NULL != m_pDataConvertStrategy", "", "UListViewStrategy", __LINE__);
        return false;
    }
    return true;
}

UListItem* UDelayTimeListViewProvideStrategy::Placeholder(int index) const
{
    return index >= 0 && index < static_cast<int>(m_Items.size()) ? m_Items[static_cast<size_t>(index)] : nullptr;
}

bool UDelayTimeListViewProvideStrategy::IsEmpty()
{
    return !HasSource() || m_pDataConvertStrategy->IsEmpty() || m_Items.empty();
}

void UDelayTimeListViewProvideStrategy::ClearItem()
{
    ClearData();
    if (HasSource())
        m_pDataConvertStrategy->Clear();
}

int UDelayTimeListViewProvideStrategy::GetItemSize()
{
    if (!HasSource())
        return 0;
    return std::clamp(m_pDataConvertStrategy->GetItemSize(), 0, static_cast<int>(m_Items.size()));
}

UListItem* UDelayTimeListViewProvideStrategy::GetItem(int index)
{
    if (!HasSource())
        return nullptr;
    UListItem* row = Placeholder(index);
    if (row != nullptr && !row->GetListItemLoaded())
    {
        m_pDataConvertStrategy->ConvertItem(row->GetIndexData(), row);
        row->SetListItemLoaded(true);
    }
    return row;
}

void UDelayTimeListViewProvideStrategy::InsertItem(UListItem* item, int index)
{
    if (!HasSource())
    {
        // Nothing holds the row otherwise.
        delete item;
        return;
    }
    const int at = std::clamp(index, 0, static_cast<int>(m_Items.size()));
    m_Items.insert(m_Items.begin() + at, item);
    m_pDataConvertStrategy->OnItemInserted(item);
}

bool UDelayTimeListViewProvideStrategy::RemoveItem(int index)
{
    return RemoveItem(Placeholder(index));
}

bool UDelayTimeListViewProvideStrategy::RemoveItem(UListItem* item)
{
    if (!HasSource())
        return false;
    const int at = item != nullptr ? FindItem(item) : -1;
    if (at < 0)
        return false;
    m_pDataConvertStrategy->OnItemRemoved(item->GetIndexData());
    m_Items.erase(m_Items.begin() + at);
    delete item;
    return true;
}

bool UDelayTimeListViewProvideStrategy::CalculateIsSelectedAll()
{
    return AllSelected();
}

bool UDelayTimeListViewProvideStrategy::HasItemSelected()
{
    return AnySelected();
}

void UDelayTimeListViewProvideStrategy::SetAllSelected(bool selected)
{
    if (IsEmpty())
        return;
    // Each row repainted by its index: looking every row up again would make
    // selecting a long list quadratic.
    for (size_t i = 0; i < m_Items.size(); ++i)
        m_Items[i]->SetSelectedFromAll(selected, static_cast<int>(i));
    if (m_pContext != nullptr)
        m_pContext->OnSelectionChanged();
}

bool UDelayTimeListViewProvideStrategy::GetItemIsSelected(int index)
{
    if (!HasSource())
        return false;
    UListItem* row = Placeholder(index);
    return row != nullptr && row->IsSelected();
}

void UDelayTimeListViewProvideStrategy::SetItemSelected(int index, bool selected)
{
    if (!HasSource())
        return;
    if (UListItem* row = Placeholder(index))
        row->SetSelected(selected);
}

int UDelayTimeListViewProvideStrategy::GetItemHeight(int)
{
    return m_pContext != nullptr ? m_pContext->GetItemHeight() : 0;
}

void UDelayTimeListViewProvideStrategy::GenerateAllItemData()
{
    if (IsEmpty())
        return;
    const int n = GetItemSize();
    for (int i = 0; i < n; ++i)
        GetItem(i);
}

void UDelayTimeListViewProvideStrategy::GenerateIndexMap()
{
    if (!HasSource())
        return;
    ClearData();
    if (m_pContext != nullptr)
        m_pContext->ForgetRememberedRows();
    const int n = std::max(0, m_pDataConvertStrategy->GetItemSize());
    m_Items.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
    {
        auto* row = new UListItem(static_cast<const char*>(nullptr));
        row->SetListView(m_pContext);
        m_Items.push_back(row);
    }
    m_pDataConvertStrategy->FillIndexMap(m_Items);
}

void UDelayTimeListViewProvideStrategy::SetListViewDataConvertStrategy(UAbstractListViewDataConvertStrategy* strategy)
{
    if (strategy == m_pDataConvertStrategy)
        return;
    delete m_pDataConvertStrategy;
    m_pDataConvertStrategy = strategy;
    if (m_pContext == nullptr || m_pContext->GetCellWidths().empty())
        UException::Assert("m_pContext->GetCellWidths().size() > 0", "", "UListViewStrategy", __LINE__);
    GenerateIndexMap();
}
