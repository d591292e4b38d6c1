/*
 * Sends an exam mode's identifier when a release passes the checks, and sets up the button's look
 * from its function item.
 */
#include "UQuickSwitchTouchPadButton.h"

#include "UTouchPadUiEvent.h"

#include <cstdint>

UQuickSwitchTouchPadButton::UQuickSwitchTouchPadButton(UObject* parent, int id, int x, int y, int width, int height)
    : UCmdTouchPadButton(parent, id, x, y, width, height)
{
}

void UQuickSwitchTouchPadButton::MouseLBUp(UMessage* msg)
{
    if (IsDisabled() || !IsSink() || touchpadui::IsEditing(*this))
        return;
    // This calls UFuncTouchPadButton's handler by name, so a release handler of UCmdTouchPadButton
    // is not run.
    UFuncTouchPadButton::MouseLBUp(msg);
    touchpadui::Post(*this, GetFuncId(), UA_SET_VALUE,
                     static_cast<long long>(reinterpret_cast<intptr_t>(m_strExamModeId.c_str())));
}

void UQuickSwitchTouchPadButton::InitParam()
{
    AdjustTextPositon();
    ApplyFuncItem(false);
    ShowIco();
}
