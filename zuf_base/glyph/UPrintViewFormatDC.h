#pragma once

#include "UFontDescriptor.h"
#include "UGlyphFormatDC.h"
#include "ZufBaseExport.h"

// Measures with the framework's own font engine at the display resolution;
// serves when no printer can be opened, so the print view lays the
// document out with screen fonts. Needs no opening: every CreateDC resets
// the resolution and the default fonts.
class ZUF_BASE_EXPORT UPrintViewFormatDC : public UGlyphFormatDC
{
public:
    UPrintViewFormatDC() = default;
    UPrintViewFormatDC(const UPrintViewFormatDC&) = default;
    UPrintViewFormatDC& operator=(const UPrintViewFormatDC&) = default;
    ~UPrintViewFormatDC() override;

    // The display resolution and the default fonts ("Myriad Pro" 10 and
    // "Microsoft YaHei" 11, resolved through the font manager's aliases);
    // always true.
    bool CreateDC() override;
    // Sizes scaled from 96 dots per inch to the vertical resolution, then
    // installed through the system font manager; true whatever that answers.
    bool SetFont(const UFontAttribute& ascFont, const UFontAttribute& extFont) override;
    // The descriptor picks the font per character: nothing to do.
    bool UseAscFont() override;
    bool UseExtFont() override;
    // Width of "a" and the line height.
    bool ReturnCharSize(int& width, int& height) override;
    // The run's width, and one and a half times its height.
    bool ReturnStringSize(const char* text, int length, long& width, long& height) override;

private:
    UFontDescriptor m_FontDesc;
};
