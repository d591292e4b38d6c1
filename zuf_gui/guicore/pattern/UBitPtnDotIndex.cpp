#include "UBitPtnDotIndex.h"

int UBitPtnDotIndex::FirstAt(const UBitPtnDotQueue& dots, int x, int y)
{
    if (!m_bBuilt)
    {
        // A pattern asked only now and then (or changed between the
        // questions) is not worth a table.
        if (m_nScans < kScansBeforeTable || dots.Length() < kScansBeforeTable)
        {
            ++m_nScans;
            return Scan(dots, x, y);
        }
        Build(dots);
    }
    const uint64_t key = KeyOf(x, y);
    const size_t mask = mSlots.size() - 1;
    for (size_t s = SlotOf(key);; s = (s + 1) & mask)
    {
        const Slot& slot = mSlots[s];
        if (slot.first < 0)
            return -1;
        if (slot.key == key)
            return slot.first;
    }
}

int UBitPtnDotIndex::Scan(const UBitPtnDotQueue& dots, int x, int y)
{
    for (int i = 0; i < dots.Length(); ++i)
    {
        const UBitPtnDot& dot = dots.At(i);
        if (dot.mX == x && dot.mY == y)
            return i;
    }
    return -1;
}

void UBitPtnDotIndex::Build(const UBitPtnDotQueue& dots)
{
    // At most half full, so that a probe ends soon.
    size_t size = 16;
    int shift = 60;
    while (size < 2 * size_t(dots.Length()))
    {
        size *= 2;
        --shift;
    }
    mSlots.assign(size, Slot{0, -1});
    m_nShift = shift;
    const size_t mask = size - 1;
    for (int i = 0; i < dots.Length(); ++i)
    {
        const UBitPtnDot& dot = dots.At(i);
        const uint64_t key = KeyOf(dot.mX, dot.mY);
        for (size_t s = SlotOf(key);; s = (s + 1) & mask)
        {
            Slot& slot = mSlots[s];
            if (slot.first < 0)
            {
                slot = Slot{key, i};
                break;
            }
            if (slot.key == key)
                break; // the first dot there is kept
        }
    }
    m_bBuilt = true;
}
