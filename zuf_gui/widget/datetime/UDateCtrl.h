#pragma once

#include "TIMER_TYPE.h"
#include "UClockDisplay.h"
#include "UColorChangableWidget.h"
#include "UDate.h"
#include "UDateTime.h"
#include "ULocale.h"
#include "ZufGuiExport.h"

// Shows a date in the short date form of a locale, kept up to date from the
// system clock or from the clock of the image being shown. The locale is
// the system's current one, following its changes, unless the caller sets
// one of its own (SetLocale), which stays until CancelLocale.
class ZUF_GUI_EXPORT UDateCtrl : public UColorChangableWidget
{
public:
    static constexpr int MSG_SYSTEM_TIME = UClockDisplay::MSG_SYSTEM_TIME;
    static constexpr int MSG_IMAGE_TIME = UClockDisplay::MSG_IMAGE_TIME;
    static constexpr int MSG_LOCALE_CHANGED = UClockDisplay::MSG_LOCALE_CHANGED;

    UDateCtrl(UObject* parent, int id, short x, short y, short width, short height, TIMER_TYPE timer);
    ~UDateCtrl() override;

    // Stores and shows the date when its day differs.
    void SetDate(const UDate& date);
    const UDate& GetDate() const { return m_Date; }
    // The date is shown in this locale's form until CancelLocale.
    void SetLocale(const ULocale& locale);
    void CancelLocale();
    bool IsUseUserLocale() const { return m_Clock.IsUseUserLocale(); }
    int GetChangeMessage() const { return m_Clock.GetChangeMessage(); }

    // The record of the image clock (object 0x1000007), as it answers the
    // asker; null when there is none.
    static const UDateTime* ImageClockRecord(UObject* asker);

    // The clock's publications (lParam: the date-and-time record) and the
    // locale change (lParam: the new locale). Either without its record is
    // reported and changes nothing.
    void HandleSyncMessage(UMessage* msg) override;

private:
    void Refresh();

    UClockDisplay m_Clock;
    UDate m_Date;
};
