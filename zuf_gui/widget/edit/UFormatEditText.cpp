/*
 * Edits one row of text built from a list of owned fields, one of which holds the caret;
 * mCaretHabitatFieldIndex names it, or is -1. ProcessCharMsg turns keys into edits or moves on
 * that field, and MoveCaretToField crosses to a neighbour when the field is full or the caret
 * stands at its edge. Edits end by rebuilding the caption from the fields and mailing the parent,
 * then scrolling the caret into view. Painting, caret placing and click tests start from RowStart,
 * so they share one pixel layout. Losing the focus validates the row and reports the result to the
 * parent.
 */
#include "UFormatEditText.h"

#include "CStringFunctions.h"
#include "CursorList.h"
#include "RudevUrudev.h"
#include "UAbstractUIDelegate.h"
#include "UClipboard.h"
#include "UDelegateOnceValues.h"
#include "UEditText.h"
#include "UEditTextField.h"
#include "UException.h"
#include "UFollowWidgetDisplayData.h"
#include "UFontDescriptor.h"
#include "UPainter.h"
#include "UStorableText.h"
#include "ULayoutInfoFileParser.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>
#include <cwctype>

namespace
{
constexpr int kMailTextChanged = 0x1002012;
constexpr int kFocusGained = 0x1002011;
constexpr int kFocusLost = 0x1002010;
constexpr int kMailRefused = 0x1002069;
constexpr int kReqFocusNext = 0x100201D;
constexpr int kImeManager = 0x1001003;
constexpr int kMsgImeFocusLost = 0x1000008;
// Focus reasons from here to kNavigateLast make ReceiveFocus select the whole row; kCaptureFocus
// lies inside that range and is left out.
constexpr int kNavigateFirst = 0x100201D;
constexpr int kNavigateLast = 0x1002023;
constexpr int kCaptureFocus = 0x100201F;
// Modifiers are compared for equality, not tested as bits, so Shift and Ctrl held together match
// neither constant.
constexpr unsigned kShift = 1;
constexpr unsigned kCtrl = 4;
} // namespace

UFormatEditText::UFormatEditText(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height), mCaretHabitatFieldIndex(-1), mScrollOffset(0), mReadOnly(false),
      mInsertMode(true), mCaretVisible(false), mTickSubscribed(false), mAllSelected(false)
{
    SetBorderStyle(3, 1);
    SetCursorType(IDU_BEAM);
    InitFocus();
    const int margin = UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("EditorTextHmargin", 0);
    SetTextHMargin(static_cast<short>(margin), -1);
    // The list is still empty here, so the index stays -1; call this again once fields have been
    // added to give the caret a home.
    InitCaretHabitatFieldIndex();
    SetNeedSoftKeyBoard(!RudevUrudev::b_HaveKeyboard);
    SetClipImgName("RectGenerator_Pic");
    SetTransparentToParent(true);
    SetForcePaintBackGround(true);
}

UFormatEditText::~UFormatEditText()
{
    // The tick subscription exists only between gaining and losing the focus, so it is dropped
    // here just when the editor goes away while focused.
    if (mTickSubscribed)
        UnSubscribeMessage(MSG_TIME_TICK);
    ReleaseFieldList();
}

UWidget::UWidgetState UFormatEditText::GetWidgetState()
{
    return UEditText::EditWidgetState(*this);
}

UFollowWidgetDisplayData UFormatEditText::GetFollowWidgetDisplayData()
{
    UFollowWidgetDisplayData data;
    if (UAbstractUIDelegate* delegate = GetUIDelegate())
        data.SetFontColor(delegate->GetFontColor(this));
    const UWidgetState state = GetWidgetState();
    const bool empty = GetCaptionImp().IsEmpty();
    // The big label font is for an empty caption in a state other than active; text or active
    // editing brings the small one.
    data.SetFontName(UString(empty && state != STATE_ACTIVE ? "MXLabelTextBig" : "MXLabelTextSmall"));
    data.SetWidgetState(state);
    return data;
}

// --- fields ---------------------------------------------------------------------------

void UFormatEditText::InsertField(UEditTextField* field, int index)
{
    if (field == nullptr)
        return;
    field->SetFont(GetTextFont() != nullptr ? GetTextFont() : field->GetFont());
    if (index < 0 || index >= GetFieldSize())
        mFieldList.push_back(field);
    else
        mFieldList.insert(mFieldList.begin() + index, field);
}

// The old field is deleted in either case; a null replacement also removes its place, so later
// fields move down by one index. With an index out of range nothing is taken over and the new
// field stays with the caller.
void UFormatEditText::ReplaceField(UEditTextField* field, int index)
{
    if (index < 0 || index >= GetFieldSize())
        return;
    delete mFieldList[static_cast<size_t>(index)];
    if (field != nullptr)
    {
        field->SetFont(GetTextFont() != nullptr ? GetTextFont() : field->GetFont());
        mFieldList[static_cast<size_t>(index)] = field;
    }
    else
    {
        mFieldList.erase(mFieldList.begin() + index);
    }
}

void UFormatEditText::PushEditTextField(UEditTextField* field)
{
    InsertField(field, -1);
}

void UFormatEditText::ReleaseFieldList()
{
    for (UEditTextField* field : mFieldList)
        delete field;
    mFieldList.clear();
    // The index would otherwise point at a deleted field.
    mCaretHabitatFieldIndex = -1;
}

UEditTextField* UFormatEditText::GetField(short index) const
{
    return IsFieldIndexValid(index) ? mFieldList[static_cast<size_t>(index)] : nullptr;
}

