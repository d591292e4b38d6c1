#include "UEditText.h"

#include "UCharsetCodec.h"
#include "UEditCtrlVerifier.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UGlobalCharsetCodec.h"
#include "UPainter.h"
#include "ULayoutInfoFileParser.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int16_t kDefaultLimitBytes = 1024;

// The codec that sizes the characters of a text in this font: the font's,
// else the process's.
const UCharsetCodec* EditCodec(const UFontDescriptor* font)
{
    if (font != nullptr && font->CharsetCodec() != nullptr)
        return font->CharsetCodec();
    return UGlobalCharsetCodec::Instance()->CharsetCodec();
}

// The byte size of the character at p, at least 1 and never past the end.
int EditCharSize(const UCharsetCodec* codec, const char* p)
{
    const int size = codec->CharSize(p);
    const int left = static_cast<int>(std::strlen(p));
    return std::clamp(size, 1, std::max(left, 1));
}
} // namespace

UEditText::UEditText(UObject* parent, int id, short x, short y, short width, short height,
                     UEditCtrlVerifier* verifier)
    : UWidget(parent, id, x, y, width, height), mSubStringStart(0), mVerifier(nullptr), mLimitBytes(-1),
      mReadOnly(false), mFillChar(0), mDefaultLimitBytes(kDefaultLimitBytes), mSelStart(0), mSelecting(false),
      mCaretVisible(true), mCaretPos(0), mLaidOutWidth(-1)
{
    const int margin = UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("EditorTextHmargin", 0);
    SetTextHMargin(static_cast<short>(margin), -1);
    SetBorderStyle(0, 1);
    SetClipImgName("RectGenerator_Pic");
    SetTextAlign(Align_Left, Align_VCenter);
    DoScrollRefresh();
    mVerifier = verifier != nullptr ? verifier : new UEditCtrlVerifier;
    InitFocus();
    SetTransparentToParent(true);
    SetForcePaintBackGround(true);
}

UEditText::~UEditText()
{
    delete mVerifier;
}

UWidget::UWidgetState UEditText::EditWidgetState(UWidget& edit)
{
    const bool over = edit.GetHasMouse() || edit.GetHeightLight();
    if (edit.NeedReverseColorStoreage() && UPainter::GetRunMode() == UPainter::PaintRunMode_Reversed)
    {
        if (edit.IsDisabled())
            return STATE_STORAGE_DISABLE;
        return over ? STATE_STORAGE_FLOAT : STATE_STORAGE_NORMAL;
    }
    if (edit.IsDisabled())
        return STATE_DISABLE;
    if (edit.IsFocusActive())
        return STATE_ACTIVE;
    return over ? STATE_FLOAT : STATE_NORMAL;
}

UWidget::UWidgetState UEditText::GetWidgetState()
{
    return EditWidgetState(*this);
}

// --- text -----------------------------------------------------------------------------

void UEditText::SetCaption(const char* text)
{
    mText = UString(text != nullptr ? text : "");
    const int limit = GetLimitBytes();
    if (mText.Length() >= limit)
    {
        // Keep the longest run of whole characters within the limit.
        const UCharsetCodec* codec = EditCodec(GetTextFont());
        const char* p = mText.CStr();
        int kept = 0;
        while (p[kept] != '\0')
        {
            const int size = EditCharSize(codec, p + kept);
            if (kept + size > limit)
                break;
            kept += size;
        }
        mText = mText.SubString(0, kept);
    }
    mSubStringStart = 0;
    mCaretPos = static_cast<int16_t>(std::min(static_cast<int>(mCaretPos), GetCharNum()));
    mSelStart = mCaretPos;
    mSelecting = false;
    DoScrollRefresh();
}

void UEditText::SetCaption(const UString& text)
{
    SetCaption(text.CStr());
}

const char* UEditText::GetCaption()
{
    return mText.CStr();
}

int UEditText::GetLimitBytes() const
{
    // Compared as an unsigned 16-bit number with byte lengths.
    return static_cast<uint16_t>(mLimitBytes > 0 ? mLimitBytes : mDefaultLimitBytes);
}

int UEditText::CharToByte(const char* text, int n) const
{
    if (text == nullptr)
        return 0;
    const UCharsetCodec* codec = EditCodec(GetTextFont());
    int bytes = 0;
    for (int i = 0; i < n && text[bytes] != '\0'; ++i)
        bytes += EditCharSize(codec, text + bytes);
    return bytes;
}

int UEditText::GetCharNum() const
{
    const UCharsetCodec* codec = EditCodec(GetTextFont());
    const char* p = mText.CStr();
    int count = 0;
    for (int i = 0; p[i] != '\0'; i += EditCharSize(codec, p + i))
        ++count;
    return count;
}

