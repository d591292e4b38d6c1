#include "UKeyboardEditText.h"

UKeyboardEditText::UKeyboardEditText(UObject* parent, int id, short x, short y, short width, short height,
                                     bool textDisplay)
    : UEditText(parent, id, x, y, width, height), mTextDisplay(textDisplay)
{
}

UKeyboardEditText::~UKeyboardEditText() = default;

void UKeyboardEditText::SetTextDisplay(bool display)
{
    if (mTextDisplay == display)
        return;
    mTextDisplay = display;
    Repaint();
}
