#include "ZOrder_Iterator.h"

#include "UException.h"
#include "UObjectData.h"

ZOrder_Iterator& ZOrder_Iterator::operator++()
{
    if (m_pObj == nullptr)
    {
        ZUF_ASSERT(m_pObj);
        return *this;
    }
    if (m_pObj->HasChildren())
    {
        m_pObj = m_pObj->LastChild();
        return *this;
    }
    UObjectData* cur = m_pObj;
    while (cur->Parent() != nullptr && cur->IsFirstSibling())
        cur = cur->Parent();
    m_pObj = cur->Parent() != nullptr ? cur->Previous() : cur;
    return *this;
}
