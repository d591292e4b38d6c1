#pragma once

#include "UAbstractCalendar.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UButtonWithPtn;
class UCalendarBlock;
class UDate;
class UMouseResApplicant;

// The touch panel's date picker: three framed groups side by side, a
// column of two years with year-step buttons, the twelve months and a
// week-day header over six weeks of days, always in the last-period layout
// ("TPCalendar_LMP_..." keys). A tap on a cell changes the date at once and
// the calendar mails its logical parent 0x1002026; 0x100200E asks it to
// close without a choice. The date it holds is Gregorian; in Persian mode
// the cells show Persian years, months (from 0) and days, and the year
// bounds are Persian years.
class ZUF_GUI_EXPORT UTouchPadCalendar : public UAbstractCalendar
{
public:
    static constexpr int32_t OkBtnId = 32768;
    static constexpr int32_t CancelBtnId = 32769;
    static constexpr int32_t YearLeftId = 32770;
    static constexpr int32_t YearRightId = 32771;
    static constexpr int32_t YearsRowCount_Small = 2;
    static constexpr int32_t YearsColumnCount_Small = 1;
    static constexpr int32_t MonthsRowCount = 6;
    static constexpr int32_t MonthsColumnCount = 2;
    static constexpr int32_t DaysRowCount = 6;
    static constexpr int32_t DaysColumnCount = 7;

    static constexpr int MAIL_DATE = 0x1002026;
    static constexpr int MAIL_CLOSE = 0x100200E;
    static constexpr int MSG_FOCUS_LOST = 0x1000008;

    // The type is always the last-period one; the years are inclusive
    // Gregorian years.
    UTouchPadCalendar(UObject* parent, int id, short x, short y, int minYear, int maxYear, UCalendarType type);
    ~UTouchPadCalendar() override;

    UTouchPadCalendar(const UTouchPadCalendar&) = delete;
    UTouchPadCalendar& operator=(const UTouchPadCalendar&) = delete;

    const char* GetClassName() const override { return "UTouchPadCalendar"; }
    // An impossible Gregorian date is ignored.
    void SetDate(int year, int month, int day) override;
    int Year() override;
    int Month() override;
    int Day() override;
    // The bounds follow the flag each time it changes, either way.
    void SetPersian(bool persian) override;
    // The object of the logical parent id, or the tree parent for id 0.
    UObject* GetLogicalparent() override;
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleChildRequest(UChildMessage* request) override;
    void HandleSubscribedMessage(UMessage* msg) override;
    bool CanReceiveMouseButton(UMessage* msg) override;
    bool CanReceiveMouseMove(short x, short y) override;
    void MouseLBDown(UMessage* msg) override;
    void MouseLBDoubleClick(UMessage* msg) override;

    bool IsPersian() const { return m_bPersian; }
    int GetMinYear() const { return m_nMinYear; }
    int GetMaxYear() const { return m_nMaxYear; }
    const std::vector<UCalendarBlock*>& GetYearBlocks() const { return m_YearBlocks; }
    const std::vector<UCalendarBlock*>& GetMonthBlocks() const { return m_MonthBlocks; }
    const std::vector<UCalendarBlock*>& GetDayBlocks() const { return m_DayBlocks; }
    UButtonWithPtn* GetYearLeftButton() const { return m_pYearLeft; }
    UButtonWithPtn* GetYearRightButton() const { return m_pYearRight; }

private:
    void BuildPage();
    UWidget* MakeGroup(const char* name, const char* caption);
    void SetYear(int year);
    void SetMonth(int month);
    void SetDays(int year, int month, int day);
    void Displayed(int& year, int& month, int& day) const;
    void ShowDisplayed(int year, int month, int day);
    void OnButtonMessage(int id);
    void OnCalendarChanged(UCalendarBlock* block);

    UDate* m_pCurrentDate;
    int32_t m_nMinYear;
    int32_t m_nMaxYear;
    UButtonWithPtn* m_pYearLeft = nullptr;
    UButtonWithPtn* m_pYearRight = nullptr;
    std::vector<UCalendarBlock*> m_YearBlocks;
    std::vector<UCalendarBlock*> m_MonthBlocks;
    std::vector<UCalendarBlock*> m_DayBlocks;
    UMouseResApplicant* m_pMouseApplicant = nullptr;
    bool m_bPersian = false;
};