int UFormatEditText::GetFieldIndex(const UEditTextField* field) const
{
    const auto it = std::find(mFieldList.begin(), mFieldList.end(), field);
    return it == mFieldList.end() ? -1 : static_cast<int>(it - mFieldList.begin());
}

bool UFormatEditText::IsFieldIndexValid(int index) const
{
    return index >= 0 && index < GetFieldSize();
}

// A field of width zero has no place for a character, so it is passed over like a read-only one.
bool UFormatEditText::IsEditable(int index) const
{
    const UEditTextField* field = GetField(static_cast<short>(index));
    return field != nullptr && !field->IsReadOnly() && field->GetWidth() > 0;
}

// Places the caret without asking the parent and without calling ActiveFieldChanged, unlike
// MoveCaretToField. The old field gives up its caret first, so two fields do not hold one at the
// same time.
void UFormatEditText::SetCurFieldIndex(int index)
{
    ZUF_ASSERT(0 <=index && index < (int)mFieldList.size());
    if (!IsFieldIndexValid(index))
        return;
    if (UEditTextField* old = GetField(static_cast<short>(mCaretHabitatFieldIndex)))
        old->LoseCaret();
    mCaretHabitatFieldIndex = index;
    mFieldList[static_cast<size_t>(index)]->MoveCaretToEnd();
}

void UFormatEditText::MoveCaretToStarting()
{
    if (mFieldList.empty())
        return;
    if (UEditTextField* old = GetField(static_cast<short>(mCaretHabitatFieldIndex)))
        old->LoseCaret();
    mCaretHabitatFieldIndex = 0;
    mFieldList[0]->SetCaretPosi(0);
}

void UFormatEditText::InitCaretHabitatFieldIndex()
{
    // Starting from -1 makes the search begin at field 0; the result is -1 when no field is
    // selectable.
    mCaretHabitatFieldIndex = GetNextSelectableField(-1);
}

// A field counts as empty while it shows just its mask, so separators whose text is their mask do
// not make the row filled. A field without a mask must hold no text, and a row without fields is
// empty.
bool UFormatEditText::IsEmpty() const
{
    for (const UEditTextField* field : mFieldList)
    {
        if (field->GetVisibleText() != field->GetMaskText())
            return false;
    }
    return true;
}

int UFormatEditText::GetFieldValidState(short index) const
{
    const UEditTextField* field = GetField(index);
    return field != nullptr ? field->Validate() : 0;
}

void UFormatEditText::SynInputText(UFormatEditText* other)
{
    // Fields are matched by position, so both editors need the same number of them; otherwise
    // nothing is copied. The parent gets no change mail from here.
    if (other == nullptr || other->GetFieldSize() != GetFieldSize())
        return;
    for (int i = 0; i < GetFieldSize(); ++i)
        mFieldList[static_cast<size_t>(i)]->SetFieldText(other->mFieldList[static_cast<size_t>(i)]->GetVisibleText());
    Repaint();
}

std::string UFormatEditText::GetRowText() const
{
    std::string row;
    for (const UEditTextField* field : mFieldList)
        row += field->GetVisibleText();
    return row;
}

int UFormatEditText::GetPreCharOffset(const char* text, int n) const
{
    UFontDescriptor* font = GetTextFont();
    if (text == nullptr || font == nullptr || n <= 0)
        return 0;
    // A throwaway field without width or mask lends its measuring code, so offsets agree with
    // those used for painting.
    UEditTextField measure(0, "", true);
    measure.SetFont(font);
    return measure.TextWidth(text, n);
}

// Finds the field that a distance in characters from the row's start falls into, and the rest
// within it. With widths 3, 1 and 3, distance 5 gives field 2 and rest 1. Distance 3 gives field 0
// and rest 3, as a boundary belongs to the field on its left. Past the last field the result is
// -1.
int UFormatEditText::GetFieldByCharDist(short distance, int& rest)
{
    rest = 0;
    if (mFieldList.empty())
        return -1;
    if (distance <= 0)
        return 0;
    int sum = 0;
    for (int i = 0; i < GetFieldSize(); ++i)
    {
        const int width = mFieldList[static_cast<size_t>(i)]->GetWidth();
        // A width of 255 ends the search here whatever distance remains.
        if (sum + width >= distance || width == 255)
        {
            rest = distance - sum;
            return i;
        }
        sum += width;
    }
    return -1;
}

short UFormatEditText::GetNextEditableField(short index)
{
    // The search starts after the given index, so -1 covers the whole list.
    for (int i = std::max(index + 1, 0); i < GetFieldSize(); ++i)
    {
        if (IsEditable(i))
            return static_cast<short>(i);
    }
    return -1;
}

short UFormatEditText::GetPreEditableField(short index)
{
    // The search starts before the given index; passing the field count begins with the last
    // field, and larger values are cut down to it.
    for (int i = std::min<int>(index, GetFieldSize()) - 1; i >= 0; --i)
    {
        if (!mFieldList[static_cast<size_t>(i)]->IsReadOnly())
            return static_cast<short>(i);
    }
    return -1;
}

short UFormatEditText::GetNextSelectableField(short index)
{
    for (int i = std::max(index + 1, 0); i < GetFieldSize(); ++i)
    {
        if (mFieldList[static_cast<size_t>(i)]->IsSelectable())
            return static_cast<short>(i);
    }
    return -1;
}

short UFormatEditText::GetPreSelectableField(short index)
{
    for (int i = std::min<int>(index, GetFieldSize()) - 1; i >= 0; --i)
    {
        if (mFieldList[static_cast<size_t>(i)]->IsSelectable())
            return static_cast<short>(i);
    }
    return -1;
}

