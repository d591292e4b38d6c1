/*
 * Keeps results as raw pointers and makes sure each has a single owner while sets are filled,
 * searched, moved and emptied. A move hands the pointers over and leaves the source empty, so its
 * destructor has nothing to delete. Lookups walk the vector in insertion order, and the pointers
 * they return are good until the result is erased or the set is cleared.
 */
#include "UMeasResultSet.h"

#include "UException.h"

#include <algorithm>
#include <utility>

UMeasResultSet::~UMeasResultSet() { Clear(); }

UMeasResultSet::UMeasResultSet(UMeasResultSet&& other) noexcept
    : m_vResults(std::move(other.m_vResults)), m_nOriginatorId(other.m_nOriginatorId),
      m_nScanMode(other.m_nScanMode), m_bTemp(other.m_bTemp)
{
    other.m_vResults.clear();
}

UMeasResultSet& UMeasResultSet::operator=(UMeasResultSet&& other) noexcept
{
    if (this != &other)
    {
        // The old results must be deleted before the vector is overwritten, because the vector
        // does not delete what its pointers refer to.
        Clear();
        m_vResults = std::move(other.m_vResults);
        other.m_vResults.clear();
        m_nOriginatorId = other.m_nOriginatorId;
        m_nScanMode = other.m_nScanMode;
        m_bTemp = other.m_bTemp;
    }
    return *this;
}

void UMeasResultSet::AddResult(UMeasResult* aResult)
{
    ZUF_ASSERT(aResult);
    if (aResult == nullptr)
        return;
    // A second entry for the same pointer would make Clear delete it twice.
    const bool held = std::find(m_vResults.begin(), m_vResults.end(), aResult) != m_vResults.end();
    ZUF_ASSERT_MSG(!held, "the result is already in the set");
    if (!held)
        m_vResults.push_back(aResult);
}

void UMeasResultSet::Clear()
{
    // Empty the vector first, so a result's destructor never sees a dead
    // entry.
    std::vector<UMeasResult*> results;
    results.swap(m_vResults);
    for (UMeasResult* result : results)
        delete result;
}

UMeasResult* UMeasResultSet::FindResult(int32_t meaning) const
{
    for (UMeasResult* result : m_vResults)
    {
        if (result->GetValueMeaning() == meaning)
            return result;
    }
    return nullptr;
}

bool UMeasResultSet::EraseResult(UMeasResult* result)
{
    auto it = std::find(m_vResults.begin(), m_vResults.end(), result);
    if (it == m_vResults.end() || result == nullptr)
        return false;
    m_vResults.erase(it);
    delete result;
    return true;
}

UMeasResult* UMeasResultSet::GetResult(int index) const
{
    if (index < 0 || index >= GetResultCount())
        return nullptr;
    return m_vResults[static_cast<size_t>(index)];
}
