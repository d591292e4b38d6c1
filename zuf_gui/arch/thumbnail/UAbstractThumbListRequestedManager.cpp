/*
 * Holds the requested and pending elements in three vectors and answers questions about them by
 * linear search. Insertion order is kept, so the front of a pending list is its oldest remaining
 * entry. An empty list yields an invalid index.
 */
#include "UAbstractThumbListRequestedManager.h"

#include <algorithm>

namespace
{
bool Remove(std::vector<UModelIndex>& list, const UModelIndex& index)
{
    auto it = std::find(list.begin(), list.end(), index);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

// The first element whose row beats all before it; invalid for none.
template <class Better>
UModelIndex FirstBy(const std::vector<UModelIndex>& list, Better better)
{
    if (list.empty())
        return UModelIndex();
    const UModelIndex* found = &list.front();
    // The comparisons passed in are strict, so on equal rows the earlier entry stays: rows 4, 2, 2
    // give the first 2 as the smallest.
    for (const UModelIndex& index : list)
        if (better(index.Row(), found->Row()))
            found = &index;
    return *found;
}
} // namespace

void UAbstractThumbListRequestedManager::Clear()
{
    m_RequestedList.clear();
    m_InvalidCinList.clear();
    m_InvalidSingleFrameList.clear();
}

void UAbstractThumbListRequestedManager::AddIndexToList(const UModelIndex& index, std::vector<UModelIndex>& list)
{
    // Refusing duplicates here is what lets Remove stop at the first match.
    if (index.Model() == nullptr || std::find(list.begin(), list.end(), index) != list.end())
        return;
    list.push_back(index);
}

UModelIndex UAbstractThumbListRequestedManager::TopRequestedIndex() const
{
    return FirstBy(m_RequestedList, [](int row, int best) { return row < best; });
}

UModelIndex UAbstractThumbListRequestedManager::BottomRequestedIndex() const
{
    return FirstBy(m_RequestedList, [](int row, int best) { return row > best; });
}

UModelIndex UAbstractThumbListRequestedManager::FirstInvalidCinIndex() const
{
    return m_InvalidCinList.empty() ? UModelIndex() : m_InvalidCinList.front();
}

UModelIndex UAbstractThumbListRequestedManager::FirstInvalidSingleFrameIndex() const
{
    return m_InvalidSingleFrameList.empty() ? UModelIndex() : m_InvalidSingleFrameList.front();
}

void UAbstractThumbListRequestedManager::OnElementValid(const UModelIndex& index)
{
    // The single-frame list is searched only when the cine list had no match, so one call drops at
    // most one entry. The requested list is not touched.
    if (!Remove(m_InvalidCinList, index))
        Remove(m_InvalidSingleFrameList, index);
}