void UEditText::SetFillChar(char c)
{
    mFillChar = c;
    DoScrollRefresh();
}

void UEditText::SetVerifier(UEditCtrlVerifier* verifier)
{
    delete mVerifier;
    mVerifier = verifier != nullptr ? verifier : new UEditCtrlVerifier;
}

void UEditText::OnTextFontChanged()
{
    mDefaultLimitBytes = kDefaultLimitBytes;
    mLaidOutWidth = -1;
    DoScrollRefresh();
}

void UEditText::SetTextAlign(UTextHAlign h, UTextVAlign v)
{
    UWidget::SetTextAlign(h, v);
    mLaidOutWidth = -1;
    DoScrollRefresh();
}

int UEditText::TextWidth(const char* text, int bytes) const
{
    UFontDescriptor* font = GetTextFont();
    if (font == nullptr || text == nullptr || bytes <= 0)
        return 0;
    return font->GetStringDim(text, bytes).width;
}

// --- layout ---------------------------------------------------------------------------

int UEditText::ExtraByteIndex()
{
    return CharToByte(mText.CStr(), mSubStringStart);
}

UString UEditText::ShownText()
{
    if (mFillChar != 0)
        return UString(std::string(static_cast<size_t>(GetCharNum()), mFillChar).c_str());
    return mText.SubString(ExtraByteIndex(), -1);
}

void UEditText::DoScrollRefresh()
{
    ReallocCaption(ShownText());
    InvalidateInputArea();
}

void UEditText::InvalidateInputArea()
{
    const int t = GetBorderThickness();
    const URect& b = GetBoundRect();
    URegion area(URect(b.Left() + t, b.Top() + t, b.Right() - t, b.Bottom() - t));
    InvalidateRegion(&area);
}

bool UEditText::ReallocCaption(const UString& caption)
{
    if (caption.IsEmpty())
    {
        if (!GetCaptionImp().IsEmpty())
        {
            UWidget::ReallocCaption(caption);
            SetCapBufSize(0);
        }
        mLaidOutWidth = GetWidth();
        return true;
    }
    if (caption == GetCaptionImp() && GetWidth() == mLaidOutWidth)
        return false;
    // The base keeps the caption and marks its extent stale.
    UWidget::ReallocCaption(caption);
    InitCaption(caption);
    SetCapBufSize(static_cast<short>(caption.Length()));
    const int room = UserAreaWidth();
    if (room <= 0)
    {
        SetVisibleCaption(UString());
    }
    else
    {
        // The longest run of valid characters whose widths fit the room.
        UFontDescriptor* font = GetTextFont();
        const UCharsetCodec* codec = UGlobalCharsetCodec::Instance()->CharsetCodec();
        const char* p = caption.CStr();
        int bytes = 0;
        int sum = 0;
        while (p[bytes] != '\0' && codec->IsAValidCode(p + bytes))
        {
            const int size = EditCharSize(codec, p + bytes);
            const int w = font != nullptr ? font->GetStringDim(p + bytes, size).width : 0;
            if (sum + w > room)
                break;
            sum += w;
            bytes += size;
        }
        SetVisibleCaption(caption.SubString(0, bytes));
    }
    mLaidOutWidth = GetWidth();
    return true;
}

int UEditText::UserAreaRightLimited() const
{
    const int t = GetHasBorder() ? 2 * GetBorderThickness() : 0;
    int right = GetBoundRect().Right() - t;
    const bool rounded = GetCornerEnable(Corner_TopRight) || GetCornerEnable(Corner_BottomRight);
    if (rounded && HasCorner())
        right -= GetCornerLongRadius();
    else
        right -= GetTextRightMargin();
    return right;
}

int UEditText::UserAreaWidth()
{
    return UserAreaRightLimited() - GetTextPosi(UString()).GetX();
}

// --- caret and selection ------------------------------------------------------------

void UEditText::SetCaretPos(short pos)
{
    if (pos < 0 || pos > GetCharNum() || pos == mCaretPos)
        return;
    URegion old(GetCaretRect());
    InvalidateRegion(&old);
    mCaretPos = pos;
    DoScrollRefresh();
    URegion now(GetCaretRect());
    InvalidateRegion(&now);
}

void UEditText::SetCaretVisible(bool visible)
{
    if (mCaretVisible == visible)
        return;
    mCaretVisible = visible;
    URegion caret(GetCaretRect());
    InvalidateRegion(&caret);
}

