/*
 * Splits a table's visible width among its columns by weight, then corrects the result so that
 * titles fit. Shares does the arithmetic in three passes: it collects weights and title widths,
 * hands out proportional shares, and moves spare pixels to columns that are too narrow. Apply
 * feeds it the viewport's width and sets the results on the table.
 */
#include "UColumnWidths.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <cstddef>

std::vector<int> UColumnWidths::Shares(const QHeaderView& header, const std::vector<int>& weights, int room)
{
    const std::size_t count = weights.size();
    std::vector<int> widths(count, 0);
    std::vector<int> needs(count, 0);
    long long total = 0;
    std::size_t last = count;
    for (std::size_t i = 0; i < count; ++i)
    {
        const int logical = static_cast<int>(i);
        if (weights[i] <= 0 || logical >= header.count() || header.isSectionHidden(logical))
            continue;
        total += weights[i];
        last = i;
        const bool titled =
            header.model() != nullptr &&
            !header.model()->headerData(logical, header.orientation(), Qt::DisplayRole).toString().isEmpty();
        // An untitled column needs nothing and can give up its whole width.
        needs[i] = titled ? header.sectionSizeHint(logical) : 0;
    }
    if (total == 0)
        return widths;
    room = std::max(room, 0);
    int given = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const int logical = static_cast<int>(i);
        if (weights[i] <= 0 || logical >= header.count() || header.isSectionHidden(logical))
            continue;
        // Multiplied as long long, since room times weight may exceed an int.
        widths[i] = static_cast<int>(room * static_cast<long long>(weights[i]) / total);
        given += widths[i];
    }
    // The rounding's pixels to the last column, as a stretched last
    // section takes them.
    widths[last] += room - given;

    // Each title whole: what the short columns lack, from the others' spare
    // room in proportion to it.
    int lacking = 0;
    long long spare = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (widths[i] < needs[i])
        {
            lacking += needs[i] - widths[i];
            widths[i] = needs[i];
        }
        else
        {
            spare += widths[i] - needs[i];
        }
    }
    if (lacking == 0 || spare == 0)
        return widths;
    // If the spare room is too small, the others shrink to their needs and the sum stays above the
    // room.
    const long long taken = std::min<long long>(lacking, spare);
    long long left = taken;
    for (std::size_t i = 0; i < count; ++i)
    {
        const int own = widths[i] - needs[i];
        if (own <= 0)
            continue;
        // With widths 33, 33, 34 and needs 50, 10, 0, the first lacks 17 and the spare is 23 + 34
        // = 57. The parts are 6 and 10, so one pixel is left; the next loop takes it from the
        // second column, giving 50, 26, 24.
        const int part = static_cast<int>(taken * own / spare);
        widths[i] -= part;
        left -= part;
    }
    // The pixels the rounding left, one from each column with room still.
    for (std::size_t i = 0; left > 0 && i < count; i = (i + 1) % count)
        if (widths[i] > needs[i])
        {
            --widths[i];
            --left;
        }
    return widths;
}

void UColumnWidths::Apply(QTableView* table, const std::vector<int>& weights)
{
    QHeaderView* header = table->horizontalHeader();
    const std::vector<int> widths = Shares(*header, weights, table->viewport()->width());
    // A visible column with a weight of 0 or less is given width 0; columns beyond the weights
    // keep theirs.
    for (std::size_t i = 0; i < widths.size(); ++i)
        if (static_cast<int>(i) < header->count() && !header->isSectionHidden(static_cast<int>(i)))
            table->setColumnWidth(static_cast<int>(i), widths[i]);
}
