/*
 * Builds the reversed progress button and gives its widget type as a plain touch-pad button.
 */
#include "UScaleTouchPadButton.h"

#include "UString.h"

UScaleTouchPadButton::UScaleTouchPadButton(UObject* parent, int id, int x, int y, int width, int height)
    : UProgressTouchPadButton(parent, id, x, y, width, height)
{
}

UString UScaleTouchPadButton::GetWidgetType()
{
    return UString("UTouchPadButton");
}
