#pragma once

#include "VelmoraPlatformExport.h"

#include <vector>

class QHeaderView;
class QTableView;

// The widths of a table's columns as shares of the room its view gives
// them, each column at least as wide as its header's style asks for its
// title (so that no title is cut), what that takes from the room taken
// from the columns with room to spare, in proportion to it. Where the
// titles alone need more than the room, each column is as wide as its
// title and the table scrolls.
class VELMORA_PLATFORM_EXPORT UColumnWidths
{
public:
    // By logical column: a hidden column or one of weight 0 gets no room.
    // The widths add up to `room` unless the titles need more.
    static std::vector<int> Shares(const QHeaderView& header, const std::vector<int>& weights, int room);
    // The shares of the view's width given to its columns.
    static void Apply(QTableView* table, const std::vector<int>& weights);
};
