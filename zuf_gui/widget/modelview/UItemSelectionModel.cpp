#include "UItemSelectionModel.h"

#include "UAbstractModel.h"
#include "UChildItemSortedInfo.h"
#include "UChildrenChangedInfo.h"
#include "UModelMessages.h"
#include "USelectionChangedInfo.h"

#include <algorithm>

UItemSelectionModel::UItemSelectionModel(UObject* parent, UAbstractModel* model) : UObject(parent, 0), m_pModel(model)
{
}

UItemSelectionModel::~UItemSelectionModel()
{
    m_pModel = nullptr;
}

bool UItemSelectionModel::Holds(const UModelIndex& index) const
{
    return std::find(m_SelectedList.begin(), m_SelectedList.end(), index) != m_SelectedList.end();
}

void UItemSelectionModel::Remove(const UModelIndex& index)
{
    const auto at = std::find(m_SelectedList.begin(), m_SelectedList.end(), index);
    if (at != m_SelectedList.end())
        m_SelectedList.erase(at);
}

void UItemSelectionModel::Publish(std::vector<UModelIndex>& affected)
{
    if (m_pModel == nullptr)
        return;
    USelectionChangedInfo info;
    info.m_Indexes.swap(affected);
    info.m_pModel = m_pModel;
    PublishMessage(ModelMessages::SelectionChanged, 0, reinterpret_cast<long long>(&info));
}

UItemSelectionRange UItemSelectionModel::Widened(const UItemSelectionRange& range, SelectionFlags flags) const
{
    if ((flags & (RowsFlag | ColumnsFlag)) == 0 || !range.m_TopLeft.IsValid())
        return range;
    auto* model = const_cast<UAbstractModel*>(range.m_TopLeft.Model());
    const UModelIndex parent = range.m_TopLeft.Parent();
    UItemSelectionRange widened = range;
    // With both flags the column rule's result stands.
    if ((flags & ColumnsFlag) != 0)
    {
        widened.m_TopLeft = model->Index(0, range.m_TopLeft.Column(), parent);
        widened.m_BottomRight = model->Index(model->RowCount(parent) - 1, range.m_BottomRight.Column(), parent);
    }
    else
    {
        widened.m_TopLeft = model->Index(range.m_TopLeft.Row(), 0, parent);
        widened.m_BottomRight = model->Index(range.m_BottomRight.Row(), model->ColumnCount(parent) - 1, parent);
    }
    return widened;
}

void UItemSelectionModel::Select(const UItemSelectionRange& range, SelectionFlags flags)
{
    if (flags == NoUpdate)
        return;
    const std::vector<UModelIndex> before = m_SelectedList;
    if ((flags & ClearFlag) != 0)
        m_SelectedList.clear();
    const std::vector<UModelIndex> cells = Widened(range, flags).Indexes();

    std::vector<UModelIndex> affected = before;
    for (const UModelIndex& cell : cells)
        if (std::find(before.begin(), before.end(), cell) == before.end())
            affected.push_back(cell);

    if ((flags & SelectFlag) != 0)
    {
        if (m_SelectedList.empty())
        {
            // Cells of a range are distinct: the list takes them as they are.
            m_SelectedList = cells;
        }
        else
        {
            for (const UModelIndex& cell : cells)
                if (!Holds(cell))
                    m_SelectedList.push_back(cell);
        }
        if (flags == SelectFlag)
            affected = m_SelectedList;
    }
    if (flags != SelectFlag)
    {
        if ((flags & DeselectFlag) != 0)
        {
            if (flags == DeselectFlag)
                affected = m_SelectedList;
            for (const UModelIndex& cell : cells)
                Remove(cell);
        }
        if ((flags & ToggleFlag) != 0)
            for (const UModelIndex& cell : cells)
            {
                const auto at = std::find(m_SelectedList.begin(), m_SelectedList.end(), cell);
                if (at != m_SelectedList.end())
                    m_SelectedList.erase(at);
                else
                    m_SelectedList.push_back(cell);
            }
    }
    Publish(affected);
}

void UItemSelectionModel::Select(const UModelIndex& index, SelectionFlags flags)
{
    Select(UItemSelectionRange{index, index}, flags);
}

void UItemSelectionModel::Clear(bool notify)
{
    if (m_SelectedList.empty())
        return;
    std::vector<UModelIndex> held;
    held.swap(m_SelectedList);
    if (notify)
        Publish(held);
}

bool UItemSelectionModel::IsSelected(const UModelIndex& index) const
{
    return index.Model() == m_pModel && Holds(index);
}

void UItemSelectionModel::OnIndexesDeleting(const UItemSelectionRange* range)
{
    if (range == nullptr || !range->IsValid() || range->m_TopLeft.Model() != m_pModel)
        return;
    const UModelIndex parent = range->m_TopLeft.Parent();
    const int top = range->m_TopLeft.Row(), bottom = range->m_BottomRight.Row();
    const int left = range->m_TopLeft.Column(), right = range->m_BottomRight.Column();
    // A range over every column deletes whole rows: then any cell of such a
    // row goes, also one of a column the model no longer has.
    auto* model = const_cast<UAbstractModel*>(range->m_TopLeft.Model());
    const bool wholeRows = left == 0 && right >= model->ColumnCount(parent) - 1;
    // Whether the index lies in a deleted row or below one: its own row, or
    // an ancestor's, is inside the range under the range's parent. The
    // nodes still exist while the deletion is announced.
    const auto doomed = [&](const UModelIndex& index) {
        if (index.Model() != m_pModel)
            return false;
        UModelIndex at = index;
        UModelIndex up = at.Parent();
        bool own = true;
        for (;;)
        {
            if (up == parent)
            {
                if (at.Row() < top || at.Row() > bottom)
                    return false;
                // Below a deleted row everything goes.
                return !own || wholeRows || (at.Column() >= left && at.Column() <= right);
            }
            if (!up.IsValid())
                return false;
            at = up;
            up = at.Parent();
            own = false;
        }
    };
    m_SelectedList.erase(std::remove_if(m_SelectedList.begin(), m_SelectedList.end(), doomed), m_SelectedList.end());
    const int height = bottom - top + 1, width = right - left + 1;
    for (UModelIndex& index : m_SelectedList)
    {
        if (index.Parent() != parent)
            continue;
        if (index.Row() > bottom)
            index.ResetRow(index.Row() - height);
        if (index.Column() > right)
            index.ResetColumn(index.Column() - width);
    }
}

void UItemSelectionModel::AdjustOnRowsInserted(const UChildrenChangedInfo* info)
{
    if (info == nullptr || info->m_pModel != m_pModel)
        return;
    for (UModelIndex& index : m_SelectedList)
        if (index.Row() >= info->m_nFirst && index.Parent() == info->m_Parent)
            index.ResetRow(index.Row() + info->m_nCount);
}

void UItemSelectionModel::AdjustOnChildItemsSorted(const UChildItemSortedInfo* info, const std::vector<int>& table)
{
    if (info == nullptr)
        return;
    for (UModelIndex& index : m_SelectedList)
        if (index.Row() >= 0 && index.Row() < static_cast<int>(table.size()) && index.Parent() == info->m_Parent)
            index.ResetRow(table[static_cast<size_t>(index.Row())]);
}

void UItemSelectionModel::Reset()
{
    m_SelectedList.clear();
    m_CurrentIndex = UModelIndex();
    m_pModel = nullptr;
}
