/*
 * Runs a single-line edit box that holds its text as multi-byte characters, with a caret, a
 * selection anchor and a horizontal scroll position. These three count characters, while the text,
 * the length limit and the painting work in bytes, so CharToByte and the codec walks link the two.
 * Key, string and paste input goes through DoDeleteSelected and DoInsertString, which apply the
 * verifier and the limit before mText changes. After a change, AdjustWindowByCaretPosi picks the
 * first visible character, and DoScrollRefresh rebuilds the caption that PaintCaption draws. Focus
 * starts and stops the caret blink and switches the input method; the mouse handlers turn pixels
 * into character positions through PosToChar.
 */
#include "UEditText.h"

#include "CStringFunctions.h"
#include "CursorList.h"
#include "RudevUrudev.h"
#include "UAbstractUIDelegate.h"
#include "UCharsetCodec.h"
#include "UClipboard.h"
#include "UEditCtrlVerifier.h"
#include "UEditKeys.h"
#include "UEditTextField.h"
#include "UException.h"
#include "UFollowWidgetDisplayData.h"
#include "UFontDescriptor.h"
#include "UGlobalCharsetCodec.h"
#include "UGuiLogger.h"
#include "UMouseResApplicant.h"
#include "UPainter.h"
#include "UStorableText.h"
#include "ULayoutInfoFileParser.h"
#include "UVocabularyFindTool.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <string>

namespace
{
constexpr int16_t kDefaultLimitBytes = 1024;
constexpr int kMouseManager = 0x100100A;
constexpr int kImeManager = 0x1001003;
constexpr int kGuiCentre = 0x1000001;
constexpr int kMsgImeMode = 0x1001021;
constexpr int kMsgImeFillChar = 0x100106E;
constexpr int kMsgImeIntelligent = 0x10000D5;
constexpr int kMsgAskIntelligent = 0x1001194;
constexpr int kMsgCursorMoved = 0x1001034;
// Focus reasons from kNavigateFirst to kNavigateLast count as keyboard navigation. kCaptureFocus
// lies inside that range, so ReceiveFocus has to exclude it by hand.
constexpr int kNavigateFirst = 0x100201D;
constexpr int kNavigateLast = 0x1002023;
constexpr int kCaptureFocus = 0x100201F;

using namespace edit_keys;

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
    // The lower bound of 1 keeps the walking loops moving forward. The upper bound covers a text
    // cut in the middle of a character: a lead byte with nothing after it may be sized 2, but one
    // byte is left, so the result is 1. At the terminator the result is still 1, so callers test
    // for the end first.
    const int size = codec->CharSize(p);
    const int left = static_cast<int>(std::strlen(p));
    return std::clamp(size, 1, std::max(left, 1));
}

int LayoutKey(const char* key)
{
    return UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue(key, 0);
}
} // namespace

UEditText::UEditText(UObject* parent, int id, short x, short y, short width, short height,
                     UEditCtrlVerifier* verifier)
    : UWidget(parent, id, x, y, width, height), mSubStringStart(0), mVerifier(nullptr), mLimitBytes(-1),
      mDragging(false), mMouseApplicant(nullptr), mReadOnly(false), mShineInterval(0), mEditing(false),
      mFillChar(0), mDefaultLimitBytes(kDefaultLimitBytes), mInsertMode(true), mSelStart(0), mSelecting(false),
      mCaretVisible(true), mCaretPos(0), mTickSubscribed(false), mEditingEnableOnMouseIn(false),
      mLaidOutWidth(-1), mInputImeIntelligent(true), mMouseHeld(false)
{
    mShineInterval = static_cast<int16_t>(LayoutKey("EditorShineInterval"));
    mEditingEnableOnMouseIn = LayoutKey("EditingEnableOnMouseIn") != 0;
    // The margin has to be known before the first DoScrollRefresh below, because the room for text
    // is worked out from it.
    SetTextHMargin(static_cast<short>(LayoutKey("EditorTextHmargin")), -1);
    mMouseApplicant = new UMouseResApplicant(this, kMouseManager);
    SetBorderStyle(0, 1);
    SetClipImgName("RectGenerator_Pic");
    if (LayoutKey("EditorTextCursorSet_NO_BEAM") == 0)
        SetCursorType(IDU_BEAM);
    SetTextAlign(Align_Left, Align_VCenter);
    DoScrollRefresh();
    // mVerifier is still null here. SetVerifier puts in a default one when the caller passed null,
    // and the later methods use mVerifier without a null check.
    SetVerifier(verifier);
    InitFocus();
    AdjustCaptureMousePriority(4);
    SetNeedSoftKeyBoard(!RudevUrudev::b_HaveKeyboard);
    SetTransparentToParent(true);
    SetForcePaintBackGround(true);
}

// The edit box owns both the verifier and the mouse applicant. The tick subscription is dropped
// first if it is still open, as it is when the box is destroyed while being edited.
UEditText::~UEditText()
{
    if (mTickSubscribed)
        UnSubscribeMessage(MSG_TIME_TICK);
    delete mVerifier;
    delete mMouseApplicant;
}

// The order of the tests is the priority: disabled beats focused, and focused beats hovered. In
// reversed paint mode a widget that needs reversed colours gets the storage states, which have no
// focused variant.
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
    // Replaces the whole text without asking the verifier. A null text counts as empty.
    mText = UString(text != nullptr ? text : "");
    const int limit = GetLimitBytes();
    // A text of exactly the limit also enters this block, but the walk then keeps it whole. With a
    // limit of 5 and two one-byte characters followed by two double-byte ones, kept goes 1, 2, 4
    // and stops because 4 + 2 is over 5, leaving 4 bytes.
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
    // The caret stays where it was unless the new text is shorter. This has to follow the
    // trimming, since GetCharNum counts what is left in mText.
    mCaretPos = static_cast<int16_t>(std::min(static_cast<int>(mCaretPos), GetCharNum()));
    mSelStart = mCaretPos;
    mSelecting = false;
    DoScrollRefresh();
    // Tells the parent about the change while the box has the focus, with the same request that
    // typing sends.
    if (IsFocusActive())
        RequestToParent(REQ_EDITOR_TYPED, 0, reinterpret_cast<long long>(this));
}

void UEditText::SetCaption(const UString& text)
{
    SetCaption(text.CStr());
}

