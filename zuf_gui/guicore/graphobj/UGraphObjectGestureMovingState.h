#pragma once

#include "UGraphObjectMovingState.h"

// Moves the owner with a touch gesture while the mouse stays free: the
// capture of the moving state is given back at once, and mouse moves move
// nothing.
class ZUF_GUI_EXPORT UGraphObjectGestureMovingState : public UGraphObjectMovingState
{
public:
    UGraphObjectGestureMovingState(UGraphObject* context, const URect& bounds);

    void MouseMove(UMessage*) override {}
    // The owner's bound rectangle.
    const URect& GetRect() const override;
    // Moves the owner and the screen's cursor with it.
    void MoveBy(int dx, int dy) override;

    // The move shared by the states that move their owner in real time.
    static void MoveOwnerAndCursor(UGraphObject* owner, int dx, int dy);
};
