/*
 * Lays out a report as a list of finished pages, working on one open line of one open page at a
 * time. BeginFormat opens both; text, rules and pictures go into the line. EndLine aligns the
 * line, breaks the page if needed and adds the line to the page, and EndPage moves the page to the
 * finished list. Errors wait in a status until ShowErrorStatus reports them.
 */
#include "UGlyphFormatBase.h"

#include "NLSTranslate.h"
#include "UException.h"
#include "UGlobalCharsetCodec.h"
#include "UGlyphFormatDC.h"
#include "UPictureGlyph.h"
#include "USelectionPromptManager.h"

#include <algorithm>

int32_t GlyphFormatBase::s_ReportAutoSizeMinLimit = 14;
const char GlyphFormatBase::s_brkSymbol[] = " ,.;:!?\n\t-_";

GlyphFormatBase::GlyphFormatBase(UGlyphFormatDC* device, bool ownsDevice)
    : m_pFormatDC(device), m_bOwnsFormatDC(ownsDevice)
{
}

GlyphFormatBase::~GlyphFormatBase()
{
    Reset();
    if (m_bOwnsFormatDC)
        delete m_pFormatDC;
}

void GlyphFormatBase::Reset()
{
    for (FormatedLogicalPage* page : m_vFormatedPages)
        delete page;
    m_vFormatedPages.clear();
    // A first-page header or footer that page 1 has taken over is null here, so it is not deleted
    // twice.
    for (FormatedLogicalPage** slot : {&m_pHeaderPage, &m_pFooterPage, &m_pFirstHeaderPage, &m_pFirstFooterPage})
    {
        delete *slot;
        *slot = nullptr;
    }
    // An open line is not yet a child of its page.
    delete m_pLinePage;
    m_pLinePage = nullptr;
    if (m_pCurrPage != nullptr)
    {
        // An open row or cell joins its parent's children only when it is
        // closed: free each open one, then the physical page holds the rest.
        FormatedPageBase* page = m_pCurrPage;
        // Works outwards from the innermost open page, reading the parent before the page goes. An
        // open cell in an open row is deleted first, then the row, then the physical page; a page
        // its parent already lists is left to the parent's destructor.
        while (page != nullptr)
        {
            FormatedPageBase* parent = page->m_pParent;
            const auto* holder = static_cast<const FormatedLogicalPage*>(parent);
            const bool held = holder != nullptr && std::find(holder->m_vChildren.begin(), holder->m_vChildren.end(),
                                                             page) != holder->m_vChildren.end();
            if (!held)
                delete page;
            page = parent;
        }
        m_pCurrPage = nullptr;
    }
    // The table state points into the pages just destroyed.
    m_vCurrRowCells.clear();
    m_vPrevRowCells.clear();
    m_vRowSpanCells.clear();
    m_vColCells.clear();
    ResetFirstRowPage();
}

void GlyphFormatBase::BeginFormat(int language, bool restartNumbering)
{
    m_nLanguage = language;
    if (restartNumbering)
    {
        m_vOldPageIndexLines.clear();
        m_vFooterPageIndexTexts.clear();
        m_vNewPageIndexRecords.clear();
    }
    // A device that is not ready is recorded, but the page and line are still opened, so the calls
    // that follow find both.
    ZUF_ASSERT(m_pFormatDC != nullptr);
    if (m_pFormatDC == nullptr || !m_pFormatDC->CreateDC())
        m_nErrorStatus = PRINTER_NOT_READY;
    BeginPage(false);
    BeginLine(0);
    if (m_pLinePage != nullptr)
    {
        // This second element becomes the current one, so text uses the default fonts until
        // SetTextProperty opens another.
        const FormatedTextProperty defaultProperty;
        m_pLinePage->OpenTextElement(&defaultProperty);
    }
}

