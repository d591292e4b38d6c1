/*
 * Builds the year, month and day groups once from layout keys, then refreshes their cells around
 * one held date. Year steps and cell taps read the displayed date, change it and hand it to
 * ShowDisplayed, which converts it to Gregorian and calls SetDate. SetDate stores the date,
 * updates the cells and mails the logical parent. It uses the cells and year buttons, so the
 * constructor runs BuildPage first. The Persian flag decides how cells and year bounds are
 * counted, so flag and bounds have to change together.
 */
#include "UTouchPadCalendar.h"

#include "NLSTranslate.h"
#include "UButtonWithPtn.h"
#include "UCalendar.h"
#include "UChildMessage.h"
#include "UDate.h"
#include "UException.h"
#include "ULayoutInfoFile.h"
#include "UMail.h"
#include "UMessage.h"
#include "UMouseResApplicant.h"
#include "USplitVLine.h"
#include "UTouchPadBlockGroup.h"
#include "UTouchPadBlockTitle.h"
#include "UTouchPadCalendarBlock.h"
#include "UWeekTouchPadCalendarBlock.h"
#include "UYearTouchPadCalendarBlock.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace
{
constexpr const char* kKeys = "TPCalendar_LMP_";
constexpr int kSysTimerId = 0x1000006;
constexpr int kMsgGetDate = 0x100108D;
constexpr int kMouseResManagerId = 0x100100A;
constexpr int kLocalChildId = -2;

// The value starts at 0, so a lookup that writes nothing gives 0. The result is narrowed to short,
// the type the widget constructors here take for positions and sizes.
short TouchCalendarKey(const std::string& name)
{
    int value = 0;
    ULayoutInfoFile::GetInstance()->InquiryKeyValueIsExist((std::string(kKeys) + name).c_str(), value);
    return static_cast<short>(value);
}

// The text is copied so that the translator gets a writable buffer instead of a string literal.
// Upper case is applied after translation, to the words that are really shown.
UString TouchCalendarCaption(const char* text)
{
    std::string copy(text);
    UString caption(NLSTranslate(copy.data()));
    caption.ToUpper();
    return caption;
}

// Goes through intptr_t, so the pointer becomes an integer of its own size before it is widened to
// the mail parameter.
long long CalendarAddress(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}
} // namespace

// The calendar type argument is ignored, and the base starts with a size of 0 by 0; BuildPage sets
// the real size from the layout keys.
UTouchPadCalendar::UTouchPadCalendar(UObject* parent, int id, short x, short y, int minYear, int maxYear,
                                     UCalendarType)
    : UAbstractCalendar(parent, id, x, y, 0, 0, CALENDAR_LMP), m_pCurrentDate(new UDate()), m_nMinYear(minYear),
      m_nMaxYear(maxYear)
{
    InitFocus();
    CreateChildMailQueue(32);
    SetTextFont("TPCalendar");
    SetBorderStyle(3, 1);
    SetHasBorder(false);
    SetCanBeFocusTerminal(false);
    SetClipImgName("RectGenerator_Pic");
    m_pMouseApplicant = new UMouseResApplicant(this, kMouseResManagerId);
    BuildPage();
    // Today's date comes from the system timer object by a synchronous message. If the answer is
    // no valid date, SetDate is not called and the cells stay as BuildPage left them.
    UDate today(static_cast<int>(SendSyncMessage(kSysTimerId, kMsgGetDate, 0, 0)));
    if (today.IsValid())
        SetDate(today.Year(), today.Month(), today.Day());
}

UTouchPadCalendar::~UTouchPadCalendar()
{
    delete m_pMouseApplicant;
    m_pMouseApplicant = nullptr;
    delete m_pCurrentDate;
    m_pCurrentDate = nullptr;
    // The vectors hold plain pointers to cells created with the groups as parents; clearing them
    // drops the pointers and deletes no cell.
    m_YearBlocks.clear();
    m_MonthBlocks.clear();
    m_DayBlocks.clear();
}

