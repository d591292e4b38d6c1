#pragma once

#include "RtfFile.h"
#include "RtfHeaderBuilder.h"
#include "RtfTextEncoder.h"
#include "UGlyphVisitor.h"
#include "ULocale.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UCellGlyph;
class UFile;
class UFontAttribute;
class URtfPicStrategy;
struct UImagePrintParam;

// Writes a glyph document as an RTF file that a word processor opens: text
// runs with fonts, sizes, styles and colours, paragraphs, tables with
// borders, widths and vertically merged cells, pictures, page breaks,
// headers and footers and page-number fields. It lays nothing out: line
// breaking and pagination are left to the program that opens the file.
//
// The visitor walks the document once per SaveRtfFile, collecting the body
// and the fonts and colours it uses, then writes "{", the header, the body
// and "}".
class ZUF_BASE_EXPORT URTFVisitor : public UGlyphVisitor
{
public:
    // Millimetres to twips; this stored factor, not 1440 / 25.4, gives the
    // lengths that files written before have.
    static constexpr double s_mm2twip = 56.695238;

    // Neither the document, the strategy nor the parameters are owned. A
    // null strategy writes pictures as bitmaps; null parameters leave
    // pictures unadjusted.
    URTFVisitor(UGlyphDocument* document, ULocale::LANGUAGE language, URtfPicStrategy* strategy,
                UImagePrintParam* imageParam);
    ~URTFVisitor() override;

    URTFVisitor(const URTFVisitor&) = delete;
    URTFVisitor& operator=(const URTFVisitor&) = delete;

    // Page size and margins in millimetres; set them before SaveRtfFile.
    void SetPageSize(unsigned width, unsigned height);
    void SetPageMargin(unsigned left, unsigned right, unsigned top, unsigned bottom);

    // Builds and writes the file: 60 on success, 3 when the file cannot be
    // opened, otherwise the file's error code, or 37 when a picture could
    // not be made (the file keeps what was written). A second call visits
    // the document anew.
    int SaveRtfFile(const char* path);
    // Writes what the last SaveRtfFile built to another file; before any
    // SaveRtfFile it is SaveRtfFile. Every part is tried even after one
    // failed.
    int DumpRtfFile(const char* path);

    void VisitText(UTextGlyph* text) override;
    void VisitPicture(UPictureGlyph* picture) override;
    void VisitLine(ULineGlyph* glyph) override;
    void VisitContainer(UGlyphContainer* container) override;
    void VisitTable(UTableGlyph* tab) override;
    void VisitRowSpanTable(URowSpanTableGlyph* tab) override;
    void VisitParagraph(UParagraphGlyph* paragraph) override;
    void VisitDocument(UGlyphDocument* doc) override;
    void VisitLoopTag(ULoopTagGlyph* glyph) override;
    void VisitConditionTag(UConditionTagGlyph* glyph) override;
    void VisitCombinedText(UCombinedTextGlyph* text) override;
    void VisitPageBreaker(UPageBreakGlyph* pagebreaker) override;

private:
    // A vertically spanning cell whose rows are still being written, and the
    // empty cell that stands in its column in the rows it covers.
    struct OpenSpan
    {
        int32_t startRow;
        int32_t rowSpan;
        int32_t column;
        UCellGlyph* placeholder; // owned
    };

    void SetViewKind(int32_t kind) { m_Header.SetViewKind(kind); }

    static int32_t ToTwips(double millimetres) { return static_cast<int32_t>(millimetres * s_mm2twip); }
    int32_t UsableWidth() const;
    int32_t UsableHeight() const;
    std::string Number(int32_t value) const { return RtfTextEncoder::DecimalText(value); }

    std::string FontAttributeText(const UFontAttribute& font);
    std::string ColorText(uint32_t color);
    // Writes a text that holds a page-number marker as a page field; false
    // when the text has no marker or is declined, to be written as text.
    bool WritePageNumber(UTextGlyph* text);
    void WriteHeaderGroup(const char* opening, UParagraphGlyph* paragraph);

    static bool IsToBottom(const UCellGlyph* cell);
    void WriteRow(std::vector<UCellGlyph*>& row, int32_t rowIndex, int32_t rowCount);
    void WriteCellDefinition(const UCellGlyph& cell, bool mergeCell, int32_t column, int32_t cellCount,
                             int32_t rowIndex, int32_t rowCount, int32_t& rightEdge);
    void WriteCellContent(UCellGlyph& cell);
    void CloseEndedSpans(int32_t rowIndex);
    void ClearSpans();

    int WriteFile(UFile& file, bool stopAtFailure);

    bool m_bTableBorders = true;
    int32_t m_nTableAlignment = 0;
    int32_t m_nTableLeftIndent = 0;
    int32_t m_nCellLeftMargin = 108;
    int32_t m_nCellRightMargin = 108;
    int32_t m_nCellTopMargin = 108;
    int32_t m_nCellBottomMargin = 108;
    bool m_bLastWasParagraph = false;
    bool m_bRendered = false;
    RtfHeaderBuilder m_Header;
    RtfFile m_Body;
    UGlyphDocument* m_pDocument;
    RtfTextEncoder m_Encoder;
    ULocale::LANGUAGE m_nLanguage;
    URtfPicStrategy* m_pStrategy;
    UImagePrintParam* m_pImageParam;
    std::vector<OpenSpan> m_Spans;
    bool m_bToBottom = false;
};
