/*
 * Forwards calls from tests to glyph objects and to the formatter through static functions that
 * keep no state of their own. The glyph part calls the classes' own methods, so whatever those
 * methods do beyond storing a value still happens. The formatter part mostly reads and writes data
 * members directly, and calls a method only to cut text, adjust a row or delete a page. Arguments
 * go through unchecked, and pointers are neither kept nor deleted here.
 */
#pragma once

// Reaches the members that the glyph classes keep out of their exported
// interface (the template reader and the outputs set them), for tests that
// build documents the way those callers do.

#include "UCellGlyph.h"
#include "UGlyph.h"
#include "UGlyphDocument.h"
#include "UGlyphFormatBase.h"
#include "ULineGlyph.h"
#include "UParagraphGlyph.h"
#include "UPictureGlyph.h"
#include "UTableGlyph.h"
#include "UTagCellGlyph.h"
#include "UTagGlyph.h"
#include "UTextGlyph.h"

#include <string>
#include <vector>

// C++ friendship goes by class name and is not inherited: each non-public member used below needs
// its class to name exactly this one as a friend. Renaming it, or moving a function into a derived
// helper, loses that access.
class UGlyphPrivateAccess
{
public:
    // Only the child's side is called here; nothing in this function adds the glyph to the parent.
    static void SetParent(UGlyph& glyph, UGlyphContainer* parent) { glyph.SetParent(parent); }

    static void SetFooter(UGlyphDocument& d, UParagraphGlyph* p) { d.SetFooter(p); }
    static void SetFirstPageHeader(UGlyphDocument& d, UParagraphGlyph* p) { d.SetFirstPageHeader(p); }
    static void SetFirstPageFooter(UGlyphDocument& d, UParagraphGlyph* p) { d.SetFirstPageFooter(p); }

    // The indents are whole numbers while the picture margins below are doubles: 2.7 passed here
    // arrives as 2, but leaves SetLeftMargin as 2.7.
    static void SetLeftIndent(UParagraphGlyph& p, int v) { p.SetLeftIndent(v); }
    static void SetRightIndent(UParagraphGlyph& p, int v) { p.SetRightIndent(v); }
    static void SetNeedBeginNewPage(UParagraphGlyph& p, bool v) { p.SetNeedBeginNewPage(v); }

    // Returned by value, so an assertion that takes its arguments by reference binds to a
    // temporary and not to the constant itself.
    static int MaxTextLines() { return UTextGlyph::MAX_TEXT_LINES; }
    static int LineType(const ULineGlyph& l) { return l.LineType(); }

    static void SetFileName(UPictureGlyph& p, const std::string& name) { p.SetFileName(name); }
    static void SetPicture(UPictureGlyph& p, const UDIB* dib) { p.SetPicture(dib); }
    static void SetXScale(UPictureGlyph& p, double v) { p.SetXScale(v); }
    static void SetLeftMargin(UPictureGlyph& p, double v) { p.SetLeftMargin(v); }
    static void SetRightMargin(UPictureGlyph& p, double v) { p.SetRightMargin(v); }
    static void SetTopMargin(UPictureGlyph& p, double v) { p.SetTopMargin(v); }
    static void SetBottomMargin(UPictureGlyph& p, double v) { p.SetBottomMargin(v); }
    static int OriginalWidth(const UPictureGlyph& p) { return p.OriginalWidth(); }
    static int OriginalHeight(const UPictureGlyph& p) { return p.OriginalHeight(); }
    static UPictureGlyph* Clone(const UPictureGlyph& p, UGlyphContainer* parent) { return p.Clone(parent); }

    // Row comes before column, as in IsValid. The table is const but the cell returned is not, so
    // a test can change a cell through a table it may only read.
    static UCellGlyph* Cell(const UTableGlyph& t, int row, int column) { return t.Cell(row, column); }
    static bool IsValid(const UTableGlyph& t, int row, int column) { return t.IsValid(row, column); }
    static void SetAlignment(UTableGlyph& t, int v) { t.SetAlignment(v); }
    static bool AutoAdaptWidth(const UTableGlyph& t) { return t.AutoAdaptWidth(); }
    static void SetAutoAdaptWidth(UTableGlyph& t, bool v) { t.SetAutoAdaptWidth(v); }
    // The order is left, right, top, bottom, as for SetCellBorderWidth. Four flags of one type
    // swap without a compile error: (true, false, false, true) means left and bottom.
    static void SetBorderVisible(UTableGlyph& t, bool l, bool r, bool top, bool b) { t.SetBorderVisible(l, r, top, b); }

    static void SetWidthPercent(UCellGlyph& c, double v) { c.SetWidthPercent(v); }
    static void SetCellMinHeight(UCellGlyph& c, double v) { c.SetCellMinHeight(v); }
    static void SetVerticalAlignment(UCellGlyph& c, int v) { c.SetVerticalAlignment(v); }
    static void SetCellBorderWidth(UCellGlyph& c, double l, double r, double t, double b)
    {
        c.SetCellBorderWidth(l, r, t, b);
    }
    static bool CellBorderVisible(const UCellGlyph& c) { return c.CellBorderVisible(); }