void GlyphFormatBase::EndFormat(bool doNumbering)
{
    // The line has to join its page before the page is closed, and EndLine may itself start one
    // more page. Numbering comes last, when the finished pages are all listed.
    EndLine();
    EndPage(true);
    if (m_pFormatDC != nullptr)
        m_pFormatDC->RealseDC();
    if (doNumbering)
    {
        ProcessOldFormatHeaderPageIndex();
        ProcessOldFormatFooterPageIndex();
        ProcessNewFormatHeaderFooterPageIndex();
    }
}

void GlyphFormatBase::LogError(FORMAT_STATUS status, bool ignore)
{
    if (!ignore && status != NO_ERROR_STATUS)
        m_nErrorStatus = status;
}

void GlyphFormatBase::ShowErrorStatus()
{
    if (m_nErrorStatus == NO_ERROR_STATUS)
        return;
    char fontError[] = "Font error happened when formatting! Please check and try again.";
    char printerError[] = "Printer is not ready, please check and try again.";
    char otherError[] = "Error happened when formatting.";
    char* text = m_nErrorStatus == FONT_ERROR          ? fontError
                 : m_nErrorStatus == PRINTER_NOT_READY ? printerError
                                                       : otherError;
    ZufErrorBox(NLSTranslate(text));
    m_nErrorStatus = NO_ERROR_STATUS;
}

// With a physical page open, or none at all, the size also becomes the default that BeginPage
// gives to new pages.
void GlyphFormatBase::SetPageSize(int width, int height)
{
    if (m_pCurrPage != nullptr)
    {
        m_pCurrPage->m_nWidth = width;
        m_pCurrPage->m_pageHeight = height;
        // A row or cell keeps its size to itself.
        if (m_pCurrPage->m_pParent != nullptr)
            return;
    }
    m_nPageWidth = width;
    m_nPageHeight = height;
}

// Follows the same rule as SetPageSize. A line already open keeps its position and width, which
// BeginLine took from the old margins.
void GlyphFormatBase::SetPageMargin(int left, int right, int top, int bottom)
{
    if (m_pCurrPage != nullptr)
    {
        m_pCurrPage->m_nLeftMargin = left;
        m_pCurrPage->m_nRightMargin = right;
        m_pCurrPage->m_nTopMargin = top;
        m_pCurrPage->m_nBottomMargin = bottom;
        if (m_pCurrPage->m_pParent != nullptr)
            return;
    }
    m_nLeftMargin = left;
    m_nRightMargin = right;
    m_nTopMargin = top;
    m_nBottomMargin = bottom;
}

void GlyphFormatBase::FetchPageSize(int& width, int& height) const
{
    width = m_nPageWidth;
    height = m_nPageHeight;
}

void GlyphFormatBase::FetchPageMargin(int& left, int& right, int& top, int& bottom) const
{
    left = m_nLeftMargin;
    right = m_nRightMargin;
    top = m_nTopMargin;
    bottom = m_nBottomMargin;
}

// Reads the open page, which may be a row or cell, not the default. With no page open the
// arguments stay untouched.
void GlyphFormatBase::FetchCurrPageSize(int& width, int& height) const
{
    ZUF_ASSERT(m_pCurrPage);
    if (m_pCurrPage == nullptr)
        return;
    width = m_pCurrPage->m_nWidth;
    height = m_pCurrPage->m_pageHeight;
}

void GlyphFormatBase::FetchCurrPageMargin(int& left, int& right, int& top, int& bottom) const
{
    ZUF_ASSERT(m_pCurrPage);
    if (m_pCurrPage == nullptr)
        return;
    left = m_pCurrPage->m_nLeftMargin;
    right = m_pCurrPage->m_nRightMargin;
    top = m_pCurrPage->m_nTopMargin;
    bottom = m_pCurrPage->m_nBottomMargin;
}

// Moves the next line down, as BeginLine takes its y from the used height. A page that counted as
// empty still does.
void GlyphFormatBase::SetParagraphSpace(int h)
{
    ZUF_ASSERT(m_pCurrPage);
    if (m_pCurrPage != nullptr)
        m_pCurrPage->m_nUsedHeight += h;
}

