#include "UTimeCtrl.h"

#include "UDateCtrl.h"
#include "UDateTime.h"
#include "UException.h"
#include "ULocaleProvider.h"
#include "UMessage.h"

#include <cstdint>

namespace
{
constexpr int kSysTimerId = 0x1000006;
constexpr int kMsgGetTime = 0x100108E;
// The locale a display control starts from before it takes the system's.
constexpr auto kDefaultLanguage = static_cast<ULocale::LANGUAGE>(1);
constexpr auto kDefaultCountry = static_cast<ULocale::COUNTRY>(29);
} // namespace

UTimeCtrl::UTimeCtrl(UObject* parent, int id, short x, short y, short width, short height, TIMER_TYPE timer)
    : UColorChangableWidget(parent, id, x, y, width, height),
      m_nChangeMsg(0),
      m_UserLocale(kDefaultLanguage, kDefaultCountry),
      m_CurrentLocale(kDefaultLanguage, kDefaultCountry),
      m_bUseUserLocale(false)
{
    ULocaleProvider::Instance()->GetCurrentLocale(m_CurrentLocale);
    ZUF_ASSERT(timer == SYS_TIMER ||timer == IMG_TIMER);
    if (timer == IMG_TIMER)
    {
        m_nChangeMsg = MSG_IMAGE_TIME;
        // Without an image clock the time stays as it is.
        if (const UDateTime* image = UDateCtrl::ImageClockRecord(this))
        {
            m_Time = image->Time();
        }
    }
    else if (timer == SYS_TIMER)
    {
        m_nChangeMsg = MSG_SYSTEM_TIME;
        m_Time = UTime(static_cast<int>(SendSyncMessage(kSysTimerId, kMsgGetTime, 0, 0)));
    }
    if (m_nChangeMsg != 0)
    {
        SubscribeMessage(m_nChangeMsg);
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
    m_UserLocale = locale;
    m_bUseUserLocale = true;
    Refresh();
}

void UTimeCtrl::CancelLocale()
{
    m_bUseUserLocale = false;
    Refresh();
}

void UTimeCtrl::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
    {
        return;
    }
    if (p_msg->Message == m_nChangeMsg && m_nChangeMsg != 0)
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
        ZUF_ASSERT(p_msg->LParam);
        if (p_msg->LParam != 0)
        {
            m_CurrentLocale = *reinterpret_cast<const ULocale*>(static_cast<intptr_t>(p_msg->LParam));
            Refresh();
        }
        return;
    }
    UColorChangableWidget::HandleSyncMessage(p_msg);
}

void UTimeCtrl::Refresh()
{
    const ULocale& locale = m_bUseUserLocale ? m_UserLocale : m_CurrentLocale;
    SetCaption(locale.TimeToString(m_Time).c_str());
}
