#pragma once

#include "UFormatedPage.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <vector>

class PrintVisitorBase;
class UFontAttribute;
class UGlyphFormatDC;
class UPictureGlyph;
class URowSpanTableGlyph;
class UTableGlyph;
class UTextGlyph;

// The formatter: turns what a print visitor feeds it, paragraph by paragraph
// and run by run, into finished physical pages. It keeps a chain of open
// pages (physical page, row, cell), one open line and the page set-up,
// measures through a format device, moves lines that do not fit to a new
// page and places header and footer on every new page. Page numbers are
// filled in when a run ends, once the page count is known.
//
// Lengths are in 1/1200 inch.
class ZUF_BASE_EXPORT GlyphFormatBase
{
public:
    enum Alignment : int32_t
    {
        ALIGN_LEFT = 0,
        ALIGN_RIGHT = 1,
        ALIGN_CENTER = 2
    };

    enum FORMAT_STATUS : int32_t
    {
        NO_ERROR_STATUS = 0,
        FONT_ERROR = 1,
        PRINTER_NOT_READY = 2,
        TEXT_CUT_OFF = 3
    };

    // The gap left between paragraphs and above tables (1/24 inch).
    static constexpr int32_t m_sParagraphSpace = 50;
    // Automatic font sizing stops once a size falls below this.
    static int32_t s_ReportAutoSizeMinLimit;
    // Where a western word may break.
    static const char s_brkSymbol[];

    GlyphFormatBase(UGlyphFormatDC* device, bool ownsDevice);
    GlyphFormatBase(const GlyphFormatBase&) = delete;
    GlyphFormatBase& operator=(const GlyphFormatBase&) = delete;
    virtual ~GlyphFormatBase();

    // Drops every page of the last run; keeps the page set-up, page number,
    // second-pass flag, error status and page-number lists.
    void Reset();
    void BeginFormat(int language, bool restartNumbering);
    void EndFormat(bool doNumbering);

    bool HasError() const { return m_nErrorStatus != NO_ERROR_STATUS; }
    void LogError(FORMAT_STATUS status, bool ignore);
    void ResetErrorStatus() { m_nErrorStatus = NO_ERROR_STATUS; }
    // Tells the user what went wrong, once, and clears the status.
    void ShowErrorStatus();

    void SetPageSize(int width, int height);
    void SetPageMargin(int left, int right, int top, int bottom);
    void FetchPageSize(int& width, int& height) const;
    void FetchPageMargin(int& left, int& right, int& top, int& bottom) const;
    void FetchCurrPageSize(int& width, int& height) const;
    void FetchCurrPageMargin(int& left, int& right, int& top, int& bottom) const;
    void SetLineSpace(int space) { m_nLineSpace = space; }
    int GetLineSpace() const { return m_nLineSpace; }
    void SetAlignment(Alignment alignment) { m_nAlignment = alignment; }
    void SetParagraphSpace(int h);

    void BeginPage(bool withHeaderFooter);
    void EndPage(bool withHeaderFooter);
    void BeginLine(int extraSpace);
    void EndLine();

    FormatedLogicalPage* GetCurrentPage() const { return m_pCurrPage; }
    void SetCurrentPage(FormatedLogicalPage* page) { m_pCurrPage = page; }
    int GetCurrentPageIndex() const { return m_nCurrPageIndex; }
    void ResetPageIndex() { m_nCurrPageIndex = 0; }
    const std::vector<FormatedLogicalPage*>& GetFormatedPages() const { return m_vFormatedPages; }
    UGlyphFormatDC* GetGlyphFormatDC() const { return m_pFormatDC; }
    void VerticalAlignCellPage(FormatedLogicalPage* page, int dy);

    void SetTextProperty(const UFontAttribute& ascii, const UFontAttribute& extended, unsigned int colour);
    void FormatText(const char* text, FORMAT_STATUS& status, int lineLimit);
    void FormatTextAutoFontSize(const char* text, FORMAT_STATUS& status, int unused);
    void FormatCombinedText(UTextGlyph* first, UTextGlyph* second);
    // Places as much of the run as fits on the open line, in whole
    // characters; the bytes placed, 0 when none fits, -1 when measuring
    // fails or the line is full.
    int PushLine(const char* text, int length, int unit);
    // The run's width; leaves its character widths in the run widths and
    // the font's height in the character height.
    int CalculateSpaceNeed(const char* text, int len);
    void FormatLine(int length, int thickness, int spaceAbove, int spaceBelow, int alignment);
    void FormatPict(int width, int height, int padLeft, int padRight, int padTop, int padBottom,
                    UPictureGlyph* picture);
    void SetCharSize();

