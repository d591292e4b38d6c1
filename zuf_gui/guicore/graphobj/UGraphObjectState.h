#pragma once

#include "UObject.h"
#include "ZufGuiExport.h"

class UGraphObject;
struct UMessage;

// How a graphic object reacts to mouse and gesture events: the object hands
// every event to its current state. This base does what every state shares
// (the position report, entering and leaving, double clicks as second
// presses) and ignores the rest.
//
// A state that ends its owner's moving state (EndMoving) is deleted by that
// call and must touch nothing of itself afterwards.
class ZUF_GUI_EXPORT UGraphObjectState
{
public:
    explicit UGraphObjectState(UGraphObject* context) : mContext(context) {}
    virtual ~UGraphObjectState() = default;

    UGraphObjectState(const UGraphObjectState&) = default;
    UGraphObjectState& operator=(const UGraphObjectState&) = default;

    virtual MOUSE_DEAL_RESULT DispatchMouseMsg(UMessage* msg);
    // Reports the cursor position to the screen.
    virtual void MouseMove(UMessage* msg);
    // The owner takes the mouse (without changing the cursor).
    virtual void MouseIn(UMessage* msg);
    // The owner loses the mouse; the same in every state.
    virtual void MouseOut();
    virtual void MouseLBDown(UMessage*) {}
    virtual void MouseLBUp(UMessage*) {}
    // A second press: the owner's MouseLBDown.
    virtual void MouseLBDoubleClick(UMessage* msg);
    // False: the state leaves the right button to the owner.
    virtual bool MouseRBDown(UMessage*) { return false; }
    virtual bool MouseRBUp(UMessage*) { return false; }
    virtual void MouseRBDoubleClick(UMessage* msg);
    virtual void MouseLBLongPress(UMessage*) {}
    virtual void TPGesture(UMessage*) {}
    virtual void OnMouseCapturedBy(UObject*) {}
    virtual void OnMouseReleasedBy(UObject*) {}
    virtual GESTURE_DEAL_RESULT DispatchGestureMsg(UMessage*) { return GESTURE_NOT_TAKEN; }

    UGraphObject* GetContext() const { return mContext; }

protected:
    // Takes the mouse for the owner; the normal state adds the cursor.
    void TakeMouse(UMessage* msg, bool toggleCursor);

    UGraphObject* mContext; // the owner, not owned
};
