#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// Byte orders: 0 unknown, 1 little-endian (this machine's own order), any
// other non-zero value the opposite order.
using MachineEndian = int32_t;

// Swapping the bytes of sample values between byte orders.
class ZUF_BASE_EXPORT ByteOrderSwap
{
public:
    ByteOrderSwap() = delete;

    // Converts len bytes of values width bytes wide from oldOrder to
    // newOrder. True when nothing had to be done or the data were swapped;
    // false when either order is unknown (the data are left alone).
    static bool swapIfNecessary(MachineEndian newOrder, MachineEndian oldOrder, void* data, uint32_t len, uint32_t width);
    // Reverses the bytes of each whole value of width bytes in len bytes.
    static void swapBytes(void* data, uint32_t len, uint32_t width);
    static void swapWORD(unsigned char* p);
    static void swapDWORD(unsigned char* p);
};
