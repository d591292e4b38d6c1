/*
 * Widens the area in which the button takes presses, without changing the button's own bounds.
 */
#include "UTouchpadLGCSliderButton.h"

#include "UMessage.h"
#include "UMouseMessages.h"

UTouchpadLGCSliderButton::UTouchpadLGCSliderButton(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchPadButton(parent, id, x, y, width, height)
{
}

bool UTouchpadLGCSliderButton::CanReceiveMouseButton(UMessage* msg)
{
    if (msg == nullptr || !IsVisible() || GetMouseTransparent())
        return false;
    URect area = GetBoundRect();
    // Works on a copy of the bounds. A button from x 100 to 130 takes presses from 80 to 150.
    area.SetRect(area.Left() - kTouchMargin, area.Top() - kTouchMargin, area.Right() + kTouchMargin,
                 area.Bottom() + kTouchMargin);
    return area.PtInRect(MouseMsgX(msg->LParam), MouseMsgY(msg->LParam));
}
