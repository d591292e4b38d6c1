/*
 * Tags the node as a find item; its members free themselves.
 */
#include "FindDataItem.h"

FindDataItem::FindDataItem()
{
    m_eType = FIND_ITEM;
}

FindDataItem::~FindDataItem() = default;
