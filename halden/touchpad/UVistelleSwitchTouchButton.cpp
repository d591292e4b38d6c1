/*
 * Centres the text at construction, its one difference from the base button.
 */
#include "UVistelleSwitchTouchButton.h"

UVistelleSwitchTouchButton::UVistelleSwitchTouchButton(UObject* parent, int id, int x, int y, int width, int height)
    : USwitchTouchPadButton(parent, id, x, y, width, height)
{
    SetTextAlign(Align_HCenter, Align_VCenter);
}
