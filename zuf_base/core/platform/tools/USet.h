#pragma once

#include "ZufBaseExport.h"

// A small bounded set of integers that keeps its elements in insertion order.
// The dependency graph hands its results back through it, and the order is
// part of the answer (a recalculation order), so removal closes the gap
// instead of swapping the last element in.
class ZUF_BASE_EXPORT USet
{
public:
    USet();
    explicit USet(int capacity);
    ~USet();

    USet(const USet&) = delete;
    USet& operator=(const USet&) = delete;

    // False when v is already present; a full set reports "false" and keeps
    // its elements.
    bool AddElem(int v);
    // Appends the ids in order and stops at the first one already present or
    // at a full set (the ids before it stay added); true when all were added.
    bool AddArray(const int* ids, int count);
    // The same for a count-prefixed array: element 0 holds the count.
    bool AddArray(const int* countPrefixedIds);

    bool HasElem(int v) const;
    bool RemoveElem(int v);
    void Clear() { m_nSize = 0; }
    int GetSetSize() const { return m_nSize; }
    int GetCapacity() const { return m_nCapacity; }
    // The element at an insertion position, 0 to GetSetSize() - 1.
    int GetElem(int index) const;

    // Writes element 0 = the size, then at most maxCount elements; out must
    // hold maxCount + 1 integers. Reports when the size reaches maxCount, as
    // the caller's array may then have been too small.
    void GetDataFromSet(int* out, int maxCount) const;

    // Moves the elements shared with other to the end, after this set's own,
    // and appends the rest of other, when all of other fits; when it does not
    // fit the shared elements are only removed. Always false.
    bool JoinSet(const USet& other);

private:
    int IndexOf(int v) const;

    int* m_pElems;
    int m_nSize;
    int m_nCapacity;
};