const char* UEditText::GetCaption()
{
    return mText.CStr();
}

// Unlike GetCaption, gives null rather than an empty string when there is no text.
const char* UEditText::GetInputText()
{
    return mText.IsEmpty() ? nullptr : mText.CStr();
}

UString UEditText::GetLogCaption()
{
    // The mask has a fixed length, so the log does not reveal how long the hidden text is. An
    // empty text is returned as it is.
    if ((IsNeedHideLog() || mFillChar != 0) && !mText.IsEmpty())
        return UString("******");
    return mText;
}

// Replaces the selection if there is one. Otherwise, in overwrite mode, the one character after
// the caret is removed first, however long the inserted text is.
void UEditText::InsertString(const char* text)
{
    const bool deleted = DoDeleteSelected();
    if (!mInsertMode && !deleted)
        DoDelete();
    DoInsertString(text);
}

// Compares without regard to case; a null editor compares as an empty text.
int UEditText::Compare(UEditText* other)
{
    return Stricmp(mText.CStr(), other != nullptr ? other->GetCaption() : "");
}

int UEditText::GetLimitBytes() const
{
    // Compared as an unsigned 16-bit number with byte lengths.
    return static_cast<uint16_t>(mLimitBytes > 0 ? mLimitBytes : mDefaultLimitBytes);
}

// Turns a character count into a byte offset. A count past the end gives the full length and a
// negative one gives 0, so the result can index the text directly. With a one-byte character
// followed by a double-byte one, n = 2 gives 3.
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

// Counts the characters needed to reach the width, including the one that crosses it. With
// characters 10 wide and a width of 25 the sums are 10, 20 and 30, so the result is 3.
int UEditText::CutString(const char* p_string, int width) const
{
    ZUF_ASSERT(p_string);
    if (p_string == nullptr)
        return 0;
    const UCharsetCodec* codec = EditCodec(GetTextFont());
    int count = 0;
    int sum = 0;
    for (int i = 0; p_string[i] != '\0' && sum < width; ++count)
    {
        const int size = EditCharSize(codec, p_string + i);
        sum += TextWidth(p_string + i, size);
        i += size;
    }
    return count;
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
    // Takes ownership of the verifier. Passing the current one again must not delete it, hence the
    // comparison.
    if (verifier != mVerifier)
        delete mVerifier;
    mVerifier = verifier != nullptr ? verifier : new UEditCtrlVerifier;
    // A blank double-click types a full stop and a space, so it is turned off when the verifier
    // rejects either of them.
    if (!mVerifier->IsValid(' ') || !mVerifier->IsValid('.'))
        SetCanReceiveBlankDoubleClick(false);
}

bool UEditText::IsDataValid() const
{
    return mVerifier->IsValid(mText.CStr());
}

bool UEditText::OutOfLimit()
{
    if (mText.IsEmpty())
        return false;
    // atoi reads a text without leading digits as 0, so such a text is judged as the number 0. An
    // empty text is not out of limits.
    const int value = std::atoi(mText.CStr());
    return value < GetNumericSoftKeyBoardLowerLimit() || value > GetNumericSoftKeyBoardUpperLimit();
}

void UEditText::OnTextFontChanged()
{
    mDefaultLimitBytes = kDefaultLimitBytes;
    // No real width equals -1, so ReallocCaption cannot take its early return and lays the
    // unchanged text out again in the new font.
    mLaidOutWidth = -1;
    DoScrollRefresh();
}

void UEditText::SetTextAlign(UTextHAlign h, UTextVAlign v)
{
    UWidget::SetTextAlign(h, v);
    mLaidOutWidth = -1;
    DoScrollRefresh();
}

void UEditText::SetCornerLongRadius(int radius)
{
    // The old radius has to be compared before the base class stores the new one. A change needs a
    // new layout because UserAreaRightLimited may subtract the radius.
    const bool changed = radius != GetCornerLongRadius();
    UWidget::SetCornerLongRadius(radius);
    if (changed)
    {
        mLaidOutWidth = -1;
        DoScrollRefresh();
    }
}

void UEditText::SetCornerEnable(UCornerDirection dir, bool enable)
{
    UWidget::SetCornerEnable(dir, enable);
    mDefaultLimitBytes = kDefaultLimitBytes;
}

void UEditText::SetCornerEnable(bool enable)
{
    UWidget::SetCornerEnable(enable);
    mDefaultLimitBytes = kDefaultLimitBytes;
}

int UEditText::TextWidth(const char* text, int bytes) const
{
    UFontDescriptor* font = GetTextFont();
    if (font == nullptr || text == nullptr || bytes <= 0)
        return 0;
    return font->GetStringDim(text, bytes).width;
}

// Width of character i. When masked, every character is as wide as the fill character and i is
// ignored; otherwise an index at or past the end gives 0.
int UEditText::CharWidth(int i) const
{
    if (mFillChar != 0)
    {
        const char fill[2] = {mFillChar, '\0'};
        return TextWidth(fill, 1);
    }
    const char* p = mText.CStr();
    const int at = CharToByte(p, i);
    if (p[at] == '\0')
        return 0;
    return TextWidth(p + at, EditCharSize(EditCodec(GetTextFont()), p + at));
}

// Width of the text from character from to its end, including the part that does not fit on
// screen.
int UEditText::WidthFrom(int from) const
{
    if (mFillChar != 0)
        return (GetCharNum() - from) * CharWidth(0);
    const char* p = mText.CStr();
    const int at = CharToByte(p, from);
    return TextWidth(p + at, mText.Length() - at);
}

// --- layout ---------------------------------------------------------------------------

int UEditText::ExtraByteIndex()
{
    // Byte offset in mText of the first visible character.
    return CharToByte(mText.CStr(), mSubStringStart);
}

UString UEditText::FillText(int n) const
{
    return UString(std::string(static_cast<size_t>(std::max(n, 0)), mFillChar).c_str());
}

UString UEditText::ShownText()
{
    // A masked text is returned in full, one fill character per character of mText. An unmasked
    // one starts at the first visible character.
    if (mFillChar != 0)
        return FillText(GetCharNum());
    return mText.SubString(ExtraByteIndex(), -1);
}

// Has to run after any change to the text, the mask or mSubStringStart, since painting uses the
// stored caption and not mText.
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

