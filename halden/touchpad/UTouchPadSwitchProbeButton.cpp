/*
 * Keeps a two-state highlight in step with the function's target: InitParam reads it from the
 * target's answer, and a tap flips it here and posts the state it had before.
 */
#include "UTouchPadSwitchProbeButton.h"

#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UTouchPadUiEvent.h"
#include "UWidgetInfoConstants.h"

UTouchPadSwitchProbeButton::UTouchPadSwitchProbeButton(UObject* parent, int id, int x, int y, int width, int height)
    : UBothsideTouchPadButton(parent, id, x, y, width, height)
{
}

UString UTouchPadSwitchProbeButton::GetWidgetType()
{
    return UString(UWidgetInfoConstants::T_TOUCHPAD_SWITCH_PROBE_BUTTON);
}

void UTouchPadSwitchProbeButton::MouseLBUp(UMessage* msg)
{
    // A release while not pressed, or in edit mode, leaves the highlight alone and goes only to
    // the base handler.
    if (IsSink() && !touchpadui::IsEditing(*this))
    {
        const bool before = m_bHighLight;
        m_bHighLight = !m_bHighLight;
        touchpadui::Post(*this, GetFuncId(), UA_SET_VALUE, before ? 1 : 0);
    }
    UFuncTouchPadButton::MouseLBUp(msg);
}

void UTouchPadSwitchProbeButton::InitParam()
{
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(GetFuncId());
    // An item id of -10 ends the set-up with the highlight and the enabled state unchanged.
    if (item.GetFuncId() == -10)
        return;
    if (item.IsDisabled())
        SetEnable(false);
    if (!UObject::IsObjectExistent(item.GetDestId()))
        return;
    const short wParam = static_cast<short>(((item.GetMsgWp() & 0xFF) << 8) | kGetValue);
    m_bHighLight = SendSyncMessage(item.GetDestId(), item.GetMsgIn(), wParam, 0) == 0;
}
