#pragma once

#include "ZufBaseExport.h"

class UObjectData;

// Walks a subtree in the reverse of painting order, the order in which input
// is offered: the deepest first descendant first, every object after its
// children, the object the walk started from last. Obtained from
// UObjectData::RBegin / REnd.
//
// It does not lock the nodes it passes: the tree must not change during the
// walk.
class ZUF_BASE_EXPORT ZOrder_Reverse_Iterator
{
public:
    ZOrder_Reverse_Iterator(UObjectData* obj = nullptr) : m_pObj(obj) {}
    ZOrder_Reverse_Iterator& operator=(UObjectData* obj)
    {
        m_pObj = obj;
        return *this;
    }

    // To the deepest first descendant of the sibling behind, or to the parent
    // from the last child (and from an object without siblings).
    ZOrder_Reverse_Iterator& operator++();

    UObjectData* operator*() const { return m_pObj; }
    UObjectData* operator->() const { return m_pObj; }
    bool operator==(const ZOrder_Reverse_Iterator& other) const { return m_pObj == other.m_pObj; }
    bool operator!=(const ZOrder_Reverse_Iterator& other) const { return m_pObj != other.m_pObj; }

private:
    UObjectData* m_pObj;
};
