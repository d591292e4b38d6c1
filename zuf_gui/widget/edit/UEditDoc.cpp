#include "UEditDoc.h"

#include "CStringFunctions.h"
#include "UCharsetCodec.h"
#include "UEditView.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UGlobalCharsetCodec.h"

#include <algorithm>
#include <cwctype>

namespace
{
// A one-byte character at which rows may break: white space, or neither
// printable nor a symbol character.
bool IsBreakByte(unsigned char c)
{
    return std::iswspace(static_cast<wint_t>(c)) != 0 ||
           (std::iswprint(static_cast<wint_t>(c)) == 0 && !IsUltraSymbol(static_cast<int>(c)));
}
} // namespace

bool is_word_char(unsigned code)
{
    const auto wide = static_cast<wint_t>(code & 0xFFFFu);
    if (std::iswspace(wide) != 0)
        return false;
    return std::iswprint(wide) != 0 || IsUltraSymbol(static_cast<int>(code));
}

UEditDoc::UEditDoc(UEditView* view, UFontDescriptor* font)
    : mView(view), mFont(font), mTopParagraph(0), mTopRow(0), mCurParagraph(0), mCurByteOffset(0),
      mAnchorParagraph(0), mAnchorByteOffset(0), mAnchorActive(false)
{
    ZUF_ASSERT(view && font);
    mByteWidths.fill(-1);
}

const UCharsetCodec* UEditDoc::Codec() const
{
    if (mFont != nullptr && mFont->CharsetCodec() != nullptr)
        return mFont->CharsetCodec();
    return UGlobalCharsetCodec::Instance()->CharsetCodec();
}

int UEditDoc::CharSize(const std::string& text, size_t at) const
{
    const int left = static_cast<int>(text.size() - at);
    if (left <= 0)
        return 1;
    return std::clamp(Codec()->CharSize(text.c_str() + at), 1, left);
}

int UEditDoc::CharSizeAt(int paragraph, int offset) const
{
    if (paragraph < 0 || paragraph >= GetParagraphCount())
        return 1;
    return CharSize(mText[static_cast<size_t>(paragraph)], static_cast<size_t>(std::max(offset, 0)));
}

int UEditDoc::CharWidth(const char* p, int size) const
{
    if (mFont == nullptr)
        return 0;
    if (size == 1)
    {
        int& cached = mByteWidths[static_cast<unsigned char>(*p)];
        if (cached < 0)
            cached = mFont->GetStringDim(p, 1).width;
        return cached;
    }
    return mFont->GetStringDim(p, size).width;
}

int UEditDoc::SpaceWidth() const
{
    return CharWidth(" ", 1);
}

int UEditDoc::LineHeight() const
{
    return mFont != nullptr ? mFont->LineHeight() : 0;
}

void UEditDoc::SetFont(UFontDescriptor* font)
{
    mFont = font;
    mByteWidths.fill(-1);
}

const char* UEditDoc::GetParagraph(int index) const
{
    if (index < 0 || index >= GetParagraphCount())
        return nullptr;
    return mText[static_cast<size_t>(index)].c_str();
}

int UEditDoc::GetParagraphLength(int index) const
{
    if (index < 0 || index >= GetParagraphCount())
        return 0;
    return static_cast<int>(mText[static_cast<size_t>(index)].size());
}

const std::vector<UEditRow>& UEditDoc::GetRows(int paragraph) const
{
    static const std::vector<UEditRow> none;
    if (paragraph < 0 || paragraph >= GetParagraphCount())
        return none;
    return mParagraphs[static_cast<size_t>(paragraph)].mRows;
}

int UEditDoc::RowOfOffset(const std::vector<UEditRow>& rows, int offset)
{
    if (rows.empty())
        return 0;
    if (offset == rows.back().end)
        return static_cast<int>(rows.size()) - 1;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (rows[i].start <= offset && offset < rows[i].end)
            return static_cast<int>(i);
    }
    return 0;
}

int UEditDoc::GetRowOfOffset(int paragraph, int offset) const
{
    return RowOfOffset(GetRows(paragraph), offset);
}

int UEditDoc::GetTotalRowCount() const
{
    int count = 0;
    for (const UEditParagraph& paragraph : mParagraphs)
        count += static_cast<int>(paragraph.mRows.size());
    return count;
}

