/*
 * Turns input into the editing operations that a subclass implements. Character messages enter at
 * ProcessCharMsg and go to OnKeyPress, which handles the editing keys and leaves the rest to
 * OnNormalKeyChar; composed strings skip the key table and are inserted whole. Both ways of
 * inserting text remove the selection first. A mouse press ends in placing the caret, even in a
 * read-only editor, which takes the focus along a path of its own.
 */
#include "UCustomEdit.h"

#include "CStringFunctions.h"
#include "UCursor.h"
#include "UEditKeys.h"
#include "UException.h"
#include "UMessage.h"
#include "UMouseMessages.h"

#include <cwctype>

namespace
{
constexpr int MSG_STRING_INPUT = 0x100101E;
constexpr int NOTE_FOCUS_LOST = 0x1002010;

using namespace edit_keys;
} // namespace

UCustomEdit::UCustomEdit(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory)
    : UScrollArea(parent, id, x, y, width, height, factory), mReadOnly(false), mLimitBytes(0), mInsertMode(true)
{
}

UCustomEdit::~UCustomEdit() = default;

void UCustomEdit::Clear()
{
    SetCaption("");
}

void UCustomEdit::ClearChars(int)
{
    // The base holds no text in which to count characters, so it clears everything whatever the
    // count.
    Clear();
}

void UCustomEdit::SetReadOnly(bool readOnly)
{
    if (mReadOnly == readOnly)
        return;
    mReadOnly = readOnly;
    Repaint();
}

void UCustomEdit::SetEnable(bool enable)
{
    SetReadOnly(!enable);
}

UWidget::UWidgetState UCustomEdit::GetWidgetState()
{
    if (mReadOnly)
        return STATE_READONLY;
    return UScrollArea::GetWidgetState();
}

void UCustomEdit::LoseFocus()
{
    // The parent hears of the loss twice: by mail before the base class handles it and by request
    // afterwards.
    MailToParent(NOTE_FOCUS_LOST, 0, 0);
    UScrollArea::LoseFocus();
    RequestToParent(NOTE_FOCUS_LOST, 0, 0);
}

void UCustomEdit::ReceiveFocus(int type)
{
    if (!mReadOnly)
    {
        UScrollArea::ReceiveFocus(type);
        return;
    }
    ZUF_ASSERT(!IsFocusActive());
    ZUF_ASSERT(!IsDisabled());
    // A read-only editor goes past UScrollArea straight to UGraphObject, and so asks for its own
    // repaint.
    UGraphObject::ReceiveFocus(type);
    if (GetFocus() == nullptr)
        Repaint();
}

void UCustomEdit::MouseLBDown(UMessage* msg)
{
    if (!mReadOnly)
    {
        UScrollArea::MouseLBDown(msg);
    }
    else
    {
        UGraphObject::MouseLBDown(msg);
        RequestToParent(REQ_LB_DOWN, 0, reinterpret_cast<long long>(this));
        int x = MouseMsgX(msg->LParam);
        int y = MouseMsgY(msg->LParam);
        UGraphObject* screen = GetScreen();
        // The cursor's own position, where there is one, replaces the message's for the focus test
        // only; the caret below is still placed from the message.
        if (UCursor* cursor = screen != nullptr && screen != this ? screen->GetCursor() : nullptr)
        {
            x = cursor->GetPosiX();
            y = cursor->GetPosiY();
        }
        if (GetBoundRect().PtInRect(x, y) && IsFocusEnabled() && !IsFocusActive() &&
            (GetCanBeFocusTerminal() || GetFirstFocusTerminalChild() != nullptr))
            RequestFocus();
    }
    // The selection goes before the caret moves, or it would stretch from the old anchor to the
    // new point.
    DoDeselect();
    const URect& bound = GetBoundRect();
    DoSetCursorToCaret(MouseMsgX(msg->LParam) - bound.Left(), MouseMsgY(msg->LParam) - bound.Top(), POSI_WIDGET);
}

void UCustomEdit::ProcessCharMsg(UMessage* msg)
{
    ZUF_ASSERT(IsFocusActive() && !GetFocus());
    SetTickTimes(0);
    if (msg->Message == MSG_CHAR)
    {
        if (!OnKeyPress(msg))
            UScrollArea::ProcessCharMsg(msg);
        return;
    }
    if (msg->Message == MSG_STRING_INPUT)
    {
        // In overwrite mode a removed selection already made room: with three characters selected,
        // those three are replaced and no fourth is deleted.
        const bool deleted = DoDeleteSelection();
        if (!mInsertMode && !deleted)
            DoDelete();
        const auto* text = reinterpret_cast<const char*>(static_cast<intptr_t>(msg->LParam));
        if (text != nullptr)
            DoInsertString(text);
        return;
    }
    UScrollArea::ProcessCharMsg(msg);
}

