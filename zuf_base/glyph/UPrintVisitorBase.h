#pragma once

#include "UGlyphVisitor.h"
#include "UPrintDefs.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <vector>

class FormatedLogicalPage;
class GlyphFormatBase;
class UCellGlyph;
class UPrintContext;
class UPrintDC;
class UPrintFormatDC;

// The visitor that turns a glyph document into formatted pages: it walks the
// tree, converts the document's millimetres, points and per cents into
// 1/1200 inch and drives the formatter through lines, pages, cells and table
// rows. It keeps the page set-up of one output, the attributes of the table
// being laid out, a printing error status, and the print device, context
// and format device that the printing visitors draw with (it neither makes
// nor frees those three).
//
// Tables are laid out here row by row; a row that does not fit is split
// over pages, and an indivisible table (a signature block) is kept whole.
class ZUF_BASE_EXPORT PrintVisitorBase : public UGlyphVisitor
{
public:
    using CellRow = std::vector<UCellGlyph*>;

    // Owns the formatter from here on; the document stays the caller's.
    PrintVisitorBase(UGlyphDocument* document, GlyphFormatBase* formatter);
    PrintVisitorBase(const PrintVisitorBase&) = delete;
    PrintVisitorBase& operator=(const PrintVisitorBase&) = delete;
    // Destroys the formatter.
    ~PrintVisitorBase() override;

    void VisitText(UTextGlyph* glyph) override;
    void VisitPicture(UPictureGlyph* glyph) override;
    void VisitLine(ULineGlyph* glyph) override;
    void VisitContainer(UGlyphContainer* glyph) override;
    void VisitTable(UTableGlyph* glyph) override;
    void VisitRowSpanTable(URowSpanTableGlyph* glyph) override;
    void VisitParagraph(UParagraphGlyph* glyph) override;
    void VisitDocument(UGlyphDocument* glyph) override;
    void VisitLoopTag(ULoopTagGlyph* glyph) override;
    void VisitConditionTag(UConditionTagGlyph* glyph) override;
    void VisitCombinedText(UCombinedTextGlyph* glyph) override;
    void VisitPageBreaker(UPageBreakGlyph* glyph) override;
    // Does nothing and answers true; the printing visitors have output
    // operations of their own.
    virtual bool OutPut(int unused, bool unusedFlag);

    // Formats the document into the formatter's pages; language is the
    // formatter's language code (13 Chinese).
    void Format(int language);
    // Lays out one row of a plain table. False only when a "to_bottom"
    // spacer cell of the row could not leave room for the next row.
    bool CreateTableRow(CellRow& row, int rowIndex, int rowCount, CellRow& nextRow);

    // Millimetres. Taken only when both are greater than 0.
    void SetPageSize(double width, double height);
    // Millimetres, taken only when all four are 0 or more, and stored
    // corrected by the paper offsets: set those first.
    void SetPageMargin(double left, double right, double top, double bottom);
    double GetPageWidth() const { return m_dPageWidth; }
    double GetPageHeight() const { return m_dPageHeight; }
    double GetPageLeftMargin() const { return m_dLeftMargin; }
    double GetPageRightMargin() const { return m_dRightMargin; }
    double GetPageTopMargin() const { return m_dTopMargin; }
    double GetPageBottomMargin() const { return m_dBottomMargin; }

    // Layout units to device pixels at the horizontal or vertical
    // resolution, rounded half up.
    int WidthToPixel(double value) const;
    int HeightToPixel(double value) const;
    static double Inch1200ToMM() { return 1.0 / s_mm2inch1200; }
    static double MMToInch1200() { return s_mm2inch1200; }
    void SetDpi(int horizontal, int vertical);

    bool HasError() const { return m_nErrorStatus != PRN_OK; }
    // After a device call: a failed call (result 0) that reported a status
    // records it; anything else changes nothing.
    void LogError(PRN_STATUS status, int result);
    // The same for a call whose result is given: the status is read from the
    // device once the call has run. (Read beside the call in one argument
    // list, it may be read before the call, as the compiler picks the order.)
    void LogError(UPrintDC* device, int result);
    void LogError(UPrintContext* context, int result);

    UGlyphDocument* Document() const { return m_pDocument; }
    UGlyphDocument* GetDocument() const { return m_pDocument; }
    GlyphFormatBase* Formater() const { return m_pFormater; }
    GlyphFormatBase* GetFormater() const { return m_pFormater; }
    // Destroys the formatter held so far and owns the new one.
    void SetFormater(GlyphFormatBase* formatter);