// The one way to change fields that can ask the parent and reports the change. A false result
// means that the caret has not moved: the index was bad, or the parent answered the request with a
// non-zero value.
bool UFormatEditText::MoveCaretToField(int j, bool ask, CaretAt at)
{
    if (!IsFieldIndexValid(j))
        return false;
    // Asked before anything changes; the request carries the index of the field about to be left.
    if (ask && RequestToParent(REQ_FIELD_CHANGING, 0, mCaretHabitatFieldIndex) != 0)
        return false;
    const int previous = mCaretHabitatFieldIndex;
    if (UEditTextField* old = GetField(static_cast<short>(previous)))
        old->LoseCaret();
    mCaretHabitatFieldIndex = j;
    UEditTextField* field = mFieldList[static_cast<size_t>(j)];
    if (at == Caret_Start)
        field->MoveCaretToStart();
    else
        field->MoveCaretToEnd();
    // Called last, when the new field already has the caret, with the index of the field that was
    // left.
    ActiveFieldChanged(static_cast<short>(previous));
    return true;
}

void UFormatEditText::CaptionChanged()
{
    // The fields are the source of the text and the caption is built from them. It is renewed
    // before the mail, so a parent that reads it on the mail finds the new text.
    InitCaption(UString(GetRowText().c_str()));
    MailToParent(kMailTextChanged, 0, 0);
}

void UFormatEditText::OnFocusState(bool focused)
{
    // Keeps subscribing and unsubscribing strictly in turn, even when the same focus state is
    // reported twice.
    if (focused == mTickSubscribed)
        return;
    mTickSubscribed = focused;
    if (focused)
        SubscribeMessage(MSG_TIME_TICK);
    else
        UnSubscribeMessage(MSG_TIME_TICK);
}

void UFormatEditText::OnInputInValid()
{
    SetAllSelected(true);
}

// --- painting -----------------------------------------------------------------------------

int UFormatEditText::RowStart()
{
    // The text position less the editor's own position gives editor coordinates, and the scroll
    // offset shifts the row left. Text at 112 in an editor at 100, scrolled by 5, starts at 7. The
    // result turns negative when the row's start is scrolled out.
    return GetTextPosi(UString(GetRowText().c_str())).GetX() - GetPosi()->GetX() - mScrollOffset;
}

int UFormatEditText::FieldWidth(int index) const
{
    const UEditTextField* field = mFieldList[static_cast<size_t>(index)];
    // This is in pixels of the shown text, while the field's own GetWidth counts characters.
    return field->TextWidth(field->GetVisibleText());
}

void UFormatEditText::PaintCaption(UPainter* painter, const unsigned& normal, const unsigned& selectedBackground,
                                   const unsigned& selectedText)
{
    const std::string row = GetRowText();
    if (painter == nullptr || mFieldList.empty() || row.empty())
        return;
    int x = RowStart();
    const int y = GetTextPosi(UString(row.c_str())).GetY() - GetPosi()->GetY();
    for (UEditTextField* field : mFieldList)
    {
        // Fields lie left to right, so once one starts beyond the right edge the rest do too.
        if (x > GetWidth())
            break;
        x += field->Paint(painter, static_cast<short>(x), static_cast<short>(y), normal, selectedBackground,
                          selectedText);
    }
}

short UFormatEditText::GetCaretRelativePosiX()
{
    int x = RowStart();
    if (!IsFieldIndexValid(mCaretHabitatFieldIndex))
        return static_cast<short>(x);
    for (int i = 0; i < mCaretHabitatFieldIndex; ++i)
        x += FieldWidth(i);
    const UEditTextField* field = mFieldList[static_cast<size_t>(mCaretHabitatFieldIndex)];
    // TextWidth takes -1 as the whole text, so a field without a caret position must not reach it.
    if (field->GetCaretPosi() > 0)
        x += field->TextWidth(field->GetVisibleText(), field->GetCaretPosi());
    return static_cast<short>(x);
}

void UFormatEditText::PaintCaret(UPainter* painter, unsigned colour)
{
    // mCaretVisible is the blink phase, flipped by the time tick; in the off phase nothing is
    // drawn.
    if (painter == nullptr || !IsFocusActive() || !mCaretVisible)
        return;
    UFontDescriptor* font = GetTextFont();
    const int line = font != nullptr ? font->LineHeight() : 0;
    const int x = GetCaretRelativePosiX();
    const int top = (GetHeight() - line) / 2;
    painter->SetPenColor(colour);
    // The last pixel is included: a line height of 16 in an editor 24 high runs from 4 to 19.
    painter->WriteVLine(x, top, top + line - 1);
}

// Shifts the row by just as much as the caret lies outside. With width 100 and border 1 the caret
// may stand from 2 to 97: at 105 the offset grows by 8, and at -3 it shrinks by 5, but not below
// 0. It measures the current text, so it runs after an edit or a move.
void UFormatEditText::ScrollCaretVisible()
{
    const int x = GetCaretRelativePosiX();
    const int t = GetBorderThickness();
    if (x < t + 1)
        mScrollOffset = static_cast<int16_t>(std::max(0, mScrollOffset - (t + 1 - x)));
    else if (x > GetWidth() - t - 2)
        mScrollOffset = static_cast<int16_t>(mScrollOffset + (x - (GetWidth() - t - 2)));
    Repaint();
}

// --- selection ----------------------------------------------------------------------------

void UFormatEditText::SetAllSelected(bool selected)
{
    mAllSelected = selected;
    for (UEditTextField* field : mFieldList)
        field->SetAllSelected(selected);
    Repaint();
}

