#include "USet.h"

#include "UException.h"

#include <algorithm>

namespace
{
constexpr int kDefaultCapacity = 20;
}

USet::USet() : USet(kDefaultCapacity) {}

USet::USet(int capacity) : m_pElems(nullptr), m_nSize(0), m_nCapacity(0)
{
    ZUF_ASSERT_MSG(capacity >= 0, "a set cannot have a negative capacity");
    if (capacity > 0)
    {
        m_pElems = new int[capacity];
        m_nCapacity = capacity;
    }
}

USet::~USet()
{
    delete[] m_pElems;
}

int USet::IndexOf(int v) const
{
    for (int i = 0; i < m_nSize; ++i)
        if (m_pElems[i] == v)
            return i;
    return -1;
}

bool USet::AddElem(int v)
{
    if (IndexOf(v) >= 0)
        return false;
    if (m_nSize >= m_nCapacity)
    {
        ZUF_ASSERT_MSG(false, "the set is full; the element is dropped");
        return false;
    }
    m_pElems[m_nSize++] = v;
    return true;
}

bool USet::AddArray(const int* ids, int count)
{
    if (count <= 0)
    {
        ZUF_ASSERT_MSG(count == 0, "negative id count");
        return count == 0;
    }
    if (ids == nullptr)
    {
        ZUF_ASSERT_MSG(ids != nullptr, "no id array");
        return false;
    }
    for (int i = 0; i < count; ++i)
        if (!AddElem(ids[i]))
            return false;
    return true;
}

bool USet::AddArray(const int* countPrefixedIds)
{
    if (countPrefixedIds == nullptr)
    {
        ZUF_ASSERT_MSG(countPrefixedIds != nullptr, "no id array");
        return false;
    }
    return AddArray(countPrefixedIds + 1, countPrefixedIds[0]);
}

bool USet::HasElem(int v) const
{
    return IndexOf(v) >= 0;
}

bool USet::RemoveElem(int v)
{
    const int i = IndexOf(v);
    if (i < 0)
        return false;
    std::copy(m_pElems + i + 1, m_pElems + m_nSize, m_pElems + i);
    --m_nSize;
    return true;
}

int USet::GetElem(int index) const
{
    if (index < 0 || index >= m_nSize)
    {
        ZUF_ASSERT_MSG(index >= 0 && index < m_nSize, "set index out of range");
        return 0;
    }
    return m_pElems[index];
}

void USet::GetDataFromSet(int* out, int maxCount) const
{
    if (out == nullptr || maxCount < 0)
    {
        ZUF_ASSERT_MSG(out != nullptr && maxCount >= 0, "no room for the count-prefixed array");
        return;
    }
    out[0] = m_nSize;
    const int n_max_arr_size = maxCount;
    ZUF_ASSERT(m_nSize<n_max_arr_size);
    std::copy(m_pElems, m_pElems + std::min(m_nSize, maxCount), out + 1);
}

bool USet::JoinSet(const USet& other)
{
    // Joining a set into itself would remove what is being appended.
    if (&other == this)
        return false;
    for (int i = 0; i < other.m_nSize; ++i)
        RemoveElem(other.m_pElems[i]);
    if (m_nSize + other.m_nSize <= m_nCapacity)
    {
        std::copy(other.m_pElems, other.m_pElems + other.m_nSize, m_pElems + m_nSize);
        m_nSize += other.m_nSize;
    }
    return false;
}
