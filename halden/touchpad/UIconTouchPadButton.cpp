/*
 * Both constructors finish the command button first and then switch text-to-icon on, so either way
 * gives the same caption handling.
 */
#include "UIconTouchPadButton.h"

UIconTouchPadButton::UIconTouchPadButton(UObject* parent, int id, int x, int y, int width, int height)
    : UCmdTouchPadButton(parent, id, x, y, width, height)
{
    EnableTextToIcon(true);
}

UIconTouchPadButton::UIconTouchPadButton(int funcId, UObject* parent, int x, int y)
    : UCmdTouchPadButton(funcId, parent, x, y)
{
    EnableTextToIcon(true);
}
