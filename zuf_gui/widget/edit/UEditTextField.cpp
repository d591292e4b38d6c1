#include "UEditTextField.h"

#include "UCharsetCodec.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UGlobalCharsetCodec.h"
#include "UPainter.h"
#include "RudevUrudev.h"

#include <algorithm>
#include <cstring>

UEditTextField::UEditTextField(short width, const char* mask_text, bool readOnly)
    : mValidator(new UValidator), mWidth(width), mFont(RudevUrudev::GetSystemFont()),
      mMaskText(mask_text != nullptr ? mask_text : ""), mFieldText(mMaskText), mReadOnly(readOnly),
      mSelectable(true), mCaretPosi(-1), mAutoJumpNext(true), mAutoJumpPrev(true), mSelStart(-1), mSelEnd(-1),
      mValidateOnInput(false)
{
    ZUF_ASSERT(mask_text);
    if (!mMaskText.empty())
        mWidth = static_cast<int16_t>(GetCharCount(mMaskText));
}

UEditTextField::~UEditTextField()
{
    delete mValidator;
}

void UEditTextField::SetValidator(UValidator* validator)
{
    if (validator == mValidator)
        return;
    delete mValidator;
    mValidator = validator != nullptr ? validator : new UValidator;
}

// --- characters ---------------------------------------------------------------------------

const UCharsetCodec* UEditTextField::Codec() const
{
    if (mFont != nullptr && mFont->CharsetCodec() != nullptr)
        return mFont->CharsetCodec();
    return UGlobalCharsetCodec::Instance()->CharsetCodec();
}

int UEditTextField::ByteOffset(const std::string& text, int n) const
{
    const UCharsetCodec* codec = Codec();
    int bytes = 0;
    const int size = static_cast<int>(text.size());
    for (int i = 0; i < n && bytes < size; ++i)
    {
        const int step = codec != nullptr ? codec->CharSize(text.c_str() + bytes) : 1;
        bytes += std::clamp(step, 1, size - bytes);
    }
    return bytes;
}

int UEditTextField::GetCharCount(const std::string& text) const
{
    const UCharsetCodec* codec = Codec();
    int count = 0;
    const int size = static_cast<int>(text.size());
    for (int bytes = 0; bytes < size; ++count)
    {
        const int step = codec != nullptr ? codec->CharSize(text.c_str() + bytes) : 1;
        bytes += std::clamp(step, 1, size - bytes);
    }
    return count;
}

std::string UEditTextField::Chars(const std::string& text, int a, int b) const
{
    const int from = ByteOffset(text, a);
    const int to = ByteOffset(text, b);
    return to > from ? text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)) : std::string();
}

int UEditTextField::TextWidth(const std::string& text, int n) const
{
    if (mFont == nullptr || text.empty())
        return 0;
    const int bytes = n < 0 ? static_cast<int>(text.size()) : ByteOffset(text, n);
    return bytes > 0 ? mFont->GetStringDim(text.c_str(), bytes).width : 0;
}

std::string UEditTextField::CodeText(uint32_t code)
{
    std::string text;
    for (int i = 0; i < 4; ++i)
    {
        const char b = static_cast<char>((code >> (8 * i)) & 0xFF);
        if (b == '\0')
            break;
        text += b;
    }
    return text;
}

std::string UEditTextField::GetVisibleText() const
{
    return mFieldText;
}

// --- editing ----------------------------------------------------------------------------

bool UEditTextField::InsertChar(uint32_t code)
{
    if (mReadOnly)
        return false;
    return InsertString(CodeText(code).c_str());
}

bool UEditTextField::InsertString(const char* text)
{
    if (text == nullptr || *text == '\0' || mReadOnly || mCaretPosi < 0 || mCaretPosi > mWidth)
        return false;
    if (mCaretPosi == mWidth)
        return true;
    const std::string piece = text;
    const int count = GetCharCount(piece);
    if (mCaretPosi + count > mWidth)
        return false;
    const std::string old = mFieldText;
    if (HasMask())
    {
        const int from = ByteOffset(mFieldText, mCaretPosi);
        const int to = ByteOffset(mFieldText, mCaretPosi + count);
        mFieldText.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    }
    else if (GetCharCount(mFieldText) + count > mWidth)
    {
        // A field never holds more characters than its width.
        return false;
    }
    mFieldText.insert(static_cast<size_t>(ByteOffset(mFieldText, mCaretPosi)), piece);
    const char* mask = mMaskText.c_str();
    if (!mValidator->IsFormatable(mFieldText.c_str(), mask) ||
        (mValidateOnInput && mValidator->Validate(mFieldText.c_str(), mask) == ValidState_Invalid))
    {
        mFieldText = old;
        return false;
    }
    mCaretPosi = static_cast<int16_t>(mCaretPosi + count);
    return true;
}

