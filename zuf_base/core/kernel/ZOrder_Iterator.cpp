/*
 * Advances one step through NextInPaintingOrder; a null position is asserted and stays null.
 */
#include "ZOrder_Iterator.h"

#include "UException.h"
#include "UObjectData.h"
#include "UObjectDataOrder.h"

ZOrder_Iterator& ZOrder_Iterator::operator++()
{
    if (m_pObj == nullptr)
    {
        ZUF_ASSERT(m_pObj);
        return *this;
    }
    m_pObj = NextInPaintingOrder(m_pObj);
    return *this;
}
