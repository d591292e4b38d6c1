/*
 * Picks the background colour through the paint state: GetBgColor asks GetWidgetState and looks
 * the result up in a map. A change of the selected flag therefore changes the colour at the next
 * paint without the map being touched.
 */
#include "UColorChangableWidgetEx.h"

#include "UException.h"

UColorChangableWidgetEx::UColorChangableWidgetEx(UObject* parent, int id, short x, short y, short width,
                                                 short height)
    : UColorChangableWidget(parent, id, x, y, width, height)
{
}

UColorChangableWidgetEx::~UColorChangableWidgetEx() = default;

UWidget::UWidgetState UColorChangableWidgetEx::GetWidgetState()
{
    if (IsEditing())
        return STATE_NORMAL;
    if (IsDisabled())
        return STATE_DISABLE;
    const bool sunk = IsSink();
    if (sunk && m_bSelected)
        return STATE_SINK_SELECTED;
    if (sunk)
        return STATE_SINK;
    if (m_bSelected)
        return STATE_SELECTED;
    if (GetHeightLight())
        return STATE_ACTIVE;
    return STATE_NORMAL;
}

unsigned UColorChangableWidgetEx::GetBgColor()
{
    const auto it = m_StateBgColors.find(GetWidgetState());
    if (it == m_StateBgColors.end())
        return UColorChangableWidget::GetBgColor();
    return it->second;
}

void UColorChangableWidgetEx::SetBgColor(unsigned colour, UWidgetState state)
{
    ZUF_ASSERT(state >= STATE_NORMAL && state <= STATE_MAX);
    if (state < STATE_NORMAL || state > STATE_MAX)
        return;
    // STATE_MAX is a bound and gets no entry itself. The loop overwrites colours set earlier for
    // single states, and since entries are never erased, the base background colour no longer
    // shows through afterwards.
    if (state == STATE_MAX)
    {
        for (int s = STATE_NORMAL; s < STATE_MAX; ++s)
            m_StateBgColors[static_cast<UWidgetState>(s)] = colour;
    }
    else
    {
        m_StateBgColors[state] = colour;
    }
    Repaint();
}

void UColorChangableWidgetEx::SetSelected(bool selected)
{
    if (m_bSelected == selected)
        return;
    m_bSelected = selected;
    Repaint();
}