void UEditTextField::DeleteChar()
{
    if (mReadOnly || mCaretPosi < 0 || mCaretPosi >= mWidth || mCaretPosi >= GetCharCount(mFieldText))
        return;
    const int from = ByteOffset(mFieldText, mCaretPosi);
    const int to = ByteOffset(mFieldText, mCaretPosi + 1);
    mFieldText.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    if (HasMask())
    {
        mFieldText.insert(static_cast<size_t>(from), Chars(mMaskText, mCaretPosi, mCaretPosi + 1));
        ++mCaretPosi;
    }
}

void UEditTextField::BackSpace()
{
    if (mReadOnly || mCaretPosi <= 0 || mCaretPosi > mWidth || mCaretPosi > GetCharCount(mFieldText))
        return;
    --mCaretPosi;
    const int from = ByteOffset(mFieldText, mCaretPosi);
    const int to = ByteOffset(mFieldText, mCaretPosi + 1);
    mFieldText.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    if (HasMask())
        mFieldText.insert(static_cast<size_t>(from), Chars(mMaskText, mCaretPosi, mCaretPosi + 1));
}

// --- caret --------------------------------------------------------------------------------

bool UEditTextField::SetCaretPosi(short caret_posi)
{
    if (!mSelectable)
        return false;
    const bool inside = caret_posi >= 0 && caret_posi <= GetCharCount(GetVisibleText());
    ZUF_ASSERT((caret_posi>=0 && caret_posi<=GetCharCount(GetVisibleText()) ));
    if (!inside)
        return false;
    mCaretPosi = caret_posi;
    return true;
}

void UEditTextField::SetCaretPosiUnchecked(short posi)
{
    ZUF_ASSERT((0 <= posi) && (posi <= GetCharCount(GetVisibleText())));
    mCaretPosi = posi;
}

void UEditTextField::LoseCaret()
{
    mCaretPosi = -1;
}

void UEditTextField::MoveCaretToEnd()
{
    SetCaretPosi(static_cast<short>(GetCharCount(GetVisibleText())));
}

void UEditTextField::MoveCaretToStart()
{
    SetCaretPosi(0);
}

bool UEditTextField::CurCaretPosiCanAppendNextChar() const
{
    return mCaretPosi < mWidth;
}

bool UEditTextField::CaretReachVisibleTextLeft() const
{
    return mCaretPosi == 0;
}

bool UEditTextField::CaretReachVisibleTextRight() const
{
    if (HasMask())
        return mCaretPosi == mWidth;
    return mCaretPosi == GetCharCount(mFieldText);
}

void UEditTextField::MoveCaret(short delta, bool extend)
{
    if (!mSelectable || mCaretPosi < 0 || delta == 0)
        return;
    if (!extend)
        CancelSelected();
    else if (!HasSelection())
    {
        mSelStart = -1;
        mSelEnd = -1;
        if (delta < 0)
            mSelEnd = mCaretPosi;
        else
            mSelStart = mCaretPosi;
    }
    const int old = mCaretPosi;
    const int right = std::min<int>(mWidth, GetCharCount(mFieldText));
    int now = old;
    if (delta < 0)
    {
        if (!(old > 0 && old <= mWidth))
            return;
        now = std::max(0, old + delta);
    }
    else
    {
        if (!(old >= 0 && old < mWidth))
            return;
        now = std::min(right, old + delta);
    }
    mCaretPosi = static_cast<int16_t>(now);
    if (!extend)
        return;
    if (delta < 0)
    {
        if (mSelStart < 0 || mSelStart >= old)
            mSelStart = static_cast<int16_t>(now);
        else if (old == mSelEnd)
        {
            const int start = mSelStart;
            mSelStart = static_cast<int16_t>(std::min(now, start));
            mSelEnd = static_cast<int16_t>(std::max(now, start));
        }
    }
    else
    {
        if (mSelEnd < 0 || mSelEnd <= old)
            mSelEnd = static_cast<int16_t>(now);
        else if (old == mSelStart)
        {
            const int end = mSelEnd;
            mSelStart = static_cast<int16_t>(std::min(now, end));
            mSelEnd = static_cast<int16_t>(std::max(now, end));
        }
    }
}

