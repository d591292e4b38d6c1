#pragma once

#include "UPrintVisitorBase.h"
#include "ZufBaseExport.h"

#include <string>

class FormatedLinePage;
class FormatedLogicalPage;
struct FormatedTextProperty;
class UFontAttribute;
struct UImagePrintParam;

// Runs a print job: formats the document (when asked), then draws every
// formatted page, line, text run, picture, rule and border on the print
// device, converting layout units to device pixels. Printer failures become
// one message for the user when the job has no name (the paper visitor), or
// only the false result when it has one (the PDF visitor). Used through
// UPaperPrintVisitor and UPDFPrintVisitor.
class ZUF_BASE_EXPORT UPrintVisitor : public PrintVisitorBase
{
public:
    ~UPrintVisitor() override;

    // The symbol drawn for a one-byte symbol code of the glyph model (4 to
    // 31); 0, and false, for any other byte.
    static bool TryTranslateSpecialChar(char code, wchar_t& symbol);
    // The message shown for a printer status; empty for 0.
    static const char* StatusMessage(PRN_STATUS status);

protected:
    // Opens the named printer: its device and context come from the print
    // factory's local type and belong to the visitor. The formatter may be
    // null (Init makes one); the picture adjustment may be null (pictures
    // print unadjusted). Neither document nor adjustment is owned.
    UPrintVisitor(UGlyphDocument* document, const char* printerName, _DC_Params* params, GlyphFormatBase* formatter,
                  UImagePrintParam* imageParam);

    // Opens the printer for measuring through a print format device, reads
    // the paper offsets and, without a formatter, makes one that measures
    // with the printer's fonts.
    void Init();
    // The print job; a job name (or none) goes to the device.
    bool OutPut(int language, bool format, const char* jobName);

    // Draw a formatted page or line whose corner is at (x, y), layout units.
    void PrintPage(const FormatedLogicalPage* page, int x, int y);
    void PrintLine(const FormatedLinePage* line, int x, int y);
    void DrawPageBorder(int x, int y, int width, int height, bool left, bool right, bool top, bool bottom,
                        int leftWidth, int rightWidth, int topWidth, int bottomWidth);

private:
    using PrintVisitorBase::OutPut;

    void BeginPrint(const char* jobName);
    void EndPrint();
    void BeginPage();
    void EndPage();
    void DrawString(int x, int y, const std::string& text);
    // Draws a run of one character size at (x0, y0) and moves x0 past it.
    void DrawRun(const FormatedTextProperty* property, const std::string& run, bool multiByte, int& x0, int y0);
    void DrawStringUnderline(const FormatedTextProperty* property, const UFontAttribute& font, const std::string& run,
                             int x, int y);
    void DrawStringStrikeout(const FormatedTextProperty* property, const UFontAttribute& font, const std::string& run,
                             int x, int y);
    // Draws a line under (or through) the run, `offset` pixels below the
    // baseline, `thickness` pixels thick.
    void DrawRunLine(const std::string& run, int x, int y, int offset, int thickness);
    // The underline (or strike-out) offset below the baseline and thickness
    // in pixels of the property's fonts at the vertical resolution.
    void RunLineMetrics(const FormatedTextProperty* property, bool underline, int& offset, int& thickness);
    int GetStringWidth(const std::string& text, const UFontAttribute& font);
    void ShowError();
    void SetPrintImageParam(UImagePrintParam* param);

    UImagePrintParam* m_pImageParam;
    // Init made the print format device while a formatter that measures
    // otherwise was given: nobody else frees it.
    bool m_bOwnsPrintFormatDC = false;
};
