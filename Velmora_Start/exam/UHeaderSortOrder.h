#pragma once

#include <Qt>

// The order a click on a table's header sorts in: a new column ascending,
// further clicks on the same column descending and ascending by turns.
class UHeaderSortOrder
{
public:
    Qt::SortOrder Next(int column);

private:
    int m_nSortColumn = -1;
    bool m_bNextDescending = true;
};