void UFormatEditText::SetSelected(int fieldIndex, int start, int end)
{
    if (!IsFieldIndexValid(fieldIndex))
        return;
    mFieldList[static_cast<size_t>(fieldIndex)]->SetSelected(static_cast<short>(start), static_cast<short>(end));
    Repaint();
}

bool UFormatEditText::CancelAllSelected()
{
    bool any = false;
    // The call stands before the "or", so every field is cancelled even after one has already
    // reported a selection.
    for (UEditTextField* field : mFieldList)
        any = field->CancelSelected() || any;
    mAllSelected = false;
    if (any)
        Repaint();
    return any;
}

// Just ValidState_Acceptable counts; another state in a single field makes the row invalid. A row
// without fields is valid.
bool UFormatEditText::IsValid() const
{
    for (const UEditTextField* field : mFieldList)
    {
        if (field->Validate() != ValidState_Acceptable)
            return false;
    }
    return true;
}

// --- editing --------------------------------------------------------------------------------

void UFormatEditText::DoInsertChar(uint32_t code)
{
    if (mReadOnly || mFieldList.empty())
        return;
    // Without a home for the caret, typing starts in the first field, at its kept position if it
    // has one.
    if (!IsFieldIndexValid(mCaretHabitatFieldIndex))
    {
        mCaretHabitatFieldIndex = 0;
        if (mFieldList[0]->GetCaretPosi() < 0)
            mFieldList[0]->SetCaretPosi(0);
    }
    const int index = mCaretHabitatFieldIndex;
    UEditTextField* cur_field = mFieldList[static_cast<size_t>(index)];
    // A full or read-only field passes the character on to the next editable one. When none
    // follows, OnNextEditableFieldEmpty may still supply an index; a negative one drops the
    // character.
    if (!cur_field->CurCaretPosiCanAppendNextChar() || cur_field->IsReadOnly())
    {
        int j = GetNextEditableField(static_cast<short>(index));
        if (j < 0)
            j = OnNextEditableFieldEmpty(static_cast<short>(index));
        if (j < 0 || !MoveCaretToField(j, true, Caret_Start))
            return;
        cur_field = GetField(static_cast<short>(j));
        ZUF_ASSERT(cur_field && cur_field->CurCaretPosiCanAppendNextChar() && (!cur_field->IsReadOnly()));
        if (cur_field == nullptr || !cur_field->CurCaretPosiCanAppendNextChar() || cur_field->IsReadOnly())
            return;
    }
    const int at = mCaretHabitatFieldIndex;
    if (cur_field->InsertChar(code))
    {
        CaptionChanged();
        // With the jump switched on, filling the last place moves the caret on: in a field of
        // three places, the third digit takes it to the start of the next editable field.
        if (!cur_field->CurCaretPosiCanAppendNextChar() && cur_field->IsAutoJumpNext())
        {
            const int j = GetNextEditableField(static_cast<short>(at));
            if (j >= 0)
                MoveCaretToField(j, true, Caret_Start);
        }
    }
    else if (const UEditTextField* next = GetField(static_cast<short>(at + 1)))
    {
        // A typed separator ends the field: the caret goes on past it.
        const std::string typed = UEditTextField::CodeText(code);
        const UEditTextField* before = GetField(static_cast<short>(at - 1));
        // The same separator typed again right after the caret moved past
        // it (a full field jumps on by itself) is already behind the caret.
        const bool justPassed = before != nullptr && before->GetVisibleText() == typed &&
                                cur_field->GetCaretPosi() == 0 && cur_field->GetVisibleText() == cur_field->GetMaskText();
        // Take the fields "19_", "." and "___", with a field that refuses ".". Typing "." after
        // "19" matches the next field and moves to the third one. After "192" a jump may already
        // have put the caret there; the "." is then behind it and the field still shows its mask,
        // so the character is swallowed.
        if (next->GetVisibleText() == typed && !justPassed)
        {
            const int j = GetNextEditableField(static_cast<short>(at));
            if (j >= 0)
                MoveCaretToField(j, false, Caret_Start);
        }
    }
    ScrollCaretVisible();
}

void UFormatEditText::DoInsertString(const char* text)
{
    if (text == nullptr || !IsFieldIndexValid(mCaretHabitatFieldIndex))
        return;
    auto nextField = [this](int from) {
        int j = GetNextEditableField(static_cast<short>(from));
        if (j < 0)
            j = OnNextEditableFieldEmpty(static_cast<short>(from));
        return j;
    };
    bool placed = true;
    // A negative index from nextField makes MoveCaretToField fail, so nothing is inserted when no
    // field can take the text.
    if (mFieldList[static_cast<size_t>(mCaretHabitatFieldIndex)]->IsReadOnly())
        placed = MoveCaretToField(nextField(mCaretHabitatFieldIndex), false, Caret_Start);
    if (placed)
    {
        const std::string all = text;
        for (size_t i = 0; i < all.size(); ++i)
        {
            UEditTextField* field = mFieldList[static_cast<size_t>(mCaretHabitatFieldIndex)];
            // A field whose places are all taken hands on to the next one.
            if (!field->CurCaretPosiCanAppendNextChar())
            {
                if (!MoveCaretToField(nextField(mCaretHabitatFieldIndex), false, Caret_Start))
                    break;
                field = mFieldList[static_cast<size_t>(mCaretHabitatFieldIndex)];
            }
            // Going piece by piece lets one text run across fields: "192168" puts 192 in one field
            // of three places and 168 in the next editable one. The first refused piece ends the
            // insertion, and what was placed before it stays.
            if (!field->InsertString(all.substr(i, 1).c_str()))
                break;
        }
    }
    // One mail covers the whole text, and it is sent even when the insertion stopped early.
    CaptionChanged();
    ScrollCaretVisible();
}