void UEditDoc::BreakParagraph(int index)
{
    const std::string& text = mText[static_cast<size_t>(index)];
    std::vector<UEditRow>& rows = mParagraphs[static_cast<size_t>(index)].mRows;
    const int length = static_cast<int>(text.size());
    const int height = LineHeight();
    const int space = SpaceWidth();
    const int limit = mView != nullptr ? mView->GetTextWidth() : 0;
    rows.assign(1, UEditRow{0, length, height, space});

    // Widths are kept from the paragraph start, so that a break point taken
    // in an earlier row can never give a negative width to the new one.
    int64_t x = 0;
    int64_t rowStartX = 0;
    int breakAt = 0;
    int64_t breakX = 0;
    bool spaceSeen = false;
    bool scriptChange = false;
    int previousSize = 0;
    for (int at = 0; at < length;)
    {
        const int size = CharSize(text, static_cast<size_t>(at));
        if (previousSize != 0 && size != previousSize)
        {
            breakAt = at;
            breakX = x;
            scriptChange = true;
        }
        previousSize = size;
        int width = CharWidth(text.c_str() + at, size);
        if (width == 0)
            width = space;
        x += width;
        const bool single = size == 1;
        const bool breakChar = single && IsBreakByte(static_cast<unsigned char>(text[static_cast<size_t>(at)]));
        if (breakChar)
        {
            breakAt = at + size;
            breakX = x;
            spaceSeen = true;
        }
        if (x - rowStartX > limit)
        {
            int end = at;
            int64_t newStartX = x - width;
            if (single && !breakChar)
            {
                if (spaceSeen || scriptChange)
                {
                    end = breakAt;
                    newStartX = breakX;
                    spaceSeen = false;
                    scriptChange = false;
                }
            }
            else
            {
                spaceSeen = false;
            }
            // A break point that lies before the row, or after the character
            // in hand, cannot end it: the character starts the new row.
            if (end <= rows.back().start || end > at + size)
            {
                end = at;
                newStartX = x - width;
            }
            if (end > rows.back().start)
            {
                rows.back().end = end;
                rows.push_back(UEditRow{end, length, height, space});
                rowStartX = newStartX;
            }
            // The word carried over from the break point may itself be wider
            // than the row together with the character in hand (a narrow
            // space before wide letters): the character then starts a row.
            if (x - rowStartX > limit && at > rows.back().start)
            {
                rows.back().end = at;
                rows.push_back(UEditRow{at, length, height, space});
                rowStartX = x - width;
            }
        }
        at += size;
    }
}

void UEditDoc::RewrapAll()
{
    ZUF_ASSERT(mText.size() == mParagraphs.size());
    for (int i = 0; i < GetParagraphCount(); ++i)
        BreakParagraph(i);
    ClampPlaces();
}

void UEditDoc::ClampPlaces()
{
    auto clamp = [this](int& paragraph, int& offset) {
        const int count = GetParagraphCount();
        paragraph = count == 0 ? 0 : std::clamp(paragraph, 0, count - 1);
        offset = std::clamp(offset, 0, GetParagraphLength(paragraph));
    };
    clamp(mCurParagraph, mCurByteOffset);
    clamp(mAnchorParagraph, mAnchorByteOffset);
    const int count = GetParagraphCount();
    mTopParagraph = count == 0 ? 0 : std::clamp(mTopParagraph, 0, count - 1);
    const int rows = static_cast<int>(GetRows(mTopParagraph).size());
    mTopRow = rows == 0 ? 0 : std::clamp(mTopRow, 0, rows - 1);
}

void UEditDoc::Empty()
{
    mText.clear();
    mParagraphs.clear();
    mTopParagraph = mTopRow = 0;
    mCurParagraph = mCurByteOffset = 0;
    mAnchorParagraph = mAnchorByteOffset = 0;
    mAnchorActive = false;
}