// Stores the shown text and works out how much of it fits. The result is false when both the
// caption and the widget width are the same as at the last layout; setting mLaidOutWidth to -1
// forces the work to be done.
bool UEditText::ReallocCaption(const UString& caption)
{
    if (caption.IsEmpty())
    {
        if (!GetCaptionImp().IsEmpty())
        {
            UWidget::ReallocCaption(caption);
            SetVisibleCaption(UString());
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
    // The buffer size is passed as a short, so longer captions are capped at 0x7FFF.
    SetCapBufSize(static_cast<short>(std::min(caption.Length(), 0x7FFF)));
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
            // A character that fits only in part is left out. With a room of 25 and characters 10
            // wide, the sum reaches 20 and the third character would make 30, so two are visible.
            if (sum + w > room)
                break;
            sum += w;
            bytes += size;
        }
        SetVisibleCaption(caption.SubString(0, bytes));
    }
    mLaidOutWidth = GetWidth();
    InvalidateInputArea();
    return true;
}

// The x position where text has to end. If either right corner is rounded, the corner radius takes
// the place of the right margin. With a right edge of 200, a border of 1, a margin of 4 and no
// rounding, the result is 200 - 2 - 4 = 194.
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

// Measured from the place an empty text would get. It can be zero or negative in a narrow widget,
// so callers that divide up the room check for that.
int UEditText::UserAreaWidth()
{
    return UserAreaRightLimited() - GetTextPosi(UString()).GetX();
}

int UEditText::WindowWidth() const
{
    return GetWidth() - 2 * GetBorderThickness();
}

// Scrolls so that the caret is visible, changing mSubStringStart but not the caret. Call it after
// the caret and the text have their new values.
void UEditText::AdjustWindowByCaretPosi()
{
    const int16_t before = mSubStringStart;
    if (mText.IsEmpty())
    {
        mSubStringStart = 0;
        if (before != 0)
            DoScrollRefresh();
        return;
    }
    const int room = UserAreaWidth();
    // A caret left of the window becomes the first visible character. With no room at all the
    // window also starts at the caret, which ends the loop below before it begins.
    if (mCaretPos < mSubStringStart || room <= 0)
        mSubStringStart = mCaretPos;
    const int x0 = GetTextPosi(mText).GetX();
    // CaretPosi depends on mSubStringStart, so each step moves the caret left by one character.
    // For left-aligned text from x0 = 0 with characters 10 wide, a room of 50 and the caret at 8,
    // the caret is at 79, 69, 59 and then 49, so the first visible character is 3.
    while (mSubStringStart < mCaretPos && CaretPosi().GetX() >= x0 + room)
        ++mSubStringStart;
    if (mSubStringStart != before)
        DoScrollRefresh();
}

// Scrolls so that the end of the text is in view with as little as possible hidden on the left. It
// sets mSubStringStart without a refresh, which is left to the caller.
void UEditText::ShowTail()
{
    const int overflow = WidthFrom(0) + 2 * GetBorderThickness() - UserAreaWidth();
    mSubStringStart = 0;
    if (overflow <= 0)
        return;
    // One walk over the characters, summing their widths as it goes.
    const UCharsetCodec* codec = EditCodec(GetTextFont());
    const char* p = mText.CStr();
    const int fillWidth = mFillChar != 0 ? CharWidth(0) : 0;
    int at = 0;
    int sum = 0;
    // Drops characters from the front until their widths cover the overflow. Ten characters of 10,
    // a border of 1 and a room of 60 give an overflow of 100 + 2 - 60 = 42, so five characters are
    // dropped.
    while (p[at] != '\0' && sum < overflow)
    {
        const int size = EditCharSize(codec, p + at);
        sum += mFillChar != 0 ? fillWidth : TextWidth(p + at, size);
        at += size;
        ++mSubStringStart;
    }
    if (!(static_cast<unsigned short>(mSubStringStart) < static_cast<unsigned>(mText.Length())))
        UException::Assert("(unsigned short)mSubStringStart < mText.size()", "", __FILE__, __LINE__);
}

// --- caret and selection ------------------------------------------------------------

