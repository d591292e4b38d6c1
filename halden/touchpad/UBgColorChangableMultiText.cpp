/*
 * Holds a background colour of its own; setting the same colour again returns early and so costs
 * no repaint.
 */
#include "UBgColorChangableMultiText.h"

UBgColorChangableMultiText::UBgColorChangableMultiText(UObject* parent, int id, short x, short y, short width,
                                                       short height)
    : UMultiText(parent, id, x, y, width, height)
{
}

void UBgColorChangableMultiText::SetBgColor(unsigned colour)
{
    if (m_nBgColor == colour)
        return;
    m_nBgColor = colour;
    Repaint();
}
