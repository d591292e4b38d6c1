/*
 * Steps to the previous sibling, or from a first sibling up to its parent; a null object is
 * reported and stays null.
 */
#include "Level_Iterator.h"

#include "UException.h"
#include "UObjectData.h"

Level_Iterator& Level_Iterator::operator++()
{
    if (m_pObj == nullptr)
    {
        ZUF_ASSERT(m_pObj);
        return *this;
    }
    if (!m_pObj->IsFirstSibling())
    {
        m_pObj = m_pObj->Previous();
        return *this;
    }
    m_pObj = m_pObj->Parent();
    ZUF_ASSERT_MSG(m_pObj, "the walk left the tree before it reached its reference object");
    return *this;
}
