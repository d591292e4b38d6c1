#pragma once

#include "UGraphObjectState.h"
#include "UPoint.h"

// The state of an object that has not captured the mouse: a message is
// offered to its subtree, deepest topmost object first, and the first object
// that takes it ends the walk; the owner itself comes last.
class ZUF_GUI_EXPORT UGraphObjectNormalState : public UGraphObjectState
{
public:
    explicit UGraphObjectNormalState(UGraphObject* context) : UGraphObjectState(context) {}

    MOUSE_DEAL_RESULT DispatchMouseMsg(UMessage* msg) override;
    // Takes the mouse and shows the owner's cursor.
    void MouseIn(UMessage* msg) override;
    // Another object took the mouse: the owner no longer holds it.
    void OnMouseCapturedBy(UObject* by) override;
    GESTURE_DEAL_RESULT DispatchGestureMsg(UMessage* msg) override;

private:
    // Offers a message to every graphic object of the owner's subtree but the
    // owner, in input order, until `offer` answers true; true when it did. A
    // move's point passes by the subtrees it cannot reach.
    template <typename Offer>
    bool WalkSubtree(const UPoint* move, Offer offer);
};
