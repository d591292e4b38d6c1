#include "UIPEditTextField.h"

UIPEditTextField::UIPEditTextField() : UEditTextField(3, "   ", false) {}

bool UIPEditTextField::CaretReachVisibleTextLeft() const
{
    if (!HasMask())
        return UEditTextField::CaretReachVisibleTextLeft();
    const short caret = GetCaretPosi();
    if (caret == 0)
        return true;
    const std::string text = GetVisibleText();
    return caret > 0 && Chars(text, 0, caret) == Chars(GetMaskText(), 0, caret);
}

bool UIPEditTextField::CaretReachVisibleTextRight() const
{
    if (!HasMask())
        return UEditTextField::CaretReachVisibleTextRight();
    const short caret = GetCaretPosi();
    if (caret == GetWidth())
        return true;
    const std::string text = GetVisibleText();
    return caret >= 0 && Chars(text, caret, GetWidth()) == Chars(GetMaskText(), caret, GetWidth());
}
