/*
 * Steps to the next sibling, or from a last sibling to its parent, recording which in
 * m_bAncestral.
 */
#include "Level_Reverse_Iterator.h"

#include "UException.h"
#include "UObjectData.h"

Level_Reverse_Iterator& Level_Reverse_Iterator::operator++()
{
    if (m_pObj == nullptr)
    {
        ZUF_ASSERT(m_pObj);
        return *this;
    }
    m_bAncestral = m_pObj->IsLastSibling();
    m_pObj = m_bAncestral ? m_pObj->Parent() : m_pObj->Next();
    return *this;
}
