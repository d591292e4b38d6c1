// Line breaking: how the formatter cuts text into words and characters,
// wraps it over lines, cuts it off at a line limit and shrinks it to fit.

#include "UException.h"
#include "UGlobalCharsetCodec.h"
#include "UGlyphFormatBase.h"
#include "UGlyphFormatDC.h"
#include "UTextGlyph.h"

#include <cstring>
#include <numeric>
#include <string>

namespace
{
constexpr int kChineseLanguage = 13;
// Still an ordinary limit: FormatText compares its count with it, so the 1024th counted line break
// cuts the text off.
constexpr int kNoLineLimit = 1024;
// This marker is searched for anywhere in a text, while the tokens below count only when they are
// the whole text.
const char kOldStyleBodyMarker[] = "@PageNum1@";
const char* const kWholeTextTokens[] = {"@Page No./Total Page@", "@Page No.@", "@Total Page@"};

bool HasHighBit(char c)
{
    // Plain char may be signed, so the byte is made unsigned before its top bit is tested.
    return (static_cast<unsigned char>(c) & 0x80) != 0;
}

// The terminating zero counts as a break symbol.
bool IsBreakSymbol(char c)
{
    return c == '\0' || std::strchr(GlyphFormatBase::s_brkSymbol, c) != nullptr;
}

// Adds the widths from index `from` to the end. A start past the end is clamped and gives 0; {5,
// 6, 7} from 1 gives 13.
int SumOf(const std::vector<int32_t>& widths, size_t from = 0)
{
    return std::accumulate(widths.begin() + static_cast<std::ptrdiff_t>(std::min(from, widths.size())),
                           widths.end(), 0);
}
} // namespace

// Walks the text once and hands each newline, tab, multi-byte run or Latin word to its own helper.
// A return for a null text or a lost line leaves status as the caller set it, so callers must give
// it a value first.
void GlyphFormatBase::FormatText(const char* text, FORMAT_STATUS& status, int lineLimit)
{
    ZUF_ASSERT(m_pLinePage);
    if (text == nullptr || m_pLinePage == nullptr)
        return;
    const bool oldStyleMarker = std::strstr(text, kOldStyleBodyMarker) != nullptr;
    // The second pass leaves the single old-style number out altogether.
    if (oldStyleMarker && m_bSecondPass)
        return;

    int lines = 0;
    const char* p = text;
    while (*p != '\0')
    {
        // EndLine and BeginLine replace the current line, so it is checked again before each
        // piece.
        if (m_pLinePage == nullptr)
            return;
        if (*p == '\n')
        {
            // The break is counted before it is made: with a limit of 1 the first newline already
            // ends the text, and a last element "abc" becomes "ab...".
            if (++lines == lineLimit)
            {
                CutOffText(false);
                status = TEXT_CUT_OFF;
                return;
            }
            PushLine("\n", 1, 1);
            EndLine();
            BeginLine(m_nLineSpace);
            ++p;
        }
        else if (*p == '\t')
        {
            // A tab is four spaces wherever it stands, with no tab stops. Spaces that do not fit
            // are not carried to the next line.
            PushLine("    ", 4, 1);
            ++p;
        }
        else if (HasHighBit(*p))
        {
            const char* end = BreakEastString(p);
            if (!PushOverLines(p, static_cast<int>(end - p), 2, lineLimit, lines, status))
                return;
            p = end;
        }
        else
        {
            const char* end = BreakWestString(p);
            // PushWestWord returns nothing; that the limit was reached shows only in the counter,
            // which is why it is compared right after the call.
            PushWestWord(text, p, static_cast<int>(end - p), lineLimit, lines, status);
            if (lines == lineLimit)
                return;
            p = end;
        }
    }

    if (m_pLinePage == nullptr)
        return;
    if (oldStyleMarker)
    {
        // The line remembered is the one the text ended on, which need not be the one it started
        // on.
        m_vOldPageIndexLines.push_back(m_pLinePage);
        status = NO_ERROR_STATUS;
        return;
    }
    // One '@' anywhere in the text is enough for a record. The free width is taken after the text
    // was placed, so it is the room left beside it.
    if (std::strchr(text, '@') != nullptr)
        m_vNewPageIndexRecords.push_back(
            {m_pLinePage, m_nCurrPageIndex, static_cast<int32_t>(m_nAlignment), m_pLinePage->FreeWidth()});
    status = NO_ERROR_STATUS;
}

