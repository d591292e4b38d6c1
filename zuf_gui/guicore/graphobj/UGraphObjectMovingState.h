#pragma once

#include "UGraphObjectState.h"
#include "URect.h"

class UMouseResApplicant;

// The state of an object that has captured the mouse to move something by
// every movement: the owner takes every message, moves arrive as (dx, dy)
// and are cut so that the moved rectangle stays inside the bounds. What
// moves, and which rectangle is kept inside, is the subclass's choice. A
// left button press, or another object capturing the mouse, ends the state.
class ZUF_GUI_EXPORT UGraphObjectMovingState : public UGraphObjectState
{
public:
    // Captures the mouse for the owner at the owner's capture priority.
    UGraphObjectMovingState(UGraphObject* context, const URect& bounds);
    // Ends the capture.
    ~UGraphObjectMovingState() override;

    UGraphObjectMovingState(const UGraphObjectMovingState&) = delete;
    UGraphObjectMovingState& operator=(const UGraphObjectMovingState&) = delete;

    MOUSE_DEAL_RESULT DispatchMouseMsg(UMessage* msg) override;
    void MouseMove(UMessage* msg) override;
    void MouseLBDown(UMessage* msg) override;
    void TPGesture(UMessage* msg) override;
    void OnMouseCapturedBy(UObject* by) override;
    GESTURE_DEAL_RESULT DispatchGestureMsg(UMessage* msg) override;

    // The rectangle that must stay inside the bounds.
    virtual const URect& GetRect() const = 0;
    virtual void MoveBy(int dx, int dy) = 0;

    const URect& GetBounds() const { return m_Bounds; }
    UMouseResApplicant* GetApplicant() const { return m_pApplicant; }

    // Cuts (dx, dy) so that `rect` moved by it stays inside `bounds`; an axis
    // on which the rectangle already lies outside on the side it moves to
    // does not move.
    static void ClampToBounds(const URect& rect, const URect& bounds, int& dx, int& dy);

protected:
    UMouseResApplicant* m_pApplicant; // owned
    URect m_Bounds;
};
