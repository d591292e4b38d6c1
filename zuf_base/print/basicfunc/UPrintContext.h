#pragma once

#include "UPrintDefs.h"
#include "ZufBaseExport.h"

#include <string>
#include <vector>

// The drawing state and metrics of a print device. A context refers to its
// device without owning it and reports errors into that device's status.
// Operations answering int answer nonzero on success and 0 on failure; the
// metrics answer -1 without a device. Colours are 0xRRGGBB.
class ZUF_BASE_EXPORT UPrintContext
{
public:
    UPrintContext() = default;
    virtual ~UPrintContext();

    virtual int GetTextMetricsU(PrnTextMetrics* metrics) = 0;
    virtual int GetDpiX() = 0;
    virtual int GetDpiY() = 0;
    virtual int GetPrintableWidthMM() = 0;
    virtual int GetPrintableHeightMM() = 0;
    virtual int GetPrintableWidthPixel() = 0;
    virtual int GetPrintableHeightPixel() = 0;
    virtual int GetPhysicalWidth() = 0;
    virtual int GetPhysicalHeight() = 0;
    virtual int GetPhysicalOffsetX() = 0;
    virtual int GetPhysicalOffsetY() = 0;
    virtual int SetTextColorU(int color) = 0;
    virtual int GetTextColorU(int& color) = 0;
    // A solid pen of the current colour, width in millimetres.
    virtual int SetPenWidthU(float width) = 0;
    virtual int GetPenWidthU(float& width) = 0;
    virtual int SetPenColorU(int color) = 0;
    virtual int GetPenColorU(int& color) = 0;
    virtual int SetBrushColorU(int color) = 0;
    virtual int GetBrushColorU(int& color) = 0;
    virtual int SetTextAlignU(int flags) = 0;
    // -1 in flags on failure.
    virtual int GetTextAlignU(int& flags) = 0;
    // Creates the font and makes it current; size in points, bold 1 means bold.
    virtual int SetFontU(const char* faceName, double size, int bold, bool italic, bool underline,
                         bool strikeout) = 0;
    // The extent in device pixels of `length` bytes of text in the current font.
    virtual int GetTextExtentU(const char* text, int length, int& width, int& height) = 0;
    // The local and connected printers' names; the list is cleared first.
    virtual int EnumPrintersU(std::vector<std::string>& printers) = 0;
    virtual PRN_STATUS GetErrorInfo() = 0;
};
