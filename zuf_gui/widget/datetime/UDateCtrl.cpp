/*
 * Shows a date as a caption in the locale's short form and keeps it current. The constructor takes
 * a first date from the image clock or the system timer, then subscribes to the clock's
 * publication and to locale changes. HandleSyncMessage turns these into a new date or locale, and
 * a change of either ends in Refresh, which rebuilds the caption.
 */
#include "UDateCtrl.h"

#include "UException.h"
#include "UMessage.h"

#include <cstdint>

namespace
{
constexpr int kImageClockId = 0x1000007;
constexpr int kMsgImageClock = 0x100100E;
constexpr short kImageClockRecord = 9;
constexpr int kSysTimerId = 0x1000006;
constexpr int kMsgGetDate = 0x100108D;
} // namespace

UDateCtrl::UDateCtrl(UObject* parent, int id, short x, short y, short width, short height, TIMER_TYPE timer)
    : UColorChangableWidget(parent, id, x, y, width, height), m_Clock(timer)
{
    // An image clock without a record starts from the system date. With change message 0 the timer
    // is not asked and m_Date stays as constructed.
    const UDateTime* image = timer == IMG_TIMER ? ImageClockRecord(this) : nullptr;
    if (image != nullptr)
    {
        m_Date = image->Date();
    }
    else if (m_Clock.GetChangeMessage() != 0)
    {
        m_Date = UDate(static_cast<int>(SendSyncMessage(kSysTimerId, kMsgGetDate, 0, 0)));
    }
    if (m_Clock.GetChangeMessage() != 0)
    {
        SubscribeMessage(m_Clock.GetChangeMessage());
    }
    SubscribeMessage(MSG_LOCALE_CHANGED);
    Refresh();
}

UDateCtrl::~UDateCtrl() = default;

const UDateTime* UDateCtrl::ImageClockRecord(UObject* asker)
{
    const long long answer = asker->SendSyncMessage(kImageClockId, kMsgImageClock, kImageClockRecord, 0);
    return reinterpret_cast<const UDateTime*>(static_cast<intptr_t>(answer));
}

void UDateCtrl::SetDate(const UDate& date)
{
    // Publications within the same day stop here, so the caption is rebuilt only when the day
    // number changes.
    if (date.GetJulian() != m_Date.GetJulian())
    {
        m_Date = date;
        Refresh();
    }
}

void UDateCtrl::SetLocale(const ULocale& locale)
{
    m_Clock.SetUserLocale(locale);
    Refresh();
}

void UDateCtrl::CancelLocale()
{
    m_Clock.CancelUserLocale();
    Refresh();
}

void UDateCtrl::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
    {
        return;
    }
    // The test for 0 keeps a display that follows no clock from taking a message numbered 0 as its
    // publication.
    if (p_msg->Message == m_Clock.GetChangeMessage() && m_Clock.GetChangeMessage() != 0)
    {
        ZUF_ASSERT(p_msg->LParam);
        if (p_msg->LParam != 0)
        {
            SetDate(reinterpret_cast<const UDateTime*>(static_cast<intptr_t>(p_msg->LParam))->Date());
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

void UDateCtrl::Refresh()
{
    SetCaption(m_Clock.GetLocale().DateToShortString(m_Date).c_str());
}
