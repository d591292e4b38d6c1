#include "UTouchpadEditAddButton.h"

#include "UGestureInfo.h"
#include "UMessage.h"
#include "URect.h"

UTouchpadEditAddButton::UTouchpadEditAddButton(UObject* parent, int id, short x, short y, short width,
                                               short height)
    : UButtonWithPtn(parent, id, x, y, width, height)
{
}

UTouchpadEditAddButton::~UTouchpadEditAddButton() = default;

bool UTouchpadEditAddButton::CanReceiveMouseMove(short x, short y)
{
    if (!IsVisuallyVisible() || GetMouseTransparent() || IsDisabled())
        return false;
    const URect& r = GetBoundRect();
    return x >= r.Left() - kTouchMargin && x < r.Right() + kTouchMargin && y >= r.Top() - kTouchMargin &&
           y < r.Bottom() + kTouchMargin;
}

bool UTouchpadEditAddButton::CanProcessGesture(UGestureInfo* info)
{
    return info != nullptr && CanReceiveMouseMove(info->PrevX, info->PrevY);
}

bool UTouchpadEditAddButton::CanReceiveMouseButton(UMessage*)
{
    return IsVisuallyVisible() && GetHasMouse();
}

MOUSE_DEAL_RESULT UTouchpadEditAddButton::MsgMouseButton(UMessage* msg)
{
    if (msg == nullptr || msg->Message != MSG_MOUSE_UP || !CanReceiveMouseButton(msg))
        return MOUSE_NOT_TAKEN;
    UButtonWithPtn::NotifyParetnOnMouseLBUp(msg);
    return MOUSE_TAKEN;
}

void UTouchpadEditAddButton::TPGesture(UMessage*) {}
