#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

// The two page layouts of a pop-up calendar: a birth-date page with a wide
// year grid and a last-period page with two years only.
enum UCalendarType : int32_t
{
    CALENDAR_DOB = 0,
    CALENDAR_LMP = 1,
};

// What a date editor needs of a pop-up date picker. The picker mails its
// logical parent (SetParentID), not its tree parent, which lets it live on
// the topmost layer while it serves an editor deep in a page.
class ZUF_GUI_EXPORT UAbstractCalendar : public UWidget
{
public:
    UAbstractCalendar(UObject* parent, int id, short x, short y, short width, short height, UCalendarType type);
    ~UAbstractCalendar() override;

    using UWidget::GetWidgetState;
    UWidgetState GetWidgetState() override { return STATE_NORMAL; }

    // Gregorian date; the base ignores it.
    virtual void SetDate(int year, int month, int day);
    virtual int Year() { return 0; }
    virtual int Month() { return 0; }
    virtual int Day() { return 0; }
    virtual void SetYearMaxVisibleItemsCount(int) {}
    virtual void SetPersian(bool) {}

    void SetParentID(int id) { m_nParentId = id; }
    int GetParentID() const { return m_nParentId; }
    UCalendarType GetCalendarType() const { return m_eType; }

private:
    int m_nParentId;
    UCalendarType m_eType;
};
