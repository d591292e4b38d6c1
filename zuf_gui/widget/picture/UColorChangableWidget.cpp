/*
 * Keeps three colours per widget, which start from built-in greys, are replaced by the system
 * colour group when there is one, and can then be changed by the setters.
 */
#include "UColorChangableWidget.h"

#include "RudevUrudev.h"
#include "UColorGroup.h"

namespace
{
// The colours of a widget made before the system colour group exists.
constexpr unsigned kChangableDefaultBackground = 0x828282;
constexpr unsigned kChangableDefaultForeground = 0x1E1E1E;
} // namespace

UColorChangableWidget::UColorChangableWidget(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height),
      m_nBgColor(kChangableDefaultBackground),
      m_nFgColor(kChangableDefaultForeground),
      m_nBdColor(kChangableDefaultForeground)
{
    // The group is read only during construction, so a widget built while it is null keeps the
    // greys until a setter is called.
    if (const UColorGroup* group = RudevUrudev::GetSysColorGroup())
    {
        m_nBgColor = group->GetSysColor("WIDGET_NORMAL_BACKGROUND");
        m_nFgColor = group->GetSysColor("WIDGET_NORMAL_FONT");
        m_nBdColor = group->GetSysColor("WIDGET_NORMAL_LUBORDERCOLOR");
    }
}

UColorChangableWidget::~UColorChangableWidget() = default;

UWidget::UWidgetState UColorChangableWidget::GetWidgetState()
{
    // Editing hides the states the base class would report, such as a disabled look.
    if (IsEditing())
        return STATE_NORMAL;
    return UWidget::GetWidgetState();
}

void UColorChangableWidget::SetFgColor(unsigned colour)
{
    if (m_nFgColor == colour)
        return;
    m_nFgColor = colour;
    Repaint();
}

void UColorChangableWidget::SetBgColor(unsigned colour)
{
    if (m_nBgColor == colour)
        return;
    m_nBgColor = colour;
    Repaint();
}

void UColorChangableWidget::SetBdColor(unsigned colour)
{
    if (m_nBdColor == colour)
        return;
    m_nBdColor = colour;
    Repaint();
}
