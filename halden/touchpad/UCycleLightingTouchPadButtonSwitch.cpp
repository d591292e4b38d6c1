/*
 * Changes the look of the cycle lighting button: another image when selected, and a transparent
 * background. Stepping, lighting and enabling are inherited unchanged.
 */
#include "UCycleLightingTouchPadButtonSwitch.h"

UCycleLightingTouchPadButtonSwitch::UCycleLightingTouchPadButtonSwitch(UObject* parent, int id, int x, int y,
                                                                       int width, int height)
    : UCycleLightingTouchPadButton(parent, id, x, y, width, height)
{
    SetPasteImgName("TouchPanel_Button2_Activated", STATE_SELECTED);
    SetTransparentToParent(true);
    SetForcePaintBackGround(false);
}

UCycleLightingTouchPadButtonSwitch::~UCycleLightingTouchPadButtonSwitch() = default;

// Fixed for this class, so the "3D/4D" style does not alter it.
int UCycleLightingTouchPadButtonSwitch::GetType() const
{
    return kSwitchType;
}