void UEditText::SetSelecting(bool on)
{
    if (mText.IsEmpty())
        return;
    ChangeSelectingValue(on);
    InvalidateInputArea();
}

void UEditText::SetSelected(int start, int end)
{
    ZUF_ASSERT(start >= 0 && end >= 0);
    if (start < 0 || end < 0 || mText.IsEmpty())
        return;
    mSelecting = true;
    InvalidateInputArea();
    mSelStart = start;
    SetCaretPos(static_cast<short>(end));
}

void UEditText::SetAllSelected()
{
    if (mText.IsEmpty())
        return;
    mSelecting = true;
    InvalidateInputArea();
    mSelStart = 0;
    SetCaretPos(static_cast<short>(GetCharNum()));
}

void UEditText::SetSubStringStart(short first)
{
    if (first < 0 || first > GetCharNum() || first == mSubStringStart)
        return;
    mSubStringStart = first;
    DoScrollRefresh();
}

int UEditText::SubStringEndingNum()
{
    const UCharsetCodec* codec = EditCodec(GetTextFont());
    const char* p = GetVisibleCaptionImp().CStr();
    int count = 0;
    for (int i = 0; p[i] != '\0'; i += EditCharSize(codec, p + i))
        ++count;
    return mSubStringStart + count;
}

// --- geometry ---------------------------------------------------------------------------

UPoint UEditText::GetCharPosi(const UString& text, short n)
{
    UPoint posi = GetTextPosi(text);
    if (n > 0)
    {
        const int bytes = CharToByte(text.CStr(), n);
        posi.SetX(static_cast<short>(posi.GetX() + TextWidth(text.CStr(), bytes) - 1));
    }
    return posi;
}

UPoint UEditText::CaretPosi()
{
    UString shown;
    if (mFillChar != 0)
        shown = UString(std::string(mText.Length(), mFillChar).c_str());
    else
        shown = mText.SubString(ExtraByteIndex(), -1);
    return GetCharPosi(shown, static_cast<short>(mCaretPos - mSubStringStart));
}

URect UEditText::GetCaretRect()
{
    const UPoint caret = CaretPosi();
    const int below = caret.GetY() - GetPosi()->GetY();
    return URect(caret.GetX() + 1, caret.GetY(), caret.GetX() + 2, GetBoundRect().Bottom() - below);
}

// --- painting -----------------------------------------------------------------------------

void UEditText::PaintErrorInputAreaBackGround(UPainter*, unsigned) {}

void UEditText::PaintCaption(UPainter* painter, unsigned normal, unsigned selected)
{
    const UString& visible = GetVisibleCaptionImp();
    if (painter == nullptr || GetCaptionImp().IsEmpty() || visible.IsEmpty())
        return;
    const char* text = GetCaptionImp().CStr();
    // Byte offsets within the shown caption: it starts at the first visible
    // character, or is all fill characters of one byte each.
    const int h = 0;
    const int d = static_cast<int>(visible.Length());
    int s1 = 0;
    int s2 = 0;
    if (mSelecting)
    {
        // A fill-character caption covers the whole text.
        const int base = mFillChar != 0 ? 0 : mSubStringStart;
        const int a = std::min<int>(mSelStart, mCaretPos) - base;
        const int b = std::max<int>(mSelStart, mCaretPos) - base;
        auto toByte = [&](int chars) {
            if (chars <= 0)
                return 0;
            return mFillChar != 0 ? std::min(chars, static_cast<int>(GetCaptionImp().Length()))
                                  : CharToByte(text, chars);
        };
        s1 = toByte(a);
        s2 = toByte(b);
    }
    if (GetTextFont() != nullptr)
        painter->SetFont(GetTextFont());
    const UPoint start = GetTextPosi(visible);
    int x = start.GetX() - GetPosi()->GetX();
    const int y = start.GetY() - GetPosi()->GetY();
    int room = UserAreaWidth();

    if (h < s1)
    {
        const int end = std::min(s1, d);
        const int w = TextWidth(text + h, end - h);
        painter->SetPenColor(normal);
        painter->WriteString(x, y, text + h, end - h);
        x += w;
        if (w >= room)
            return;
        room -= w;
    }
    if (s1 != s2)
    {
        const int from = std::max(s1, h);
        const int to = std::min(d, s2);
        if (to > from)
        {
            const int w = TextWidth(text + from, to - from);
            painter->SetPenColor(selected);
            painter->WriteString(x, y, text + from, to - from);
            if (w >= room)
                return;
            x += w;
        }
    }
    if (s2 < d)
    {
        const int from = std::max(h, s2);
        painter->SetPenColor(normal);
        painter->WriteString(x, y, text + from, d - from);
    }
}
