/*
 * Walks a glyph document and turns it into calls on the formatter, which builds the pages. Format
 * sets up the page and starts VisitDocument; containers pass themselves to their children through
 * Accept, and these call back the Visit method for their kind. Page size and margins are kept in
 * millimetres and converted to 1/1200 inch for the formatter. Between visits a line is kept open
 * on the current page, and methods that close it open another before returning. The class also
 * holds the resolution and error status used by derived visitors.
 */
#include "UPrintVisitorBase.h"

#include "RudevUrudev.h"
#include "UCombinedTextGlyph.h"
#include "UException.h"
#include "UGlyphDocument.h"
#include "UGlyphFormatBase.h"
#include "ULineGlyph.h"
#include "UParagraphGlyph.h"
#include "UPictureGlyph.h"
#include "UPrintContext.h"
#include "UPrintDC.h"
#include "UTextGlyph.h"

#include <algorithm>
#include <string>

namespace
{
int ToInch1200(double mm)
{
    return PrintVisitorBase::MMToLayout(mm);
}

int PointsToInch1200(double points)
{
    return PrintVisitorBase::PointsToLayout(points);
}

// Adding 0.5 before the cut rounds positive values to the nearest pixel: 51 units at 300 dpi are
// 12.75 and give 13. The value is a double, so dividing by 1200 first loses no fraction.
int ToPixel(int dpi, double value)
{
    return static_cast<int>(dpi * (value / 1200) + 0.5);
}
} // namespace

PrintVisitorBase::PrintVisitorBase(UGlyphDocument* document, GlyphFormatBase* formatter)
    : m_pFormater(formatter), m_pDocument(document)
{
}

// The formatter is owned whether it came through the constructor or SetFormater; the document is
// not.
PrintVisitorBase::~PrintVisitorBase()
{
    delete m_pFormater;
}

bool PrintVisitorBase::OutPut(int /*unused*/, bool /*unusedFlag*/)
{
    return true;
}

// Takes ownership and frees the formatter held before. Passing the one already held must do
// nothing, or it would be deleted and then kept.
void PrintVisitorBase::SetFormater(GlyphFormatBase* formatter)
{
    if (formatter == m_pFormater)
        return;
    delete m_pFormater;
    m_pFormater = formatter;
}

// Zero or a negative number in either value leaves both as they were.
void PrintVisitorBase::SetPageSize(double width, double height)
{
    if (width > 0 && height > 0)
    {
        m_dPageWidth = width;
        m_dPageHeight = height;
    }
}

// One negative margin rejects all four, so the set never changes in part.
void PrintVisitorBase::SetPageMargin(double left, double right, double top, double bottom)
{
    if (left < 0 || right < 0 || top < 0 || bottom < 0)
        return;
    // The printer draws from the edge of its printable area, so the margins
    // are measured from there.
    m_dLeftMargin = left - m_dPaperOffsetX;
    // What the left margin loses the right one gains, which leaves the usable width unchanged: 10
    // and 10 with an offset of 4 become 6 and 14. Top and bottom work the same way.
    m_dRightMargin = right + m_dPaperOffsetX;
    m_dTopMargin = top - m_dPaperOffsetY;
    m_dBottomMargin = bottom + m_dPaperOffsetY;
}

int PrintVisitorBase::WidthToPixel(double value) const
{
    return ToPixel(m_nHorzRes, value);
}

int PrintVisitorBase::HeightToPixel(double value) const
{
    return ToPixel(m_nVertRes, value);
}

void PrintVisitorBase::SetDpi(int horizontal, int vertical)
{
    m_nHorzRes = horizontal;
    m_nVertRes = vertical;
}

// A result of 0 means the call failed. A success does not clear an earlier error, a later failure
// replaces it, and a failure that comes with PRN_OK records nothing.
void PrintVisitorBase::LogError(PRN_STATUS status, int result)
{
    if (result == 0 && status != PRN_OK)
        m_nErrorStatus = status;
}

// The device call stands in the argument list, so it has finished before the status is fetched
// here.
void PrintVisitorBase::LogError(UPrintDC* device, int result)
{
    LogError(device->GetErrorInfo(), result);
}

void PrintVisitorBase::LogError(UPrintContext* context, int result)
{
    LogError(context->GetErrorInfo(), result);
}