void UFormatEditText::DoDelete()
{
    if (mReadOnly || mFieldList.empty())
        return;
    ZUF_ASSERT(mCaretHabitatFieldIndex>=0);
    if (!IsFieldIndexValid(mCaretHabitatFieldIndex))
        return;
    UEditTextField* cur_field = mFieldList[static_cast<size_t>(mCaretHabitatFieldIndex)];
    // At the right end of the shown text there is nothing to delete in this field, so the deletion
    // applies to the first character of the next editable one.
    if (cur_field->CaretReachVisibleTextRight() || cur_field->IsReadOnly())
    {
        const int j = GetNextEditableField(static_cast<short>(mCaretHabitatFieldIndex));
        if (j < 0 || !MoveCaretToField(j, true, Caret_Start))
            return;
        cur_field = mFieldList[static_cast<size_t>(j)];
    }
    ZUF_ASSERT(cur_field && (!cur_field->CaretReachVisibleTextRight()) && (!cur_field->IsReadOnly()));
    cur_field->DeleteChar();
    CaptionChanged();
    // The deletion may have brought the text's end to the caret; with the jump switched on the
    // caret then moves on at once.
    if (cur_field->CaretReachVisibleTextRight() && cur_field->IsAutoJumpNext())
    {
        const int j = GetNextEditableField(static_cast<short>(mCaretHabitatFieldIndex));
        if (j >= 0)
            MoveCaretToField(j, true, Caret_Start);
    }
    ScrollCaretVisible();
}

void UFormatEditText::DoBackSpace()
{
    if (mReadOnly || mFieldList.empty())
        return;
    ZUF_ASSERT(mCaretHabitatFieldIndex>=0);
    if (!IsFieldIndexValid(mCaretHabitatFieldIndex))
        return;
    UEditTextField* cur_field = mFieldList[static_cast<size_t>(mCaretHabitatFieldIndex)];
    // At a field's start the key only moves the caret to the end of the previous editable field.
    // No character goes until the key is pressed again.
    if (cur_field->GetCaretPosi() == 0 || cur_field->IsReadOnly())
    {
        const int j = GetPreEditableField(static_cast<short>(mCaretHabitatFieldIndex));
        if (j >= 0)
            MoveCaretToField(j, true, Caret_End);
        ScrollCaretVisible();
        return;
    }
    cur_field->BackSpace();
    CaptionChanged();
    // Removing the first character leaves nothing before the caret, so with the jump switched on
    // it goes back right away.
    if (cur_field->GetCaretPosi() == 0 && cur_field->IsAutoJumpPrev())
    {
        const int j = GetPreEditableField(static_cast<short>(mCaretHabitatFieldIndex));
        if (j >= 0)
            MoveCaretToField(j, true, Caret_End);
    }
    ScrollCaretVisible();
}

// Deletes the selections of all fields and puts the caret where the first of them began. The
// result tells the callers whether anything was deleted; Backspace and Delete act on a single
// character only when it is false.
bool UFormatEditText::DoDeleteSelected()
{
    if (mReadOnly || mFieldList.empty())
        return false;
    int first = -1;
    int firstStart = 0;
    for (int i = 0; i < GetFieldSize(); ++i)
    {
        UEditTextField* field = mFieldList[static_cast<size_t>(i)];
        // Read before the deletion, which may reset the selection.
        const short start = field->GetSelStart();
        // DeleteSelected comes first in the condition, so it also runs for the fields after the
        // first hit.
        if (field->DeleteSelected() && first < 0)
        {
            first = i;
            firstStart = start;
        }
    }
    if (first < 0)
        return false;
    mAllSelected = false;
    CaptionChanged();
    if (UEditTextField* old = GetField(static_cast<short>(mCaretHabitatFieldIndex)))
        old->LoseCaret();
    mCaretHabitatFieldIndex = first;
    mFieldList[static_cast<size_t>(first)]->SetCaretPosi(static_cast<short>(firstStart));
    ScrollCaretVisible();
    Repaint();
    return true;
}

void UFormatEditText::OnNormalKeyChar(uint32_t code)
{
    // Control codes without a meaning of their own end here, before they could remove the
    // selection.
    if (std::iswprint(static_cast<wint_t>(code)) == 0 && !IsUltraSymbol(static_cast<int>(code)))
        return;
    DoDeleteSelected();
    // In overwrite mode the character at the caret makes room for the typed one.
    if (!mInsertMode)
        DoDelete();
    DoInsertChar(code);
}

// --- moves ----------------------------------------------------------------------------------

void UFormatEditText::DoMoveLeft(bool extend)
{
    StepAcrossFields(false, extend);
}

void UFormatEditText::DoMoveRight(bool extend)
{
    StepAcrossFields(true, extend);
}

// Crossing a field boundary takes a step of its own: from the end of one field the caret goes to
// the start of the next, not past its first character. Without a selectable field that way it
// stays where it is.
void UFormatEditText::StepAcrossFields(bool right, bool extend)
{
    UEditTextField* field = GetField(static_cast<short>(mCaretHabitatFieldIndex));
    if (field == nullptr)
        return;
    const bool atEdge = right ? field->CaretReachVisibleTextRight() : field->CaretReachVisibleTextLeft();
    if (atEdge || !field->IsSelectable())
    {
        // Into the next selectable field that way, at its near end.
        const auto from = static_cast<short>(mCaretHabitatFieldIndex);
        const int j = right ? GetNextSelectableField(from) : GetPreSelectableField(from);
        if (j >= 0)
            MoveCaretToField(j, true, right ? Caret_Start : Caret_End);
    }
    else if (right)
    {
        field->MoveRight(extend);
    }
    else
    {
        field->MoveLeft(extend);
    }
    ScrollCaretVisible();
}