// --- the page -----------------------------------------------------------------------

UWidget* UTouchPadCalendar::MakeGroup(const char* name, const char* caption)
{
    const std::string n(name);
    // The name is the stem of the layout keys: "Year" reads TPCalendar_LMP_Year_X,
    // TPCalendar_LMP_Year_Label_W and so on. The title and the split line are children of the
    // group, not of the calendar.
    auto* group = new UTouchPadBlockGroup(this, kLocalChildId, TouchCalendarKey(n + "_X"), TouchCalendarKey(n + "_Y"),
                                          TouchCalendarKey(n + "_W"), TouchCalendarKey(n + "_H"));
    auto* title = new UTouchPadBlockTitle(group, kLocalChildId, TouchCalendarKey(n + "_Label_Posi_X"),
                                          TouchCalendarKey(n + "_Label_Posi_Y"), TouchCalendarKey(n + "_Label_W"),
                                          TouchCalendarKey(n + "_Label_H"));
    title->SetTextAlign(Align_HCenter, Align_VCenter);
    title->SetTextFont("TPCalendarTitle");
    title->SetTransparentToParent(true);
    title->SetCaption(TouchCalendarCaption(caption));
    auto* line = new USplitVLine(group, kLocalChildId, TouchCalendarKey(n + "_SplitLine_Posi_X"),
                                 TouchCalendarKey(n + "_SplitLine_Posi_Y"), TouchCalendarKey(n + "_SplitLine_W"),
                                 TouchCalendarKey(n + "_SplitLine_H"));
    line->AddImage("Dialog_DropDownBox_Bar_Normal_Dark");
    group->Show();
    return group;
}

