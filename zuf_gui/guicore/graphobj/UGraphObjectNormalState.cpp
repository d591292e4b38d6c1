#include "UGraphObjectNormalState.h"

#include "UException.h"
#include "UGraphObject.h"
#include "UString.h"
#include "ZOrder_Reverse_Iterator.h"

template <typename Offer>
bool UGraphObjectNormalState::WalkSubtree(Offer offer)
{
    ZOrder_Reverse_Iterator iter = mContext->RBegin();
    const ZOrder_Reverse_Iterator r_end = mContext->REnd();
    // clang-format off: the reports quote the expressions as written
    ZUF_ASSERT(iter != NULL);
    ZUF_ASSERT(r_end != NULL);
    // clang-format on
    // The owner comes last in the walk, so it ends the walk whatever lies
    // beyond it.
    for (; *iter != nullptr && iter != r_end && *iter != mContext; ++iter)
    {
        auto* object = static_cast<UObject*>(*iter);
        if (object->IsGraphObject() && offer(static_cast<UGraphObject*>(object)))
            return true;
    }
    ZUF_ASSERT(iter == mContext);
    return false;
}

MOUSE_DEAL_RESULT UGraphObjectNormalState::DispatchMouseMsg(UMessage* msg)
{
    UGraphObject* owner = mContext;
    MOUSE_DEAL_RESULT taken = MOUSE_NOT_TAKEN;
    const bool stopped = WalkSubtree([&](UGraphObject* object) {
        const MOUSE_DEAL_RESULT r = object->ProcessMouseMsg(msg, false);
        switch (r)
        {
        case MOUSE_NOT_TAKEN: return false;
        case MOUSE_LEFT:
            // That object lost the mouse to none so far.
            owner->SetHabitat(nullptr);
            return false;
        case MOUSE_TAKEN:
        case MOUSE_MOVE_INSIDE:
        case MOUSE_ENTERED:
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
    const bool stopped = WalkSubtree([&](UGraphObject* object) {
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
    if (owner->GetHasMouse() && by != owner)
        owner->GetGraphObjectState()->MouseOut();
    owner->UObject::OnResCapturedBy(by, UString("MOUSE"));
}
