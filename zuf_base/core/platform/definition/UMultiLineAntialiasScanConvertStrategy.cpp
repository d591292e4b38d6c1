/*
 * Draws all lines of a multi-line through one temporary converter, which gets the style first.
 */
#include "UMultiLineAntialiasScanConvertStrategy.h"

#include "UException.h"
#include "UMultiLine.h"
#include "UMultiLineDiscreteConverter.h"

void UMultiLineAntialiasScanConvertStrategy::DoScanConvert()
{
    if (!m_pScanConvertMultiLine)
    {
        ZUF_ASSERT(nullptr != m_pScanConvertMultiLine);
        return;
    }
    UMultiLineDiscreteConverter converter;
    HandOverStyle(*m_pScanConvertMultiLine, converter);
    // The converter works on its own copy of the list.
    converter.SetLines(m_pScanConvertMultiLine->GetLines());
    converter.ExportData();
}
