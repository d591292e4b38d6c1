#pragma once

#include "UBitPtnDotQueue.h"

#include <cstdint>
#include <vector>

// The positions of a pattern's dots sorted by row, then by column, each
// packed into one 32-bit key (the 16-bit x and y a walk reads). A walk
// whose pixels do not depend on the order of the dots goes through them in
// the order the screen's memory holds the pixels, and reads 4 bytes per dot
// instead of a dot record: moving a pattern of thousands of dots otherwise
// touches its pixels, count cells and dots all over memory. Made again on
// the first question after the dots change (the queue's stamp tells).
// GUI thread only.
class ZUF_GUI_EXPORT UBitPtnRowOrder
{
public:
    UBitPtnRowOrder() = default;
    UBitPtnRowOrder(const UBitPtnRowOrder&) = delete;
    UBitPtnRowOrder& operator=(const UBitPtnRowOrder&) = delete;

    // Made for dots now unless made for them as they are.
    void Update(const UBitPtnDotQueue& dots)
    {
        if (!m_bBuilt || mStamp != dots.Stamp())
            Build(dots);
    }
    // As of the last Update.
    const std::vector<uint32_t>& Keys() const { return mKeys; }
    // The least and greatest x and y of the keys (0 without dots).
    int MinX() const { return mMinX; }
    int MaxX() const { return mMaxX; }
    int MinY() const { return mMinY; }
    int MaxY() const { return mMaxY; }
    // Whether the keys were made for a queue as its stamp stood then (for
    // tests).
    bool BuiltFor(const UBitPtnDotQueue& dots) const { return m_bBuilt && mStamp == dots.Stamp(); }

    // x and y as 16-bit values, as a dot's position is read; the halves
    // flipped in their top bit so that the keys' order is that of the
    // signed rows, then columns.
    static uint32_t KeyOf(int x, int y)
    {
        return (uint32_t(uint16_t(y) ^ 0x8000u) << 16) | (uint16_t(x) ^ 0x8000u);
    }
    static int XOf(uint32_t key) { return int16_t(uint16_t(key ^ 0x8000u)); }
    static int YOf(uint32_t key) { return int16_t(uint16_t((key >> 16) ^ 0x8000u)); }

private:
    void Build(const UBitPtnDotQueue& dots);

    std::vector<uint32_t> mKeys;
    uint64_t mStamp = 0;
    bool m_bBuilt = false;
    int mMinX = 0;
    int mMaxX = 0;
    int mMinY = 0;
    int mMaxY = 0;
};
