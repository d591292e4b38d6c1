#include "UIntArrayExport.h"

void UIntArrayExport::Accept(int16_t x, int16_t y, bool)
{
    // The count is read as unsigned: the longest line of 16-bit ends has
    // 65536 points, beyond a signed 16-bit index.
    const int index = uint16_t(m_nCount);
    m_pIntArray[2 * index] = x;
    m_pIntArray[2 * index + 1] = y;
    m_nCount = int16_t(uint16_t(index + 1));
}