// Walks left through the selectable fields one by one instead of jumping to the first, so with
// extend each of them gets its part of the selection. It is entered at its end and then moved to
// its start. A refusal by the parent stops the walk there.
void UFormatEditText::DoMoveHome(bool extend)
{
    UEditTextField* field = GetField(static_cast<short>(mCaretHabitatFieldIndex));
    if (field == nullptr)
        return;
    field->MoveHome(extend);
    for (int i = mCaretHabitatFieldIndex - 1; i >= 0; --i)
    {
        if (!mFieldList[static_cast<size_t>(i)]->IsSelectable())
            continue;
        if (!MoveCaretToField(i, true, Caret_End))
            break;
        mFieldList[static_cast<size_t>(i)]->MoveHome(extend);
    }
    mScrollOffset = 0;
    Repaint();
}

void UFormatEditText::DoMoveEnd(bool extend)
{
    if (!extend)
        CancelAllSelected();
    UEditTextField* field = GetField(static_cast<short>(mCaretHabitatFieldIndex));
    if (field == nullptr)
        return;
    auto toEnd = [extend](UEditTextField* f) {
        const int count = f->GetCharCount(f->GetVisibleText());
        // MoveCaret takes a distance: with 5 characters and the caret at 2 it moves by 3.
        if (extend)
            f->MoveCaret(static_cast<short>(count - f->GetCaretPosi()), true);
        else
            f->MoveCaretToEnd();
    };
    toEnd(field);
    for (int i = mCaretHabitatFieldIndex + 1; i < GetFieldSize(); ++i)
    {
        if (!mFieldList[static_cast<size_t>(i)]->IsSelectable())
            continue;
        // Entered at the start, so that extending to the end covers the whole field.
        if (!MoveCaretToField(i, true, Caret_Start))
            break;
        toEnd(mFieldList[static_cast<size_t>(i)]);
    }
    ScrollCaretVisible();
}

void UFormatEditText::OnTab(UMessage* msg)
{
    // Without a home for the caret the index is -1, which makes TabTo hand the key to the base
    // widget.
    TabTo(IsFieldIndexValid(mCaretHabitatFieldIndex)
              ? GetNextEditableField(static_cast<short>(mCaretHabitatFieldIndex))
              : -1,
          msg);
}

void UFormatEditText::OnShiftTab(UMessage* msg)
{
    TabTo(IsFieldIndexValid(mCaretHabitatFieldIndex)
              ? GetPreEditableField(static_cast<short>(mCaretHabitatFieldIndex))
              : -1,
          msg);
}

void UFormatEditText::TabTo(int j, UMessage* msg)
{
    CancelAllSelected();
    if (j < 0)
    {
        // No field to go to: the focus leaves the editor.
        UWidget::ProcessCharMsg(msg);
        return;
    }
    MoveCaretToField(j, false, Caret_End);
    // Selected after the caret has arrived, so the next typed character replaces the content of
    // the field.
    mFieldList[static_cast<size_t>(j)]->SetAllSelected(true);
    Repaint();
}

// --- clipboard --------------------------------------------------------------------------------

void UFormatEditText::OnCopy()
{
    std::string selected;
    // The parts are joined in row order with nothing between them; separators are included when
    // they are selected too: "192", "." and "168" give "192.168".
    for (const UEditTextField* field : mFieldList)
        selected += field->GetSelectedText();
    UStorableText storable_text(selected.c_str());
    UClipboard::Instance()->CopyFrom(&storable_text);
}

void UFormatEditText::OnPaste()
{
    if (!IsFieldIndexValid(mCaretHabitatFieldIndex) || mReadOnly)
        return;
    UStorableText storable_text;
    if (!UClipboard::Instance()->PasteTo(&storable_text) || storable_text.GetData() == nullptr)
        return;
    std::string text(storable_text.GetData(), static_cast<size_t>(std::max(storable_text.GetSize(), 0)));
    // The text ends at the first zero byte; without one, find gives npos and the whole text stays.
    text = text.substr(0, text.find('\0'));
    if (text.empty())
        return;
    // Removed only now, so a paste that finds no text leaves the selection as it was.
    DoDeleteSelected();
    DoInsertString(text.c_str());
}

// --- keys -------------------------------------------------------------------------------------