// Without asCopy the page takes the slot itself, and the caller must then null its pointer or
// Reset would delete it again. The checks of PushPage are bypassed, so lack of room refuses
// nothing.
void GlyphFormatBase::PlaceHeaderFooter(FormatedLogicalPage* slot, bool asCopy, bool header)
{
    if (slot == nullptr || slot->m_vChildren.empty())
        return;
    FormatedLogicalPage* page = slot;
    if (asCopy)
    {
        auto* new_page = new FormatedLogicalPage(m_pCurrPage, slot, this);
        ZUF_ASSERT(new_page);
        page = new_page;
    }
    page->m_pParent = m_pCurrPage;
    if (header)
        page->m_pageHeight = page->m_nUsedHeight + page->m_nTopMargin;
    else
        page->m_nY = m_pCurrPage->m_pageHeight - slot->m_nTopMargin - m_pCurrPage->m_nBottomMargin;
    m_pCurrPage->m_vChildren.push_back(page);
    // A header 700 high at y 0 over a top margin of 500 raises the used height to 200, so
    // BeginLine puts the first line at 200 + 500 = 700. One only 400 high leaves the used height
    // at 0 and the line at 500.
    m_pCurrPage->NoteChildPlaced(page->m_nX, page->m_nY, page->m_nWidth, page->m_pageHeight, false);
    if (header && asCopy)
        m_nHeaderBottom = page->m_nY + page->m_pageHeight;
}

void GlyphFormatBase::BeginPage(bool withHeaderFooter)
{
    ZUF_ASSERT(m_pCurrPage == NULL);
    if (m_pCurrPage != nullptr)
        return;
    m_pCurrPage = new FormatedLogicalPage(nullptr);
    m_pCurrPage->m_nWidth = m_nPageWidth;
    m_pCurrPage->m_pageHeight = m_nPageHeight;
    m_pCurrPage->m_nLeftMargin = m_nLeftMargin;
    m_pCurrPage->m_nRightMargin = m_nRightMargin;
    m_pCurrPage->m_nTopMargin = m_nTopMargin;
    m_pCurrPage->m_nBottomMargin = m_nBottomMargin;
    ++m_nCurrPageIndex;
    if (!withHeaderFooter)
        return;
    if (m_nCurrPageIndex == 1)
    {
        // Page 1 takes the first-page header itself; from now on it owns it.
        if (m_pFirstHeaderPage != nullptr && !m_pFirstHeaderPage->m_vChildren.empty())
        {
            PlaceHeaderFooter(m_pFirstHeaderPage, false, true);
            m_pFirstHeaderPage = nullptr;
        }
    }
    else
        PlaceHeaderFooter(m_pHeaderPage, true, true);
}

void GlyphFormatBase::EndPage(bool withHeaderFooter)
{
    ZUF_ASSERT(m_pCurrPage);
    if (m_pCurrPage == nullptr)
        return;
    // An open row or cell must be closed first; only a physical page can join the finished list.
    ZUF_ASSERT(m_pCurrPage->m_pParent == NULL);
    if (m_pCurrPage->m_pParent != nullptr)
        return;
    if (withHeaderFooter)
    {
        // Page 1 has no fallback: without a first-page footer it gets none, even if m_pFooterPage
        // is filled.
        if (m_nCurrPageIndex == 1)
        {
            if (m_pFirstFooterPage != nullptr && !m_pFirstFooterPage->m_vChildren.empty())
            {
                PlaceHeaderFooter(m_pFirstFooterPage, false, false);
                m_pFirstFooterPage = nullptr;
            }
        }
        else
            PlaceHeaderFooter(m_pFooterPage, true, false);
    }
    m_vFormatedPages.push_back(m_pCurrPage);
    m_pCurrPage = nullptr;
}

