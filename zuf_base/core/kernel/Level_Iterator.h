#pragma once

#include "ZufBaseExport.h"

class UObjectData;

// Walks the direct children of an object from the last (backmost) to the
// first, then stands on the object itself (LEnd). Started on a deeper object
// with an ancestor as reference, it walks what lies in front of that object:
// its siblings in front, the parent, the parent's siblings in front, and so
// on up to the reference. Obtained from UObjectData::LBegin / LEnd.
//
// It does not lock the nodes it passes: the tree must not change during the
// walk.
class ZUF_BASE_EXPORT Level_Iterator
{
public:
    Level_Iterator(UObjectData* obj = nullptr, UObjectData* refObj = nullptr) : m_pObj(obj), m_pRefObj(refObj) {}
    // Moves to another object; the reference stays.
    Level_Iterator& operator=(UObjectData* obj)
    {
        m_pObj = obj;
        return *this;
    }

    // To the sibling in front; from the first child to the parent. Climbing
    // off the top of the tree without meeting the reference is reported.
    Level_Iterator& operator++();

    UObjectData* operator*() const { return m_pObj; }
    UObjectData* operator->() const { return m_pObj; }
    UObjectData* RefObj() const { return m_pRefObj; }
    bool operator==(const Level_Iterator& other) const { return m_pObj == other.m_pObj; }
    bool operator!=(const Level_Iterator& other) const { return m_pObj != other.m_pObj; }

private:
    UObjectData* m_pObj;
    UObjectData* m_pRefObj;
};
