/*
 * Keeps an integer copy of the switch value, asked from the owner in InitParam and then replaced
 * by the LParam of each non-null update message.
 */
#include "USwitchProgressTouchPadButton.h"

#include "UMessage.h"

USwitchProgressTouchPadButton::USwitchProgressTouchPadButton(UObject* parent, int id, int x, int y, int width,
                                                             int height)
    : UProgressTouchPadButton(parent, id, x, y, width, height)
{
}

void USwitchProgressTouchPadButton::InitParam()
{
    UProgressTouchPadButton::InitParam();
    m_nSwitchValue = static_cast<int>(AskOwner(kCodeValue));
    SetTextAlign(Align_HCenter, Align_VCenter);
}

void USwitchProgressTouchPadButton::OnUpdateCurrentData(UMessage* msg)
{
    if (msg != nullptr)
        m_nSwitchValue = static_cast<int>(msg->LParam);
    // The base runs after the value is stored, and also for a null message.
    UProgressTouchPadButton::OnUpdateCurrentData(msg);
}
