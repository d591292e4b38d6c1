#pragma once

// A shape's interior as fill lines, and the walk over them less the
// interior of another shape: the pixels of a ring. The measurement package
// lists a region's area from the same pixels the image back end measures
// its density over, so both walk them here.

#include "UShape.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace zuf_fill
{
// Fill lines as (x begin, x end, y) triples, both ends included.
using FillLines = std::vector<std::int16_t>;

// The shape's fill lines, copied out; the shape's own buffer is cleared.
inline FillLines TakeFillLines(UShape& shape)
{
    std::int16_t* lines = nullptr;
    int count = 0;
    shape.GetFillLine(lines, count);
    FillLines out;
    if (lines != nullptr && count > 0)
        out.assign(lines, lines + (count / 3) * 3);
    shape.ClearFillLine();
    return out;
}

// The columns of row y that some exclusion line covers, as sorted closed
// intervals.
inline std::vector<std::pair<int, int>> ExcludedOnRow(const FillLines& exclusion, std::int16_t y)
{
    std::vector<std::pair<int, int>> out;
    for (std::size_t i = 0; i + 2 < exclusion.size(); i += 3)
        if (exclusion[i + 2] == y && exclusion[i] <= exclusion[i + 1])
            out.emplace_back(exclusion[i], exclusion[i + 1]);
    std::sort(out.begin(), out.end());
    return out;
}

// Calls take(x begin, x end, y) for the runs of every fill line left after
// the exclusion, in the fill lines' order, x ascending within each.
template <class Take>
void WalkFillLines(const FillLines& lines, const FillLines& exclusion, Take take)
{
    for (std::size_t i = 0; i + 2 < lines.size(); i += 3)
    {
        const std::int16_t y = lines[i + 2];
        int x = lines[i];
        const int end = lines[i + 1];
        if (!exclusion.empty())
            for (const auto& [from, to] : ExcludedOnRow(exclusion, y))
            {
                if (to < x || from > end)
                    continue;
                if (from > x)
                    take(x, from - 1, y);
                x = std::max(x, to + 1);
            }
        if (x <= end)
            take(x, end, y);
    }
}
} // namespace zuf_fill
