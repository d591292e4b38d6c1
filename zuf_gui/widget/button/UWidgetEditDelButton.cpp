#include "UWidgetEditDelButton.h"

#include "UGestureInfo.h"
#include "UMessage.h"
#include "UMouseMessages.h"

UWidgetEditDelButton::UWidgetEditDelButton(UObject* parent, int id, short x, short y, short width, short height)
    : UButtonWithPtn(parent, id, x, y, width, height)
{
}

UWidgetEditDelButton::~UWidgetEditDelButton() = default;

bool UWidgetEditDelButton::InHitArea(int x, int y)
{
    if (!IsVisible() || GetMouseTransparent())
        return false;
    const URect& r = GetBoundRect();
    return r.Left() - kHitMargin <= x && x < r.Right() + kHitMargin && r.Top() - kHitMargin <= y &&
           y < r.Bottom() + kHitMargin;
}

bool UWidgetEditDelButton::CanReceiveMouseMove(short x, short y)
{
    return InHitArea(x, y);
}

bool UWidgetEditDelButton::CanProcessGesture(UGestureInfo* info)
{
    return info != nullptr && InHitArea(info->PrevX, info->PrevY);
}

MOUSE_DEAL_RESULT UWidgetEditDelButton::MsgMouseButton(UMessage* msg)
{
    if (msg == nullptr || msg->Message != MSG_MOUSE_LB_UP || !CanReceiveMouseButton(msg))
        return MOUSE_NOT_TAKEN;
    NotifyParetnOnMouseLBUp(msg);
    return MOUSE_TAKEN;
}