void UEditText::SetCaretPos(short pos)
{
    // Positions outside the text are ignored, not clamped. The caret may stand after the last
    // character, so GetCharNum() itself is valid. The window is not scrolled here; callers that
    // need it follow up with AdjustWindowByCaretPosi.
    if (pos < 0 || pos > GetCharNum() || pos == mCaretPos)
        return;
    // The old rectangle has to be taken before mCaretPos changes, because GetCaretRect works from
    // the current position. Without it the old caret line could stay on screen.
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

// Selects from start to end and leaves the caret at end. An end past the text leaves the caret
// where it was, because SetCaretPos ignores it.
void UEditText::SetSelected(int start, int end)
{
    ZUF_ASSERT(start >= 0 && end >= 0);
    // Negative indexes are ignored, as by every other caret operation.
    if (start < 0 || end < 0 || mText.IsEmpty())
        return;
    ChangeSelectingValue(true);
    InvalidateInputArea();
    mSelStart = start;
    SetCaretPos(static_cast<short>(end));
}

void UEditText::SetAllSelected()
{
    if (mText.IsEmpty())
        return;
    ChangeSelectingValue(true);
    InvalidateInputArea();
    mSelStart = 0;
    SetCaretPos(static_cast<short>(GetCharNum()));
}

// Scrolls without moving the caret. The count itself is accepted, which shows nothing of an
// unmasked text.
void UEditText::SetSubStringStart(short first)
{
    if (first < 0 || first > GetCharNum() || first == mSubStringStart)
        return;
    mSubStringStart = first;
    DoScrollRefresh();
}

// Index just past the last visible character: the first visible one plus the number of characters
// in the visible caption. RefreshSelArea uses it to tell whether a position is on screen.
int UEditText::SubStringEndingNum()
{
    const UCharsetCodec* codec = EditCodec(GetTextFont());
    const char* p = GetVisibleCaptionImp().CStr();
    int count = 0;
    for (int i = 0; p[i] != '\0'; i += EditCharSize(codec, p + i))
        ++count;
    return mSubStringStart + count;
}

// The move methods share one order: caret first, then the window that has to contain it, then the
// caption built from that window. The window is adjusted even if the caret did not move, so a key
// press at the edge of the text brings a hidden caret back into view.
void UEditText::DoMove(int pos)
{
    SetCaretPos(static_cast<short>(pos));
    AdjustWindowByCaretPosi();
    DoScrollRefresh();
}

void UEditText::DoMoveHome()
{
    if (mCaretPos > 0)
        SetCaretPos(0);
    AdjustWindowByCaretPosi();
    DoScrollRefresh();
}

void UEditText::DoMoveEnd()
{
    const int n = GetCharNum();
    if (mCaretPos < n)
        SetCaretPos(static_cast<short>(n));
    AdjustWindowByCaretPosi();
    DoScrollRefresh();
}

void UEditText::DoMoveLeft()
{
    if (mCaretPos > 0)
        SetCaretPos(static_cast<short>(mCaretPos - 1));
    AdjustWindowByCaretPosi();
    DoScrollRefresh();
}

void UEditText::DoMoveRight()
{
    if (mCaretPos < GetCharNum())
        SetCaretPos(static_cast<short>(mCaretPos + 1));
    AdjustWindowByCaretPosi();
    DoScrollRefresh();
}

void UEditText::SetAreaSelected(int& start, int& end)
{
    // The caret's pixel position is turned back into a character index, and the vocabulary tool
    // fills start and end with the range around it. The caret ends up at the end of that range.
    const int index = PosToChar(CaretPosi().GetX());
    UVocabularyFindTool::Instance()->FindVocabularyTool(mText.CStr(), index, GetTextFont(), start, end);
    mSelStart = start;
    SetCaretPos(static_cast<short>(end));
}

// Finds the gap between characters nearest to x. An x left of the text also scrolls the window
// back, which is how dragging past the left edge reaches hidden characters.
int UEditText::PosToChar(int x)
{
    if (mText.IsEmpty())
        return 0;
    const int left = GetTextPosi(ShownText()).GetX();
    if (x < left)
    {
        const int16_t before = mSubStringStart;
        int cur = left;
        int prev = left;
        while (mSubStringStart > 0)
        {
            --mSubStringStart;
            prev = cur;
            cur -= CharWidth(mSubStringStart);
            if (cur <= x)
                break;
        }
        // Picks the nearer side of the character that x falls in; a tie goes to the right side.
        // With the text at 20, x = 8, characters 10 wide and first visible character 5, the walk
        // reaches character 3 at 0. The gap at 10 is nearer than the one at 0, so the result is 4.
        if (cur <= x && std::abs(prev - x) <= std::abs(cur - x))
            ++mSubStringStart;
        if (mSubStringStart != before)
            DoScrollRefresh();
        return mSubStringStart;
    }
    // One walk from the first visible character, a stop at a time.
    const UCharsetCodec* codec = EditCodec(GetTextFont());
    const char* p = mText.CStr();
    const int fillWidth = mFillChar != 0 ? CharWidth(0) : 0;
    // Returns the width of the character at the given byte offset and moves the offset past it, so
    // byte offset and character index advance together.
    auto widthAt = [&](int& at) {
        const int size = EditCharSize(codec, p + at);
        const int w = mFillChar != 0 ? fillWidth : TextWidth(p + at, size);
        at += size;
        return w;
    };
    int at = ExtraByteIndex();
    int i = mSubStringStart;
    int prevIndex = i;
    int cur = left;
    int prev = left;
    while (cur < x && p[at] != '\0')
    {
        prev = cur;
        prevIndex = i;
        cur += widthAt(at);
        ++i;
        // Positions where the mouse may not place the caret are passed over, and their widths are
        // added to the same step.
        while (p[at] != '\0' && !IsMouseHabitable(i))
        {
            cur += widthAt(at);
            ++i;
        }
    }
    // With the text at 0, characters 10 wide and x = 14, the walk stops at 20 with prev at 10. The
    // distances are 6 and 4, so the result is 1. At x = 15 they are equal and the later position,
    // 2, is taken. An x past the end gives the last position.
    if (std::abs(cur - x) > std::abs(prev - x))
        return prevIndex;
    return i;
}

// Brings the range from a to b into view and repaints it. When both ends do not fit, b wins.
void UEditText::RefreshSelArea(int a, int b)
{
    const int16_t before = mSubStringStart;
    const int n = GetCharNum();
    b = std::clamp(b, 0, n);
    a = std::clamp(a, 0, n);
    while (b > SubStringEndingNum() && mSubStringStart < n)
    {
        ++mSubStringStart;
        DoScrollRefresh();
    }
    if (a < mSubStringStart)
    {
        while (mSubStringStart > a && mSubStringStart > 0)
        {
            --mSubStringStart;
            DoScrollRefresh();
            // Scrolling left pushed b out of view, so the last step is undone and the loop ends.
            if (b > SubStringEndingNum())
            {
                ++mSubStringStart;
                DoScrollRefresh();
                break;
            }
        }
    }
    // After a scroll the whole text has moved, so the full input area is repainted. Otherwise the
    // strip between the two positions is enough.
    if (mSubStringStart != before)
    {
        InvalidateInputArea();
        return;
    }
    const UString shown = ShownText();
    const int xa = GetCharPosi(shown, static_cast<short>(a - mSubStringStart)).GetX();
    const int xb = GetCharPosi(shown, static_cast<short>(b - mSubStringStart)).GetX();
    UFontDescriptor* font = GetTextFont();
    const int line = font != nullptr ? font->LineHeight() : 0;
    const int top = GetTextPosi(shown).GetY();
    URegion range(URect(xa, top, xb + 1, top + line + 1));
    InvalidateRegion(&range);
}

// --- editing ------------------------------------------------------------------------------

void UEditText::DoInsertString(const char* text)
{
    // Inserts the whole text at the caret or nothing at all. The verifier checks the new piece
    // first and then the full result, since a valid piece can still make an invalid whole.
    if (mReadOnly || text == nullptr)
        return;
    if (!mVerifier->IsFormatValid(text))
    {
        MailToParent(MAIL_INPUT_REFUSED, 0, 0);
        return;
    }
    const int limit = GetLimitBytes();
    if (mText.Length() >= limit)
    {
        RequestToParent(REQ_LIMIT_REACHED, 0, 0);
        return;
    }
    const UString old = mText;
    std::string now = mText.CStr();
    now.insert(static_cast<size_t>(CharToByte(mText.CStr(), mCaretPos)), text);
    if (!mVerifier->IsFormatValid(now.c_str()))
    {
        MailToParent(MAIL_INPUT_REFUSED, 0, 0);
        return;
    }
    // A text that does not fit is refused, not shortened: with a limit of 10, 8 bytes present and
    // 3 to insert, the result would be 11 and mText stays as it was.
    if (static_cast<int>(now.size()) > limit)
    {
        RequestToParent(REQ_LIMIT_REACHED, 0, 0);
        return;
    }
    mText = UString(now.c_str());
    InsertingStrChanged();
    const UCharsetCodec* codec = EditCodec(GetTextFont());
    int count = 0;
    for (int i = 0; text[i] != '\0'; i += EditCharSize(codec, text + i))
        ++count;
    // The caret moves by characters, not bytes: two double-byte characters add 4 bytes but move it
    // by 2. mText must already hold the new text, because SetCaretPos checks the position against
    // the current count.
    SetCaretPos(static_cast<short>(mCaretPos + count));
    AdjustWindowByCaretPosi();
    DoScrollRefresh();
}

void UEditText::DoInsertChar(uint32_t code)
{
    if (mReadOnly)
        return;
    DoInsertString(UEditTextField::CodeText(code).c_str());
}

// Removes the characters between two positions given in either order. The caret, the anchor and
// the window are not touched, so the caller has to bring them back in line with the shorter text.
void UEditText::DeleteChars(short from, short to)
{
    const int n = GetCharNum();
    if (mReadOnly || from < 0 || to < 0 || from > n || to > n)
        return;
    const int a = CharToByte(mText.CStr(), std::min(from, to));
    const int b = CharToByte(mText.CStr(), std::max(from, to));
    std::string now = mText.CStr();
    now.erase(static_cast<size_t>(a), static_cast<size_t>(b - a));
    mText = UString(now.c_str());
    InsertingStrChanged();
}

void UEditText::DoDelete()
{
    if (mReadOnly || mCaretPos >= GetCharNum())
        return;
    DeleteChars(mCaretPos, static_cast<short>(mCaretPos + 1));
    // If the rest of the text now leaves free space on the right, the window moves back to show
    // more of the front. The caret needs no change, since the deleted character came after it.
    if (WidthFrom(mSubStringStart) < WindowWidth())
        ShowTail();
    DoScrollRefresh();
}

void UEditText::DoBackSpace()
{
    if (mCaretPos <= 0)
        return;
    DeleteChars(static_cast<short>(mCaretPos - 1), mCaretPos);
    if (WidthFrom(mSubStringStart) < UserAreaWidth())
        ShowTail();
    // The caret may now stand past the text; SetCaretPos checks against
    // the new count, so step it back directly when it does.
    const int target = mCaretPos - 1;
    if (mCaretPos > GetCharNum())
    {
        mCaretPos = static_cast<int16_t>(target);
        DoScrollRefresh();
    }
    else
    {
        SetCaretPos(static_cast<short>(target));
    }
    // The caret has moved left of the window, so the window has to follow it.
    if (mSubStringStart > mCaretPos)
        AdjustWindowByCaretPosi();
}

// Returns true when a selection was removed. Callers use this to decide whether Backspace, Delete
// or overwriting still has to remove a single character.
bool UEditText::DoDeleteSelected()
{
    if (mReadOnly || !mSelecting || mSelStart == mCaretPos)
        return false;
    // The anchor may lie on either side of the caret and is stored without a check against the
    // text length, so both ends are ordered and clamped before the deletion.
    const int low = std::max(0, std::min<int>(mSelStart, mCaretPos));
    const int high = std::min(GetCharNum(), std::max<int>(mSelStart, mCaretPos));
    DeleteChars(static_cast<short>(low), static_cast<short>(high));
    // Set directly and not through SetCaretPos, because the text has already shrunk and the old
    // position may lie past its end. The anchor joins the caret, leaving an empty selection.
    mCaretPos = static_cast<int16_t>(std::min(low, GetCharNum()));
    mSelStart = mCaretPos;
    ChangeSelectingValue(false);
    AdjustWindowByCaretPosi();
    DoScrollRefresh();
    return true;
}

// --- keys --------------------------------------------------------------------------------

void UEditText::ProcessCharMsg(UMessage* msg)
{
    if (msg->Message == MSG_CHAR)
    {
        MsgKeyChar(msg);
    }
    else if (msg->Message == MSG_STRING_INPUT)
    {
        const UString old = mText;
        const bool deleted = DoDeleteSelected();
        if (!mInsertMode && !deleted)
            DoDelete();
        // For a string message LParam carries a pointer to the text.
        DoInsertString(reinterpret_cast<const char*>(static_cast<intptr_t>(msg->LParam)));
        if (mText != old)
            MailToParent(MAIL_TEXT_CHANGED, 0, 0);
    }
    else
    {
        UWidget::ProcessCharMsg(msg);
    }
    // Checked after the message is handled, because a key such as Enter may have moved the focus
    // away.
    if (IsFocusActive())
        RequestToParent(REQ_EDITOR_TYPED, 0, reinterpret_cast<long long>(this));
}

// A plain move ends the selection; Shift starts one at the caret or extends the present one. With
// other modifiers the selection mode is left alone. From caret 2, two Shift moves to the right
// leave the anchor at 2 and the caret at 4.
void UEditText::MoveWithSelectionRule(unsigned modifiers, void (UEditText::*move)())
{
    if (modifiers == 0)
    {
        ChangeSelectingValue(false);
    }
    else if (modifiers == kShift)
    {
        // The anchor has to be set before the move, while mCaretPos is still the starting point,
        // and must stay put when a selection is being extended.
        if (!mSelecting)
            mSelStart = mCaretPos;
        ChangeSelectingValue(true);
    }
    (this->*move)();
    InvalidateInputArea();
}

void UEditText::MsgKeyChar(UMessage* msg)
{
    // The low 32 bits hold the key code and the high 32 bits the modifiers: 0x400000063 is code 99
    // with modifier 4, that is, Ctrl with the copy key.
    const auto code = static_cast<uint32_t>(msg->LParam);
    const auto modifiers = static_cast<uint32_t>(static_cast<uint64_t>(msg->LParam) >> 32);
    const UString old = mText;
    auto changeCheck = [&] {
        if (mText != old)
            MailToParent(MAIL_TEXT_CHANGED, 0, 0);
    };
    switch (code)
    {
    case Key_BackSpace:
        if (!DoDeleteSelected())
            DoBackSpace();
        // The result is -1 when Backspace changed the text. The printable path at the end gives 1
        // for a change, and both give 0 for none.
        msg->Result = mText != old ? -1 : 0;
        changeCheck();
        return;
    case Key_Tab: UWidget::ProcessCharMsg(msg); return;
    case Key_InsertToggle: mInsertMode = !mInsertMode; return;
    case Key_Enter:
        // DoKeyEnter decides whether the key goes further; the parent is asked to move the focus
        // when it returns true.
        if (DoKeyEnter(code))
            RequestToParent(REQ_FOCUS_NEXT, 0, 0);
        return;
    case Key_Delete:
        if (!DoDeleteSelected())
            DoDelete();
        changeCheck();
        return;
    case Key_Up:
    case Key_Down:
        if (DoKeyEnter(code))
            UWidget::ProcessCharMsg(msg);
        return;
    case Key_Left: MoveWithSelectionRule(modifiers, &UEditText::DoMoveLeft); return;
    case Key_Home: MoveWithSelectionRule(modifiers, &UEditText::DoMoveHome); return;
    case Key_End: MoveWithSelectionRule(modifiers, &UEditText::DoMoveEnd); return;
    case Key_Right: MoveWithSelectionRule(modifiers, &UEditText::DoMoveRight); return;
    case Key_Clear:
    {
        // WParam is the number of characters to delete from the end. With 7 characters and n = 3,
        // positions 4 to 7 are selected and deleted. Zero, a negative number or more than the text
        // holds clears everything.
        const int n = msg->WParam;
        const int count = GetCharNum();
        if (n > 0 && count >= n)
            SetSelected(count - n, count);
        else
            SetAllSelected();
        DoDeleteSelected();
        changeCheck();
        return;
    }
    case Key_BlankDoubleClick: OnBlankDoubleClick(); return;
    default: break;
    }
    // Codes 99 and 118 are also the letters c and v, so they cannot be cases of the switch.
    // Without Ctrl they go on to the printable path and are typed.
    if (code == Key_Copy && modifiers == kCtrl)
    {
        OnCopy();
        return;
    }
    if (code == Key_Paste && modifiers == kCtrl)
    {
        OnPaste();
        changeCheck();
        return;
    }
    if (std::iswprint(static_cast<wint_t>(code)) != 0 || IsUltraSymbol(static_cast<int>(code)))
    {
        const bool deleted = DoDeleteSelected();
        if (!mInsertMode && !deleted)
            DoDelete();
        ChangeSelectingValue(false);
        DoInsertChar(code);
    }
    msg->Result = mText != old ? 1 : 0;
    changeCheck();
}

void UEditText::OnBlankDoubleClick()
{
    // Sends keys through the normal handler, so that they pass the verifier and notify the parent
    // like typed ones. The high half of LParam stays 0, meaning no modifiers.
    auto feed = [this](unsigned code) {
        UMessage key{};
        key.Message = MSG_CHAR;
        key.LParam = code;
        ProcessCharMsg(&key);
    };
    if (GetCanReceiveBlankDoubleClick())
    {
        // The backspace removes the character before the caret, normally the blank just typed, so
        // "end " becomes "end. ".
        feed(Key_BackSpace);
        feed('.');
        feed(' ');
    }
    else
    {
        feed(' ');
    }
}

void UEditText::OnCopy()
{
    // A masked text stays hidden: nothing of it reaches the clipboard.
    if (mFillChar != 0 || !mSelecting || mSelStart == mCaretPos)
        return;
    // Swaps the two ends so that the anchor comes first. The selected range stays the same, but
    // the caret moves to its right end.
    if (mCaretPos < mSelStart)
    {
        const int anchor = mSelStart;
        mSelStart = mCaretPos;
        SetCaretPos(static_cast<short>(anchor));
    }
    const int a = CharToByte(mText.CStr(), mSelStart);
    const int b = CharToByte(mText.CStr(), mCaretPos);
    const std::string bytes(mText.CStr() + a, static_cast<size_t>(std::max(b - a, 0)));
    UStorableText storable_text(bytes.c_str());
    UClipboard::Instance()->CopyFrom(&storable_text);
}

void UEditText::OnPaste()
{
    if (mReadOnly)
        return;
    UStorableText storable_text;
    if (!UClipboard::Instance()->PasteTo(&storable_text) || storable_text.GetData() == nullptr)
        return;
    std::string line(storable_text.GetData(), static_cast<size_t>(std::max(storable_text.GetSize(), 0)));
    // Keeps the first line of the clipboard text, after cutting it at the first null byte.
    // "one\r\ntwo" becomes "one\r" here and loses the carriage return below.
    line = line.substr(0, line.find('\0'));
    line = line.substr(0, line.find('\n'));
    // A line that ends in CR LF keeps no carriage return.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // Returns before the deletion, so pasting an empty first line leaves the selection in place.
    if (line.empty())
        return;
    DoDeleteSelected();
    DoInsertString(line.c_str());
}

// --- focus, blink and input methods -----------------------------------------------------

bool UEditText::IsFocusInputable()
{
    // False for a masked text, and for one that has reached the byte limit.
    return mText.Length() < GetLimitBytes() && mFillChar == 0;
}

UPoint UEditText::GetCharInputPosi()
{
    // The caret position relative to the widget's own corner.
    const UPoint caret = CaretPosi();
    return UPoint(static_cast<short>(caret.GetX() - GetPosi()->GetX()),
                  static_cast<short>(caret.GetY() - GetPosi()->GetY()));
}

bool UEditText::ToTransferFocus(UMessage* msg)
{
    if (msg == nullptr || !IsFocusActive() || msg->Message != MSG_CHAR)
        return false;
    const auto code = static_cast<uint32_t>(msg->LParam);
    // The keys that can take the focus to another widget. The modifiers in the high half are
    // dropped by the cast, so Shift with Tab counts too.
    return code == Key_Tab || code == Key_Enter || code == Key_Up || code == Key_Down;
}

bool UEditText::NeedCapsFirstLetter()
{
    // Looks at the text before the caret with trailing white space removed. "Hi. " ends in a full
    // stop and gives true, "Hi " gives false, and the start of the text gives true.
    std::string before(mText.CStr(), static_cast<size_t>(CharToByte(mText.CStr(), mCaretPos)));
    while (!before.empty() &&
           (before.back() == ' ' || before.back() == '\t' || before.back() == '\r' || before.back() == '\n'))
        before.pop_back();
    if (before.empty())
        return true;
    const char last = before.back();
    return last == '.' || last == '!' || last == '?';
}

UFollowWidgetDisplayData UEditText::GetFollowWidgetDisplayData()
{
    UFollowWidgetDisplayData data;
    if (UAbstractUIDelegate* delegate = GetUIDelegate())
        data.SetFontColor(delegate->GetFontColor(this));
    const UWidgetState state = GetWidgetState();
    data.SetFontName(UString(mText.IsEmpty() && state != STATE_ACTIVE ? "MXLabelTextBig" : "MXLabelTextSmall"));
    data.SetWidgetState(state);
    return data;
}

void UEditText::SubTimeTickMsg(bool subscribe)
{
    // The guard pairs each subscription with one unsubscription, and the destructor relies on
    // mTickSubscribed to know whether one is open.
    if (subscribe == mTickSubscribed)
        return;
    mTickSubscribed = subscribe;
    if (subscribe)
        SubscribeMessage(MSG_TIME_TICK);
    else
        UnSubscribeMessage(MSG_TIME_TICK);
}

void UEditText::SetEditingEnable(bool editing)
{
    SetTickTimes(0);
    if (editing == mEditing)
        return;
    mEditing = editing;
    if (editing)
        mCaretVisible = true;
    SubTimeTickMsg(editing);
}

void UEditText::HandleSyncMessage(UMessage* msg)
{
    if (msg->Message != MSG_TIME_TICK)
    {
        UWidget::HandleSyncMessage(msg);
        return;
    }
    if (!mEditing)
        return;
    // LParam is added to the time since the last flip. With an interval of 500 and ticks of 200,
    // the caret flips at 600 and the count restarts at 0, dropping the extra 100.
    SetTickTimes(GetTickTimes() + static_cast<int>(msg->LParam));
    if (GetTickTimes() >= mShineInterval)
    {
        mCaretVisible = !mCaretVisible;
        InvalidateInputArea();
        SetTickTimes(0);
    }
}

void UEditText::ReceiveFocus(int reason)
{
    SetTickTimes(0);
    if (!mEditing)
    {
        mEditing = true;
        // The caret starts visible, so it appears at once and not after the first blink interval.
        mCaretVisible = true;
        SubTimeTickMsg(true);
    }
    RequestToParent(NOTE_FOCUS_GAINED, 0, 0);
    MailToParent(NOTE_FOCUS_GAINED, 0, 0);
    // A masked field, or one with the intelligent input mode off, sends its own mode and fill
    // character. The others pass on the setting asked from kGuiCentre.
    if (mFillChar != 0 || !mInputImeIntelligent)
    {
        SendSyncMessage(kImeManager, kMsgImeMode, 1, 3);
        SendSyncMessage(kImeManager, kMsgImeFillChar, mFillChar, 1);
    }
    else
    {
        const long long intelligent = SendSyncMessage(kGuiCentre, kMsgAskIntelligent, 0, 0);
        SendSyncMessage(kImeManager, kMsgImeIntelligent, 0, intelligent);
    }
    if (reason >= kNavigateFirst && reason <= kNavigateLast && reason != kCaptureFocus)
    {
        // Focus that arrives by keyboard navigation selects the whole text.
        SetCaretPos(static_cast<short>(GetCharNum()));
        mSelStart = 0;
        if (!mText.IsEmpty())
            ChangeSelectingValue(true);
        AdjustWindowByCaretPosi();
    }
    DoScrollRefresh();
    UWidget::ReceiveFocus(reason);
}

// Called from both the button release and the loss of focus. The flag makes the second call do
// nothing, so one capture is released once.
void UEditText::ReleaseMouse()
{
    if (!mMouseHeld)
        return;
    mMouseHeld = false;
    mMouseApplicant->ReleaseRes();
}

void UEditText::LoseFocus()
{
    // An invalid text is reported but neither cleared nor corrected. The same result goes to the
    // parent in the final request, as 1 or 0.
    const bool valid = mVerifier->IsValid(mText.CStr());
    if (!valid)
        MailToParent(MAIL_INPUT_REFUSED, 0, 0);
    if (mFillChar != 0 || !mInputImeIntelligent)
    {
        SendSyncMessage(kImeManager, kMsgImeFillChar, 0, 1);
        SendSyncMessage(kGuiCentre, kMsgImeIntelligent, 0, 1);
    }
    SetTickTimes(0);
    if (mEditing)
    {
        mEditing = false;
        SubTimeTickMsg(false);
    }
    // The selection ends with the focus, and a mouse capture still held from a drag is given back.
    ChangeSelectingValue(false);
    ReleaseMouse();
    MailToParent(NOTE_FOCUS_LOST, 0, 0);
    UWidget::LoseFocus();
    RequestToParent(NOTE_FOCUS_LOST, valid ? 1 : 0, reinterpret_cast<long long>(this));
    // Uses the log form of the caption, so a masked text is written as asterisks. Nothing is
    // logged when there is neither text nor a buddy label.
    const UString caption = GetLogCaption();
    UWidget* label = GetBuddyLabel();
    if (caption.IsEmpty() && label == nullptr)
        return;
    std::string text;
    if (label != nullptr)
        text = std::string("<Label>") + label->GetCaption();
    text += " <Text>";
    text += caption.CStr();
    UGuiLogger::LogUIWithPos("Edit Input", text.c_str(), *GetPosi());
}

// --- mouse --------------------------------------------------------------------------------

void UEditText::MouseLBDown(UMessage* msg)
{
    UWidget::MouseLBDown(msg);
    if (IsDisabled())
        return;
    mDragging = true;
    ChangeSelectingValue(true);
    // The low 16 bits of LParam are x as a signed number, so the cast to short matters: 0xFFF6 is
    // -10, a point to the left, and not 65526.
    SetCaretPos(static_cast<short>(PosToChar(static_cast<short>(msg->LParam & 0xFFFF))));
    // Anchor and caret start together as an empty selection. Dragging then moves the caret alone,
    // and MouseLBUp ends the selection if the two are still equal.
    mSelStart = mCaretPos;
    if (CaptureMouseResOnMouseLBDown())
    {
        mMouseApplicant->CaptureMouseRes(false, false, static_cast<ResApplicantPRI>(CaptureMousePriority()), true,
                                         nullptr, true, nullptr, 0, nullptr);
        mMouseHeld = true;
    }
    if (mEditing)
        RequestToParent(REQ_EDITOR_TYPED, 0, reinterpret_cast<long long>(this));
    else
        RequestFocus();
    InvalidateInputArea();
}

void UEditText::MouseMove(UMessage* msg)
{
    UGraphObject::MouseMove(msg);
    if (mDragging)
    {
        const int c = PosToChar(static_cast<short>(msg->LParam & 0xFFFF));
        if (c != mCaretPos)
        {
            SetCaretPos(static_cast<short>(c));
            AdjustWindowByCaretPosi();
            DoScrollRefresh();
            InvalidateInputArea();
        }
        return;
    }
    // With the layout option EditingEnableOnMouseIn on, moving the mouse over the box selects its
    // text and asks for the focus. The tests on mEditing and the focus keep this from repeating on
    // each move.
    if (!mEditing && !IsFocusActive() && mEditingEnableOnMouseIn && msg->WParam == 0 && !IsDisabled())
    {
        SetAllSelected();
        RequestFocus();
    }
}

void UEditText::OnMouseIn(UMessage* msg)
{
    UWidget::OnMouseIn(msg);
    if (!mEditing && !IsFocusActive() && mEditingEnableOnMouseIn && msg->WParam == 0 && !IsDisabled())
    {
        SetAllSelected();
        RequestFocus();
    }
    InvalidateInputArea();
}

void UEditText::OnMouseOut()
{
    // Leaving the widget ends the drag but keeps the text selected so far.
    mDragging = false;
    UWidget::OnMouseOut();
    if (!IsDisabled() && GetFocusState() == 0)
        InvalidateInputArea();
}

void UEditText::MouseLBUp(UMessage* msg)
{
    // Ignores a release when no drag is going on and the mouse is not over the box.
    if (!(mDragging || GetHasMouse()) || IsDisabled())
        return;
    mDragging = false;
    if (ReleaseMouseResOnMouseLBUp())
        ReleaseMouse();
    if (mSelStart == mCaretPos)
        ChangeSelectingValue(false);
    UWidget::MouseLBUp(msg);
    InvalidateInputArea();
}

void UEditText::MouseLBDoubleClick(UMessage*)
{
    if (IsDisabled())
        return;
    ChangeSelectingValue(true);
    // Both values are replaced by SetAreaSelected, which takes them by reference and returns the
    // range it selected.
    int start = PosToChar(CaretPosi().GetX());
    int end = start;
    SetAreaSelected(start, end);
    if (mEditing)
        RefreshSelArea(start, end);
    else
        RequestFocus();
}

MOUSE_DEAL_RESULT UEditText::DispatchMouseMsg(UMessage* msg)
{
    // While the mouse is captured, the applicant is given the cursor position: x in the low 16
    // bits of LParam and y in the next 16.
    if (msg->Message == kMsgCursorMoved && mMouseHeld)
        mMouseApplicant->SetCursorPosi(static_cast<int>(msg->LParam & 0xFFFF),
                                       static_cast<int>((msg->LParam >> 16) & 0xFFFF));
    return UGraphObject::DispatchMouseMsg(msg);
}

// --- geometry ---------------------------------------------------------------------------

UPoint UEditText::GetCharPosi(const UString& text, short n)
{
    // Position of the gap before character n of the given text, which must be the text as shown.
    // It is one pixel left of the true edge: after three characters of 10 from x = 40 it is 69.
    // For n = 0 or less it is the start of the text.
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
    // A masked text shows one fill character per character, whatever the
    // byte size of the character it stands for.
    const UString shown = mFillChar != 0 ? FillText(GetCharNum()) : mText.SubString(ExtraByteIndex(), -1);
    // The caret index counts from the start of mText, so the first visible index is subtracted to
    // get the place within the shown text.
    return GetCharPosi(shown, static_cast<short>(mCaretPos - mSubStringStart));
}

URect UEditText::GetCaretRect()
{
    const UPoint caret = CaretPosi();
    const int below = caret.GetY() - GetPosi()->GetY();
    // One pixel wide. The added 1 makes up for the pixel GetCharPosi takes off. The gap above the
    // caret is repeated below it: in a widget from 100 to 130 with the caret at 106, the line runs
    // to 124.
    return URect(caret.GetX() + 1, caret.GetY(), caret.GetX() + 2, GetBoundRect().Bottom() - below);
}

// --- painting -----------------------------------------------------------------------------

void UEditText::PaintErrorInputAreaBackGround(UPainter*, unsigned) {}

void UEditText::PaintCaption(UPainter* painter, unsigned normal, unsigned selected)
{
    const UString& visible = GetVisibleCaptionImp();
    if (painter == nullptr || GetCaptionImp().IsEmpty() || visible.IsEmpty())
        return;
    // Draws up to three runs: before the selection, the selection, and after it. s1 and s2 are the
    // byte offsets of its ends in the shown caption. With the first visible character 2, one-byte
    // characters and a selection from 4 to 7, they are 2 and 5.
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
            // A selection end left of the window is moved to its start, so the visible part of the
            // selection is still highlighted.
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
    // The painter is given coordinates relative to the widget, so its position is subtracted.
    int x = start.GetX() - GetPosi()->GetX();
    const int y = start.GetY() - GetPosi()->GetY();
    int room = UserAreaWidth();

    if (h < s1)
    {
        // The selection may begin past the visible part, so the run is cut at d. Painting stops as
        // soon as a run fills the room.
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
    // Without a selection s1 and s2 are both 0, so the two runs above are skipped and this one
    // draws the whole visible text.
    if (s2 < d)
    {
        const int from = std::max(h, s2);
        painter->SetPenColor(normal);
        painter->WriteString(x, y, text + from, d - from);
    }
}
