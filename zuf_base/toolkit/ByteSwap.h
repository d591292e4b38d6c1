#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// Byte-order reversal for data written or read in the other byte order.
// The array forms swap in place and accept any alignment; a count of 0 or
// below changes nothing.
extern "C"
{
    ZUF_BASE_EXPORT uint16_t SWAP16BIT(uint16_t value);
    ZUF_BASE_EXPORT uint32_t SWAP32BIT(uint32_t value);
    // Exchanges the first and the third of three bytes.
    ZUF_BASE_EXPORT void SWAP24BIT(void* bytes);
    ZUF_BASE_EXPORT void SWAPWORD(uint16_t* values, int32_t count);
    ZUF_BASE_EXPORT void SWAPDWORD(uint32_t* values, int32_t count);
}
