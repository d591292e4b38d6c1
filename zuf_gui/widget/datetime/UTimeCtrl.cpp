/*
 * Keeps a time of day and shows it as the widget's caption, formatted by the locale that m_Clock
 * holds. The constructor fetches a first time from the chosen source and subscribes to that
 * clock's messages, which HandleSyncMessage turns into SetTime or a locale update. Changes of time
 * and locale all end in Refresh, which rebuilds the caption from m_Time and the current locale.
 */
#include "UTimeCtrl.h"

#include "UDateCtrl.h"
#include "UDateTime.h"
#include "UException.h"
#include "UMessage.h"

#include <cstdint>

namespace
{
constexpr int kSysTimerId = 0x1000006;
constexpr int kMsgGetTime = 0x100108E;
} // namespace

UTimeCtrl::UTimeCtrl(UObject* parent, int id, short x, short y, short width, short height, TIMER_TYPE timer)
    : UColorChangableWidget(parent, id, x, y, width, height), m_Clock(timer)
{
    if (timer == IMG_TIMER)
    {
        // Without an image clock the time stays as it is.
        if (const UDateTime* image = UDateCtrl::ImageClockRecord(this))
        {
            m_Time = image->Time();
        }
    }
    else if (timer == SYS_TIMER)
    {
        m_Time = UTime(static_cast<int>(SendSyncMessage(kSysTimerId, kMsgGetTime, 0, 0)));
    }
    // A change message of 0 means that the clock publishes nothing; the shown time then changes
    // only through SetTime.
    if (m_Clock.GetChangeMessage() != 0)
    {
        SubscribeMessage(m_Clock.GetChangeMessage());
    }
    SubscribeMessage(MSG_LOCALE_CHANGED);
    Refresh();
}

UTimeCtrl::~UTimeCtrl() = default;

void UTimeCtrl::SetTime(const UTime& time)
{
    if (time.GetMSecond() != m_Time.GetMSecond())
    {
        m_Time = time;
        Refresh();
    }
}

void UTimeCtrl::SetLocale(const ULocale& locale)
{
    m_Clock.SetUserLocale(locale);
    Refresh();
}

void UTimeCtrl::CancelLocale()
{
    m_Clock.CancelUserLocale();
    Refresh();
}

void UTimeCtrl::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
    {
        return;
    }
    // The second test keeps a message numbered 0 from being read as a clock record when the clock
    // has no change message.
    if (p_msg->Message == m_Clock.GetChangeMessage() && m_Clock.GetChangeMessage() != 0)
    {
        const auto* p = reinterpret_cast<const UDateTime*>(static_cast<intptr_t>(p_msg->LParam));
        ZUF_ASSERT(p);
        if (p != nullptr)
        {
            SetTime(p->Time());
        }
        return;
    }
    if (p_msg->Message == MSG_LOCALE_CHANGED)
    {
        if (m_Clock.TakeLocaleChange(p_msg))
        {
            Refresh();
        }
        return;
    }
    UColorChangableWidget::HandleSyncMessage(p_msg);
}

void UTimeCtrl::Refresh()
{
    SetCaption(m_Clock.GetLocale().TimeToString(m_Time).c_str());
}
