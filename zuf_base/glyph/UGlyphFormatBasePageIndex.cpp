// Page numbers: the formatter notes where page-number markers land while it
// lays a run out, and fills in the numbers when the run ends, once the page
// count is known.

#include "CStringFunctions.h"
#include "NLSTranslate.h"
#include "UException.h"
#include "UGlyphFormatBase.h"
#include "UGlyphFormatDC.h"

#include <cstring>
#include <numeric>
#include <string>

namespace
{
// Each marker kind has its own path from note to number. A copied text with the header marker puts
// its line in m_vOldPageIndexLines, a footer text goes into m_vFooterPageIndexTexts, and another
// text holding an '@' becomes a record in m_vNewPageIndexRecords. The three Process methods below
// work through one list apiece and empty it when done.
const char kOldStyleBodyMarker[] = "@PageNum1@";
const char kOldStyleHeaderMarker[] = "@PageNum2@";
const char kFooterMarker[] = "footer";
// Shorter texts cannot hold an old-style marker.
constexpr size_t kOldStyleMarkerLength = 10;

std::string Decimal(int value)
{
    // A 32-bit int takes at most 11 characters with its sign, plus the terminating zero, so 16
    // leaves room.
    char digits[16];
    return Itoa(value, digits);
}

std::string TranslatedPage()
{
    char page[] = "Page";
    return NLSTranslate(page);
}

bool Contains(const std::string& text, const char* what)
{
    return text.find(what) != std::string::npos;
}
} // namespace

void GlyphFormatBase::NoteCopiedPageNumberText(FormatedLinePage* copy, const FormatedLinePage* source,
                                               FormatedTextElement* text)
{
    // The order of the tests matters: the header marker contains '@' too and would otherwise end
    // up among the new-style records.
    if (Contains(text->m_strText, kOldStyleHeaderMarker))
        m_vOldPageIndexLines.push_back(copy);
    else if (Contains(text->m_strText, kFooterMarker))
        m_vFooterPageIndexTexts.push_back(text);
    else if (Contains(text->m_strText, "@"))
    {
        // The header and footer were formatted once with their paragraph's
        // alignment; the copies keep it.
        int32_t alignment = -1;
        for (const PageIndexRecord& record : m_vNewPageIndexRecords)
            if (record.line == source)
            {
                alignment = record.alignment;
                break;
            }
        // The page number is taken now, while the page receiving the copy is being built; at the
        // end of the run m_nCurrPageIndex holds the total instead. An alignment still at -1 means
        // no source record was found, and the line is then not shifted later.
        m_vNewPageIndexRecords.push_back({copy, m_nCurrPageIndex, alignment, 0});
    }
}

int GlyphFormatBase::ReplacePageNumberText(FormatedTextElement* text, const std::string& replacement)
{
    // The old width has to be summed before Clear and AddText replace the character widths. A
    // positive answer means the text got narrower: 400 before and 100 after gives 300.
    const int oldWidth = std::accumulate(text->m_vCharWidths.begin(), text->m_vCharWidths.end(), 0);
    const FormatedTextProperty* property = text->GetTextProperty();
    const FormatedTextProperty fallback;
    if (property == nullptr)
        property = &fallback;
    if (m_pFormatDC != nullptr)
        m_pFormatDC->SetFont(property->m_AscFont, property->m_ExtFont);
    // Measuring comes after SetFont and before AddText, because it leaves the character height and
    // m_vRunWidths that AddText is given.
    const int width = CalculateSpaceNeed(replacement.c_str(), static_cast<int>(replacement.size()));
    text->Clear();
    text->AddText(replacement.c_str(), static_cast<int>(replacement.size()), width, m_nCharHeight, &m_vRunWidths);
    const int newWidth = std::accumulate(text->m_vCharWidths.begin(), text->m_vCharWidths.end(), 0);
    return oldWidth - newWidth;
}

