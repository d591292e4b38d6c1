#include "UKeyboardEditText.h"

#include "ScreenKeyboardText.h"

UKeyboardEditText::UKeyboardEditText(UObject* parent, int id, short x, short y, short width, short height,
                                     bool textDisplay)
    : UEditText(parent, id, x, y, width, height), mTextDisplay(textDisplay)
{
    SetTextFont("TouchPadSoftKey");
    SetUiStyle(UI_STYLE_EXTRA);
    SetBorderStyle(0, 1);
    SetEditingEnable(true);
    LimitBytes(kLimitBytes);
}

UKeyboardEditText::~UKeyboardEditText() = default;

void UKeyboardEditText::SetTextDisplay(bool display)
{
    if (mTextDisplay == display)
        return;
    mTextDisplay = display;
    Repaint();
}

void UKeyboardEditText::MouseLBDown(UMessage*)
{
}

void UKeyboardEditText::MouseLBDoubleClick(UMessage*)
{
}

UString UKeyboardEditText::GetLogCaption()
{
    // A masked line (a password) keeps its text out of the log.
    const char* text = GetInputText();
    if ((IsNeedHideLog() || GetFillChar() != 0) && text != nullptr)
        mLogCaption = UEditText::GetLogCaption();
    else
        mLogCaption = screenkeyboard::HexLogCaption(GetCaption());
    return mLogCaption;
}

int UKeyboardEditText::UserAreaRightLimited() const
{
    const int border = GetHasBorder() ? 2 * GetBorderThickness() : 0;
    return GetBoundRect().Right() - border - GetTextRightMargin();
}

void UKeyboardEditText::InputKey(uint32_t code)
{
    switch (code)
    {
    case 8:
        if (!DoDeleteSelected())
            DoBackSpace();
        break;
    case 127:
        if (!DoDeleteSelected())
            DoDelete();
        break;
    case 9:
    case 144:
    case 145: break;
    case 13: SetCaption(""); break;
    case 147: MoveLeft(); break;
    case 153: MoveRight(); break;
    case 152:
        SetAllSelected();
        DoDeleteSelected();
        break;
    default: DoInsertChar(code); break;
    }
}

void UKeyboardEditText::SetCaretPosi(int position)
{
    const int count = GetCharNum();
    DoMove(position < 0 ? 0 : (position > count ? count : position));
}

void UKeyboardEditText::MoveLeft()
{
    DoMoveLeft();
}

void UKeyboardEditText::MoveRight()
{
    DoMoveRight();
}

void UKeyboardEditText::MoveEnd()
{
    DoMoveEnd();
}
