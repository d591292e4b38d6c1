#include "UMultiLineUnAntialiasScanConvertStrategy.h"

#include "UException.h"
#include "UMultiLine.h"

void UMultiLineUnAntialiasScanConvertStrategy::DoScanConvert()
{
    if (!m_pScanConvertMultiLine)
    {
        ZUF_ASSERT(nullptr != m_pScanConvertMultiLine);
        return;
    }
    UMultiLine& multi = *m_pScanConvertMultiLine;
    if (!multi.HasExport())
        return;
    for (ULine& line : multi.m_lines)
    {
        // The lines share the filter object, so its pattern runs on from one
        // line to the next; they keep filter and receiver afterwards.
        line.SetFilter(multi.m_pFilter);
        const bool antialias = line.IsAntialias();
        line.SetAntialias(false);
        line.SetCoordinate(multi.m_pExport, LINE_CUSTOM);
        line.SetAntialias(antialias);
    }
}