void GlyphFormatBase::ProcessOldFormatHeaderPageIndex()
{
    if (m_vOldPageIndexLines.size() == 1)
    {
        if (!m_bSecondPass)
        {
            // One number on one page says nothing: format again without it.
            m_bSecondPass = true;
            // Returning here skips the clear below, so the note stays in the list. With the flag
            // set, a call that again finds one line replaces nothing and just empties the list.
            return;
        }
    }
    else if (m_vOldPageIndexLines.size() >= 2)
    {
        // The total is the number of noted lines, not m_nCurrPageIndex, so pages without the
        // marker do not count. The second of three lines reads " - 2 / 3 " followed by the
        // translated word.
        const std::string count = Decimal(static_cast<int>(m_vOldPageIndexLines.size()));
        const std::string page = TranslatedPage();
        int index = 0;
        for (FormatedLinePage* line : m_vOldPageIndexLines)
        {
            ++index;
            const std::string replacement = " - " + Decimal(index) + " / " + count + " " + page;
            for (FormatedElementBase* element : line->m_vElements)
            {
                if (!element->IsText())
                    continue;
                auto* text = static_cast<FormatedTextElement*>(element);
                if (text->m_strText.size() < kOldStyleMarkerLength ||
                    (!Contains(text->m_strText, kOldStyleBodyMarker) &&
                     !Contains(text->m_strText, kOldStyleHeaderMarker)))
                    continue;
                const int shrink = ReplacePageNumberText(text, replacement);
                // Half the lost width goes to the left of the line, which keeps a centred text
                // centred. The cast cuts toward zero: a shrink of 101 moves it by 50.
                line->m_nContentOffset += static_cast<int>(shrink * 0.5);
            }
        }
    }
    m_vOldPageIndexLines.clear();
}

void GlyphFormatBase::ProcessOldFormatFooterPageIndex()
{
    if (m_vFooterPageIndexTexts.size() == 1)
    {
        // A lone footer number is blanked at once; unlike the header case this asks for no second
        // pass.
        FormatedTextElement* text_element = m_vFooterPageIndexTexts[0];
        ZUF_ASSERT(text_element);
        if (text_element != nullptr)
            text_element->m_strText.clear();
    }
    else if (m_vFooterPageIndexTexts.size() >= 2)
    {
        const std::string tail = " / " + Decimal(static_cast<int>(m_vFooterPageIndexTexts.size())) + TranslatedPage();
        int index = 0;
        for (FormatedTextElement* text_element : m_vFooterPageIndexTexts)
        {
            ++index;
            ZUF_ASSERT(text_element);
            if (text_element != nullptr)
                text_element->m_strText = Decimal(index) + tail;
        }
    }
    m_vFooterPageIndexTexts.clear();
}

void GlyphFormatBase::ProcessNewFormatHeaderFooterPageIndex()
{
    const std::string page = TranslatedPage();
    for (const PageIndexRecord& record : m_vNewPageIndexRecords)
    {
        ZUF_ASSERT(record.line);
        if (record.line == nullptr)
            continue;
        for (FormatedElementBase* element : record.line->m_vElements)
        {
            if (!element->IsText())
                continue;
            auto* text = static_cast<FormatedTextElement*>(element);
            const size_t first = text->m_strText.find('@');
            const size_t last = text->m_strText.rfind('@');
            // A token needs two different '@' signs. A line noted twice does no harm either: after
            // the first visit its replaced text has no '@' left and is skipped.
            if (first == std::string::npos || first == last)
                continue;
            // For "@Page No.@" the signs are at 0 and 9, so 8 characters from position 1 give
            // "Page No.". An unknown token leaves the text as it is.
            const std::string token = text->m_strText.substr(first + 1, last - first - 1);
            std::string replacement;
            if (token == "Page No./Total Page")
                replacement = Decimal(record.pageIndex) + " / " + Decimal(m_nCurrPageIndex) + " " + page;
            else if (token == "Page No.")
                replacement = Decimal(record.pageIndex);
            else if (token == "Total Page")
                replacement = Decimal(m_nCurrPageIndex);
            else
                continue;
            const int shrink = ReplacePageNumberText(text, replacement);
            // A right-aligned line moves by the whole shrink to keep its right edge, a centred one
            // by half: 300 gives 300 or 150. Left-aligned lines and those with alignment -1 stay
            // put.
            if (record.alignment == ALIGN_RIGHT)
                record.line->m_nContentOffset += shrink;
            else if (record.alignment == ALIGN_CENTER)
                record.line->m_nContentOffset += static_cast<int>(shrink * 0.5);
        }
    }
    m_vNewPageIndexRecords.clear();
}
