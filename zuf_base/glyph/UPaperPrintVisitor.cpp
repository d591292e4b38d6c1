#include "UPaperPrintVisitor.h"

UPaperPrintVisitor::UPaperPrintVisitor(UGlyphDocument* document, const char* printerName, _DC_Params* params,
                                       GlyphFormatBase* formatter, UImagePrintParam* imageParam)
    : UPrintVisitor(document, printerName, params, formatter, imageParam)
{
}

UPaperPrintVisitor::~UPaperPrintVisitor() = default;

bool UPaperPrintVisitor::Print(int language, bool format)
{
    return OutPut(language, format, nullptr);
}