// The line starts at the used height plus the top margin, and its width leaves out the page
// margins. It knows its page as parent but is not among the children until EndLine adds it.
void GlyphFormatBase::BeginLine(int extraSpace)
{
    ZUF_ASSERT(m_pLinePage == NULL);
    ZUF_ASSERT(m_pCurrPage != NULL);
    if (m_pLinePage != nullptr || m_pCurrPage == nullptr)
        return;
    m_pLinePage = new FormatedLinePage(m_pCurrPage);
    m_pLinePage->m_nX = m_pCurrPage->m_nLeftMargin;
    m_pLinePage->m_nY = m_pCurrPage->m_nUsedHeight + m_pCurrPage->m_nTopMargin + extraSpace;
    m_pLinePage->m_nWidth = m_pCurrPage->m_nWidth - m_pCurrPage->m_nRightMargin - m_pCurrPage->m_nLeftMargin;
    m_pLinePage->OpenTextElement(&m_CurrTextProperty);
}

void GlyphFormatBase::ForgetLine(const FormatedLinePage* line)
{
    m_vOldPageIndexLines.erase(std::remove(m_vOldPageIndexLines.begin(), m_vOldPageIndexLines.end(), line),
                               m_vOldPageIndexLines.end());
    m_vNewPageIndexRecords.erase(std::remove_if(m_vNewPageIndexRecords.begin(), m_vNewPageIndexRecords.end(),
                                                [line](const PageIndexRecord& r) { return r.line == line; }),
                                 m_vNewPageIndexRecords.end());
}

void GlyphFormatBase::EndLine()
{
    ZUF_ASSERT(m_pLinePage);
    if (m_pLinePage == nullptr)
        return;
    FormatedLinePage* line = m_pLinePage;
    m_pLinePage = nullptr;
    if (m_pCurrPage == nullptr)
    {
        ForgetLine(line);
        delete line;
        return;
    }
    if (line->m_vElements.empty())
    {
        m_pCurrPage->m_nUsedHeight += m_nLineSpace + m_nCharHeight;
        m_pCurrPage->RemovePage(line);
        // Page-number notes must not outlive the line they point into.
        ForgetLine(line);
        delete line;
        return;
    }

    // Text elements that hold text all get the largest height among them: 40 and 52 become 52 and
    // 52. Pictures, rules and empty text elements neither count nor change.
    int32_t textHeight = 0;
    for (FormatedElementBase* element : line->m_vElements)
        if (element->IsText() && !static_cast<FormatedTextElement*>(element)->m_strText.empty())
            textHeight = std::max(textHeight, element->m_nHeight);
    for (FormatedElementBase* element : line->m_vElements)
        if (element->IsText() && !static_cast<FormatedTextElement*>(element)->m_strText.empty())
            element->m_nHeight = textHeight;

    // For width 6000, used width 2000, left margin 100 and right margin 200, right alignment
    // starts at 3800, centring at 100 + 3700 / 2 = 1950 and left at 100. The max keeps content
    // that is too wide from starting before the left margin.
    if (m_nAlignment == ALIGN_RIGHT)
        line->m_nContentOffset =
            std::max(line->m_nLeftMargin, line->m_nWidth - line->m_nUsedWidth - line->m_nRightMargin);
    else if (m_nAlignment == ALIGN_CENTER)
        line->m_nContentOffset = std::max(
            line->m_nLeftMargin,
            line->m_nLeftMargin +
                (line->m_nWidth - line->m_nUsedWidth - line->m_nRightMargin - line->m_nLeftMargin) / 2);
    else
        line->m_nContentOffset = line->m_nLeftMargin;

    line->m_pageHeight = line->m_nUsedHeight + line->m_nBottomMargin + line->m_nTopMargin;
    line->m_nBaseline = std::max(line->m_nTopMargin, line->m_pageHeight - line->m_nBottomMargin);

    // On a page 1000 high with bottom margin 100, a line at y 850 stays at height 50 and moves at
    // 51. It moves whole and is not tested again, so a line taller than a page is still placed.
    if (m_bAutoPageBreak && !m_pCurrPage->m_bEmpty && line->m_pageHeight != 0 &&
        line->m_nY + line->m_pageHeight > m_pCurrPage->m_pageHeight - m_pCurrPage->m_nBottomMargin)
    {
        EndPage(true);
        BeginPage(true);
        if (m_pCurrPage == nullptr)
        {
            ForgetLine(line);
            delete line;
            return;
        }
        line->m_pParent = m_pCurrPage;
        // The old y belonged to the previous page; here the line starts below the header, without
        // the extra space BeginLine was given.
        line->m_nY = m_pCurrPage->m_nUsedHeight + m_pCurrPage->m_nTopMargin;
        auto* text = new FormatedTextElement();
        text->SetTextProperty(&m_CurrTextProperty);
        line->m_vElements.insert(line->m_vElements.begin(), text);
        line->m_pCurrTextElement = text;
    }
    m_pCurrPage->m_vChildren.push_back(line);
    m_pCurrPage->NoteChildPlaced(line->m_nX, line->m_nY, line->m_nWidth, line->m_pageHeight, false);
}

