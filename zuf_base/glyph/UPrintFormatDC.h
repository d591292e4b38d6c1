#pragma once

#include "UFontAttribute.h"
#include "UGlyphFormatDC.h"
#include "ZufBaseExport.h"

class UPrintContext;
class UPrintDC;

// Measures with a real printer's fonts. The printer is opened once, by the
// first CreateDC of any number of formatting runs, and stays open until
// ReleaseDC; device and context belong to whoever made them.
class ZUF_BASE_EXPORT UPrintFormatDC : public UGlyphFormatDC
{
public:
    // Both are needed; a missing one is reported.
    UPrintFormatDC(UPrintDC* device, UPrintContext* context);
    UPrintFormatDC(const UPrintFormatDC&) = default;
    UPrintFormatDC& operator=(const UPrintFormatDC&) = default;
    ~UPrintFormatDC() override;

    // Opens the printer the first time and takes its resolution; later
    // calls answer the first answer until ReleaseDC.
    bool CreateDC() override;
    bool SetFont(const UFontAttribute& ascFont, const UFontAttribute& extFont) override;
    bool UseAscFont() override;
    bool UseExtFont() override;
    // Average character width and font height; 0 and 0 when the printer
    // cannot tell.
    bool ReturnCharSize(int& width, int& height) override;
    // -1 and -1 when the printer cannot measure.
    bool ReturnStringSize(const char* text, int length, long& width, long& height) override;

    // Closes the printer; the next CreateDC opens it again.
    void ReleaseDC();

private:
    bool UseFont(const UFontAttribute& font);

    UPrintDC* m_printDC;
    UPrintContext* m_printContext;
    UFontAttribute m_AscFont;
    UFontAttribute m_ExtFont;
    bool m_bCreated = false;
    bool m_bOpened = false;
};