// In layout units. Line and picture percentages refer to this page width, not to the narrower room
// inside an indented paragraph. A 210 mm page with margins of 10 and 10 gives 190 mm, about 8976
// units.
double PrintVisitorBase::UsableWidth() const
{
    return (m_dPageWidth - m_dLeftMargin - m_dRightMargin) * s_mm2inch1200;
}

double PrintVisitorBase::UsableHeight() const
{
    return (m_dPageHeight - m_dTopMargin - m_dBottomMargin) * s_mm2inch1200;
}

void PrintVisitorBase::Format(int language)
{
    ZUF_ASSERT(m_pFormater);
    if (!IsFormaterExist())
        return;
    GlyphFormatBase& f = *m_pFormater;
    f.Reset();
    SetUpFormatterPage(10);
    f.BeginFormat(language, true);
    // If BeginFormat fails, the walk is skipped but EndFormat still runs, so the two calls stay
    // paired.
    if (!f.HasError())
        VisitDocument(m_pDocument);
    f.EndFormat(true);
    // Header page numbers of the old style need the page count, which only
    // the first run knows; the second run fills them in. The flag stays set,
    // so there is never a third run.
    if (f.m_bSecondPass)
    {
        // Page size, margins and line space are not set again, so this run relies on Reset leaving
        // them in place.
        f.Reset();
        f.BeginFormat(language, true);
        if (!f.HasError())
            VisitDocument(m_pDocument);
        f.EndFormat(true);
    }
}

void PrintVisitorBase::SetUpFormatterPage(int lineSpace)
{
    m_pFormater->SetPageSize(ToInch1200(m_dPageWidth), ToInch1200(m_dPageHeight));
    m_pFormater->SetPageMargin(ToInch1200(m_dLeftMargin), ToInch1200(m_dRightMargin), ToInch1200(m_dTopMargin),
                               ToInch1200(m_dBottomMargin));
    m_pFormater->SetLineSpace(lineSpace);
}

// Headers and footers are laid out before the body, each on a page of its own that is stored in
// the formatter.
void PrintVisitorBase::VisitDocument(UGlyphDocument* doc)
{
    ZUF_ASSERT(doc);
    if (doc == nullptr || !IsFormaterExist() || m_pFormater->HasError())
        return;
    GlyphFormatBase& f = *m_pFormater;
    if (doc->GetHeader() != nullptr)
        SetHeaderFooterPage(f.m_pHeaderPage, doc->GetHeader());
    if (doc->GetFooter() != nullptr)
        SetHeaderFooterPage(f.m_pFooterPage, doc->GetFooter());
    if (doc->GetFirstPageHeader() != nullptr)
        SetHeaderFooterPage(f.m_pFirstHeaderPage, doc->GetFirstPageHeader());
    if (doc->GetFirstPageFooter() != nullptr)
        SetHeaderFooterPage(f.m_pFirstFooterPage, doc->GetFirstPageFooter());
    // SetHeaderFooterPage leaves no current page behind, so after a header or footer the body
    // opens its own first page here.
    if (f.GetCurrentPage() == nullptr)
    {
        f.BeginPage(true);
        f.BeginLine(0);
    }
    VisitContainer(doc);
}

// Lays the paragraph out on a page outside the body and hands that page to the slot.
// VisitParagraph ends with a line open, which is closed before the page is taken.
void PrintVisitorBase::SetHeaderFooterPage(FormatedLogicalPage*& slot, UParagraphGlyph* p_src_paragraph)
{
    ZUF_ASSERT(p_src_paragraph);
    if (p_src_paragraph == nullptr)
        return;
    GlyphFormatBase& f = *m_pFormater;
    if (f.GetCurrentPage() == nullptr)
    {
        f.BeginPage(false);
        f.BeginLine(0);
    }
    VisitParagraph(p_src_paragraph);
    f.EndLine();
    slot = f.GetCurrentPage();
    // Without this the body would continue on the header's page; resetting the index keeps these
    // pages out of the body's count.
    f.SetCurrentPage(nullptr);
    f.ResetPageIndex();
}