void GlyphFormatBase::EndLineAligned(Alignment alignment)
{
    const Alignment saved = m_nAlignment;
    m_nAlignment = alignment;
    EndLine();
    m_nAlignment = saved;
}

// Only direct children are moved: deeper pages are measured from their parent and shift along with
// it.
void GlyphFormatBase::VerticalAlignCellPage(FormatedLogicalPage* page, int dy)
{
    if (page == nullptr)
        return;
    for (FormatedPageBase* child : page->m_vChildren)
        child->m_nY += dy;
}

void GlyphFormatBase::SetTextProperty(const UFontAttribute& ascii, const UFontAttribute& extended,
                                      unsigned int colour)
{
    ZUF_ASSERT(m_pLinePage);
    if (m_pLinePage == nullptr || m_pFormatDC == nullptr)
        return;
    // The device takes the fonts first, so that later measuring matches the property stored with
    // the text. If it refuses, the line keeps its current element.
    if (!m_pFormatDC->SetFont(ascii, extended))
    {
        m_nErrorStatus = FONT_ERROR;
        return;
    }
    // A pending error blocks the new element until ShowErrorStatus clears it.
    if (m_nErrorStatus != NO_ERROR_STATUS)
        return;
    m_CurrTextProperty = FormatedTextProperty(ascii, extended, colour);
    m_pLinePage->OpenTextElement(&m_CurrTextProperty);
}

// A multi-byte character cut off by the terminator counts just the bytes present: two bytes
// announced but NUL in second place gives 1. The result is at least 1, so a loop stepping by it
// moves on.
int GlyphFormatBase::CharBytes(const char* p)
{
    const int size = UGlobalCharsetCodec::Instance()->CharSize(p);
    for (int i = 1; i < size; ++i)
        if (p[i] == '\0')
            return i;
    return std::max(size, 1);
}

// The first character picks the font for the whole run, so a run should hold either single-byte or
// multi-byte characters. The result is the width of the run measured as one piece, or -1 when
// measuring fails; on success m_vRunWidths receives one width per character.
int GlyphFormatBase::CalculateSpaceNeed(const char* text, int len)
{
    ZUF_ASSERT(len >= 0);
    if (len < 0 || text == nullptr || m_pFormatDC == nullptr)
        return 0;
    const int length = len;
    const bool ascii = UGlobalCharsetCodec::Instance()->CharSize(text) == 1;
    if (!(ascii ? m_pFormatDC->UseAscFont() : m_pFormatDC->UseExtFont()))
        return 0;
    long width = 0;
    long height = 0;
    if (!m_pFormatDC->ReturnStringSize(text, length, width, height))
    {
        m_nErrorStatus = FONT_ERROR;
        return -1;
    }
    int charWidth = 0;
    int charHeight = 0;
    if (m_pFormatDC->ReturnCharSize(charWidth, charHeight))
        m_nCharHeight = charHeight;
    m_vRunWidths.clear();
    for (int i = 0; i < length && text[i] != '\0';)
    {
        const int size = std::min(CharBytes(text + i), length - i);
        long w = 0;
        long h = 0;
        m_pFormatDC->ReturnStringSize(text + i, size, w, h);
        m_vRunWidths.push_back(static_cast<int32_t>(w));
        i += size;
    }
    return static_cast<int>(width);
}

