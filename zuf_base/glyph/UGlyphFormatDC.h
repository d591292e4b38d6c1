#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class UFontAttribute;

// What the formatter measures with: character and run sizes in the layout
// unit (1/1200 inch) and the choice between the two fonts of a text
// property. A device length L at R dots per inch becomes L x 1200 / R,
// computed in double precision and truncated toward zero.
class ZUF_BASE_EXPORT UGlyphFormatDC
{
public:
    UGlyphFormatDC() = default;
    UGlyphFormatDC(const UGlyphFormatDC&) = default;
    UGlyphFormatDC& operator=(const UGlyphFormatDC&) = default;
    virtual ~UGlyphFormatDC();

    // Called at the start of every formatting run; false when the device
    // cannot measure.
    virtual bool CreateDC() = 0;
    // Called at the end of every run; does nothing here.
    virtual void RealseDC();
    virtual bool SetFont(const UFontAttribute& ascFont, const UFontAttribute& extFont) = 0;
    // Make the font for single-byte or for multi-byte characters current.
    virtual bool UseAscFont() = 0;
    virtual bool UseExtFont() = 0;
    virtual bool ReturnCharSize(int& width, int& height) = 0;
    // `length` bytes of text in the process code page.
    virtual bool ReturnStringSize(const char* text, int length, long& width, long& height) = 0;

protected:
    // length x unitsPerInch / dpi, truncated toward zero; a resolution that
    // is not positive is reported and gives 0.
    static long ToLayoutUnits(long length, int dpi, int unitsPerInch = 1200);

    int32_t m_nHorzRes = 600;
    int32_t m_nVertRes = 600;
};
