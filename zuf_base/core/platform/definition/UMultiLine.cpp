/*
 * Copies a multi-line and draws it through the strategy its antialias flag selects.
 */
#include "UMultiLine.h"

#include "UMultiLineAntialiasScanConvertStrategy.h"
#include "UMultiLineUnAntialiasScanConvertStrategy.h"

UMultiLine& UMultiLine::operator=(const UMultiLine& other)
{
    if (this != &other)
    {
        // The base takes over its own part of the shape; the lines must be copied separately.
        UShape::operator=(other);
        m_lines = other.m_lines;
    }
    return *this;
}

void UMultiLine::ScanConvert()
{
    if (m_bAntialias)
    {
        UMultiLineAntialiasScanConvertStrategy strategy(this);
        strategy.DoScanConvert();
        return;
    }
    UMultiLineUnAntialiasScanConvertStrategy strategy(this);
    strategy.DoScanConvert();
}
