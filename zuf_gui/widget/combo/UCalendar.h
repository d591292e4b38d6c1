#pragma once

#include "UAbstractCalendar.h"
#include "ZufGuiExport.h"

#include <string>
#include <vector>

class UButtonWithPtn;
class UCalendarBlock;
class UDate;
class UMouseResApplicant;

// The pop-up date picker of the date editor: a grid of years, the twelve
// months and six weeks of days, with Confirm and Cancel and two buttons that
// page through the years. Its geometry comes from the layout keys of its
// type ("Calendar_DOB_..." or "Calendar_LMP_..."). The date it holds is
// always Gregorian; in Persian mode only the grids show Persian years,
// months and days (and the bounds are Persian years).
//
// It reports to its logical parent: 0x1002026 when the user confirms (the
// Confirm button or a double click), 0x100200E (lParam: the calendar) when
// the user cancels, clicks outside it or the close message 0x1000008 is
// published. It never deletes itself.
class ZUF_GUI_EXPORT UCalendar : public UAbstractCalendar
{
public:
    static constexpr int OkBtnId = 32768;
    static constexpr int CancelBtnId = 32769;
    static constexpr int YearLeftId = 32770;
    static constexpr int YearRightId = 32771;
    static constexpr int YearsRowCount = 5;
    static constexpr int YearsColumnCount = 8;
    static constexpr int YearsRowCount_Small = 1;
    static constexpr int YearsColumnCount_Small = 2;
    static constexpr int MonthsRowCount = 3;
    static constexpr int MonthsColumnCount = 4;
    static constexpr int DaysRowCount = 6;
    static constexpr int DaysColumnCount = 7;

    static constexpr int MAIL_CONFIRMED = 0x1002026;
    static constexpr int MAIL_CLOSE = 0x100200E;
    static constexpr int MSG_CLOSE_POPUPS = 0x1000008;

    // minYear and maxYear are inclusive Gregorian years.
    UCalendar(UObject* parent, int id, short x, short y, int minYear, int maxYear, UCalendarType type);
    ~UCalendar() override;

    void HandleChildMessage(UChildMessage* mail) override;
    UObject* GetLogicalparent() override;
    void HandleSubscribedMessage(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;
    int GetType() const override { return 23; }
    bool CanReceiveMouseButton(UMessage* msg) override;
    bool CanReceiveMouseMove(short x, short y) override;
    void MouseLBDown(UMessage* msg) override;
    void MouseLBDoubleClick(UMessage* msg) override;

    // An impossible date is ignored.
    void SetDate(int year, int month, int day) override;
    int Year() override;
    int Month() override;
    int Day() override;
    void SetPersian(bool persian) override;

    bool IsPersian() const { return m_bPersian; }
    int GetMinYear() const { return m_nMinYear; }
    int GetMaxYear() const { return m_nMaxYear; }
    const std::vector<UCalendarBlock*>& GetYearBlocks() const { return m_YearBlocks; }
    const std::vector<UCalendarBlock*>& GetMonthBlocks() const { return m_MonthBlocks; }
    const std::vector<UCalendarBlock*>& GetDayBlocks() const { return m_DayBlocks; }
    UButtonWithPtn* GetYearLeftButton() const { return m_pYearLeft; }
    UButtonWithPtn* GetYearRightButton() const { return m_pYearRight; }

    // Days of a month of the shown calendar: Gregorian months 1-12, Persian
    // months 0-11 (six of 31 days, five of 30, the last 30 in a leap year
    // and 29 otherwise).
    static int PersianMonthDays(int year, int month0);

    // --- the date arithmetic the touch-panel calendar shares ----------------------
    static constexpr int kDayCells = DaysRowCount * DaysColumnCount;
    // Days of a month of the shown calendar (Persian months from 0).
    static int MonthDays(bool persian, int year, int month);
    // The shown (year, month, day) of a Julian day.
    static void ShownDate(bool persian, int julian, int& year, int& month, int& day);
    // The first of the two shown years: the year kept within the bounds, the
    // last bound year shown second.
    static int TwoYearStart(int year, int minYear, int maxYear);
    // The 42 day cells of a shown month (weeks from Sunday; a month starting
    // on Sunday begins in the second row) and whether each is outside it
    // (row 0 above 20, rows 4 and 5 below 15).
    static void DayGrid(bool persian, int year, int month, int values[kDayCells], bool outside[kDayCells]);
    // The shown date (day clamped into its month) as a Gregorian one.
    static void ToGregorian(bool persian, int year, int month, int day, int& gy, int& gm, int& gd);
    // The shown date after a tap on a cell of the kind (UCalendarBlock
    // kinds); false for a kind that changes nothing.
    static bool CellDate(bool persian, int kind, int value, bool outside, int& year, int& month, int& day);
    // The Persian year of the Gregorian year on the given month and day.
    static int PersianYearOf(int gregorianYear, int month, int day);
    // The month's day cells as DayGrid lays them out, the day selected
    // unless its cell is outside the month; and the month's cell selected
    // (the cells count from 1). With repaint, each cell is repainted at once.
    static void ShowDayCells(const std::vector<UCalendarBlock*>& cells, bool persian, int year, int month, int day,
                             bool repaint);
    static void ShowMonthCell(const std::vector<UCalendarBlock*>& cells, bool persian, int month, bool repaint);
    // A year-paging button of the layout keys "<prefix><name>_Btn_Posi_X",
    // "..._Posi_Y", "..._W", "..._H", taking no focus, with its translated
    // tip and the icon's four state pictures centred by "<icon>_Width" and
    // "<icon>_Height".
    static UButtonWithPtn* MakeYearButton(UObject* parent, const std::string& prefix, int id, const char* name,
                                          const char* icon, const char* tip);

private:
    // The layout key of this calendar's type; 0 when absent.
    int LayoutKey(const char* suffix) const;
    void BuildPage();
    void CreateYearButton(UButtonWithPtn*& button, int id, const char* name, const char* icon, const char* tip);
    void CreateTextButton(int id, const char* name, const char* caption);
    void SetYear(int year);
    void SetMonth(int month);
    void SetDays(int year, int month, int day);
    // The current date in the shown calendar.
    void Displayed(int& year, int& month, int& day) const;
    int ShownMonthDays(int year, int month) const;
    // Clamps the day into the month, converts back to Gregorian and shows it.
    void ShowDisplayed(int year, int month, int day);
    void OnCalendarChanged(UCalendarBlock* block);
    void OnButtonMessage(int id);

    UDate* m_pCurrentDate;
    int m_nMinYear;
    int m_nMaxYear;
    UButtonWithPtn* m_pYearLeft;
    UButtonWithPtn* m_pYearRight;
    UMouseResApplicant* m_pMouseApplicant;
    std::vector<UCalendarBlock*> m_YearBlocks;
    std::vector<UCalendarBlock*> m_MonthBlocks;
    std::vector<UCalendarBlock*> m_DayBlocks;
    bool m_bPersian;
    std::string m_KeyPrefix;
};
