/*
 * Converts sample values between byte orders in place, using a dedicated swap for a single 2- or
 * 4-byte value and a loop for everything else.
 */
#include "ByteOrderSwap.h"

#include <algorithm>
#include <utility>

bool ByteOrderSwap::swapIfNecessary(MachineEndian newOrder, MachineEndian oldOrder, void* data, uint32_t len, uint32_t width)
{
    // Tested before the unknown-order check, so two equal orders succeed even when both are 0.
    if (newOrder == oldOrder || width == 1)
        return true;
    if (newOrder == 0 || oldOrder == 0)
        return false;
    if (!data)
        return true;
    auto* p = static_cast<unsigned char*>(data);
    if (len == width && width == 2)
        swapWORD(p);
    else if (len == width && width == 4)
        swapDWORD(p);
    else
        swapBytes(data, len, width);
    return true;
}

void ByteOrderSwap::swapBytes(void* data, uint32_t len, uint32_t width)
{
    if (!data || width < 2)
        return;
    auto* p = static_cast<unsigned char*>(data);
    // Rounds down: 7 bytes of width 2 give 3 swapped pairs, and the last byte stays as it was.
    const uint32_t count = len / width;
    if (width == 2)
    {
        for (uint32_t i = 0; i < count; ++i, p += 2)
            std::swap(p[0], p[1]);
        return;
    }
    for (uint32_t i = 0; i < count; ++i, p += width)
        std::reverse(p, p + width);
}

void ByteOrderSwap::swapWORD(unsigned char* p)
{
    if (p)
        std::swap(p[0], p[1]);
}

void ByteOrderSwap::swapDWORD(unsigned char* p)
{
    if (p)
        std::reverse(p, p + 4);
}