void UCustomEdit::MoveWithSelectionRule(uint32_t modifiers, void (UCustomEdit::*move)())
{
    // Settled before the move, because a selection has to be anchored where the caret stands now.
    if (modifiers == 0)
        DoDeselect();
    else if (modifiers == kShift)
        DoSelect();
    (this->*move)();
}

bool UCustomEdit::OnKeyPress(UMessage* msg)
{
    // The low half of lParam is the key code and the high half the modifiers, so Shift with the
    // left key arrives as kShift << 32 | Key_Left.
    const auto code = static_cast<uint32_t>(msg->LParam);
    const auto modifiers = static_cast<uint32_t>(static_cast<uint64_t>(msg->LParam) >> 32);
    switch (code)
    {
    case Key_BackSpace:
        if (!DoDeleteSelection())
            DoBackSpace();
        msg->Result = -1;
        return true;
    // False sends the key on to the base class through ProcessCharMsg.
    case Key_Tab: return false;
    case Key_InsertToggle: mInsertMode = !mInsertMode; return true;
    case Key_Enter:
        // The insert mode is not consulted here: Enter adds a break without deleting the character
        // after the caret.
        DoDeleteSelection();
        DoEnter();
        return true;
    case Key_Delete:
        if (!DoDeleteSelection())
            DoDelete();
        return true;
    case Key_Up: MoveWithSelectionRule(modifiers, &UCustomEdit::DoMoveUp); return true;
    case Key_Down: MoveWithSelectionRule(modifiers, &UCustomEdit::DoMoveDown); return true;
    case Key_Left: MoveWithSelectionRule(modifiers, &UCustomEdit::DoMoveLeft); return true;
    case Key_Right: MoveWithSelectionRule(modifiers, &UCustomEdit::DoMoveRight); return true;
    case Key_PageUp: MoveWithSelectionRule(modifiers, &UCustomEdit::DoPageUp); return true;
    case Key_PageDown: MoveWithSelectionRule(modifiers, &UCustomEdit::DoPageDown); return true;
    case Key_Home: MoveWithSelectionRule(modifiers, &UCustomEdit::DoMoveFront); return true;
    case Key_End: MoveWithSelectionRule(modifiers, &UCustomEdit::DoMoveBack); return true;
    case Key_Clear:
        // A count of 1 or more clears that many characters; 0 or less clears the text.
        if (msg->WParam >= 1)
            ClearChars(msg->WParam);
        else
            Clear();
        return true;
    case Key_BlankDoubleClick: OnBlankDoubleClick(); return false;
    default: break;
    }
    if ((code == Key_Copy || code == Key_Paste) && (modifiers & kCtrl) != 0)
    {
        // The copy and paste keys go on to the parent's handling too; with
        // Ctrl and another modifier they do nothing here.
        if (modifiers == kCtrl)
        {
            if (code == Key_Copy)
                OnCopy();
            else
                OnPaste();
        }
        return false;
    }
    const bool done = OnNormalKeyChar(code);
    msg->Result = done ? 1 : 0;
    return done;
}

bool UCustomEdit::OnNormalKeyChar(uint32_t code)
{
    // IsUltraSymbol is asked first, and a code it accepts gets in whatever iswprint would say.
    if (!IsUltraSymbol(static_cast<int>(code)) && std::iswprint(static_cast<wint_t>(code & 0xFFFFu)) == 0)
        return false;
    const bool deleted = DoDeleteSelection();
    if (!mInsertMode && !deleted)
        DoDelete();
    // The code carries up to four bytes of one character, the first in the lowest place; the fifth
    // element stays zero and ends the string. 0xA9C3 becomes the bytes C3 A9, which is é in UTF-8.
    char text[5] = {};
    for (int i = 0; i < 4; ++i)
    {
        const auto byte = static_cast<char>((code >> (8 * i)) & 0xFFu);
        if (byte == '\0')
            break;
        text[i] = byte;
    }
    DoInsertString(text);
    return true;
}
