#pragma once

#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>

class UPersistDAGData;

// The parents of a graph node, in the order they were linked. Nearly every
// node has one parent, which is kept in the list itself; only a node with
// more takes an array from the heap. The calls are those of std::vector the
// graph uses.
class ZUF_BASE_EXPORT UDAGParentList
{
public:
    using iterator = UPersistDAGData**;
    using const_iterator = UPersistDAGData* const*;

    UDAGParentList() = default;
    ~UDAGParentList();
    UDAGParentList(const UDAGParentList&) = delete;
    UDAGParentList& operator=(const UDAGParentList&) = delete;

    void push_back(UPersistDAGData* p_parent);
    // Removes the entry at `it`; the entries after it move up.
    iterator erase(iterator it);
    void clear() { m_nSize = 0; }
    size_t size() const { return m_nSize; }
    bool empty() const { return m_nSize == 0; }

    UPersistDAGData*& operator[](size_t n_index) { return begin()[n_index]; }
    UPersistDAGData* operator[](size_t n_index) const { return begin()[n_index]; }
    iterator begin() { return m_pHeap != nullptr ? m_pHeap : &m_pOne; }
    iterator end() { return begin() + m_nSize; }
    const_iterator begin() const { return m_pHeap != nullptr ? m_pHeap : &m_pOne; }
    const_iterator end() const { return begin() + m_nSize; }

private:
    UPersistDAGData* m_pOne = nullptr;   // the entry while there is room for one only
    UPersistDAGData** m_pHeap = nullptr; // the entries once there were more
    uint32_t m_nSize = 0;
    uint32_t m_nCapacity = 1;
};
