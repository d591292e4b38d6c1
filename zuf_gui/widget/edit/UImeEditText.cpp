#include "UImeEditText.h"

UImeEditText::UImeEditText(UObject* parent, int id, short x, short y, short width, short height)
    : UKeyboardEditText(parent, id, x, y, width, height), mOverlayX(0)
{
}

UImeEditText::~UImeEditText() = default;

void UImeEditText::SetOverlayString(const UString& overlay)
{
    mOverlayString = overlay;
    Repaint();
}

void UImeEditText::SetOverlayX(int16_t x)
{
    mOverlayX = x;
    Repaint();
}