void UTouchPadCalendar::BuildPage()
{
    UWidget* years = MakeGroup("Year", "Year");
    UWidget* months = MakeGroup("Month", "Month");
    UWidget* days = MakeGroup("Day", "Day");

    const short yx = TouchCalendarKey("Year_Region_X");
    const short yy = TouchCalendarKey("Year_Region_Y");
    const short yw = TouchCalendarKey("Year_Region_Btn_W");
    const short yh = TouchCalendarKey("Year_Region_Btn_H");
    const short ygap = TouchCalendarKey("Year_Region_Y_Interval");
    // Each row starts one button height plus one gap below the last: with yy 10, yh 40 and ygap 5,
    // the two years stand at 10 and 55.
    for (int r = 0; r < YearsRowCount_Small; ++r)
        m_YearBlocks.push_back(
            new UYearTouchPadCalendarBlock(years, kLocalChildId, yx, static_cast<short>(yy + r * (yh + ygap)), yw, yh));

    const short mx = TouchCalendarKey("Month_Region_X");
    const short my = TouchCalendarKey("Month_Region_Y");
    const short mw = TouchCalendarKey("Month_Region_Btn_W");
    const short mh = TouchCalendarKey("Month_Region_Btn_H");
    const short mgx = TouchCalendarKey("Month_Region_X_Interval");
    const short mgy = TouchCalendarKey("Month_Region_Y_Interval");
    for (int r = 0; r < MonthsRowCount; ++r)
        for (int c = 0; c < MonthsColumnCount; ++c)
        {
            auto* cell = new UTouchPadCalendarBlock(months, kLocalChildId, static_cast<short>(mx + c * (mw + mgx)),
                                                    static_cast<short>(my + r * (mh + mgy)), mw, mh,
                                                    UCalendarBlock::KIND_MONTH);
            // Months run left to right, then down: row 1, column 1 gives 2 * 1 + 1 + 1 = 4. The
            // factor 2 stands for MonthsColumnCount and must change with it.
            cell->SetBlockValue(2 * r + c + 1);
            m_MonthBlocks.push_back(cell);
        }

    static const char* const kWeekDays[DaysColumnCount] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const short wx = TouchCalendarKey("Week_Region_X");
    const short wy = TouchCalendarKey("Week_Region_Y");
    const short ww = TouchCalendarKey("Week_Region_Btn_W");
    const short wh = TouchCalendarKey("Week_Region_Btn_H");
    const short dgx = TouchCalendarKey("Day_Region_X_Interval");
    // The headers have their own start and width but share the day cells' column gap, so they line
    // up with the days only if the Week and Day keys for X and button width agree. They are not
    // kept in a vector, as their captions are set just once.
    for (int c = 0; c < DaysColumnCount; ++c)
    {
        auto* header = new UWeekTouchPadCalendarBlock(days, kLocalChildId, static_cast<short>(wx + c * (ww + dgx)), wy,
                                                      ww, wh);
        header->SetCaption(kWeekDays[c]);
        header->SetTextFont("TPCalendarWeek");
    }
    const short dx = TouchCalendarKey("Day_Region_X");
    const short dy = TouchCalendarKey("Day_Region_Y");
    const short dw = TouchCalendarKey("Day_Region_Btn_W");
    const short dh = TouchCalendarKey("Day_Region_Btn_H");
    const short dgy = TouchCalendarKey("Day_Region_Y_Interval");
    // Cells are stored row by row, so row r, column c is at index r * 7 + c; row 1, column 2 is
    // index 9.
    for (int r = 0; r < DaysRowCount; ++r)
        for (int c = 0; c < DaysColumnCount; ++c)
            m_DayBlocks.push_back(new UTouchPadCalendarBlock(days, kLocalChildId,
                                                             static_cast<short>(dx + c * (dw + dgx)),
                                                             static_cast<short>(dy + r * (dh + dgy)), dw, dh,
                                                             UCalendarBlock::KIND_DAY));

    SetWidth(TouchCalendarKey("Width"));
    SetHeight(TouchCalendarKey("Height"));
    // These ids come back as ChildId in HandleChildMessage and lead to OnButtonMessage.
    m_pYearLeft = UCalendar::MakeYearButton(years, kKeys, YearLeftId, "Left", "Dialog_Icon_Previous_L", "YearReduce");
    m_pYearRight = UCalendar::MakeYearButton(years, kKeys, YearRightId, "Right", "Dialog_Icon_Next_R", "YearAdd");
}

// --- the date -----------------------------------------------------------------------

void UTouchPadCalendar::Displayed(int& year, int& month, int& day) const
{
    UCalendar::ShownDate(m_bPersian, m_pCurrentDate->GetJulian(), year, month, day);
}

void UTouchPadCalendar::SetDate(int year, int month, int day)
{
    // Only the date itself is checked, not the year bounds: a valid date outside them is still
    // stored, and SetYear marks the year cells that lie outside.
    if (!UDate::IsValid(year, month, day))
        return;
    m_pCurrentDate->SetDate(year, month, day);
    int shownYear = year;
    int shownMonth = month;
    int shownDay = day;
    // Displayed reads m_pCurrentDate, so the new date has to be stored before this. In Persian
    // mode 20 March 2024 is shown as year 1403, month 0, day 1.
    if (m_bPersian)
        Displayed(shownYear, shownMonth, shownDay);
    SetYear(shownYear);
    SetMonth(shownMonth);
    SetDays(shownYear, shownMonth, shownDay);
    Repaint();
    MailToLogicalPrent(MAIL_DATE, 0);
}

int UTouchPadCalendar::Year()
{
    return m_pCurrentDate->Year();
}

int UTouchPadCalendar::Month()
{
    return m_pCurrentDate->Month();
}

int UTouchPadCalendar::Day()
{
    return m_pCurrentDate->Day();
}

