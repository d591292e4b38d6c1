/*
 * Tags the node as a finding and deletes its options.
 */
#include "EMDataItem.h"

EMDataItem::EMDataItem()
{
    m_eType = EM_ITEM;
}

EMDataItem::~EMDataItem()
{
    for (EMDataItemOption* p_option : m_vecOption)
        delete p_option;
}
