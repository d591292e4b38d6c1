#pragma once

#include "ZufBaseExport.h"

class UObjectData;

// Walks a subtree in painting order: an object before its children, the
// children from the last (backmost) to the first (frontmost), each with its
// whole subtree. Obtained from UObjectData::Begin / End.
//
// It does not lock the nodes it passes: the tree must not change during the
// walk.
class ZUF_BASE_EXPORT ZOrder_Iterator
{
public:
    ZOrder_Iterator(UObjectData* obj = nullptr) : m_pObj(obj) {}
    ZOrder_Iterator& operator=(UObjectData* obj)
    {
        m_pObj = obj;
        return *this;
    }

    // To the last child when there are children; else up through the
    // ancestors of which it is the first child, and on to the sibling in
    // front of the first one that is not. A climb that ends at the root of
    // the whole tree stays there.
    ZOrder_Iterator& operator++();

    UObjectData* operator*() const { return m_pObj; }
    UObjectData* operator->() const { return m_pObj; }
    bool operator==(const ZOrder_Iterator& other) const { return m_pObj == other.m_pObj; }
    bool operator!=(const ZOrder_Iterator& other) const { return m_pObj != other.m_pObj; }

private:
    UObjectData* m_pObj;
};