    // Table rows and cells. A row page is opened inside the physical page,
    // cell pages inside the row; EndTableRow gives the row's cells one
    // height and decides whether the row stays on this page.
    void BeginTableRow(int unused);
    // Plain tables: cells sit left to right.
    void BeginCell(int width, int leftMargin, int rightMargin, int topMargin, int bottomMargin, bool leftVisible,
                   bool rightVisible, bool topVisible, bool bottomVisible, int leftWidth, int rightWidth, int topWidth,
                   int bottomWidth, bool listIt, int vertAlign);
    // Row-span tables: cells sit on a column grid at x and may span rows
    // and columns.
    void BeginCell(int width, int x, int leftMargin, int rightMargin, int topMargin, int bottomMargin,
                   bool leftVisible, bool rightVisible, bool topVisible, bool bottomVisible, int leftWidth,
                   int rightWidth, int topWidth, int bottomWidth, int startRow, int rowSpan, int startCol,
                   int colSpan, bool listIt, int vertAlign);
    // False when a cell stretched to the bottom cannot leave the space below
    // it on this page.
    bool EndCell(bool toBottom, int spaceBelow, int minHeight);
    // True when the row was placed where it was laid out.
    bool EndTableRow(PrintVisitorBase* visitor, UTableGlyph* table, int row, bool probe);
    bool EndTableRow(PrintVisitorBase* visitor, URowSpanTableGlyph* table, int row, bool unused);
    void ClearRowPages();
    void ResetRowBorder();
    void ResetFirstRowPage();
    void SetTableColumns(int count);
    void ResetColCellPageList() { m_vColCells.clear(); }
    void ResetRowSpanCellInfo() { m_vRowSpanCells.clear(); }
    bool IsRowSpanCellPageListEmpty() const { return m_vRowSpanCells.empty(); }

private:
    friend class FormatedLinePage;
    friend class PrintVisitorBase;
    friend class UGlyphPrivateAccess;

    // A line whose text carries a new-style page-number token.
    struct PageIndexRecord
    {
        FormatedLinePage* line;
        int32_t pageIndex;
        int32_t alignment;
        int32_t freeWidth;
    };

    // Closes the open line with the alignment, the formatter's own restored.
    void EndLineAligned(Alignment alignment);
    // Drops the page-number notes that point into a line about to be destroyed.
    void ForgetLine(const FormatedLinePage* line);
    void PlaceHeaderFooter(FormatedLogicalPage* slot, bool asCopy, bool header);
    // A cell spanning rows, with the place it was laid out for.
    struct RowSpanCell
    {
        FormatedLogicalPage* cell;
        int32_t startRow;
        int32_t rowSpan;
        int32_t startCol;
        int32_t colSpan;

        // The last row the cell reaches.
        int32_t EndRow() const { return startRow + rowSpan - 1; }
    };

    int GetTableRowHeight(int row, std::vector<int>& columnSums);
    int GetTableRowMaxHeight(int unused);
    bool HasNonRowSpanPage() const;
    void AdjustTableRowHeight(int row);
    void ResetRowSpanCellPageList(int row);
    void InsertLastRowInNewPage(PrintVisitorBase* visitor, UTableGlyph* table, FormatedLogicalPage* rowPage, int row);
    void CopyAndBeginNewPage(PrintVisitorBase* visitor, UTableGlyph* table, FormatedLogicalPage* rowPage, int row);
    FormatedLogicalPage* AdjustRowPageHeight(FormatedLogicalPage* rowPage, bool topBorder);
    void DeletePage(FormatedLogicalPage* page);
    // The row-span entry of a cell, or null.
    RowSpanCell* FindRowSpanCell(const FormatedLogicalPage* cell);
    // Makes the current page the physical page the open row belongs to.
    bool LeaveRowPage();
    // Moves the title row (or the moved row's top border) to the top of a
    // fresh page; answers the y the row then takes.
    int PlaceRowOnFreshPage(PrintVisitorBase* visitor, UTableGlyph* table, int row);
    // Lays row 0 of the table out again at the top of the current page.
    void RepeatTitleRow(PrintVisitorBase* visitor, UTableGlyph* table);

