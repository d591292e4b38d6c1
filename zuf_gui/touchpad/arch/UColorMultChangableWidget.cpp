#include "UColorMultChangableWidget.h"

UColorMultChangableWidget::UColorMultChangableWidget(UObject* parent, int id, short x, short y, short width,
                                                     short height)
    : UColorChangableWidget(parent, id, x, y, width, height)
{
}

UColorMultChangableWidget::~UColorMultChangableWidget() = default;

void UColorMultChangableWidget::SetFgColor(unsigned colour, UWidgetState state)
{
    if (state == STATE_MAX)
    {
        for (int s = STATE_NORMAL; s < STATE_MAX; ++s)
            m_StateColors[static_cast<UWidgetState>(s)] = colour;
        return;
    }
    // Only the eighteen states have a colour of their own.
    if (state >= STATE_NORMAL && state < STATE_MAX)
        m_StateColors[state] = colour;
}

unsigned UColorMultChangableWidget::GetFgColor()
{
    const auto own = m_StateColors.find(GetWidgetState());
    return own != m_StateColors.end() ? own->second : UColorChangableWidget::GetFgColor();
}
