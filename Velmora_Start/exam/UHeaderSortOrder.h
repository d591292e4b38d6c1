#pragma once

#include <Qt>

// The order a click on a table's header sorts in: a new column ascending,
// further clicks on the same column descending and ascending by turns.
class UHeaderSortOrder
{
public:
    Qt::SortOrder Next(int column);
    // The column last sorted by (-1 before the first click) and its order.
    int Column() const { return m_nSortColumn; }
    Qt::SortOrder Order() const { return m_eOrder; }

private:
    int m_nSortColumn = -1;
    bool m_bNextDescending = true;
    Qt::SortOrder m_eOrder = Qt::AscendingOrder;
};