// Returns the end of the word, exclusive. The first character is taken whatever it is, so the
// caller always moves on and a break symbol opens the word after it: if the space is one, "ab cd"
// gives "ab" and " cd". The word must not be empty.
const char* GlyphFormatBase::BreakWestString(const char* word) const
{
    // Only an '@' at the very start opens a marker. Up to the closing '@' break symbols are
    // ignored, so "@Page No.@" stays one word; without a closing '@' the word runs to the end of
    // the text.
    bool inMarker = *word == '@';
    const char* p = word + CharBytes(word);
    while (*p != '\0')
    {
        if (inMarker)
        {
            if (*p == '@')
                inMarker = false;
            p += CharBytes(p);
            continue;
        }
        if (IsBreakSymbol(*p))
            break;
        // In Chinese text every character of a multi-byte run is a place to
        // break, so a Latin word ends where such a run begins.
        if (m_nLanguage == kChineseLanguage && HasHighBit(*p))
            break;
        p += CharBytes(p);
    }
    return p;
}

const char* GlyphFormatBase::BreakEastString(const char* run) const
{
    const char* p = run;
    // Stepping by whole characters tests lead bytes only, so a trailing byte without the high bit
    // does not end the run.
    while (HasHighBit(*p))
        p += CharBytes(p);
    return p;
}

// Returns false once the limit is reached, and the caller must then stop placing text. With a
// limit of 3, two breaks are made and the third cuts the third line off.
bool GlyphFormatBase::NextLineOrCutOff(int lineLimit, int& lineCounter, FORMAT_STATUS& status)
{
    if (++lineCounter == lineLimit)
    {
        CutOffText(true);
        status = TEXT_CUT_OFF;
        return false;
    }
    EndLine();
    BeginLine(m_nLineSpace);
    return true;
}

// Returns false only when the text was cut off. If 4 bytes fit on each line, a run of 10 is placed
// as 4, 4 and 2, with two breaks counted. `unit` is the least number of bytes per step in
// PushLine.
bool GlyphFormatBase::PushOverLines(const char* text, int length, int unit, int lineLimit, int& lineCounter,
                                    FORMAT_STATUS& status)
{
    int placed = PushLine(text, length, unit);
    if (placed == 0)
    {
        // Nothing fitted on the rest of the current line: start a new one.
        if (!NextLineOrCutOff(lineLimit, lineCounter, status))
            return false;
        placed = PushLine(text, length, unit);
    }
    length -= placed;
    // The test on `placed` ends the loop when even a fresh line takes nothing; without it, lines
    // would be opened until the limit.
    while (placed > 0 && length > 0)
    {
        if (!NextLineOrCutOff(lineLimit, lineCounter, status))
            return false;
        text += placed;
        placed = PushLine(text, length, unit);
        length -= placed;
    }
    return true;
}