void PrintVisitorBase::VisitContainer(UGlyphContainer* container)
{
    ZUF_ASSERT(container);
    if (container == nullptr || !IsFormaterExist() || m_pFormater->HasError())
        return;
    for (UGlyph* child : container->ChildrenList())
        child->Accept(*this);
}

// Expects an open line and leaves one open. Margins and line space are restored at the end, while
// the alignment returns to left whatever it was before.
void PrintVisitorBase::VisitParagraph(UParagraphGlyph* paragraph)
{
    ZUF_ASSERT(paragraph);
    if (paragraph == nullptr || !IsFormaterExist() || m_pFormater->HasError())
        return;
    GlyphFormatBase& f = *m_pFormater;
    if (paragraph->NeedBeginNewPage())
    {
        f.EndLine();
        f.EndPage(true);
        f.BeginPage(true);
        f.BeginLine(0);
    }
    const int alignment = paragraph->Alignment();
    // 1 is right, 2 is centred, and any other value falls back to left.
    f.SetAlignment(alignment == 1   ? GlyphFormatBase::ALIGN_RIGHT
                   : alignment == 2 ? GlyphFormatBase::ALIGN_CENTER
                                    : GlyphFormatBase::ALIGN_LEFT);
    const int lineSpace = f.GetLineSpace();
    int l = 0;
    int r = 0;
    int t = 0;
    int b = 0;
    f.FetchCurrPageMargin(l, r, t, b);
    f.SetLineSpace(ToInch1200(paragraph->LineSpace()));
    // Indents are added to the margins in force, so nested paragraphs move further in: an indent
    // of 10 mm, about 472 units, on a margin of 300 gives about 772.
    f.SetPageMargin(ToInch1200(paragraph->LeftIndent()) + l, ToInch1200(paragraph->RightIndent()) + r, t, b);
    // The spaces go to whichever page is current at the time: the paragraph
    // may have moved on to a new page in between.
    f.SetParagraphSpace(ToInch1200(paragraph->TopSpace()));
    f.EndLine();
    f.BeginLine(0);
    VisitContainer(paragraph);
    f.EndLine();
    f.SetParagraphSpace(ToInch1200(paragraph->BottomSpace()));
    f.BeginLine(0);
    f.SetAlignment(GlyphFormatBase::ALIGN_LEFT);
    f.SetPageMargin(l, r, t, b);
    f.SetLineSpace(lineSpace);
}

// Must name the same codes that have a symbol in UPrintVisitor's table. A code missing here would
// not be cut out as its own run, and one without a symbol would be drawn as a plain byte.
bool PrintVisitorBase::IsSpecialCharacter(unsigned char byte)
{
    // The control codes that stand for symbols; tab, line feed and carriage
    // return are text.
    return (byte >= 4 && byte <= 8) || byte == 11 || byte == 12 || (byte >= 14 && byte <= 31);
}

void PrintVisitorBase::VisitText(UTextGlyph* text)
{
    ZUF_ASSERT(text);
    if (text == nullptr || !IsFormaterExist() || m_pFormater->HasError())
        return;
    GlyphFormatBase& f = *m_pFormater;
    const std::string& s = text->Text();
    const size_t n = s.size();
    GlyphFormatBase::FORMAT_STATUS status = GlyphFormatBase::NO_ERROR_STATUS;
    // Every symbol code is a run of its own, so that the printer can draw
    // it in place of the byte; the runs cut there may take any number of
    // lines.
    constexpr int kAnyLines = 1024;
    // Start of the text not yet formatted. For two letters, a symbol code and two letters, the
    // loop formats bytes 0 to 1, then byte 2, and sets this to 3 for the rest.
    size_t a = 0;
    for (size_t i = 0; i < n; ++i)
    {
        if (!IsSpecialCharacter(static_cast<unsigned char>(s[i])))
            continue;
        if (a < i)
        {
            f.SetTextProperty(text->AscFontAttribute(), text->ExtFontAttribute(), text->Color());
            f.FormatText(s.substr(a, i - a).c_str(), status, kAnyLines);
        }
        f.SetTextProperty(text->AscFontAttribute(), text->ExtFontAttribute(), text->Color());
        f.FormatText(s.substr(i, 1).c_str(), status, kAnyLines);
        a = i + 1;
    }
    // Only the piece after the last symbol code follows the glyph's line limit and automatic font
    // size. Text that ends in a code has no such piece.
    if (a < n)
    {
        f.SetTextProperty(text->AscFontAttribute(), text->ExtFontAttribute(), text->Color());
        const std::string rest = s.substr(a);
        if (text->IsAutoFontSize())
            f.FormatTextAutoFontSize(rest.c_str(), status, text->MaxLines());
        else
            f.FormatText(rest.c_str(), status, text->MaxLines());
    }
}