void UTouchPadCalendar::SetYear(int year)
{
    // Takes the year as displayed, in the same calendar as the bounds. If the first cell is 2029
    // and the upper bound is 2029 too, the second cell shows 2030, is marked out of range, and the
    // right button is disabled because 2030 < 2029 fails.
    const int first = UCalendar::TwoYearStart(year, m_nMinYear, m_nMaxYear);
    for (size_t i = 0; i < m_YearBlocks.size(); ++i)
    {
        const int shown = first + static_cast<int>(i);
        m_YearBlocks[i]->SetBlockValue(shown);
        m_YearBlocks[i]->SetOutOfRange(shown < m_nMinYear || shown > m_nMaxYear);
        m_YearBlocks[i]->SetSelected(shown == year);
        m_YearBlocks[i]->Repaint();
    }
    if (!m_YearBlocks.empty())
    {
        m_pYearLeft->SetEnable(m_nMinYear < m_YearBlocks.front()->GetBlockValue());
        m_pYearRight->SetEnable(m_YearBlocks.back()->GetBlockValue() < m_nMaxYear);
    }
}

void UTouchPadCalendar::SetMonth(int month)
{
    UCalendar::ShowMonthCell(m_MonthBlocks, m_bPersian, month, true);
}

void UTouchPadCalendar::SetDays(int year, int month, int day)
{
    UCalendar::ShowDayCells(m_DayBlocks, m_bPersian, year, month, day, true);
}

void UTouchPadCalendar::ShowDisplayed(int year, int month, int day)
{
    // The reverse of Displayed: takes a year, month and day as the cells count them and gives
    // SetDate the Gregorian date it expects.
    int gy = 0;
    int gm = 0;
    int gd = 0;
    UCalendar::ToGregorian(m_bPersian, year, month, day, gy, gm, gd);
    SetDate(gy, gm, gd);
}

void UTouchPadCalendar::OnButtonMessage(int id)
{
    int year = 0;
    int month = 0;
    int day = 0;
    Displayed(year, month, day);
    if (id == YearLeftId)
    {
        // Steps back from the first cell, not from the selected year: with 2024 and 2025 shown,
        // either one leads to 2022, or to the lower bound if that is later.
        if (year > m_nMinYear)
            year = std::max(m_YearBlocks.front()->GetBlockValue() - 2, static_cast<int>(m_nMinYear));
    }
    else if (id == YearRightId)
    {
        // Steps on from the last cell: with 2024 and 2025 shown the year becomes 2026, held at the
        // upper bound.
        if (year < m_nMaxYear)
            year = std::min(m_YearBlocks.back()->GetBlockValue() + 1, static_cast<int>(m_nMaxYear));
    }
    // Reached even when the year did not move; the same date is then set again, with its repaint
    // and mail.
    ShowDisplayed(year, month, day);
}

void UTouchPadCalendar::OnCalendarChanged(UCalendarBlock* block)
{
    if (block == nullptr)
    {
        UException::Assert("block", "", __FILE__, __LINE__);
        return;
    }
    int year = 0;
    int month = 0;
    int day = 0;
    // CellDate gets the displayed date as its starting values and writes the tapped cell's choice
    // into them, so this has to come first.
    Displayed(year, month, day);
    // A week-day header leaves the date as it is; it is set again all the
    // same.
    if (!UCalendar::CellDate(m_bPersian, block->GetBlockKind(), block->GetBlockValue(), block->IsOutOfRange(), year,
                             month, day) &&
        block->GetBlockKind() != UCalendarBlock::KIND_WEEKDAY)
        UException::Assert("false", "", __FILE__, __LINE__);
    ShowDisplayed(year, month, day);
    block->Repaint();
}

