#pragma once

#include "ZufBaseExport.h"

class UObjectData;

// Walks the direct children of an object from the first (frontmost) to the
// last, then stands on the object itself (RLEnd). Started on a deeper
// object, it walks what lies behind it: its siblings behind, the parent, the
// parent's siblings behind, and so on. Ancestral tells whether the last step
// went up to a parent. Obtained from UObjectData::RLBegin / RLEnd.
//
// It does not lock the nodes it passes: the tree must not change during the
// walk.
class ZUF_BASE_EXPORT Level_Reverse_Iterator
{
public:
    Level_Reverse_Iterator(UObjectData* obj = nullptr) : m_pObj(obj) {}
    Level_Reverse_Iterator& operator=(UObjectData* obj)
    {
        m_pObj = obj;
        return *this;
    }

    // To the sibling behind; from the last child to the parent.
    Level_Reverse_Iterator& operator++();

    bool Ancestral() const { return m_bAncestral; }

    UObjectData* operator*() const { return m_pObj; }
    UObjectData* operator->() const { return m_pObj; }
    bool operator==(const Level_Reverse_Iterator& other) const { return m_pObj == other.m_pObj; }
    bool operator!=(const Level_Reverse_Iterator& other) const { return m_pObj != other.m_pObj; }

private:
    UObjectData* m_pObj;
    bool m_bAncestral = false;
};
