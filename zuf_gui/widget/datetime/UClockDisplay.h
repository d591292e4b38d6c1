#pragma once

#include "TIMER_TYPE.h"
#include "ULocale.h"
#include "ZufGuiExport.h"

struct UMessage;

// What the date and the time displays share: the clock's publication they
// follow (the system's or the shown image's) and the locale they show in,
// the system's current one, following its changes, unless the caller set
// one of its own, which stays until it is cancelled.
class ZUF_GUI_EXPORT UClockDisplay
{
public:
    static constexpr int MSG_SYSTEM_TIME = 0x100002C;
    static constexpr int MSG_IMAGE_TIME = 0x1000047;
    static constexpr int MSG_LOCALE_CHANGED = 0x100005A;

    // The current locale is the system's; an unknown clock is reported and
    // followed by no publication.
    explicit UClockDisplay(TIMER_TYPE timer);

    // The clock's publication, 0 for none.
    int GetChangeMessage() const { return m_nChangeMsg; }
    void SetUserLocale(const ULocale& locale);
    void CancelUserLocale() { m_bUseUserLocale = false; }
    bool IsUseUserLocale() const { return m_bUseUserLocale; }
    // The locale to show in.
    const ULocale& GetLocale() const { return m_bUseUserLocale ? m_UserLocale : m_CurrentLocale; }
    // A locale change (lParam: the new locale) becomes the current locale;
    // one without its locale is reported and changes nothing (false).
    bool TakeLocaleChange(const UMessage* p_msg);

private:
    int m_nChangeMsg = 0;
    ULocale m_UserLocale;
    ULocale m_CurrentLocale;
    bool m_bUseUserLocale = false;
};
