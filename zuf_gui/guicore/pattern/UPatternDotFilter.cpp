/*
 * Gives each kept pattern one bit and sets it in the canvas columns and rows where its map counts
 * dots. AnyAt combines the two masks and takes the lowest bit first, so bits must follow list
 * order. Dots at (1, 1) and (5, 5) also mark (1, 5), so a set bit only means the pattern must be
 * asked.
 */
#include "UPatternDotFilter.h"

#include "UBitPtnBase.h"
#include "URefCountMap.h"

#include <algorithm>

void UPatternDotFilter::Make(const std::vector<UBitPtnBase*>& list, int end, int width, int height)
{
    m_Patterns.clear();
    m_nAlways = 0;
    const size_t n = end < 0 ? list.size() : std::min(list.size(), static_cast<size_t>(end));
    for (size_t k = 0; k < n; ++k)
    {
        UBitPtnBase* p = list[k];
        const URefCountMap* map = p != nullptr ? p->RefMap() : nullptr;
        // A map that counts nothing holds no dot anywhere.
        if (p == nullptr || (map != nullptr && map->Allocated() && map->Total() == 0))
            continue;
        m_Patterns.push_back(p);
    }
    // Nothing to ask (the topmost pattern's walk): no masks either.
    m_bEveryPixel = m_Patterns.size() > kMaxMasked;
    // Masks from an earlier call may remain here; AnyAt returns before reading them in both cases.
    if (m_bEveryPixel || m_Patterns.empty())
        return;
    m_Columns.assign(static_cast<size_t>(std::max(width, 0)), 0);
    m_Rows.assign(static_cast<size_t>(std::max(height, 0)), 0);
    for (size_t k = 0; k < m_Patterns.size(); ++k)
    {
        // k is at most 63 here, so the 64-bit shift stays defined.
        const uint64_t bit = uint64_t{1} << k;
        const UBitPtnBase* p = m_Patterns[k];
        const URefCountMap* map = p->RefMap();
        const URect* bound = p->Boundary();
        if (map == nullptr || !map->Allocated() || bound == nullptr || bound->Width() != map->Width() ||
            bound->Height() != map->Height())
        {
            m_nAlways |= bit;
            continue;
        }
        for (int cx = 0; cx < map->Width(); ++cx)
        {
            // Map columns start at the boundary's left edge: with Left -3, column 5 is canvas x 2,
            // and columns 0 to 2 are dropped.
            const int x = bound->Left() + cx;
            if (x >= 0 && x < width && map->ColumnCount(cx) != 0)
                m_Columns[static_cast<size_t>(x)] |= bit;
        }
        for (int cy = 0; cy < map->Height(); ++cy)
        {
            const int y = bound->Top() + cy;
            if (y >= 0 && y < height && map->RowCount(cy) != 0)
                m_Rows[static_cast<size_t>(y)] |= bit;
        }
    }
}
