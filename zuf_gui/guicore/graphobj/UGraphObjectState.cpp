#include "UGraphObjectState.h"

#include "UException.h"
#include "UGraphObject.h"
#include "UMessage.h"
#include "UMouseMessages.h"

MOUSE_DEAL_RESULT UGraphObjectState::DispatchMouseMsg(UMessage*)
{
    return MOUSE_NOT_TAKEN;
}

void UGraphObjectState::MouseMove(UMessage* msg)
{
    UGraphObject* screen = mContext->GetScreen();
    if (screen == nullptr)
        return;
    const int id = screen->GetId();
    // clang-format off: the report quotes the expression as written
    ZUF_ASSERT(Id_Screen==id||Id_SecondScreen==id);
    // clang-format on
    const long long posi = MakeMouseLParam(MouseMsgX(msg->LParam), MouseMsgY(msg->LParam));
    mContext->SendSyncMessage(id, MSG_SCREEN_CURSOR_POSI, 0, posi);
}

void UGraphObjectState::TakeMouse(UMessage* msg, bool toggleCursor)
{
    mContext->SetHasMouse(true);
    if (toggleCursor)
        mContext->ToggleCursor();
    MouseMove(msg);
    mContext->OnMouseIn(msg);
}

void UGraphObjectState::MouseIn(UMessage* msg)
{
    TakeMouse(msg, false);
}

void UGraphObjectState::MouseOut()
{
    UGraphObject* owner = mContext;
    const bool held = owner->GetHasMouse();
    // The owner still holds the mouse while the screen looks again, so a
    // capture that took it away does not hand it straight back.
    owner->ReAllocateMouse();
    // A screen that looked again at once may have moved the mouse to another
    // object already, which took it from the owner and said so.
    if (held && !owner->GetHasMouse())
        return;
    owner->SetHasMouse(false);
    if (owner->GetHabitat() == owner)
        owner->SetHabitat(nullptr);
    owner->OnMouseOut();
}

void UGraphObjectState::MouseLBDoubleClick(UMessage* msg)
{
    mContext->MouseLBDown(msg);
}

void UGraphObjectState::MouseRBDoubleClick(UMessage* msg)
{
    mContext->MouseRBDown(msg);
}