void UFormatEditText::ProcessCharMsg(UMessage* msg)
{
    if (msg->Message == UEditText::MSG_STRING_INPUT)
    {
        DoDeleteSelected();
        if (!mInsertMode)
            DoDelete();
        // For this message LParam is a pointer to the text, not a character code.
        DoInsertString(reinterpret_cast<const char*>(static_cast<intptr_t>(msg->LParam)));
        return;
    }
    if (msg->Message != MSG_CHAR)
    {
        UWidget::ProcessCharMsg(msg);
        return;
    }
    const auto code = static_cast<uint32_t>(msg->LParam);
    // The low 32 bits hold the key code and the high 32 bits the modifiers: 0x400000063 is code 99
    // with modifier 4, which copies.
    const auto modifiers = static_cast<uint32_t>(static_cast<uint64_t>(msg->LParam) >> 32);
    switch (code)
    {
    case 8:
        if (!DoDeleteSelected())
            DoBackSpace();
        return;
    case 9:
        if (modifiers == kShift)
            OnShiftTab(msg);
        else
            OnTab(msg);
        return;
    case 10: mInsertMode = !mInsertMode; return;
    case 13:
        // When OnEnter does not use the key, the parent is asked to pass the focus on.
        if (!OnEnter())
            RequestToParent(kReqFocusNext, 0, 0);
        return;
    case 127:
        if (!DoDeleteSelected())
            DoDelete();
        return;
    case 144:
        if (!OnUp())
            UWidget::ProcessCharMsg(msg);
        return;
    case 145:
        if (!OnDown())
            UWidget::ProcessCharMsg(msg);
        return;
    case 147:
    case 153:
        if (modifiers == kShift)
        {
            code == 147 ? DoMoveLeft(true) : DoMoveRight(true);
        }
        else if (!CancelAllSelected())
        {
            code == 147 ? DoMoveLeft(false) : DoMoveRight(false);
        }
        return;
    case 150:
    case 151:
        if (modifiers != kShift)
            CancelAllSelected();
        code == 150 ? DoMoveHome(modifiers == kShift) : DoMoveEnd(modifiers == kShift);
        return;
    default: break;
    }
    if (code == 99 && modifiers == kCtrl)
        OnCopy();
    else if (code == 118 && modifiers == kCtrl)
        OnPaste();
    else
        OnNormalKeyChar(code);
}

// --- focus, blink and mouse -------------------------------------------------------------------

void UFormatEditText::HandleSyncMessage(UMessage* msg)
{
    if (msg->Message != MSG_TIME_TICK)
    {
        UWidget::HandleSyncMessage(msg);
        return;
    }
    if (!IsFocusActive())
        return;
    // LParam is added up as elapsed time until the interval from the layout is reached; then the
    // caret flips and counting starts again at 0.
    SetTickTimes(GetTickTimes() + static_cast<int>(msg->LParam));
    if (GetTickTimes() >= UDelegateOnceValues::Instance()->LayoutInt("EditorShineInterval"))
    {
        mCaretVisible = !mCaretVisible;
        Repaint();
        SetTickTimes(0);
    }
}

void UFormatEditText::ReceiveFocus(int reason)
{
    UWidget::ReceiveFocus(reason);
    MailToParent(kFocusGained, 0, 0);
    // Tested after the base call, which decides whether the focus was really taken.
    if (IsFocusActive() && !mFieldList.empty())
    {
        OnFocusState(true);
        mCaretVisible = true;
        // Navigation selects the whole row and puts the caret at its end; other reasons, such as a
        // capture, start at the first field.
        if (reason >= kNavigateFirst && reason <= kNavigateLast && reason != kCaptureFocus)
        {
            SetAllSelected(true);
            // The last field that can hold the caret takes it at its end.
            const int last = GetPreSelectableField(static_cast<short>(GetFieldSize()));
            if (last >= 0)
            {
                if (UEditTextField* old = GetField(static_cast<short>(mCaretHabitatFieldIndex)))
                    old->LoseCaret();
                mCaretHabitatFieldIndex = last;
                mFieldList[static_cast<size_t>(last)]->MoveCaretToEnd();
            }
            // There is no field being left, hence -1.
            ActiveFieldChanged(-1);
            ScrollCaretVisible();
        }
        else
        {
            MoveCaretToStarting();
        }
    }
    Repaint();
}

void UFormatEditText::LoseFocus()
{
    UWidget::LoseFocus();
    // The reports, the validation and the end of blinking apply only when the focus is really
    // gone; the caret is given up in both cases.
    if (!IsFocusActive())
    {
        MailToParent(kFocusLost, 0, 0);
        SendSyncMessage(kImeManager, kMsgImeFocusLost, 0, 0);
        // This has to come before the validation, because OnInputInValid selects the whole row
        // again to show the refused input.
        CancelAllSelected();
        OnFocusState(false);
        // An untouched row passes even where its fields would not validate on their masks alone.
        const bool valid = IsEmpty() || IsValid();
        if (!valid)
        {
            OnInputInValid();
            MailToParent(kMailRefused, 0, 0);
        }
        // The request carries the verdict, 1 or 0, and this editor, and goes out after the refusal
        // mail.
        RequestToParent(kFocusLost, valid ? 1 : 0, reinterpret_cast<long long>(this));
    }
    if (UEditTextField* field = GetField(static_cast<short>(mCaretHabitatFieldIndex)))
        field->LoseCaret();
    mCaretHabitatFieldIndex = -1;
    Repaint();
}

// Turns an x in editor coordinates into a caret field and a character position. It sets the field
// index but returns the position through caret, so the caller still has to place it with
// SetCaretPosi. False means that no field can take the caret, or that the click lies outside the
// editor.
bool UFormatEditText::InitCaretHabitatByClick(short x, int& caret)
{
    if (x < 0 || x >= GetWidth() || mFieldList.empty())
        return false;
    int f = RowStart();
    auto place = [&](int j, bool atEnd) {
        if (j < 0)
            return false;
        mCaretHabitatFieldIndex = j;
        const UEditTextField* field = mFieldList[static_cast<size_t>(j)];
        caret = atEnd ? field->GetCharCount(field->GetVisibleText()) : 0;
        return true;
    };
    // A click left of the text goes to the start of the first selectable field.
    if (x <= f)
        return place(mFieldList[0]->IsSelectable() ? 0 : GetNextSelectableField(0), false);
    for (int i = 0; i < GetFieldSize(); ++i)
    {
        const int w = FieldWidth(i);
        if (x > f + w)
        {
            f += w;
            continue;
        }
        mCaretHabitatFieldIndex = i;
        ZUF_ASSERT(IsFieldIndexValid(mCaretHabitatFieldIndex));
        const UEditTextField* field = mFieldList[static_cast<size_t>(i)];
        if (!field->IsSelectable())
        {
            // A field that cannot hold the caret is split in the middle: for a separator 6 wide at
            // 40, a click at 42 goes to the end of the field before it and one at 43 to the start
            // of the field after it.
            if (x < f + w / 2)
                return place(GetPreSelectableField(static_cast<short>(i)), true);
            return place(GetNextSelectableField(static_cast<short>(i)), false);
        }
        // Pass the characters whose left half the click reaches.
        const std::string text = field->GetVisibleText();
        const int count = field->GetCharCount(text);
        int c = 0;
        while (c < count)
        {
            const int left = f + field->TextWidth(text, c);
            const int width = field->TextWidth(text, c + 1) - field->TextWidth(text, c);
            // The middle of a character decides: for one 8 wide at 20, a click at 23 puts the
            // caret before it and one at 24 after it.
            if (x < left + width / 2)
                break;
            ++c;
        }
        caret = c;
        return true;
    }
    const int last = GetFieldSize() - 1;
    // A click right of the text goes to the end of the last selectable field.
    return place(mFieldList[static_cast<size_t>(last)]->IsSelectable() ? last : GetPreSelectableField(last), true);
}