// Both texts are needed; with either one missing nothing is formatted.
void PrintVisitorBase::VisitCombinedText(UCombinedTextGlyph* glyph)
{
    UTextGlyph* first_text = glyph != nullptr ? glyph->FirstText() : nullptr;
    UTextGlyph* second_text = glyph != nullptr ? glyph->SecondText() : nullptr;
    ZUF_ASSERT(first_text && second_text);
    if (first_text == nullptr || second_text == nullptr || !IsFormaterExist() || m_pFormater->HasError())
        return;
    m_pFormater->FormatCombinedText(first_text, second_text);
}

void PrintVisitorBase::VisitLine(ULineGlyph* line)
{
    ZUF_ASSERT(line);
    if (line == nullptr || !IsFormaterExist() || m_pFormater->HasError())
        return;
    // The scale is a percentage of the usable width: 50 on 8976 units gives a line of 4488.
    // Thickness and spaces come in points.
    m_pFormater->FormatLine(static_cast<int>(UsableWidth() * line->Scale() / 100), PointsToInch1200(line->Width()),
                            PointsToInch1200(line->TopSpace()), PointsToInch1200(line->BottomSpace()),
                            line->Alignment());
}

void PrintVisitorBase::VisitPicture(UPictureGlyph* picture)
{
    ZUF_ASSERT(picture);
    if (picture == nullptr || !IsFormaterExist() || m_pFormater->HasError())
        return;
    const int w0 = picture->OriginalPicture().Width();
    const int h0 = picture->OriginalPicture().Height();
    // A picture without a bitmap takes no room.
    if (w0 < 1)
        return;
    const double W = UsableWidth();
    const double H = UsableHeight();
    // Side margins are percentages of the usable width, top and bottom ones of the usable height,
    // and negative ones count as 0.
    int width = static_cast<int>(W * picture->XScale() / 100);
    const int right = std::max(0, static_cast<int>(W * picture->RightMargin() / 100));
    const int left = std::max(0, static_cast<int>(W * picture->LeftMargin() / 100));
    const int top = std::max(0, static_cast<int>(H * picture->TopMargin() / 100));
    const int bottom = std::max(0, static_cast<int>(H * picture->BottomMargin() / 100));
    if (width < 1)
    {
        // No scale: the bitmap's natural size on the screen.
        const int dpi = RudevUrudev::GetDisplayHorizontalDPI();
        ZUF_ASSERT(dpi > 0);
        // Screen pixels become layout units: a bitmap 192 pixels wide at 96 dpi takes 2400 units,
        // or 2 inches.
        width = dpi > 0 ? static_cast<int>(static_cast<double>(w0) * 1200 / dpi) : 0;
    }
    // The side margins come out of the width, and the height follows the bitmap's proportions.
    // Width 2400 with 100 on either side leaves 2199, and a 192 by 96 bitmap then gets height
    // 1099. The division relies on the earlier test of w0.
    const int m = std::max(0, width - right - left - 1);
    const int height = std::max(0, static_cast<int>(static_cast<double>(m) * h0 / w0));
    m_pFormater->FormatPict(m, height, left, right, top, bottom, picture);
}

// Makes the same page change as a paragraph that asks for a new page, and ends with a line open
// for the next glyph.
void PrintVisitorBase::VisitPageBreaker(UPageBreakGlyph* /*glyph*/)
{
    if (!IsFormaterExist())
        return;
    GlyphFormatBase& f = *m_pFormater;
    f.EndLine();
    f.EndPage(true);
    f.BeginPage(true);
    f.BeginLine(0);
}

// Loop and condition tags take no room: visiting them leaves the formatter as it was.
void PrintVisitorBase::VisitLoopTag(ULoopTagGlyph* /*glyph*/) {}

void PrintVisitorBase::VisitConditionTag(UConditionTagGlyph* /*glyph*/) {}