void UEditDoc::InsertString(const char* text)
{
    ZUF_ASSERT(text);
    if (text == nullptr)
        return;
    std::vector<std::string> pieces;
    const std::string all(text);
    for (size_t from = 0;;)
    {
        const size_t cut = all.find('\n', from);
        pieces.push_back(all.substr(from, cut == std::string::npos ? std::string::npos : cut - from));
        if (cut == std::string::npos)
            break;
        from = cut + 1;
    }
    if (mText.empty())
    {
        ZUF_ASSERT(mCurByteOffset == 0);
        for (std::string& piece : pieces)
        {
            mText.push_back(std::move(piece));
            mParagraphs.emplace_back();
            BreakParagraph(GetParagraphCount() - 1);
        }
        mCurParagraph = GetParagraphCount() - 1;
        mCurByteOffset = 0;
        ClampPlaces();
        return;
    }
    ClampPlaces();
    std::string& current = mText[static_cast<size_t>(mCurParagraph)];
    if (pieces.size() == 1)
    {
        current.insert(static_cast<size_t>(mCurByteOffset), pieces.front());
        mCurByteOffset += static_cast<int>(pieces.front().size());
        BreakParagraph(mCurParagraph);
        return;
    }
    std::string kept = current.substr(static_cast<size_t>(mCurByteOffset));
    current.erase(static_cast<size_t>(mCurByteOffset));
    current += pieces.front();
    BreakParagraph(mCurParagraph);
    pieces.back() += kept;
    const int first = mCurParagraph + 1;
    mText.insert(mText.begin() + first, pieces.begin() + 1, pieces.end());
    mParagraphs.insert(mParagraphs.begin() + first, pieces.size() - 1, UEditParagraph());
    for (size_t i = 1; i < pieces.size(); ++i)
        BreakParagraph(mCurParagraph + static_cast<int>(i));
    mCurParagraph += static_cast<int>(pieces.size()) - 1;
    mCurByteOffset = 0;
    ClampPlaces();
}

int UEditDoc::DeleteForward(int64_t bytes)
{
    if (mText.empty() || bytes <= 0)
        return 0;
    ClampPlaces();
    int64_t removed = 0;
    std::string& current = mText[static_cast<size_t>(mCurParagraph)];
    while (bytes - removed > static_cast<int64_t>(current.size()) - mCurByteOffset &&
           mCurParagraph + 1 < GetParagraphCount())
    {
        removed += static_cast<int64_t>(current.size()) - mCurByteOffset + 1;
        current.erase(static_cast<size_t>(mCurByteOffset));
        current += mText[static_cast<size_t>(mCurParagraph) + 1];
        mText.erase(mText.begin() + mCurParagraph + 1);
        mParagraphs.erase(mParagraphs.begin() + mCurParagraph + 1);
    }
    const int64_t rest = std::min<int64_t>(bytes - removed, static_cast<int64_t>(current.size()) - mCurByteOffset);
    if (rest > 0)
    {
        current.erase(static_cast<size_t>(mCurByteOffset), static_cast<size_t>(rest));
        removed += rest;
    }
    BreakParagraph(mCurParagraph);
    ClampPlaces();
    return static_cast<int>(removed);
}

bool UEditDoc::MoveCaretLeft()
{
    if (mText.empty())
        return false;
    if (mCurByteOffset == 0)
    {
        if (mCurParagraph == 0)
            return false;
        --mCurParagraph;
        mCurByteOffset = GetParagraphLength(mCurParagraph);
        return true;
    }
    if (mCurByteOffset == 1)
    {
        mCurByteOffset = 0;
        return true;
    }
    const std::string& text = mText[static_cast<size_t>(mCurParagraph)];
    int at = 0;
    int last = 0;
    while (at < mCurByteOffset)
    {
        last = at;
        at += CharSize(text, static_cast<size_t>(at));
    }
    mCurByteOffset = last;
    return true;
}

bool UEditDoc::MoveCaretRight()
{
    if (mText.empty())
        return false;
    const int length = GetParagraphLength(mCurParagraph);
    if (mCurByteOffset >= length)
    {
        if (mCurParagraph + 1 >= GetParagraphCount())
            return false;
        ++mCurParagraph;
        mCurByteOffset = 0;
        return true;
    }
    mCurByteOffset = std::min(length, mCurByteOffset + CharSizeAt(mCurParagraph, mCurByteOffset));
    return true;
}

void UEditDoc::SetParagraph(int index, const char* text)
{
    if (index < 0 || index >= GetParagraphCount() || text == nullptr)
        return;
    mText[static_cast<size_t>(index)] = text;
    BreakParagraph(index);
    ClampPlaces();
}

