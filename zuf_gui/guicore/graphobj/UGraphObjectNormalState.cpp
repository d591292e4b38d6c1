/*
 * Offers mouse and gesture messages to the owner's descendants before the owner. Both dispatchers
 * hand WalkSubtree a lambda whose true result ends the walk, and fall back on the owner's own
 * Process method only when the walk ran to its end.
 */
#include "UGraphObjectNormalState.h"

#include "UException.h"
#include "UGraphObject.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UString.h"

template <typename Offer>
bool UGraphObjectNormalState::WalkSubtree(const UPoint* move, Offer offer)
{
    // OfferToSubtree takes a plain function pointer, so a captureless lambda casts data back to
    // Offer. The pointer refers to this call's parameter and must not be kept after the walk.
    return mContext->OfferToSubtree(
        move, [](UGraphObject* object, void* data) { return (*static_cast<Offer*>(data))(object); }, &offer);
}

MOUSE_DEAL_RESULT UGraphObjectNormalState::DispatchMouseMsg(UMessage* msg)
{
    UGraphObject* owner = mContext;
    MOUSE_DEAL_RESULT taken = MOUSE_NOT_TAKEN;
    // A move reaches only the objects whose area holds its point, and those
    // that must hear of it wherever it is.
    UPoint point(0, 0);
    const bool move = msg != nullptr && msg->Message == MSG_MOUSE_MOVE;
    if (move)
        point = UPoint(MouseMsgX(msg->LParam), MouseMsgY(msg->LParam));
    const bool stopped = WalkSubtree(move ? &point : nullptr, [&](UGraphObject* object) {
        const MOUSE_DEAL_RESULT r = object->ProcessMouseMsg(msg, false);
        switch (r)
        {
        case MOUSE_NOT_TAKEN: return false;
        // Losing the mouse does not consume the message: the walk goes on so that an object
        // further on can still take it.
        case MOUSE_LEFT:
            // That object lost the mouse to none so far.
            owner->SetHabitat(nullptr);
            return false;
        case MOUSE_TAKEN:
        case MOUSE_MOVE_INSIDE:
        case MOUSE_ENTERED:
        // The exact result is kept, since the caller gets it back unchanged.
        case MOUSE_DEALT_BY_DISPATCHER: taken = r; return true;
        }
        ZUF_ASSERT(false);
        return false;
    });
    if (stopped)
        return taken;
    return owner->ProcessMouseMsg(msg, true);
}

GESTURE_DEAL_RESULT UGraphObjectNormalState::DispatchGestureMsg(UMessage* msg)
{
    UGraphObject* owner = mContext;
    const bool stopped = WalkSubtree(nullptr, [&](UGraphObject* object) {
        const GESTURE_DEAL_RESULT r = object->ProcessGestureMsg(msg);
        if (r == GESTURE_TAKEN)
            return true;
        ZUF_ASSERT(r == GESTURE_NOT_TAKEN);
        return false;
    });
    if (stopped)
        return GESTURE_TAKEN;
    return owner->ProcessGestureMsg(msg);
}

void UGraphObjectNormalState::MouseIn(UMessage* msg)
{
    TakeMouse(msg, true);
}

void UGraphObjectNormalState::OnMouseCapturedBy(UObject* by)
{
    UGraphObject* owner = mContext;
    // An owner that captures the mouse for itself keeps it, so MouseOut is skipped then.
    if (owner->GetHasMouse() && by != owner)
        owner->GetGraphObjectState()->MouseOut();
    // The qualified name bypasses virtual dispatch: an override in the owner's class is not called
    // here.
    owner->UObject::OnResCapturedBy(by, UString("MOUSE"));
}