// Tries in turn: the current line, a whole page-number token on a new line, a split over lines,
// and last a move to the next line. `word` must point into the text at `textStart`, because the
// character before it may be read.
void GlyphFormatBase::PushWestWord(const char* textStart, const char* word, int length, int lineLimit,
                                   int& lineCounter, FORMAT_STATUS& status)
{
    ZUF_ASSERT(m_pLinePage);
    if (m_pLinePage == nullptr)
        return;
    // Measuring also fills m_vRunWidths with the widths of these characters, so nothing else may
    // be measured between this call and the push that uses them.
    int width = CalculateSpaceNeed(word, length);
    if (m_pLinePage->PushText(word, length, width, m_nCharHeight, &m_vRunWidths))
        return;

    for (const char* token : kWholeTextTokens)
    {
        // The whole text is compared, not the word. BreakWestString keeps a marker together, so
        // the width measured for the word is also that of the text pushed below.
        if (std::strcmp(textStart, token) != 0)
            continue;
        // A page-number token moves to the next line whole, and is not
        // counted against the line limit.
        EndLine();
        BeginLine(m_nLineSpace);
        if (m_pLinePage != nullptr)
            m_pLinePage->PushText(textStart, static_cast<int>(std::strlen(textStart)), width, m_nCharHeight,
                                  &m_vRunWidths);
        return;
    }

    // The measure is an empty line without its margins: with a width of 100 and margins of 10
    // each, a word of 80 moves on whole and one of 81 is split.
    if (m_pLinePage->m_nWidth - m_pLinePage->m_nRightMargin - m_pLinePage->m_nLeftMargin < width)
    {
        // Wider than a whole line: split it over as many lines as it needs.
        PushOverLines(word, length, 1, lineLimit, lineCounter, status);
        return;
    }

    // The first test keeps word[-1] inside the text; word[1] is at worst the terminating zero. A
    // symbol with break symbols on both sides does not hang.
    if (word != textStart && IsBreakSymbol(word[0]) && (!IsBreakSymbol(word[-1]) || !IsBreakSymbol(word[1])))
    {
        // The break symbol hangs over the right margin of the full line
        // rather than starting the next one.
        const std::vector<int32_t> hanging(1, 0);
        // Width 0 leaves the line's width unchanged, and the single zero in `hanging` keeps the
        // character widths in step with it.
        m_pLinePage->PushText(word, 1, 0, m_nCharHeight, &hanging);
        ++word;
        if (*word != '\0')
        {
            // The symbol was the whole word, so no line is opened here; the next word wraps by
            // itself if it has to.
            if (--length == 0)
                return;
            // The rest is measured again, since both the width and m_vRunWidths still include the
            // symbol.
            width = CalculateSpaceNeed(word, length);
        }
    }
    if (++lineCounter == lineLimit)
    {
        // The last permitted line is first filled with as much of the word as fits, so that the
        // dots replace text at its end.
        PushLine(word, length, 1);
        CutOffText(true);
        status = TEXT_CUT_OFF;
        return;
    }
    EndLine();
    BeginLine(m_nLineSpace);
    if (m_pLinePage != nullptr)
        m_pLinePage->PushText(word, length, width, m_nCharHeight, &m_vRunWidths);
}

// Returns the number of bytes placed, which may be less than `length`. 0 means there was room but
// not for the first step, and PushOverLines then tries a new line; -1 means nothing could be
// tried.
int GlyphFormatBase::PushLine(const char* text, int length, int unit)
{
    ZUF_ASSERT(m_pLinePage);
    if (m_pLinePage == nullptr || text == nullptr)
        return -1;
    const int width = CalculateSpaceNeed(text, length);
    if (width < 0)
        return -1;
    if (m_pLinePage->PushText(text, length, width, m_nCharHeight, &m_vRunWidths))
        return length;
    const int free = m_pLinePage->FreeWidth();
    if (free <= 0)
        return -1;

    // The longest prefix that fits, tried in steps of whole characters so
    // that no character is ever printed in halves. The unit only says how
    // wide a step is at least.
    int fitting = 0;
    // With 25 free and letters 10 wide, prefixes of 1 and 2 fit and 3 needs 30, so 2 is kept. The
    // full length is not tried again, as PushText has just refused it.
    for (int k = 0; k < length;)
    {
        if (k > 0 && CalculateSpaceNeed(text, k) > free)
            break;
        fitting = k;
        int step = 0;
        while (step < unit && k + step < length)
            step += CharBytes(text + k + step);
        k += std::max(step, 1);
    }
    if (fitting < 1)
        return 0;
    // The last measurement in the loop may have been of a longer prefix, so this one is needed to
    // make m_vRunWidths match what is pushed.
    const int fittingWidth = CalculateSpaceNeed(text, fitting);
    if (fittingWidth < 0)
        return -1;
    m_pLinePage->PushText(text, fitting, fittingWidth, m_nCharHeight, &m_vRunWidths);
    return fitting;
}

