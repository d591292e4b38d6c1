/*
 * Forwards construction unchanged to the plain button; the type number differs.
 */
#include "UHideTouchPadButton.h"

UHideTouchPadButton::UHideTouchPadButton(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchPadButton(parent, id, x, y, width, height)
{
}
