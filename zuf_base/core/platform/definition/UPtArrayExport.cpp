/*
 * Appends points to the user's buffer in order of arrival, ignoring the clip wish.
 */
#include "UPtArrayExport.h"

#include "UException.h"

void UPtArrayExport::Accept(int16_t x, int16_t y, bool)
{
    // With capacity 2 the third point is dropped, and Count stays at 2.
    if (m_nCapacity >= 0 && m_nCount >= m_nCapacity)
    {
        if (!m_bOverflowReported)
        {
            m_bOverflowReported = true;
            ZUF_ASSERT_MSG(m_nCount < m_nCapacity, "point buffer full, further points dropped");
        }
        return;
    }
    m_pPtArray[m_nCount++] = UPoint(x, y);
}