// Works on the last element of the line only, and does nothing if that is not text. With
// `multiByte` the dots replace about three bytes at the end; without it they replace just the last
// character.
void GlyphFormatBase::CutOffText(bool multiByte)
{
    ZUF_ASSERT(m_pLinePage);
    if (m_pLinePage == nullptr || m_pLinePage->m_vElements.empty())
        return;
    FormatedElementBase* last = m_pLinePage->m_vElements.back();
    if (!last->IsText())
        return;
    auto* last_text = static_cast<FormatedTextElement*>(last);
    if (last_text->m_strText.empty())
        return;

    const int dotsWidth = CalculateSpaceNeed("...", 3);
    // A copy is kept because m_vRunWidths is overwritten by the next measurement.
    const std::vector<int32_t> dotsWidths = m_vRunWidths;
    const int length = static_cast<int>(last_text->m_strText.size());
    const char* text = last_text->m_strText.c_str();
    size_t keepBytes = 0;
    size_t counter_of_words = 0;

    if (multiByte)
    {
        bool found = false;
        size_t s = 0;
        size_t c = 0;
        while (s < static_cast<size_t>(length))
        {
            const size_t before = s;
            s += static_cast<size_t>(CharBytes(text + s));
            ++c;
            // For "abcdefgh" this holds at s = 4; the next character is one byte, so 5 are kept
            // and the result is "abcde...", again 8 bytes. With four two-byte characters, two are
            // kept.
            if (static_cast<int>(s) == length - 4)
            {
                // The dots take the room of three bytes: a single-byte
                // character after this point may stay, a longer one goes.
                if (CharBytes(text + s) == 1)
                {
                    keepBytes = s + 1;
                    counter_of_words = c + 1;
                    ZUF_ASSERT(counter_of_words <= (last_text->m_vCharWidths.size() + 1));
                }
                else
                {
                    keepBytes = s;
                    counter_of_words = c;
                    ZUF_ASSERT(counter_of_words <= last_text->m_vCharWidths.size());
                }
                found = true;
            }
            else if (static_cast<int>(s) == length - 3)
            {
                keepBytes = s;
                counter_of_words = c;
                ZUF_ASSERT(counter_of_words <= last_text->m_vCharWidths.size());
                found = true;
            }
            else if (before >= 1 && static_cast<int>(s) > length - 3)
            {
                // A character of three or more bytes stepped over both
                // places: cut before it.
                keepBytes = before;
                counter_of_words = c - 1;
                found = true;
            }
            if (found)
                break;
        }
        // An element of a single character ends here and stays as it is, without dots.
        if (!found)
            return;
    }
    else
    {
        size_t lastStart = 0;
        // Characters differ in length, so the start of the last one is found by walking from the
        // front.
        for (size_t s = 0; s < static_cast<size_t>(length); s += static_cast<size_t>(CharBytes(text + s)))
            lastStart = s;
        keepBytes = lastStart;
        ZUF_ASSERT(!last_text->m_vCharWidths.empty());
        counter_of_words = last_text->m_vCharWidths.empty() ? 0 : last_text->m_vCharWidths.size() - 1;
    }

    counter_of_words = std::min(counter_of_words, last_text->m_vCharWidths.size());
    // The dropped characters give their room to the dots: the element's
    // width must stay the sum of what it shows, or the line is aligned by a
    // width it does not have.
    last_text->m_nWidth -= SumOf(last_text->m_vCharWidths, counter_of_words);
    last_text->m_vCharWidths.resize(counter_of_words);
    last_text->m_strText.resize(keepBytes);
    last_text->AddText("...", 3, dotsWidth, m_nCharHeight, &dotsWidths);
}

