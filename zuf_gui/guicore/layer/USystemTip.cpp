/*
 * Passes a tip text to the help bar, then counts time ticks until the display time is reached and
 * has the text removed. A new request replaces the current text and starts the count again.
 */
#include "USystemTip.h"

#include "UMessage.h"

USystemTip::USystemTip(UObject* parent) : UObject(parent, Id_SystemTip) {}

USystemTip::~USystemTip() = default;

void USystemTip::HandleSyncMessage(UMessage* msg)
{
    if (msg->Message == MSG_TIME_TICK)
        OnTimeTick(static_cast<int>(msg->LParam));
    else if (msg->Message == MSG_SHOW_TIP)
        OnRequested(msg);
    else
        UObject::HandleSyncMessage(msg);
}

void USystemTip::OnRequested(UMessage* msg)
{
    const int display_time = msg->WParam;
    const char* text = reinterpret_cast<const char*>(static_cast<intptr_t>(msg->LParam));
    // A rejected request changes nothing, so a text already on show keeps its remaining time.
    if (display_time <= 0 || text == nullptr)
        return;
    SendSyncMessage(Id_HelpBar, MSG_REMOVE_TIP, 0, 0);
    m_DisplayTime = display_time;
    SendSyncMessage(Id_HelpBar, MSG_SHOW_TIP, 0, msg->LParam);
    SubscribeTimeTickMsg(true);
}

// A tick counts as 10 ms: a display time of 25 ends at the third tick, since 30 >= 25.
void USystemTip::OnTimeTick(int ticks)
{
    m_ElapsedTicks += ticks;
    // 64-bit product: a tick count near the 32-bit end must not wrap into
    // "not yet".
    if (static_cast<long long>(m_ElapsedTicks) * 10 >= m_DisplayTime)
        TimeOut();
}

void USystemTip::TimeOut()
{
    SubscribeTimeTickMsg(false);
    SendSyncMessage(Id_HelpBar, MSG_REMOVE_TIP, 0, 0);
}

void USystemTip::SubscribeTimeTickMsg(bool subscribe)
{
    if (subscribe && !m_bTicking)
        SubscribeMessage(MSG_TIME_TICK);
    else if (!subscribe && m_bTicking)
        UnSubscribeMessage(MSG_TIME_TICK);
    // Reset even when already subscribed, so a replacing text gets its full time.
    m_ElapsedTicks = 0;
    m_bTicking = subscribe;
}
