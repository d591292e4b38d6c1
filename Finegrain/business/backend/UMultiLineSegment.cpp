#include "UMultiLineSegment.h"

UMultiLineSegment::UMultiLineSegment(const UMultiLineSegment& other) : UShape(), mLines(other.mLines)
{
    m_bAntialias = other.m_bAntialias;
}

UMultiLineSegment& UMultiLineSegment::operator=(const UMultiLineSegment& other)
{
    if (this != &other) {
        mLines = other.mLines;
        m_bAntialias = other.m_bAntialias;
    }
    return *this;
}

void UMultiLineSegment::ScanConvert()
{
    if (!HasExport())
        return;
    for (ULine& line : mLines) {
        // The chain's filter is lent for this conversion only: it may be a
        // temporary of the caller's SetCoordinate.
        line.SetFilter(m_pFilter);
        line.SetCoordinate(m_pExport, LINE_CUSTOM);
        line.SetFilter(nullptr);
    }
}
