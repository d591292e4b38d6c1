#pragma once

#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UBitPtnBase;

// The listed patterns that a walk over one pattern's dots may find a dot of
// at a pixel, with the canvas columns and rows in which each counts any
// dot: a pixel outside them holds none of that pattern's dots, so per pixel
// only the patterns whose column and row both count dots are asked. A walk
// that asked every listed pattern at every pixel spent most of its time on
// patterns far from it (the marks beside a trace) or empty.
//
// Made from the list just before a walk, which binds the maps of all listed
// patterns; it stays true while the walk adds dots only to a pattern it
// leaves out, or only takes dots away. Patterns without a map, or whose map
// and boundary differ in size, are asked at every pixel, as before (their
// questions report). GUI thread only.
class ZUF_GUI_EXPORT UPatternDotFilter
{
public:
    // From the non-null patterns of list[0, end) (all of it for -1), over a
    // canvas of width x height.
    void Make(const std::vector<UBitPtnBase*>& list, int end, int width, int height);

    // ask(pattern) for each pattern that may hold a dot at (x, y), in list
    // order, until one answers true; whether one did. (x, y) lies on the
    // canvas.
    template <typename Ask> bool AnyAt(int x, int y, Ask ask) const
    {
        if (m_Patterns.empty())
            return false;
        if (m_bEveryPixel)
        {
            for (UBitPtnBase* p : m_Patterns)
                if (ask(p))
                    return true;
            return false;
        }
        uint64_t asked = m_nAlways | (m_Columns[static_cast<size_t>(x)] & m_Rows[static_cast<size_t>(y)]);
        while (asked != 0)
        {
            const int k = __builtin_ctzll(asked);
            asked &= asked - 1;
            if (ask(m_Patterns[static_cast<size_t>(k)]))
                return true;
        }
        return false;
    }

    // The patterns kept, in list order (for tests).
    const std::vector<UBitPtnBase*>& Patterns() const { return m_Patterns; }

private:
    // A bit per kept pattern: 64 of them, else every pattern at every pixel.
    static constexpr size_t kMaxMasked = 64;

    std::vector<UBitPtnBase*> m_Patterns;
    std::vector<uint64_t> m_Columns; // a canvas column's patterns
    std::vector<uint64_t> m_Rows;    // a canvas row's patterns
    uint64_t m_nAlways = 0;          // asked at every pixel
    bool m_bEveryPixel = false;
};