    void SetPrintDC(UPrintDC* device) { m_pPrintDC = device; }
    void SetPrintContext(UPrintContext* context) { m_pPrintContext = context; }
    void SetPrintFormatDC(UPrintFormatDC* device) { m_pPrintFormatDC = device; }
    UPrintFormatDC* GetPrintFormatDC() const { return m_pPrintFormatDC; }

    // Millimetres to layout units, as the stored constant has it (not
    // 1200 / 25.4).
    static constexpr double s_mm2inch1200 = 47.2441;
    // Millimetres and points to whole layout units, truncated.
    static int MMToLayout(double mm) { return static_cast<int>(mm * s_mm2inch1200); }
    static int PointsToLayout(double points) { return static_cast<int>(points * 1200 / 72); }

protected:
    int Width2Pixel(double value) const { return WidthToPixel(value); }
    int Height2Pixel(double value) const { return HeightToPixel(value); }
    void ResetErrorStatus() { m_nErrorStatus = PRN_OK; }
    // The printer's unprintable strip at the left and top edge, millimetres.
    void SetPaperOffset(double x, double y)
    {
        m_dPaperOffsetX = x;
        m_dPaperOffsetY = y;
    }
    UPrintDC* GetPrintDC() const { return m_pPrintDC; }
    // Gives the formatter this visitor's page size and margins in layout
    // units and the line space.
    void SetUpFormatterPage(int lineSpace);
    UPrintContext* GetPrintContext() const { return m_pPrintContext; }

    GlyphFormatBase* m_pFormater;
    UGlyphDocument* m_pDocument;
    int32_t m_nHorzRes = 0;
    int32_t m_nVertRes = 0;
    double m_dPageWidth = 210.0;
    double m_dPageHeight = 297.0;
    double m_dLeftMargin = 20.0;
    double m_dRightMargin = 20.0;
    double m_dTopMargin = 20.0;
    double m_dBottomMargin = 20.0;
    double m_dPaperOffsetX = 0;
    double m_dPaperOffsetY = 0;
    // The table being laid out, as SetTableFormat found it.
    bool m_bTableLeftBorder = true;
    bool m_bTableRightBorder = true;
    bool m_bTableTopBorder = true;
    bool m_bTableBottomBorder = true;
    double m_dTableBorderWidth = 1.0;
    int32_t m_nTableAlignment = 0;
    int32_t m_nTableLeftIndent = 0;
    double m_dTableLeftPad = 2.0;
    double m_dTableRightPad = 2.0;
    double m_dTableTopPad = 1.0;
    double m_dTableBottomPad = 2.0;
    PRN_STATUS m_nErrorStatus = PRN_OK;
    UPrintDC* m_pPrintDC = nullptr;
    UPrintContext* m_pPrintContext = nullptr;
    UPrintFormatDC* m_pPrintFormatDC = nullptr;

private:
    bool IsFormaterExist() const { return m_pFormater != nullptr; }
    static bool IsSpecialCharacter(unsigned char byte);
    // Formats a header or footer paragraph as a page of its own and moves
    // it into the formatter's slot.
    void SetHeaderFooterPage(FormatedLogicalPage*& slot, UParagraphGlyph* paragraph);
    // Usable page width (or height) in layout units.
    double UsableWidth() const;
    double UsableHeight() const;

    // Table layout.
    void SetTableFormat(UTableGlyph* table);
    // Lays out the rows of a plain table from the top, each where it fits.
    void LayOutRows(UTableGlyph* table);
    bool CreateTableRow(CellRow& row, int rowIndex, int rowCount, CellRow& nextRow, std::vector<double> columnWidths);
    static bool IsSpaceGlyEmpty(const CellRow& row);
    // The height the row after a "to_bottom" spacer needs, or 0 when the
    // cell is no such spacer; to-bottom tells which.
    int SpacerRoomBelow(UCellGlyph* cell, CellRow& nextRow, bool& toBottom);
    bool InsertSignatureIntoCurrentPage(UTableGlyph* table);
    bool InsertSignatureIntoNextPage(UTableGlyph* table);
    // Splits a row page that does not fit in what is left of the page.
    void BreakCurrentRow(FormatedLogicalPage* rowPage);
    // EndPage, BeginPage and the gap a table leaves at the top of a page.
    void BeginNewTablePage();
};