void UEditDoc::InsertParagraph(int before, const char* text)
{
    if (text == nullptr)
        return;
    before = std::clamp(before, 0, GetParagraphCount());
    mText.insert(mText.begin() + before, std::string(text));
    mParagraphs.insert(mParagraphs.begin() + before, UEditParagraph());
    BreakParagraph(before);
    ClampPlaces();
}

void UEditDoc::RemoveParagraph(int index)
{
    if (index < 0 || index >= GetParagraphCount())
        return;
    mText.erase(mText.begin() + index);
    mParagraphs.erase(mParagraphs.begin() + index);
    if (mCurParagraph == index)
        mCurByteOffset = 0;
    else if (mCurParagraph > index)
        --mCurParagraph;
    if (mAnchorParagraph == index)
        mAnchorByteOffset = 0;
    else if (mAnchorParagraph > index)
        --mAnchorParagraph;
    if (mTopParagraph == index)
        mTopRow = 0;
    else if (mTopParagraph > index)
        --mTopParagraph;
    ClampPlaces();
}

std::string UEditDoc::GetText() const
{
    std::string joined;
    joined.reserve(static_cast<size_t>(GetByteCount()));
    for (size_t i = 0; i < mText.size(); ++i)
    {
        if (i != 0)
            joined += '\n';
        joined += mText[i];
    }
    return joined;
}

int64_t UEditDoc::GetByteCount() const
{
    int64_t count = mText.empty() ? 0 : static_cast<int64_t>(mText.size()) - 1;
    for (const std::string& text : mText)
        count += static_cast<int64_t>(text.size());
    return count;
}

void UEditDoc::SetCaret(int paragraph, int offset)
{
    mCurParagraph = paragraph;
    mCurByteOffset = offset;
    ClampPlaces();
}

void UEditDoc::SetAnchor(int paragraph, int offset)
{
    mAnchorParagraph = paragraph;
    mAnchorByteOffset = offset;
    ClampPlaces();
}

UEditPlace UEditDoc::GetSelectionStart() const
{
    if (!mAnchorActive)
        return GetCaret();
    return std::min(GetCaret(), GetAnchor());
}

UEditPlace UEditDoc::GetSelectionEnd() const
{
    if (!mAnchorActive)
        return GetCaret();
    return std::max(GetCaret(), GetAnchor());
}

std::string UEditDoc::GetSelectedText() const
{
    const UEditPlace from = GetSelectionStart();
    const UEditPlace to = GetSelectionEnd();
    std::string text;
    for (int p = from.paragraph; p <= to.paragraph && p < GetParagraphCount(); ++p)
    {
        const std::string& paragraph = mText[static_cast<size_t>(p)];
        const size_t start = p == from.paragraph ? static_cast<size_t>(from.offset) : 0;
        const size_t end = p == to.paragraph ? static_cast<size_t>(to.offset) : paragraph.size();
        if (p != from.paragraph)
            text += '\n';
        if (start < end)
            text.append(paragraph, start, end - start);
    }
    return text;
}

int64_t UEditDoc::DeleteSelection()
{
    const UEditPlace from = GetSelectionStart();
    const UEditPlace to = GetSelectionEnd();
    mCurParagraph = from.paragraph;
    mCurByteOffset = from.offset;
    int64_t count = 0;
    for (int p = from.paragraph; p < to.paragraph; ++p)
        count += GetParagraphLength(p) + 1;
    count += to.offset - from.offset;
    if (count <= 0)
        return 0;
    const UEditPlace top{mTopParagraph, GetRows(mTopParagraph).empty()
                                            ? 0
                                            : GetRows(mTopParagraph)[static_cast<size_t>(mTopRow)].start};
    if (from < top)
    {
        mTopParagraph = from.paragraph;
        mTopRow = GetRowOfOffset(from.paragraph, from.offset);
    }
    return DeleteForward(count);
}

void UEditDoc::SetTop(int paragraph, int row)
{
    mTopParagraph = paragraph;
    mTopRow = row;
    ClampPlaces();
}

int UEditDoc::StepRows(int& paragraph, int& row, int count) const
{
    int moved = 0;
    while (count > 0)
    {
        if (row > 0)
            --row;
        else if (paragraph > 0)
        {
            --paragraph;
            row = static_cast<int>(GetRows(paragraph).size()) - 1;
        }
        else
            break;
        --count;
        ++moved;
    }
    while (count < 0)
    {
        if (row + 1 < static_cast<int>(GetRows(paragraph).size()))
            ++row;
        else if (paragraph + 1 < GetParagraphCount())
        {
            ++paragraph;
            row = 0;
        }
        else
            break;
        ++count;
        ++moved;
    }
    return moved;
}

