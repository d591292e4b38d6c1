/*
 * Differs from its base on construction only in the UI style set here.
 */
#include "UBoolUDTouchPadButton.h"

UBoolUDTouchPadButton::UBoolUDTouchPadButton(UObject* parent, int id, int x, int y, int width, int height)
    : UBoolTouchPadButton(parent, id, x, y, width, height)
{
    SetUiStyle(static_cast<UUIStyleType>(2));
}