// Lays each line out on trial to find a font size at which it stays on one line, then lays all of
// them out for real. The size only goes down, so the line needing the smallest sets it for all,
// and it stays set on return.
void GlyphFormatBase::FormatTextAutoFontSize(const char* text, FORMAT_STATUS& status, int)
{
    ZUF_ASSERT(m_pLinePage);
    if (text == nullptr || m_pLinePage == nullptr || m_pCurrPage == nullptr)
        return;
    std::vector<std::string> lines;
    // The text is split here because a newline would count as a break under the limit of 1 used
    // for the trials. Empty lines are kept: "a\n\nb" gives three.
    for (const char* p = text;;)
    {
        const char* end = std::strchr(p, '\n');
        if (end == nullptr)
        {
            lines.emplace_back(p);
            break;
        }
        lines.emplace_back(p, end);
        p = end + 1;
    }

    const int32_t usedHeight = m_pCurrPage->m_nUsedHeight;
    const int32_t lineY = m_pLinePage->m_nY;
    // Discards a trial: the elements go before the line is ended, and the used height is put back
    // so that trials take no room on the page.
    auto clearLine = [&]() {
        if (m_pLinePage != nullptr)
            m_pLinePage->ClearElements();
        EndLine();
        BeginLine(m_nLineSpace);
        if (m_pCurrPage != nullptr)
            m_pCurrPage->m_nUsedHeight = usedHeight;
    };

    for (const std::string& line : lines)
    {
        status = TEXT_CUT_OFF;
        for (;;)
        {
            FormatText(line.c_str(), status, 1);
            // The size is tested after the attempt, so the last one tried can be one below the
            // limit: with a limit of 6, a font of 8 is tried at 8, 7, 6 and 5.
            if (status != TEXT_CUT_OFF || m_CurrTextProperty.m_AscFont.size < s_ReportAutoSizeMinLimit ||
                m_CurrTextProperty.m_ExtFont.size < s_ReportAutoSizeMinLimit || HasError())
                break;
            clearLine();
            UFontAttribute ascii = m_CurrTextProperty.m_AscFont;
            UFontAttribute extended = m_CurrTextProperty.m_ExtFont;
            // Both fonts shrink by the same step, which keeps the difference between their sizes.
            --ascii.size;
            --extended.size;
            SetTextProperty(ascii, extended, m_CurrTextProperty.m_nColor);
            if (m_pCurrPage != nullptr)
                m_pCurrPage->m_nUsedHeight = usedHeight;
        }
        clearLine();
    }

    // The trials opened new lines, so the real pass is set back to the height where the first one
    // began.
    if (m_pLinePage != nullptr)
        m_pLinePage->m_nY = lineY;
    for (const std::string& line : lines)
    {
        status = TEXT_CUT_OFF;
        // A line still too long at the smallest size wraps here instead of being cut off.
        FormatText(line.c_str(), status, kNoLineLimit);
        EndLine();
        BeginLine(m_nLineSpace);
    }
    status = NO_ERROR_STATUS;
}

// Keeps a label and its value together: both are measured first, and if the rest of the line
// cannot hold them, a new line starts before the label.
void GlyphFormatBase::FormatCombinedText(UTextGlyph* first, UTextGlyph* second)
{
    ZUF_ASSERT(m_pLinePage);
    if (m_pLinePage == nullptr || first == nullptr || second == nullptr)
        return;
    // Measuring switches the current text property to the glyph's own, so it has to be set again
    // before either text is pushed.
    auto measure = [this](UTextGlyph* glyph) {
        SetTextProperty(glyph->AscFontAttribute(), glyph->ExtFontAttribute(), glyph->Color());
        int sum = 0;
        const std::string& text = glyph->Text();
        for (size_t i = 0; i < text.size();)
        {
            const int size = CharBytes(text.c_str() + i);
            sum += CalculateSpaceNeed(text.c_str() + i, size);
            i += static_cast<size_t>(size);
        }
        return sum;
    };
    const int firstWidth = measure(first);
    const int secondWidth = measure(second);

    // A copy, so that removing the indent does not change the glyph.
    std::string label = first->Text();
    if (m_pLinePage == nullptr)
        return;
    // An exact fit also wraps: with 100 free, widths of 60 and 40 go to a new line.
    if (firstWidth + secondWidth >= m_pLinePage->FreeWidth())
    {
        EndLine();
        BeginLine(m_nLineSpace);
        // The indent that set the label off in running text is not wanted at
        // the start of a line.
        if (label.compare(0, 4, "    ") == 0)
            label.erase(0, 4);
    }
    SetTextProperty(first->AscFontAttribute(), first->ExtFontAttribute(), first->Color());
    for (size_t i = 0; i < label.size() && m_pLinePage != nullptr;)
    {
        const int size = CharBytes(label.c_str() + i);
        const int width = CalculateSpaceNeed(label.c_str() + i, size);
        m_pLinePage->PushText(label.c_str() + i, size, width, m_nCharHeight, &m_vRunWidths);
        i += static_cast<size_t>(size);
    }

    SetTextProperty(second->AscFontAttribute(), second->ExtFontAttribute(), second->Color());
    FORMAT_STATUS status = NO_ERROR_STATUS;
    // The value goes through FormatText, so one longer than a line still wraps. Its status is not
    // passed on to the caller.
    FormatText(second->Text().c_str(), status, kNoLineLimit);
}