void UTouchPadCalendar::SetPersian(bool persian)
{
    // Converting only on a change keeps the bounds right when the flag is
    // set twice or taken back.
    if (persian == m_bPersian)
        return;
    int year = 0;
    int month = 1;
    int day = 1;
    // The held month and day are used to convert both bounds, because a Gregorian year overlaps
    // two Persian years and the day decides which one applies. Without a valid date, 1 January is
    // used.
    if (m_pCurrentDate->IsValid())
        UDate::JulianToGregorian(m_pCurrentDate->GetJulian(), year, month, day);
    if (persian)
    {
        for (int32_t* bound : {&m_nMinYear, &m_nMaxYear})
            *bound = UCalendar::PersianYearOf(*bound, month, day);
    }
    else
    {
        int py = 0;
        int pm = 0;
        int pd = 1;
        if (m_pCurrentDate->IsValid())
            UCalendar::ShownDate(true, m_pCurrentDate->GetJulian(), py, pm, pd);
        for (int32_t* bound : {&m_nMinYear, &m_nMaxYear})
        {
            // The held day may not exist in the bound's year: the last Persian month has 30 days
            // in a leap year and 29 otherwise, so day 30 becomes 29 there.
            const int d = std::min(pd, UCalendar::PersianMonthDays(*bound, pm));
            UDate::JulianToGregorian(UDate::PersianToJulian(*bound, pm, d), year, month, day);
            *bound = year;
        }
    }
    // Only the flag and the bounds change here; the cells take up the new numbering at the next
    // SetDate.
    m_bPersian = persian;
}

// --- messages -----------------------------------------------------------------------

UObject* UTouchPadCalendar::GetLogicalparent()
{
    // With no parent id, the tree parent is used, and the cast gives null if that is not a
    // UObject.
    return GetParentID() != 0 ? UObject::GetDestObj(GetParentID()) : dynamic_cast<UObject*>(Parent());
}

void UTouchPadCalendar::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == MAIL_BUTTON_CLICKED)
    {
        if (mail->ChildId == OkBtnId)
            MailToLogicalPrent(MAIL_DATE, 0);
        else if (mail->ChildId == CancelBtnId)
            MailToLogicalPrent(MAIL_CLOSE, CalendarAddress(this));
        else
            OnButtonMessage(mail->ChildId);
        MailToLogicalPrent(MAIL_DATE, 0);
        return;
    }
    UAbstractCalendar::HandleChildMessage(mail);
}

void UTouchPadCalendar::HandleChildRequest(UChildMessage* request)
{
    if (request != nullptr && request->Message == UCalendarBlock::REQ_BLOCK_CLICKED)
    {
        // LParam carries the address of the tapped cell as an integer. The cells share one local
        // child id, so the address is what tells them apart.
        OnCalendarChanged(reinterpret_cast<UCalendarBlock*>(static_cast<intptr_t>(request->LParam)));
        MailToLogicalPrent(MAIL_DATE, 0);
        return;
    }
    UAbstractCalendar::HandleChildRequest(request);
}

void UTouchPadCalendar::HandleSubscribedMessage(UMessage* msg)
{
    // Losing the focus closes the picker by asking the logical parent; the calendar neither hides
    // nor deletes itself here. Its address goes along to say which calendar is meant, and the
    // message is marked handled instead of going to the base class.
    if (msg != nullptr && msg->Message == MSG_FOCUS_LOST)
    {
        MailToLogicalPrent(MAIL_CLOSE, CalendarAddress(this));
        UMail::MessageBeHandled(msg);
        return;
    }
    UAbstractCalendar::HandleSubscribedMessage(msg);
}

bool UTouchPadCalendar::CanReceiveMouseButton(UMessage* msg)
{
    // This and the three handlers below name the class they call, which bypasses any override in
    // UAbstractCalendar.
    return UGraphObject::CanReceiveMouseButton(msg);
}

bool UTouchPadCalendar::CanReceiveMouseMove(short x, short y)
{
    return UGraphObject::CanReceiveMouseMove(x, y);
}

void UTouchPadCalendar::MouseLBDown(UMessage* msg)
{
    UWidget::MouseLBDown(msg);
}

void UTouchPadCalendar::MouseLBDoubleClick(UMessage* msg)
{
    UWidget::MouseLBDoubleClick(msg);
}
