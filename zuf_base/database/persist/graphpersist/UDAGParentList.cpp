/*
 * Appends and removes parents, moving from the inline entry to a heap array of four at the second
 * parent.
 */
#include "UDAGParentList.h"

#include <algorithm>

UDAGParentList::~UDAGParentList()
{
    delete[] m_pHeap;
}

void UDAGParentList::push_back(UPersistDAGData* p_parent)
{
    if (m_nSize == m_nCapacity)
    {
        const uint32_t n_capacity = m_nCapacity < 4 ? 4 : m_nCapacity * 2;
        auto* p_entries = new UPersistDAGData*[n_capacity];
        // begin() must still give the old storage here, so m_pHeap changes only afterwards.
        std::copy(begin(), end(), p_entries);
        delete[] m_pHeap;
        m_pHeap = p_entries;
        m_nCapacity = n_capacity;
    }
    begin()[m_nSize++] = p_parent;
}

UDAGParentList::iterator UDAGParentList::erase(iterator it)
{
    std::copy(it + 1, end(), it);
    --m_nSize;
    return it;
}
