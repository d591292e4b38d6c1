#pragma once

#include "UGraphObjectMovingState.h"

// The owner itself follows every movement, and the cursor with it.
class ZUF_GUI_EXPORT UGraphObjectRealTimeMovingState : public UGraphObjectMovingState
{
public:
    UGraphObjectRealTimeMovingState(UGraphObject* context, const URect& bounds);
    ~UGraphObjectRealTimeMovingState() override;

    // The owner's bound rectangle.
    const URect& GetRect() const override;
    void MoveBy(int dx, int dy) override;
};
