#pragma once

#include "UPrintVisitorBase.h"
#include "ZufBaseExport.h"

#include <vector>

class UCellGlyph;
class UGlyphContainer;

// A print visitor that never prints: it measures how much page height the
// content of a table cell needs, by laying a copy of the cell out as a
// one-cell row on an empty page of a formatter of its own (on the same
// format device as the formatter it is given).
class ZUF_BASE_EXPORT UVirtualPrintVisitor : public PrintVisitorBase
{
public:
    explicit UVirtualPrintVisitor(GlyphFormatBase* formatter);
    ~UVirtualPrintVisitor() override;

    void VisitText(UTextGlyph* glyph) override;
    void VisitPicture(UPictureGlyph* glyph) override;
    void VisitLine(ULineGlyph* glyph) override;
    void VisitTable(UTableGlyph* glyph) override;
    void VisitRowSpanTable(URowSpanTableGlyph* glyph) override;
    void VisitParagraph(UParagraphGlyph* glyph) override;
    void VisitDocument(UGlyphDocument* glyph) override;
    void VisitCombinedText(UCombinedTextGlyph* glyph) override;
    void VisitPageBreaker(UPageBreakGlyph* glyph) override;

    // The height in 1/1200 inch that the cell's content takes as a row of
    // its own at the top of a page set up as this visitor's; 0 when the
    // formatter fails or the cell is missing. The cell is left as it was.
    int CalculatePageHeight(UCellGlyph* cell);
    // The largest height over the cells of a row (missing cells left out),
    // 0 for a row without cells.
    int CalculateRowHeight(const std::vector<UCellGlyph*>& row);
    // Takes the page size and margins of the visitor whose content is
    // measured.
    void TakePageSetUp(const PrintVisitorBase& visitor);

private:
    // Pictures, tables and page breaks met while the cell is copied are laid
    // out on the page ahead of the row, on a line opened for them.
    void OpenLineForCopyPass();

    // While the cell is copied: the container that receives the copies.
    UGlyphContainer* m_pCopyTarget = nullptr;
    bool m_bCopyPassLineOpen = false;
};
