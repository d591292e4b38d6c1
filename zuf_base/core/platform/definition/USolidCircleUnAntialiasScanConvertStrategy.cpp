/*
 * Fills the disc in two passes over a local row map: outline pixels first, then the rows between
 * them.
 */
#include "USolidCircleUnAntialiasScanConvertStrategy.h"

#include "UException.h"
#include "USolidCircle.h"

void USolidCircleUnAntialiasScanConvertStrategy::DoScanConvert()
{
    if (!m_pScanConvertSolidCircle)
    {
        ZUF_ASSERT(nullptr != m_pScanConvertSolidCircle);
        return;
    }
    USolidCircle::RowMap rows;
    // Must run first: DrawSolidCircle skips a row that has no entry.
    m_pScanConvertSolidCircle->ScanConvertToPoint(rows);
    m_pScanConvertSolidCircle->DrawSolidCircle(rows);
}
