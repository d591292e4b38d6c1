/*
 * Turns time ticks into repeated presses while the button is held down. A press subscribes to the
 * tick, HandleSyncMessage adds up the ticks and mails the parent when a threshold is reached, and
 * StopRepeat ends it on release or sliding off. m_bRepeating mirrors the subscription.
 */
#include "USingleSideTouchPadButton.h"

#include "UException.h"
#include "HaldenLayoutKey.h"
#include "UMessage.h"

#include <climits>

USingleSideTouchPadButton::USingleSideTouchPadButton(UObject* parent, int id, int x, int y, int width, int height,
                                                     bool repeatEnabled)
    : UTouchPadButton(parent, id, x, y, width, height), m_bRepeatEnabled(repeatEnabled)
{
    SetTransparentToParent(true);
}

USingleSideTouchPadButton::~USingleSideTouchPadButton()
{
    if (m_bRepeating)
        UnSubscribeMessage(MSG_TIME_TICK);
}

void USingleSideTouchPadButton::SetSide(int side)
{
    if (side != LEFT && side != RIGHT)
        UException::Assert("LEFT == side || RIGHT == side", "", __FILE__, __LINE__);
    m_nSide = side;
}

void USingleSideTouchPadButton::MouseLBDown(UMessage* msg)
{
    if (m_bRepeatEnabled)
    {
        // A second press without a release in between must not subscribe twice.
        if (!m_bRepeating)
            SubscribeMessage(MSG_TIME_TICK);
        m_bRepeating = true;
        m_nHeldTime = 0;
    }
    m_bFirstRepeat = true;
    UTouchPadButton::MouseLBDown(msg);
    NotifyParent(msg);
}

void USingleSideTouchPadButton::MouseLBUp(UMessage* msg)
{
    StopRepeat();
    UButton::MouseLBUp(msg);
    NotifyParent(msg);
}

// Unlike a release, sliding off mails the parent nothing.
void USingleSideTouchPadButton::OnMouseOut()
{
    StopRepeat();
    UButton::OnMouseOut();
}

void USingleSideTouchPadButton::StopRepeat()
{
    if (m_bRepeating)
        UnSubscribeMessage(MSG_TIME_TICK);
    m_bRepeating = false;
    m_bFirstRepeat = false;
}

void USingleSideTouchPadButton::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr || msg->Message != MSG_TIME_TICK || !m_bRepeatEnabled || !IsSink())
    {
        UTouchPadButton::HandleSyncMessage(msg);
        return;
    }
    const int every = haldenlayout::KeyValue("TOUCHPAD_LONG_PRESS_TIME");
    const int first = haldenlayout::KeyValue("TOUCHPAD_FIRST_LONG_PRESS_TIME");
    // A wild tick must not wrap the sum.
    const long long held = static_cast<long long>(m_nHeldTime) + msg->LParam;
    // Kept within 0 to INT_MAX, since the sum is made in 64 bits and stored in 32.
    m_nHeldTime = static_cast<int32_t>(held > INT_MAX ? INT_MAX : (held < 0 ? 0 : held));
    UMessage press{};
    press.Message = MSG_LB_DOWN;
    // With first 50, every 10 and ticks of 4, the first repeat comes at 52 and the next at 12,
    // because the count restarts from 0 and the excess is dropped.
    if (m_bFirstRepeat)
    {
        if (m_nHeldTime < first)
            return;
        m_bFirstRepeat = false;
    }
    else if (m_nHeldTime < every)
    {
        return;
    }
    NotifyParent(&press);
    m_nHeldTime = 0;
    PlayTouchSound();
}

void USingleSideTouchPadButton::NotifyParent(UMessage* msg)
{
    if (msg != nullptr)
        MailToParent(MAIL_MOUSE, 0, msg->Message);
}
