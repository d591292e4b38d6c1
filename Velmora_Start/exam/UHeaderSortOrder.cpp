/*
 * Turns header clicks into sort orders: clicks on columns 2, 2, 2, 3 give ascending, descending,
 * ascending, ascending.
 */
#include "UHeaderSortOrder.h"

Qt::SortOrder UHeaderSortOrder::Next(int column)
{
    Qt::SortOrder order = Qt::AscendingOrder;
    if (column == m_nSortColumn)
    {
        order = m_bNextDescending ? Qt::DescendingOrder : Qt::AscendingOrder;
        m_bNextDescending = !m_bNextDescending;
    }
    else
    {
        m_bNextDescending = true;
    }
    m_nSortColumn = column;
    m_eOrder = order;
    return order;
}
