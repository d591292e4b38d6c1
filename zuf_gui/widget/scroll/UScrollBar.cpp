#include "UScrollBar.h"

#include <algorithm>

UScrollBar::UScrollBar(UObject* parent, int id, short x, short y, short width, short height, UInchingBtnType type)
    : UWidget(parent, id, x, y, width, height), m_eInchingBtnType(type)
{
}

UScrollBar::~UScrollBar() = default;

void UScrollBar::SetRange(int minimum, int maximum)
{
    m_nMinimum = minimum;
    m_nMaximum = maximum;
    SetValue(m_nValue);
}

void UScrollBar::SetValue(int value)
{
    // A reversed range (content smaller than the view) pins the value to
    // its maximum.
    m_nValue = m_nMaximum < m_nMinimum ? m_nMaximum : std::clamp(value, m_nMinimum, m_nMaximum);
}
