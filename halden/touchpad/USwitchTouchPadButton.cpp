/*
 * Fixes the style and text placement at construction; all other behaviour is inherited from the
 * boolean button.
 */
#include "USwitchTouchPadButton.h"

USwitchTouchPadButton::USwitchTouchPadButton(UObject* parent, int id, int x, int y, int width, int height)
    : UBoolTouchPadButton(parent, id, x, y, width, height)
{
    SetUiStyle(static_cast<UUIStyleType>(2));
    SetTextAlign(Align_HCenter, Align_Top);
    SetTextVMargin(kTextVMargin);
}
