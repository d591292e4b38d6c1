/*
 * Draws and reports one key of the keyboard on top of the touch-panel button: it places the icon
 * and the caption beside it, writes the caption to the log in hexadecimal form and lets the sound
 * switch decide about the touch sound.
 */
#include "UScreenKeyboardKey.h"

#include "RudevUrudev.h"
#include "ScreenKeyboardText.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UImage.h"

namespace
{
// A centring offset that never goes left of the start.
int Centred(int space, int size)
{
    // An icon larger than the key would start outside it: space 40 and size 60 give -10, which
    // becomes 0.
    const int at = (space - size) / 2;
    return at < 0 ? 0 : at;
}
} // namespace

UScreenKeyboardKey::UScreenKeyboardKey(UObject* parent, int id, int x, int y, int width, int height,
                                       unsigned long code)
    : UTouchPadButton(parent, id, x, y, width, height), m_nKeyCode(code)
{
}

UScreenKeyboardKey::~UScreenKeyboardKey() = default;

int UScreenKeyboardKey::GetType() const
{
    return kType;
}

void UScreenKeyboardKey::LoseFocus()
{
    ZUF_ASSERT(IsFocusActive());
    UGraphObject::LoseFocus();
    Repaint();
}

UPoint UScreenKeyboardKey::GetTextPosi(const UString& text)
{
    UPoint posi = UTouchPadButton::GetTextPosi(text);
    const UImage* image = GetImage(GetWidgetState());
    // The button's own start is asked, not this class's override, which would replace (-1, -1) by
    // a centred start and so hide that no start was set.
    const UPoint start = UTouchPadButton::GetIconStartPos();
    if (image == nullptr || (start.GetX() == -1 && start.GetY() == -1))
        return posi;
    UFontDescriptor* font = GetTextFont();
    const int textWidth = font != nullptr ? font->GetStringDim(text).width : 0;
    // For a key 100 wide, an icon 20 wide starting at 4 and a text of 30, x is 24, then 24 + 23 =
    // 47, and the key's own position is added last.
    int x = image->Width() + start.GetX();
    x += (GetWidth() - x - textWidth) / 2;
    x += GetPosi()->GetX();
    posi.SetX(static_cast<short>(x));
    return posi;
}

UString UScreenKeyboardKey::GetLogCaption()
{
    m_LogCaption = screenkeyboard::HexLogCaption(GetCaption());
    return m_LogCaption;
}

UPoint UScreenKeyboardKey::GetIconStartPos()
{
    const UImage* image = GetImage(GetWidgetState());
    if (image == nullptr)
        return UPoint(-1, -1);
    UPoint start = UTouchPadButton::GetIconStartPos();
    if (start.GetX() == -1 && start.GetY() == -1)
        return UPoint(static_cast<short>(Centred(GetWidth(), image->Width())),
                      static_cast<short>(Centred(GetHeight(), image->Height())));
    if (start.GetY() == -1)
        start.SetY(static_cast<short>(Centred(GetHeight(), image->Height())));
    return start;
}

void UScreenKeyboardKey::PlayTouchSound()
{
    if (RudevUrudev::s_bIsKeyboardSound)
        UTouchPadButton::PlayTouchSound();
}
