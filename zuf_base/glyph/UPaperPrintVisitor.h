#pragma once

#include "UPrintVisitor.h"
#include "ZufBaseExport.h"

// Prints a document on a named printer under the default job name and shows
// any failure to the user once.
class ZUF_BASE_EXPORT UPaperPrintVisitor : public UPrintVisitor
{
public:
    // The printer's device and context come from the print factory's local
    // type and belong to the visitor.
    UPaperPrintVisitor(UGlyphDocument* document, const char* printerName, _DC_Params* params,
                       GlyphFormatBase* formatter = nullptr, UImagePrintParam* imageParam = nullptr);
    ~UPaperPrintVisitor() override;

    // format false prints the pages of the last formatting again.
    bool Print(int language, bool format);
};
