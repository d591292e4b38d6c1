#include "UMultiLine.h"

#include "UMultiLineUnAntialiasScanConvertStrategy.h"

UMultiLine& UMultiLine::operator=(const UMultiLine& other)
{
    if (this != &other)
    {
        UShape::operator=(other);
        m_lines = other.m_lines;
    }
    return *this;
}

void UMultiLine::ScanConvert()
{
    // Antialiased multi-lines are handed to a discrete converter; until this
    // library has one they are drawn plainly too.
    UMultiLineUnAntialiasScanConvertStrategy strategy(this);
    strategy.DoScanConvert();
}