    static int Tag(const UTagGlyph& g) { return g.Tag(); }
    // A reference to modifiable text, not a copy: assigning through it bypasses SetCondition, and
    // it must not be used after the glyph is gone.
    static std::string& Condition(UTagGlyph& g) { return g.Condition(); }
    static void SetCondition(UTagGlyph& g, const std::string& c) { g.SetCondition(c); }
    static int Tag(const UTagCellGlyph& g) { return g.Tag(); }
    static std::string& Condition(UTagCellGlyph& g) { return g.Condition(); }
    static void SetCondition(UTagCellGlyph& g, const std::string& c) { g.SetCondition(c); }
    // The formatter's header and footer slots, which the print visitor
    // fills, and its page-number notes.
    static void SetHeaderPage(GlyphFormatBase& f, FormatedLogicalPage* p) { f.m_pHeaderPage = p; }
    // A bare assignment to the slot: the page held there before is not deleted, and
    // m_nHeaderBottom is not recomputed.
    static void SetFooterPage(GlyphFormatBase& f, FormatedLogicalPage* p) { f.m_pFooterPage = p; }
    static void SetFirstHeaderPage(GlyphFormatBase& f, FormatedLogicalPage* p) { f.m_pFirstHeaderPage = p; }
    static void SetFirstFooterPage(GlyphFormatBase& f, FormatedLogicalPage* p) { f.m_pFirstFooterPage = p; }
    static size_t OldPageIndexLines(const GlyphFormatBase& f) { return f.m_vOldPageIndexLines.size(); }
    static size_t FooterPageIndexTexts(const GlyphFormatBase& f) { return f.m_vFooterPageIndexTexts.size(); }
    static size_t NewPageIndexRecords(const GlyphFormatBase& f) { return f.m_vNewPageIndexRecords.size(); }
    // The index is not checked here and must be below NewPageIndexRecords(f): with 2 records, only
    // 0 and 1 are valid.
    static int NewPageIndexAlignment(const GlyphFormatBase& f, size_t i) { return f.m_vNewPageIndexRecords[i].alignment; }
    static int NewPageIndexPage(const GlyphFormatBase& f, size_t i) { return f.m_vNewPageIndexRecords[i].pageIndex; }
    static FormatedLinePage* LinePage(const GlyphFormatBase& f) { return f.m_pLinePage; }
    static int CharHeight(const GlyphFormatBase& f) { return f.m_nCharHeight; }
    static bool SecondPassWanted(const GlyphFormatBase& f) { return f.m_bSecondPass; }
    static bool AutoPageBreak(const GlyphFormatBase& f) { return f.m_bAutoPageBreak; }
    static void SetAutoPageBreak(GlyphFormatBase& f, bool on) { f.m_bAutoPageBreak = on; }
    static int HeaderBottom(const GlyphFormatBase& f) { return f.m_nHeaderBottom; }
    // Refers to the formatter's live member, so copy it first to compare the state before and
    // after a step.
    static const FormatedTextProperty& CurrentTextProperty(const GlyphFormatBase& f) { return f.m_CurrTextProperty; }
    static void CutOffText(GlyphFormatBase& f, bool multiByte) { f.CutOffText(multiByte); }
    // The formatter's table state.
    static FormatedLogicalPage* TitleRowPage(const GlyphFormatBase& f) { return f.m_pTitleRowPage; }
    // The cell lists are live too: the references follow later changes by the formatter, and the
    // pages they point to stay modifiable.
    static const std::vector<FormatedLogicalPage*>& CurrRowCells(const GlyphFormatBase& f) { return f.m_vCurrRowCells; }
    static const std::vector<FormatedLogicalPage*>& PrevRowCells(const GlyphFormatBase& f) { return f.m_vPrevRowCells; }
    static const std::vector<std::vector<FormatedLogicalPage*>>& ColumnCells(const GlyphFormatBase& f)
    {
        return f.m_vColCells;
    }
    // The row-span entries as (cell, start row, row span, start column,
    // column span).
    struct RowSpanEntry
    {
        // The field order must match the braces in RowSpanEntries; four are ints, so a swap would
        // still compile and mix up rows and columns.
        const FormatedLogicalPage* cell;
        int startRow;
        int rowSpan;
        int startCol;
        int colSpan;
    };
    // Builds a snapshot: later changes to the formatter's list do not show in it. Only the pointer
    // to each cell is copied, so an entry must not be followed once its page is deleted.
    static std::vector<RowSpanEntry> RowSpanEntries(const GlyphFormatBase& f)
    {
        std::vector<RowSpanEntry> out;
        for (const auto& e : f.m_vRowSpanCells)
            out.push_back({e.cell, e.startRow, e.rowSpan, e.startCol, e.colSpan});
        return out;
    }
    static FormatedLogicalPage* AdjustRowPageHeight(GlyphFormatBase& f, FormatedLogicalPage* row, bool top)
    {
        return f.AdjustRowPageHeight(row, top);
    }
    // Goes through the formatter's own routine instead of a plain delete. Pointers a test saved
    // earlier, such as those in a RowSpanEntries result, are not cleared.
    static void DeletePage(GlyphFormatBase& f, FormatedLogicalPage* page) { f.DeletePage(page); }
};
