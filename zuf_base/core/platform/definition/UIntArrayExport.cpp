#include "UIntArrayExport.h"

void UIntArrayExport::Accept(int16_t x, int16_t y, bool)
{
    m_pIntArray[2 * m_nCount] = x;
    m_pIntArray[2 * m_nCount + 1] = y;
    ++m_nCount;
}

void UPtArrayExport::Accept(int16_t x, int16_t y, bool)
{
    m_pPtArray[m_nCount++] = UPoint(x, y);
}
