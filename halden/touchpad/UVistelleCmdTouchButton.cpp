/*
 * Sets the text layout before ApplyFuncItem runs, and does not call the base class's InitParam.
 */
#include "UVistelleCmdTouchButton.h"

UVistelleCmdTouchButton::UVistelleCmdTouchButton(UObject* parent, int id, int x, int y, int width, int height)
    : UCmdTouchPadButton(parent, id, x, y, width, height)
{
}

void UVistelleCmdTouchButton::InitParam()
{
    SetTextAlign(Align_HCenter, Align_VCenter);
    SetTextVMargin(0);
    ApplyFuncItem(true);
}
