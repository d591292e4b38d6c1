#include "UDateCtrl.h"

#include "UException.h"
#include "ULocaleProvider.h"
#include "UMessage.h"

#include <cstdint>

namespace
{
constexpr int kImageClockId = 0x1000007;
constexpr int kMsgImageClock = 0x100100E;
constexpr short kImageClockRecord = 9;
constexpr int kSysTimerId = 0x1000006;
constexpr int kMsgGetDate = 0x100108D;
// The locale a display control starts from before it takes the system's.
constexpr auto kDefaultLanguage = static_cast<ULocale::LANGUAGE>(1);
constexpr auto kDefaultCountry = static_cast<ULocale::COUNTRY>(29);
} // namespace

UDateCtrl::UDateCtrl(UObject* parent, int id, short x, short y, short width, short height, TIMER_TYPE timer)
    : UColorChangableWidget(parent, id, x, y, width, height),
      m_UserLocale(kDefaultLanguage, kDefaultCountry),
      m_CurrentLocale(kDefaultLanguage, kDefaultCountry),
      m_bUseUserLocale(false),
      m_nChangeMsg(0)
{
    ULocaleProvider::Instance()->GetCurrentLocale(m_CurrentLocale);
    ZUF_ASSERT(timer == SYS_TIMER ||timer == IMG_TIMER);
    const UDateTime* image = nullptr;
    if (timer == IMG_TIMER)
    {
        m_nChangeMsg = MSG_IMAGE_TIME;
        image = ImageClockRecord(this);
    }
    else if (timer == SYS_TIMER)
    {
        m_nChangeMsg = MSG_SYSTEM_TIME;
    }
    if (image != nullptr)
    {
        m_Date = image->Date();
    }
    else if (m_nChangeMsg != 0)
    {
        m_Date = UDate(static_cast<int>(SendSyncMessage(kSysTimerId, kMsgGetDate, 0, 0)));
    }
    if (m_nChangeMsg != 0)
    {
        SubscribeMessage(m_nChangeMsg);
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
    if (date.GetJulian() != m_Date.GetJulian())
    {
        m_Date = date;
        Refresh();
    }
}

void UDateCtrl::SetLocale(const ULocale& locale)
{
    m_UserLocale = locale;
    m_bUseUserLocale = true;
    Refresh();
}

void UDateCtrl::CancelLocale()
{
    m_bUseUserLocale = false;
    Refresh();
}

void UDateCtrl::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
    {
        return;
    }
    if (p_msg->Message == m_nChangeMsg && m_nChangeMsg != 0)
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

void UDateCtrl::Refresh()
{
    const ULocale& locale = m_bUseUserLocale ? m_UserLocale : m_CurrentLocale;
    SetCaption(locale.DateToShortString(m_Date).c_str());
}
