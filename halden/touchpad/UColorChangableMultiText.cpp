/*
 * Holds a text colour that painting reads through GetFontColor, which is why SetFgColor stores the
 * new value before asking for a repaint.
 */
#include "UColorChangableMultiText.h"

UColorChangableMultiText::UColorChangableMultiText(UObject* parent, int id, short x, short y, short width,
                                                   short height)
    : UBgColorChangableMultiText(parent, id, x, y, width, height)
{
}

void UColorChangableMultiText::SetFgColor(unsigned colour)
{
    if (m_nFgColor == colour)
        return;
    m_nFgColor = colour;
    Repaint();
}
