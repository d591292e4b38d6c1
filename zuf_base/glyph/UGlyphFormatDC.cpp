#include "UGlyphFormatDC.h"

#include "UException.h"

UGlyphFormatDC::~UGlyphFormatDC() = default;

void UGlyphFormatDC::RealseDC()
{
}

long UGlyphFormatDC::ToLayoutUnits(long length, int dpi, int unitsPerInch)
{
    if (dpi <= 0)
    {
        ZUF_ASSERT(dpi > 0);
        return 0;
    }
    return static_cast<long>(static_cast<double>(length) * unitsPerInch / dpi);
}
