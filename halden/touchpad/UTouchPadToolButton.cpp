/*
 * Passes construction and the widget state straight to UTouchPadButton, adding no state or
 * behaviour of its own.
 */
#include "UTouchPadToolButton.h"

UTouchPadToolButton::UTouchPadToolButton(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchPadButton(parent, id, x, y, width, height)
{
}

UTouchPadToolButton::~UTouchPadToolButton() = default;

UWidget::UWidgetState UTouchPadToolButton::GetWidgetState()
{
    return UTouchPadButton::GetWidgetState();
}
