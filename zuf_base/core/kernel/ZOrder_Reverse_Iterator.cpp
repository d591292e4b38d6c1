/*
 * Steps to the TopmostChild of the next sibling, or to the parent when none is left, so children
 * precede parents.
 */
#include "ZOrder_Reverse_Iterator.h"

#include "UException.h"
#include "UObjectData.h"

ZOrder_Reverse_Iterator& ZOrder_Reverse_Iterator::operator++()
{
    if (m_pObj == nullptr)
    {
        ZUF_ASSERT(m_pObj);
        return *this;
    }
    if (!m_pObj->IsSingleton() && !m_pObj->IsLastSibling())
        m_pObj = m_pObj->Next()->TopmostChild();
    else
        m_pObj = m_pObj->Parent();
    return *this;
}
