#include "UColorPalettButton.h"

#include "UColorChangableWidget.h"

namespace
{
// The swatch's inset from the button's edges, left and top; the same on the
// right and bottom.
constexpr int kSwatchInsetX = 27;
constexpr int kSwatchInsetY = 22;
} // namespace

UColorPalettButton::UColorPalettButton(UObject* parent, int id, int x, int y, int width, int height)
    : UButton(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
              static_cast<short>(height)),
      m_pColorWidget(nullptr), m_nColor(0), m_bSelected(false)
{
}

UColorPalettButton::~UColorPalettButton() = default;

UWidget::UWidgetState UColorPalettButton::GetWidgetState()
{
    if (IsDisabled())
        return STATE_DISABLE;
    if (m_bSelected)
        return STATE_ACTIVE;
    return STATE_NORMAL;
}

unsigned UColorPalettButton::GetBgColor()
{
    return m_pColorWidget != nullptr ? m_pColorWidget->GetBgColor() : m_nColor;
}

void UColorPalettButton::CreateSwatch(unsigned colour)
{
    m_pColorWidget = new UColorChangableWidget(this, 0, kSwatchInsetX, kSwatchInsetY,
                                               static_cast<short>(GetWidth() - 2 * kSwatchInsetX),
                                               static_cast<short>(GetHeight() - 2 * kSwatchInsetY));
    // Touches go through the swatch to the button.
    m_pColorWidget->SetMouseTransparent(true);
    m_nColor = colour;
    m_pColorWidget->SetBgColor(colour);
}
