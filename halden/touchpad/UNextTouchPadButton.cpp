/*
 * Replaces the requested height with the fixed one and centres the text.
 */
#include "UNextTouchPadButton.h"

#include "UTouchPadLayout.h"

UNextTouchPadButton::UNextTouchPadButton(UObject* parent, int id, int x, int y, int width, int /*height*/)
    : UTouchPadButton(parent, id, x, y, width, UTouchPadLayout::TOUCH_IMAGE_NEXT_BUTTON_HEIGHT)
{
    SetTextAlign(Align_HCenter, Align_VCenter);
    SetUiStyle(static_cast<UUIStyleType>(2));
}

// The qualified call goes past any override in UTouchPadButton.
const char* UNextTouchPadButton::GetPasteImgName()
{
    return UButtonWithPtn::GetPasteImgName();
}
