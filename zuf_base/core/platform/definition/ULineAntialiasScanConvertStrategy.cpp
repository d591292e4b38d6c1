/*
 * Draws an anti-aliased line by passing its style and ends to a temporary converter.
 */
#include "ULineAntialiasScanConvertStrategy.h"

#include "UException.h"
#include "ULine.h"
#include "ULineDiscreteConverter.h"

void ULineAntialiasScanConvertStrategy::DoScanConvert()
{
    if (!m_pScanConvertLine)
    {
        ZUF_ASSERT(nullptr != m_pScanConvertLine);
        return;
    }
    ULineDiscreteConverter converter;
    HandOverStyle(*m_pScanConvertLine, converter);
    // A new converter has both ends at (0, 0), so they are set before the export.
    converter.SetStart(m_pScanConvertLine->GetStart());
    converter.SetEnd(m_pScanConvertLine->GetEnd());
    converter.ExportData();
}
