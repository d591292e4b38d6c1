#pragma once

#include "UPrintVisitor.h"
#include "ZufBaseExport.h"

// Prints a document on a named printer under the caller's job name; a
// failure shows nothing and is told only by the result.
class ZUF_BASE_EXPORT UPDFPrintVisitor : public UPrintVisitor
{
public:
    // Note the order of the last two, reversed from the paper visitor's.
    UPDFPrintVisitor(UGlyphDocument* document, const char* printerName, _DC_Params* params,
                     UImagePrintParam* imageParam = nullptr, GlyphFormatBase* formatter = nullptr);
    ~UPDFPrintVisitor() override;

    bool Export(int language, const char* jobName, bool format);
};