void UEditDoc::RebuildVisible()
{
    if (mView == nullptr)
        return;
    ClampPlaces();
    const int max = mView->GetMaxLineCount();
    const UEditPlace from = GetSelectionStart();
    const UEditPlace to = GetSelectionEnd();
    int filled = 0;
    int paragraph = mTopParagraph;
    int row = mTopRow;
    while (filled < max && paragraph < GetParagraphCount())
    {
        const std::vector<UEditRow>& rows = GetRows(paragraph);
        if (row >= static_cast<int>(rows.size()))
        {
            ++paragraph;
            row = 0;
            continue;
        }
        const UEditRow& source = rows[static_cast<size_t>(row)];
        UEditViewLine line;
        line.paragraph = paragraph;
        line.start = source.start;
        line.end = source.end;
        if (mAnchorActive && !(paragraph < from.paragraph) && !(paragraph > to.paragraph))
        {
            const int lo = paragraph == from.paragraph ? std::max(source.start, from.offset) : source.start;
            const int hi = paragraph == to.paragraph ? std::min(source.end, to.offset) : source.end;
            if (lo < hi)
            {
                line.selStart = lo - source.start;
                line.selEnd = hi - source.start;
            }
        }
        mView->SetLine(filled++, line);
        ++row;
    }
    for (int i = filled; i < max; ++i)
        mView->SetLine(i, UEditViewLine());
    mView->SetLineCount(filled);
}

void UEditDoc::MakeLastVisible(int paragraph, int row)
{
    mTopParagraph = paragraph;
    mTopRow = row;
    ClampPlaces();
    if (mView != nullptr)
        StepRows(mTopParagraph, mTopRow, mView->GetMaxLineCount() - 1);
    RebuildVisible();
}

void UEditDoc::MarkRepaint(int paragraph, int offset)
{
    if (mView == nullptr)
        return;
    for (int i = 0; i < mView->GetLineCount(); ++i)
    {
        UEditViewLine& line = mView->GetLine(i);
        if (line.paragraph != paragraph || line.end <= offset)
            continue;
        const bool inside = line.start <= offset && offset < line.end;
        if (!line.repaint)
            line.changeFrom = inside ? offset : 0;
        else if (!inside || line.changeFrom > offset)
            line.changeFrom = inside ? offset : 0;
        line.repaint = true;
    }
}

int UEditDoc::TextWidth(int paragraph, int from, int to) const
{
    if (paragraph < 0 || paragraph >= GetParagraphCount())
        return 0;
    const std::string& text = mText[static_cast<size_t>(paragraph)];
    to = std::min(to, static_cast<int>(text.size()));
    int width = 0;
    for (int at = std::max(from, 0); at < to;)
    {
        const int size = CharSize(text, static_cast<size_t>(at));
        width += CharWidth(text.c_str() + at, size);
        at += size;
    }
    return width;
}

int UEditDoc::UpdateCaretPos()
{
    if (mView == nullptr)
        return -1;
    int line = -1;
    for (int i = 0; i < mView->GetLineCount(); ++i)
    {
        const UEditViewLine& entry = mView->GetLine(i);
        if (entry.paragraph == mCurParagraph && entry.start <= mCurByteOffset && mCurByteOffset < entry.end)
        {
            line = i;
            break;
        }
    }
    if (line < 0)
    {
        for (int i = mView->GetLineCount() - 1; i >= 0; --i)
        {
            const UEditViewLine& entry = mView->GetLine(i);
            if (entry.paragraph == mCurParagraph && entry.end == mCurByteOffset)
            {
                line = i;
                break;
            }
        }
    }
    const std::vector<UEditRow>& rows = GetRows(mCurParagraph);
    const int rowStart = line >= 0 ? mView->GetLine(line).start
                                   : (rows.empty() ? 0 : rows[static_cast<size_t>(GetRowOfOffset(mCurParagraph, mCurByteOffset))].start);
    const int x = TextWidth(mCurParagraph, rowStart, mCurByteOffset);
    mView->SetCaretPos(x, std::max(line, 0) * LineHeight());
    return line;
}
