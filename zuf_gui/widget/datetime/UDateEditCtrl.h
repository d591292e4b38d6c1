#pragma once

#include "UAbstractCalendar.h"
#include "ULocale.h"
#include "UPanelCtrl.h"
#include "ZufGuiExport.h"

class UButton;
class UDate;
class UDateEditText;

// The control in which a date is typed or picked: a panel holding a date
// edit text and, optionally, a button that opens the pop-up calendar. Dates
// go in and out Gregorian; in Persian mode the fields show and take Persian
// years, months and days. It can follow the system date until the user
// types one, and keeps year bounds for the typed year and the calendar.
//
// Mail to its parent (lParam 0): 0x1002010 and 0x1002011 (the edit text
// lost or gained the focus) and 0x1002012 (the date changed).
class ZUF_GUI_EXPORT UDateEditCtrl : public UPanelCtrl
{
public:
    static constexpr int DlgId_Calendar = 0x8000;
    static constexpr int EditTextId = 32769;
    static constexpr int MAIL_FOCUS_LOST = 0x1002010;
    static constexpr int MAIL_FOCUS_GAINED = 0x1002011;
    static constexpr int MAIL_DATE_CHANGED = 0x1002012;
    static constexpr int MSG_DATE_FORMAT_CHANGED = 0x100005E;
    static constexpr int MSG_SYSTEM_TIME = 0x100002C;
    static constexpr int MSG_MODAL_DIALOG = 0x1000052;

    // The id is not used: the control takes a new global id.
    UDateEditCtrl(UObject* parent, int id, short x, short y, short width, short height, bool withCalendarButton,
                  UCalendarType type);
    ~UDateEditCtrl() override;

    UDateEditText* GetDateEditText() const { return m_pDateEditText; }
    UButton* GetCalendarButton() const { return m_pCalendarBtn; }
    UAbstractCalendar* GetCalendar() const { return m_pCalendar; }

    // Gregorian; shown Persian in Persian mode.
    void SetDate(const UDate& date);
    // Packed year * 65536 + month * 256 + day; 0 or less clears.
    void SetDate(int packed);
    // Written as given, without conversion.
    void SetDate(int year, int month, int day);
    // The Gregorian date, packed; false when a part is missing or the date
    // is impossible.
    bool GetDate(int& packed) const;
    bool GetDate(UDate& date) const;
    int GetToday();
    void ResetToToday();
    bool IsEmpty() const;
    void ClearEditTextCaption();
    void SetSelectingAll(bool selected);
    // Formats 0-3; any other value is format 0.
    void SetDateFormat(ULocale::SHORT_DATE_FORMAT format);
    void SetPersian(bool persian);
    bool IsPersian() const { return m_bPersian; }
    void SetCalendarType(UCalendarType type) { m_eCalendarType = type; }
    void SetYearMaxVisibleItemsCount(int count) { m_nYearMaxVisibleItems = count; }
    void TrackSysDate(bool track) { m_bTrackSysDate = track; }
    bool IsModified() const { return m_bModified; }
    void SetYearsBound(int begin, int end);
    void SetYearsBoundForCalendar(int begin, int end);
    int GetCalendarMinYear() const { return m_nCalendarMinYear; }
    int GetCalendarMaxYear() const { return m_nCalendarMaxYear; }
    void CloseCalendar();

    void HandleChildMessage(UChildMessage* mail) override;
    void HandleChildRequest(UChildMessage* request) override;
    void HandleSyncMessage(UMessage* msg) override;

    virtual UAbstractCalendar* CreateCalendar(UObject* parent, int id, short x, short y);
    virtual void SetDateFromCalendar();
    virtual UPoint GetCalendarPosi();
    virtual void SetDefaultDate();

private:
    // The shown date as Gregorian parts (-1 for a missing one).
    void ShownGregorian(int& year, int& month, int& day) const;
    // Shows a Gregorian date, converted in Persian mode.
    void ShowGregorian(int julian);

    UDateEditText* m_pDateEditText;
    UButton* m_pCalendarBtn;
    UAbstractCalendar* m_pCalendar;
    int m_nOwnId;
    int m_nCalendarMinYear;
    int m_nCalendarMaxYear;
    int m_nYearMaxVisibleItems;
    bool m_bTrackSysDate;
    bool m_bModified;
    UCalendarType m_eCalendarType;
    bool m_bPersian;
};