void UFormatEditText::MouseLBDown(UMessage* msg)
{
    if (IsDisabled())
        return;
    if (UEditTextField* field = GetField(static_cast<short>(mCaretHabitatFieldIndex)))
        field->LoseCaret();
    if (IsFocusActive())
    {
        CancelAllSelected();
        int caret = 0;
        // The low 16 bits are read as a signed x, and the editor's position is taken off to match
        // RowStart.
        const short x = static_cast<short>(static_cast<short>(msg->LParam & 0xFFFF) - GetPosi()->GetX());
        if (InitCaretHabitatByClick(x, caret))
        {
            mFieldList[static_cast<size_t>(mCaretHabitatFieldIndex)]->SetCaretPosi(static_cast<short>(caret));
            ScrollCaretVisible();
        }
    }
    else
    {
        // The click that brings the focus selects the whole row and leaves the caret at the start;
        // its position counts only from the next click on. The selection follows the request, as
        // gaining the focus sets the caret itself.
        RequestFocus();
        SetAllSelected(true);
        MoveCaretToStarting();
        ScrollCaretVisible();
    }
    UWidget::MouseLBDown(msg);
    Repaint();
}

void UFormatEditText::MouseLBDoubleClick(UMessage* msg)
{
    if (IsDisabled())
        return;
    if (UEditTextField* field = GetField(static_cast<short>(mCaretHabitatFieldIndex)))
        field->LoseCaret();
    CancelAllSelected();
    int caret = 0;
    const short x = static_cast<short>(static_cast<short>(msg->LParam & 0xFFFF) - GetPosi()->GetX());
    // Kept before the click test overwrites the index, so that ActiveFieldChanged learns which
    // field was left.
    const int previous = mCaretHabitatFieldIndex;
    if (InitCaretHabitatByClick(x, caret))
    {
        // Kept because RequestFocus can run ReceiveFocus, which moves the caret to a field of its
        // own choice.
        const int index = mCaretHabitatFieldIndex;
        if (!IsFocusActive())
            RequestFocus();
        // The focus may have moved the caret; the clicked field keeps it.
        if (UEditTextField* other = GetField(static_cast<short>(mCaretHabitatFieldIndex)))
            other->LoseCaret();
        mCaretHabitatFieldIndex = index;
        UEditTextField* field = mFieldList[static_cast<size_t>(index)];
        field->MoveCaretToEnd();
        ActiveFieldChanged(static_cast<short>(previous));
        field->SetAllSelected(true);
        ScrollCaretVisible();
    }
    Repaint();
}

void UFormatEditText::OnMouseIn(UMessage* msg)
{
    UWidget::OnMouseIn(msg);
    // Hovering takes the focus only if the layout setting is non-zero, WParam is 0 and the editor
    // is enabled.
    if (!IsFocusActive() && UDelegateOnceValues::Instance()->LayoutInt("EditingEnableOnMouseIn") != 0 &&
        msg->WParam == 0 && !IsDisabled())
    {
        RequestFocus();
        SetAllSelected(true);
    }
    Repaint();
}

void UFormatEditText::OnMouseOut()
{
    UWidget::OnMouseOut();
    Repaint();
}

// Each field measures and paints with its own font pointer, so every SetTextFont ends here;
// otherwise the widths would still follow the old font. Without a font the fields keep the one
// they have.
void UFormatEditText::PropagateFont()
{
    UFontDescriptor* font = GetTextFont();
    if (font == nullptr)
        return;
    for (UEditTextField* field : mFieldList)
        field->SetFont(font);
}

void UFormatEditText::SetTextFont(const UFontAttribute& ascii, const UFontAttribute& ext)
{
    UWidget::SetTextFont(ascii, ext);
    PropagateFont();
}

void UFormatEditText::SetTextFont(const char* group_name)
{
    UWidget::SetTextFont(group_name);
    PropagateFont();
}

void UFormatEditText::SetTextFont(UFontDescriptor* font)
{
    UWidget::SetTextFont(font);
    PropagateFont();
}

void UFormatEditText::SetCaretVisible(bool visible)
{
    if (mCaretVisible == visible)
        return;
    mCaretVisible = visible;
    Repaint();
}

void UFormatEditText::SetScrollOffset(short offset)
{
    // A negative offset would push the row to the right of its normal start, so it counts as 0.
    mScrollOffset = offset < 0 ? 0 : offset;
    Repaint();
}
