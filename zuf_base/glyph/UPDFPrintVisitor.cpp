#include "UPDFPrintVisitor.h"

UPDFPrintVisitor::UPDFPrintVisitor(UGlyphDocument* document, const char* printerName, _DC_Params* params,
                                   UImagePrintParam* imageParam, GlyphFormatBase* formatter)
    : UPrintVisitor(document, printerName, params, formatter, imageParam)
{
}

UPDFPrintVisitor::~UPDFPrintVisitor() = default;

bool UPDFPrintVisitor::Export(int language, const char* jobName, bool format)
{
    return OutPut(language, format, jobName);
}
