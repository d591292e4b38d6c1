#pragma once

#include "ZufBaseExport.h"

class GlyphFormatBase;
class PrintVisitorBase;
class UTableGlyph;

// Decides whether an indivisible table (a signature block) still fits in
// what is left of the current page. Its second-last row is the "to_bottom"
// spacer that fills whatever is left, so it is not measured.
class ZUF_BASE_EXPORT USignatureModuleVisitor
{
public:
    // None of the three is owned.
    USignatureModuleVisitor(PrintVisitorBase* visitor, GlyphFormatBase* formatter, UTableGlyph* table);
    USignatureModuleVisitor(const USignatureModuleVisitor&) = delete;
    USignatureModuleVisitor& operator=(const USignatureModuleVisitor&) = delete;
    virtual ~USignatureModuleVisitor();

    bool CanInsertIntoCurrentPage();

private:
    PrintVisitorBase* m_pPrintVisitor;
    GlyphFormatBase* m_pFormater;
    UTableGlyph* m_pTable;
};
