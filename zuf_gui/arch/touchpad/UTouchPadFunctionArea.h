#pragma once

#include "UGraphGroup.h"

class URect;
struct UChildMessage;

// The function area of the touch pad, where the touch-pad programs put their
// function buttons. Gesture requests of its children end here.
class ZUF_GUI_EXPORT UTouchPadFunctionArea : public UGraphGroup
{
public:
    enum : int
    {
        REQ_GESTURE = 0x100103D,
    };

    // On the second screen, at the area of the layout keys.
    UTouchPadFunctionArea();
    ~UTouchPadFunctionArea() override;
    UTouchPadFunctionArea(const UTouchPadFunctionArea&) = delete;
    UTouchPadFunctionArea& operator=(const UTouchPadFunctionArea&) = delete;

    const char* GetClassName() const override { return "UTouchPadFunctionArea"; }
    // Absorbs the gesture requests of its children.
    void HandleChildRequest(UChildMessage* request) override;

private:
    explicit UTouchPadFunctionArea(const URect& area);
};