void GlyphFormatBase::SetCharSize()
{
    int width = 0;
    int height = 0;
    if (m_pFormatDC == nullptr || !m_pFormatDC->ReturnCharSize(width, height))
    {
        m_nErrorStatus = FONT_ERROR;
        return;
    }
    m_nCharWidth = width;
    m_nCharHeight = height;
}

// The rule gets a line of its own, between the line ended first and the fresh one opened last. A
// rule longer than the free width is left out.
void GlyphFormatBase::FormatLine(int length, int thickness, int spaceAbove, int spaceBelow, int alignment)
{
    ZUF_ASSERT(m_pLinePage);
    if (m_pLinePage == nullptr)
        return;
    EndLine();
    BeginLine(0);
    if (m_pLinePage == nullptr)
        return;
    FormatedLinePage* line = m_pLinePage;
    if (line->FreeWidth() >= length)
    {
        auto* rule = new FormatedLineElement(thickness, length, spaceAbove, spaceBelow);
        line->m_vElements.push_back(rule);
        // Counts the length, not Width(), which for a rule is its thickness; the alignment depends
        // on this sum.
        line->m_nUsedWidth += length;
        line->m_pCurrTextElement = nullptr;
        line->m_nUsedHeight = std::max(line->m_nUsedHeight, rule->m_nHeight);
    }
    EndLineAligned(static_cast<Alignment>(alignment));
    BeginLine(0);
}

void GlyphFormatBase::FormatPict(int width, int height, int padLeft, int padRight, int padTop, int padBottom,
                                 UPictureGlyph* picture)
{
    ZUF_ASSERT(picture);
    ZUF_ASSERT(m_pLinePage);
    if (picture == nullptr || m_pLinePage == nullptr || m_pCurrPage == nullptr)
        return;
    const int w0 = picture->OriginalPicture().Width();
    const int h0 = picture->OriginalPicture().Height();
    // Scaling divides by the bitmap's own size: an empty bitmap has no shape
    // to keep and is left out.
    ZUF_ASSERT_MSG(w0 > 0 && h0 > 0, "a picture without pixels is not placed");
    if (w0 <= 0 || h0 <= 0)
        return;
    // Asked for 4000 by 2000 from a 400 by 200 bitmap, with no padding and 3000 of room, the
    // picture becomes 3000 by 200 * 3000 / 400 = 1500. A size that fits is kept as asked.
    if (m_pLinePage->m_nWidth - m_pLinePage->m_nRightMargin - m_pLinePage->m_nLeftMargin <
        width + padLeft + padRight)
    {
        width = std::max(1, m_pCurrPage->m_nWidth - m_pCurrPage->m_nRightMargin - m_pCurrPage->m_nLeftMargin -
                                padLeft - padRight);
        height = std::max(1, static_cast<int>(static_cast<double>(h0) * width / w0));
    }
    // The height limit comes second and from the default page size, not from an open row or cell:
    // with 1200 usable, 3000 by 1500 shrinks to 2400 by 1200.
    const int usableHeight = m_nPageHeight - m_nBottomMargin - m_nTopMargin;
    if (usableHeight < padTop + height + padBottom)
    {
        height = std::max(1, usableHeight - padTop - padBottom);
        width = std::max(1, static_cast<int>(static_cast<double>(w0) * height / h0));
    }
    const int needed = padLeft + width + padRight;
    if (m_pLinePage->FreeWidth() < needed)
    {
        EndLine();
        BeginLine(m_nLineSpace);
    }
    // Both limits stop at 1, so large padding can still ask for more than a whole line has; such a
    // picture is dropped.
    if (m_pLinePage == nullptr || m_pLinePage->FreeWidth() < needed)
        return;
    m_pLinePage->m_vElements.push_back(
        new FormatedPictElement(width, height, padLeft, padRight, padTop, padBottom, picture));
    m_pLinePage->m_pCurrTextElement = nullptr;
    m_pLinePage->m_nUsedWidth += needed;
    m_pLinePage->m_nUsedHeight = std::max(m_pLinePage->m_nUsedHeight, padTop + height + padBottom);
}
