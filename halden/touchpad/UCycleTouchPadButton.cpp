/*
 * Steps a parameter by +1 on each press of an enabled button and then lets the function button
 * handle the same press.
 */
#include "UCycleTouchPadButton.h"

#include "UTouchPadUiEvent.h"

UCycleTouchPadButton::UCycleTouchPadButton(UObject* parent, int id, int x, int y, int width, int height)
    : UParamTouchPadButton(parent, id, x, y, width, height)
{
    SetTextAlign(Align_HCenter, Align_VCenter);
    SetUiStyle(static_cast<UUIStyleType>(2));
}

UCycleTouchPadButton::~UCycleTouchPadButton() = default;

int UCycleTouchPadButton::GetType() const
{
    return kType;
}

bool UCycleTouchPadButton::CanBeEdit() const
{
    return true;
}

void UCycleTouchPadButton::MouseLBDown(UMessage* msg)
{
    // A disabled button drops the press whole; the base class is not called either.
    if (IsDisabled())
        return;
    touchpadui::Post(*this, GetFuncId(), UA_INC_DEC, 1);
    UFuncTouchPadButton::MouseLBDown(msg);
}