    // Called for every text element copied with a header or footer line.
    void NoteCopiedPageNumberText(FormatedLinePage* copy, const FormatedLinePage* source, FormatedTextElement* text);

    const char* BreakWestString(const char* word) const;
    const char* BreakEastString(const char* run) const;
    void PushWestWord(const char* textStart, const char* word, int length, int lineLimit, int& lineCounter,
                      FORMAT_STATUS& status);
    void CutOffText(bool multiByte);
    // Counts a new line against the limit: at the limit cuts the text off
    // and answers false, otherwise starts the line.
    bool NextLineOrCutOff(int lineLimit, int& lineCounter, FORMAT_STATUS& status);
    // Pushes text too long for the rest of the line over as many lines as it
    // takes, unit bytes a character; false when the line limit cut it off.
    bool PushOverLines(const char* text, int length, int unit, int lineLimit, int& lineCounter,
                       FORMAT_STATUS& status);
    // Bytes of the character at p, never past the terminating zero.
    static int CharBytes(const char* p);

    void ProcessOldFormatHeaderPageIndex();
    void ProcessOldFormatFooterPageIndex();
    void ProcessNewFormatHeaderFooterPageIndex();
    // Puts new text in the element, measured in its own fonts; answers the
    // change of width (old width minus new width).
    int ReplacePageNumberText(FormatedTextElement* text, const std::string& replacement);

    FormatedLogicalPage* m_pHeaderPage = nullptr;
    FormatedLogicalPage* m_pFooterPage = nullptr;
    FormatedLogicalPage* m_pFirstHeaderPage = nullptr;
    FormatedLogicalPage* m_pFirstFooterPage = nullptr;
    std::vector<FormatedLinePage*> m_vOldPageIndexLines;
    std::vector<FormatedTextElement*> m_vFooterPageIndexTexts;
    std::vector<PageIndexRecord> m_vNewPageIndexRecords;
    int32_t m_nCurrPageIndex = 0;
    int32_t m_nHeaderBottom = 0;
    bool m_bSecondPass = false;
    UGlyphFormatDC* m_pFormatDC;
    bool m_bOwnsFormatDC;
    int32_t m_nCharWidth = 0;
    int32_t m_nCharHeight = 0;
    FormatedLinePage* m_pLinePage = nullptr;
    FormatedLogicalPage* m_pCurrPage = nullptr;
    FormatedTextProperty m_CurrTextProperty;
    int32_t m_nLineSpace = 0;
    int32_t m_nPageWidth = 0;
    int32_t m_nPageHeight = 0;
    int32_t m_nLeftMargin = 0;
    int32_t m_nRightMargin = 0;
    int32_t m_nTopMargin = 0;
    int32_t m_nBottomMargin = 0;
    Alignment m_nAlignment = ALIGN_LEFT;
    bool m_bAutoPageBreak = true;
    int32_t m_nLanguage = 0;
    // Table state, used by the row and cell operations.
    std::vector<FormatedLogicalPage*> m_vCurrRowCells;
    std::vector<FormatedLogicalPage*> m_vPrevRowCells;
    // Each entry carries its own rows and columns, so a cell carried to a
    // new page keeps them.
    std::vector<RowSpanCell> m_vRowSpanCells;
    // One list per column of the cells placed in it, in placing order.
    std::vector<std::vector<FormatedLogicalPage*>> m_vColCells;
    std::vector<FormatedLogicalPage*> m_vFormatedPages;
    FORMAT_STATUS m_nErrorStatus = NO_ERROR_STATUS;
    FormatedLogicalPage* m_pTitleRowPage = nullptr;
    int32_t m_nTitleRowHeight = 0;
    std::vector<int32_t> m_vRunWidths;
};
