#pragma once

#include "UBitPtnDotQueue.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Finds the first dot of a pattern's dot sequence at a point. A walk over
// the screen asks this for every pixel it touches, and a pattern holds
// thousands of dots: after a few questions about the same dots a hash
// table of their points is made (once per change of the dots), before that
// the dots are scanned. The answers are the scan's either way. Forget()
// must be called whenever the dots change. GUI thread only.
class ZUF_GUI_EXPORT UBitPtnDotIndex
{
public:
    UBitPtnDotIndex() = default;
    UBitPtnDotIndex(const UBitPtnDotIndex&) = delete;
    UBitPtnDotIndex& operator=(const UBitPtnDotIndex&) = delete;

    // The dots changed: the table no longer describes them.
    void Forget()
    {
        m_bBuilt = false;
        m_nScans = 0;
    }
    // The index in dots of the first dot at (x, y), or -1 for none.
    int FirstAt(const UBitPtnDotQueue& dots, int x, int y);
    // Whether the table is made (for tests).
    bool Built() const { return m_bBuilt; }

    // Questions answered by a scan before the table is made.
    static constexpr int kScansBeforeTable = 8;

private:
    static int Scan(const UBitPtnDotQueue& dots, int x, int y);
    static uint64_t KeyOf(int x, int y)
    {
        return (uint64_t(uint32_t(x)) << 32) | uint32_t(y);
    }
    size_t SlotOf(uint64_t key) const
    {
        // Fibonacci hashing: the high bits of the product.
        return size_t((key * 0x9E3779B97F4A7C15ull) >> m_nShift);
    }
    void Build(const UBitPtnDotQueue& dots);

    struct Slot
    {
        uint64_t key;
        int32_t first; // -1: empty
    };
    std::vector<Slot> mSlots;
    int m_nShift = 64;
    int m_nScans = 0;
    bool m_bBuilt = false;
};