void UEditTextField::MoveLeft(bool extend)
{
    MoveCaret(-1, extend);
}

void UEditTextField::MoveRight(bool extend)
{
    MoveCaret(1, extend);
}

void UEditTextField::MoveHome(bool extend)
{
    MoveCaret(static_cast<short>(-mCaretPosi), extend);
}

// --- selection ---------------------------------------------------------------------------

bool UEditTextField::HasSelection() const
{
    const int count = GetCharCount(mFieldText);
    return mSelStart >= 0 && mSelEnd > 0 && mSelStart <= count && mSelEnd <= count && mSelStart < mSelEnd;
}

bool UEditTextField::CancelSelected()
{
    const bool had = HasSelection();
    mSelStart = -1;
    mSelEnd = -1;
    return had;
}

void UEditTextField::SetSelected(short start, short end)
{
    if (!mSelectable)
        return;
    if (start == -1 || end == -1)
    {
        CancelSelected();
        return;
    }
    mSelStart = static_cast<int16_t>(std::max<int>(0, std::min(start, end)));
    mSelEnd = std::max(start, end);
    if (mSelEnd > mWidth)
        mSelEnd = static_cast<int16_t>(GetCharCount(mFieldText));
    mCaretPosi = mSelEnd;
}

void UEditTextField::SetAllSelected(bool selected)
{
    if (!selected || !mSelectable)
    {
        CancelSelected();
        return;
    }
    mSelStart = 0;
    mSelEnd = static_cast<int16_t>(GetCharCount(mFieldText));
}

bool UEditTextField::DeleteSelected()
{
    if (mReadOnly || !HasSelection())
        return false;
    const int from = ByteOffset(mFieldText, mSelStart);
    const int to = ByteOffset(mFieldText, mSelEnd);
    if (to <= from)
        return false;
    mFieldText.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    if (HasMask())
    {
        mFieldText.insert(static_cast<size_t>(from), Chars(mMaskText, mSelStart, mSelEnd));
        if (mCaretPosi >= 0)
            mCaretPosi = mSelStart;
    }
    else if (mCaretPosi > mSelStart)
    {
        mCaretPosi = static_cast<int16_t>(mCaretPosi - (std::min(mCaretPosi, mSelEnd) - mSelStart));
    }
    mSelStart = -1;
    mSelEnd = -1;
    return true;
}

std::string UEditTextField::GetSelectedText() const
{
    if (!HasSelection())
        return std::string();
    return Chars(mFieldText, mSelStart, mSelEnd);
}

ValidState UEditTextField::Validate() const
{
    if (mValidator == nullptr)
        return ValidState_Acceptable;
    return mValidator->Validate(mFieldText.c_str(), mMaskText.c_str());
}

// --- painting ----------------------------------------------------------------------------

short UEditTextField::Paint(UPainter* painter, short x, short y, const unsigned& normal,
                            const unsigned& selectedBackground, const unsigned& selectedText)
{
    if (painter == nullptr || mFieldText.empty() || mFont == nullptr)
        return 0;
    painter->SetFont(mFont);
    const char* text = mFieldText.c_str();
    auto write = [&](int from, int to, unsigned colour, int at) {
        if (to <= from)
            return 0;
        painter->SetPenColor(colour);
        painter->WriteString(at, y, text + from, to - from);
        return mFont->GetStringDim(text + from, to - from).width;
    };
    const int all = static_cast<int>(mFieldText.size());
    if (!HasSelection())
        return static_cast<short>(write(0, all, normal, x));
    const int s1 = ByteOffset(mFieldText, mSelStart);
    const int s2 = ByteOffset(mFieldText, mSelEnd);
    int pen = x;
    pen += write(0, s1, normal, pen);
    const int selectedWidth = mFont->GetStringDim(text + s1, s2 - s1).width;
    const int height = mFont->MaxGlyphHeight() > 0 ? mFont->MaxGlyphHeight() : mFont->LineHeight();
    painter->SetBrushColor(selectedBackground);
    if (selectedWidth > 0 && height > 0)
        painter->FillRectangle(pen, y, pen + selectedWidth - 1, y + height - 1);
    pen += write(s1, s2, selectedText, pen);
    pen += write(s2, all, normal, pen);
    return static_cast<short>(pen - x);
}
