#pragma once

#include "UPrintDefs.h"
#include "ZufBaseExport.h"

class GlyphFormatBase;
class PrintVisitorBase;
class UGlyphDocument;
class UPrintContext;
class UPrintDC;

// Formats a document for an on-screen preview: with the printer's fonts
// when the printer opens, with the framework's screen fonts otherwise, and
// converts layout units at the display resolution. The caller draws the
// formatter's pages itself.
class ZUF_BASE_EXPORT UPrintViewOutput
{
public:
    // The device and context come from the print factory's current type.
    UPrintViewOutput(UGlyphDocument* document, const char* printerName, _DC_Params* params,
                     GlyphFormatBase* formatter = nullptr);
    ~UPrintViewOutput();
    UPrintViewOutput(const UPrintViewOutput&) = delete;
    UPrintViewOutput& operator=(const UPrintViewOutput&) = delete;

    UGlyphDocument* Document() const;
    GlyphFormatBase* Formater() const;
    void Format(int language);
    // Formats when asked and answers whether the formatter has no error
    // (showing its message when it has one). The name is not used.
    bool OutPut(int language, bool format, const char* name);
    // Millimetres.
    void SetPageSize(double width, double height);
    void SetPageMargin(double left, double right, double top, double bottom);
    // Layout units to display pixels.
    int WidthToPixel(double value) const;
    int HeightToPixel(double value) const;
    // Millimetres to layout units and back.
    static double MMToInch1200();
    static double Inch1200ToMM();

private:
    PrintVisitorBase* m_pPrintVisitor;
    UPrintDC* m_pPrintDC;
    UPrintContext* m_pPrintContext;
};
