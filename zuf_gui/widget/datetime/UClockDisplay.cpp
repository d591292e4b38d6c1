#include "UClockDisplay.h"

#include "UException.h"
#include "ULocaleProvider.h"
#include "UMessage.h"

#include <cstdint>

namespace
{
// The locale a display starts from before it takes the system's.
constexpr auto kDefaultLanguage = static_cast<ULocale::LANGUAGE>(1);
constexpr auto kDefaultCountry = static_cast<ULocale::COUNTRY>(29);
} // namespace

UClockDisplay::UClockDisplay(TIMER_TYPE timer)
    : m_UserLocale(kDefaultLanguage, kDefaultCountry), m_CurrentLocale(kDefaultLanguage, kDefaultCountry)
{
    ULocaleProvider::Instance()->GetCurrentLocale(m_CurrentLocale);
    // clang-format off: the report quotes the expression as written
    ZUF_ASSERT(timer == SYS_TIMER ||timer == IMG_TIMER);
    // clang-format on
    if (timer == IMG_TIMER)
        m_nChangeMsg = MSG_IMAGE_TIME;
    else if (timer == SYS_TIMER)
        m_nChangeMsg = MSG_SYSTEM_TIME;
}

void UClockDisplay::SetUserLocale(const ULocale& locale)
{
    m_UserLocale = locale;
    m_bUseUserLocale = true;
}

bool UClockDisplay::TakeLocaleChange(const UMessage* p_msg)
{
    ZUF_ASSERT(p_msg->LParam);
    if (p_msg->LParam == 0)
        return false;
    m_CurrentLocale = *reinterpret_cast<const ULocale*>(static_cast<intptr_t>(p_msg->LParam));
    return true;
}
