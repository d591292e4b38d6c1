#pragma once

#include "TIMER_TYPE.h"
#include "UClockDisplay.h"
#include "UColorChangableWidget.h"
#include "ULocale.h"
#include "UTime.h"
#include "ZufGuiExport.h"

// Shows a time of day in the time form of a locale, kept up to date from
// the system clock or from the clock of the image being shown. The locale
// is the system's current one, following its changes, unless the caller
// sets one of its own (SetLocale), which stays until CancelLocale.
class ZUF_GUI_EXPORT UTimeCtrl : public UColorChangableWidget
{
public:
    static constexpr int MSG_SYSTEM_TIME = UClockDisplay::MSG_SYSTEM_TIME;
    static constexpr int MSG_IMAGE_TIME = UClockDisplay::MSG_IMAGE_TIME;
    static constexpr int MSG_LOCALE_CHANGED = UClockDisplay::MSG_LOCALE_CHANGED;

    UTimeCtrl(UObject* parent, int id, short x, short y, short width, short height, TIMER_TYPE timer);
    ~UTimeCtrl() override;

    // Stores and shows the time when its milliseconds differ.
    void SetTime(const UTime& time);
    const UTime& GetTime() const { return m_Time; }
    // The time is shown in this locale's form until CancelLocale.
    void SetLocale(const ULocale& locale);
    void CancelLocale();
    bool IsUseUserLocale() const { return m_Clock.IsUseUserLocale(); }
    int GetChangeMessage() const { return m_Clock.GetChangeMessage(); }

    // The clock's publications (lParam: the date-and-time record) and the
    // locale change (lParam: the new locale). Either without its record is
    // reported and changes nothing.
    void HandleSyncMessage(UMessage* msg) override;

private:
    void Refresh();

    UClockDisplay m_Clock;
    UTime m_Time;
};
