/*
 * Posts a step of -1 or +1 depending on the half pressed, then lets the function button handle the
 * release.
 */
#include "UBothsideTouchPadButton.h"

#include "UTouchPadUiEvent.h"
#include "UWidgetInfoConstants.h"

UBothsideTouchPadButton::UBothsideTouchPadButton(UObject* parent, int id, int x, int y, int width, int height)
    : UParamTouchPadButton(parent, id, x, y, width, height)
{
    SetTextAlign(Align_HCenter, Align_Top);
    SetUiStyle(static_cast<UUIStyleType>(2));
}

int UBothsideTouchPadButton::GetType() const
{
    // The code can change during the button's life: it is 170 until SetAppUiStyle stores exactly
    // "3D/4D", then 171.
    return m_strAppUiStyle == "3D/4D" ? kType3D4D : kType;
}

UString UBothsideTouchPadButton::GetWidgetType()
{
    return UString(UWidgetInfoConstants::T_TOUCHPADBUTTON);
}

void UBothsideTouchPadButton::MouseLBUp(UMessage* msg)
{
    if (IsSink())
        touchpadui::Post(*this, GetFuncId(), UA_INC_DEC, IsPressButtonLeft() ? -1 : 1);
    UFuncTouchPadButton::MouseLBUp(msg);
}
