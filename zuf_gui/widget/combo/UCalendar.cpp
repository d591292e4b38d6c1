/*
 * Keeps one Gregorian date and derives the year, month and day grids from it. A tap on a cell
 * arrives as a child request and a click on a paging button as child mail; both read the date in
 * the shown calendar, change part of it, clamp the day, convert back to Gregorian and end in
 * SetDate, which refreshes the cells. The date arithmetic is static and takes the calendar as a
 * flag, so it needs no instance. Confirming and closing only send mail to the logical parent.
 */
#include "UCalendar.h"

#include "NLSTranslate.h"
#include "RudevUrudev.h"
#include "UButtonWithPtn.h"
#include "UCalendarBlock.h"
#include "UChildMessage.h"
#include "UColorChangableWidget.h"
#include "UColorGroup.h"
#include "UDate.h"
#include "UException.h"
#include "UImageInfoFileParser.h"
#include "ULayoutInfoFileParser.h"
#include "UMail.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UMouseResApplicant.h"
#include "UWeekCalendarBlock.h"
#include "UYearCalendarBlock.h"
#include "UZufGuiConfigManager.h"
#include "UZufGuiDataExchangeCenter.h"

#include <algorithm>
#include <array>
#include <string>

namespace
{
constexpr int kSysTimerId = 0x1000006;
constexpr int kMsgGetDate = 0x100108D;
constexpr int kMouseResManagerId = 0x100100A;
constexpr int kCalendarMailQueue = 32;
constexpr int kLocalChildId = -2;

// Gregorian rules for every year, so that the grid of the first Gregorian
// month (September 1752) still has a previous month to show.
int GregorianMonthDays(int year, int month)
{
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Guards the table index below; callers see a month of 0 days instead of a read outside the
    // array.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && UDate::IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The packed value holds the year above bit 16, the month from 0 in the next byte and the day in
// the lowest. For example 91947535 is 1403 * 65536 + 2 * 256 + 15, which gives year 1403, month
// index 2 and day 15.
void JulianToPersianParts(int julian, int& year, int& month0, int& day)
{
    const int packed = UDate::JulianToPersian(julian);
    year = packed / 65536;
    month0 = (packed / 256) % 256;
    day = packed % 256;
}

// Sunday 0 to Saturday 6.
int SundayBasedWeekDay(int julian)
{
    // The remainder turns a Sunday numbered 7 into 0 and leaves 1 to 6 as they are.
    return UDate(julian).DayOfWeek() % 7;
}

// Gives an empty string when there is no image file; callers turn an empty name into a null
// pointer before handing it to a widget.
UString ImageName(const char* key)
{
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    return images != nullptr ? images->GetImageName(key) : UString();
}

unsigned RoleColor(const char* role)
{
    const UColorGroup* group = RudevUrudev::GetSysColorGroup();
    return group != nullptr ? group->GetSysColor(role) : 0u;
}

UString Translated(const char* text)
{
    // Hands over a writable copy, so the caller's string literal is never exposed to the
    // translation call.
    std::string copy(text);
    return UString(NLSTranslate(copy.data()));
}
} // namespace

// The base starts with a size of 0 by 0 because the real size comes from the layout, at the end of
// BuildPage. The constructor creates the cells but does not select a date; the year and day grids
// get their numbers at the first SetDate.
UCalendar::UCalendar(UObject* parent, int id, short x, short y, int minYear, int maxYear, UCalendarType type)
    : UAbstractCalendar(parent, id, x, y, 0, 0, type),
      m_pCurrentDate(new UDate()),
      m_nMinYear(minYear),
      m_nMaxYear(maxYear),
      m_pYearLeft(nullptr),
      m_pYearRight(nullptr),
      m_pMouseApplicant(nullptr),
      m_bPersian(false)
{
    InitFocus();
    CreateChildMailQueue(kCalendarMailQueue);
    SetTextFont("Calendar");
    SetBorderStyle(3, 1);
    SetCanBeFocusTerminal(false);
    SetTransparentToParent(true);
    SetClipImgName("RectGenerator_Pic");
    m_pMouseApplicant = new UMouseResApplicant(this, kMouseResManagerId);
    // The date starts as the one the system timer object answers with, so Year, Month and Day can
    // be read before any SetDate.
    m_pCurrentDate->SetJulian(static_cast<int>(SendSyncMessage(kSysTimerId, kMsgGetDate, 0, 0)));
    BuildPage();
    // Subscribed last, once the page is complete; the destructor unsubscribes first, before it
    // takes anything apart.
    SubscribeMessage(MSG_CLOSE_POPUPS);
}

UCalendar::~UCalendar()
{
    UnSubscribeMessage(MSG_CLOSE_POPUPS);
    delete m_pMouseApplicant;
    m_pMouseApplicant = nullptr;
    delete m_pCurrentDate;
    m_pCurrentDate = nullptr;
    // Clearing the lists drops pointers only; no cell is deleted here. The cells were created with
    // this calendar as their parent.
    m_YearBlocks.clear();
    m_MonthBlocks.clear();
    m_DayBlocks.clear();
}

// Joins the type's prefix and the suffix: "Width" in a DOB calendar reads "Calendar_DOB_Width".
// Without a prefix, which is the case for an unknown type, or without a layout file the answer is
// 0.
int UCalendar::LayoutKey(const char* suffix) const
{
    if (m_KeyPrefix.empty())
        return 0;
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    return layout != nullptr ? layout->GetKeyValue((m_KeyPrefix + suffix).c_str(), 0) : 0;
}

// Sets the key prefix first, since LayoutKey answers 0 until then, then creates cells, labels and
// buttons, takes over the page size and finally moves the page using that size.
void UCalendar::BuildPage()
{
    int yearRows = 0;
    int yearColumns = 0;
    const char* background = nullptr;
    switch (GetCalendarType())
    {
    case CALENDAR_DOB:
        m_KeyPrefix = "Calendar_DOB_";
        yearRows = YearsRowCount;
        yearColumns = YearsColumnCount;
        background = "Dialog_Background_Calendar_Key";
        break;
    case CALENDAR_LMP:
        m_KeyPrefix = "Calendar_LMP_";
        yearRows = YearsRowCount_Small;
        yearColumns = YearsColumnCount_Small;
        background = "Dialog_Background_Calendar_Small_Key";
        break;
    default:
        // An unknown type keeps zero year rows, so m_YearBlocks stays empty; SetYear and
        // OnButtonMessage return early on that before they use front() or back().
        ZUF_ASSERT(false);
        break;
    }
    if (background != nullptr)
    {
        const UString name = ImageName(background);
        SetPasteImgName(name.IsEmpty() ? nullptr : name.CStr(), STATE_MAX);
    }
    // The grid sizes are the class constants; the skin's counts are read
    // only as the skin lists them.
    LayoutKey("Year_Row_Count");
    LayoutKey("Year_Colum_Count");

    const int yearX = LayoutKey("Year_Region_X");
    const int yearY = LayoutKey("Year_Region_Y");
    const int yearW = LayoutKey("Year_Region_Btn_W");
    const int yearH = LayoutKey("Year_Region_Btn_H");
    const int yearGapX = LayoutKey("Year_Region_X_Interval");
    const int yearGapY = LayoutKey("Year_Region_Y_Interval");
    const int yearPairGap = LayoutKey("Year_Region_X_Add_Interval");
    for (int r = 0; r < yearRows; ++r)
    {
        for (int c = 0; c < yearColumns; ++c)
        {
            // Years stand in pairs: the integer division adds one extra gap after every second
            // column. With X 10, width 40, interval 4 and pair gap 6, column 3 lies at 10 + 3 * 44
            // + 1 * 6 = 148.
            const int bx = yearX + c * (yearW + yearGapX) + (c / 2) * yearPairGap;
            const int by = yearY + r * (yearH + yearGapY);
            auto* block = new UYearCalendarBlock(this, kLocalChildId, static_cast<short>(bx), static_cast<short>(by),
                                                 static_cast<short>(yearW), static_cast<short>(yearH));
            // Cells are stored row by row; SetYear finds them again as row * columns + column, and
            // the first and last entries are the page's lowest and highest years.
            m_YearBlocks.push_back(block);
        }
    }

    const int monthX = LayoutKey("Month_Region_X");
    const int monthY = LayoutKey("Month_Region_Y");
    const int monthW = LayoutKey("Month_Region_Btn_W");
    const int monthH = LayoutKey("Month_Region_Btn_H");
    const int monthGapX = LayoutKey("Month_Region_X_Interval");
    const int monthGapY = LayoutKey("Month_Region_Y_Interval");
    for (int r = 0; r < MonthsRowCount; ++r)
    {
        for (int c = 0; c < MonthsColumnCount; ++c)
        {
            auto* block = new UCalendarBlock(this, kLocalChildId, static_cast<short>(monthX + c * (monthW + monthGapX)),
                                             static_cast<short>(monthY + r * (monthH + monthGapY)),
                                             static_cast<short>(monthW), static_cast<short>(monthH),
                                             UCalendarBlock::KIND_MONTH);
            // Month cells count from 1 in both calendars and never change: row 1, column 2 is 1 *
            // 4 + 2 + 1 = 7. Persian months count from 0, so they are shifted by one when compared
            // or read.
            block->SetBlockValue(r * MonthsColumnCount + c + 1);
            m_MonthBlocks.push_back(block);
        }
    }

    const int dayX = LayoutKey("Day_Region_X");
    const int dayY = LayoutKey("Day_Region_Y");
    const int dayW = LayoutKey("Day_Region_Btn_W");
    const int dayH = LayoutKey("Day_Region_Btn_H");
    const int dayGapX = LayoutKey("Day_Region_X_Interval");
    const int dayGapY = LayoutKey("Day_Region_Y_Interval");
    static const char* const kWeekDays[DaysColumnCount] = {"S", "M", "T", "W", "T", "F", "S"};
    for (int c = 0; c < DaysColumnCount; ++c)
    {
        // The weekday letters take the first row of the day region, which is why the day rows
        // below start at r + 1. The headers are not kept in a list, as nothing updates them later.
        auto* header = new UWeekCalendarBlock(this, kLocalChildId, static_cast<short>(dayX + c * (dayW + dayGapX)),
                                              static_cast<short>(dayY), static_cast<short>(dayW),
                                              static_cast<short>(dayH));
        header->SetCaption(kWeekDays[c]);
        header->SetTextFont("Calendar");
        header->SetTransparentToParent(true);
    }
    for (int r = 0; r < DaysRowCount; ++r)
    {
        for (int c = 0; c < DaysColumnCount; ++c)
        {
            auto* block = new UCalendarBlock(this, kLocalChildId, static_cast<short>(dayX + c * (dayW + dayGapX)),
                                             static_cast<short>(dayY + (r + 1) * (dayH + dayGapY)),
                                             static_cast<short>(dayW), static_cast<short>(dayH),
                                             UCalendarBlock::KIND_DAY);
            // The row-by-row order must match the index that DayGrid uses for its 42 values.
            m_DayBlocks.push_back(block);
        }
    }
    for (auto* list : {&m_YearBlocks, &m_MonthBlocks, &m_DayBlocks})
    {
        for (UCalendarBlock* block : *list)
        {
            block->SetTextFont("Calendar");
            block->SetTransparentToParent(true);
        }
    }

    for (const char* label : {"Year", "Month", "Day"})
    {
        // The untranslated word forms the layout key, as in "Year_Label_Posi_X"; only the caption
        // goes through translation, so the keys do not depend on the language.
        const std::string key = std::string(label) + "_Label_";
        auto* widget = new UColorChangableWidget(
            this, kLocalChildId, static_cast<short>(LayoutKey((key + "Posi_X").c_str())),
            static_cast<short>(LayoutKey((key + "Posi_Y").c_str())), static_cast<short>(LayoutKey((key + "W").c_str())),
            static_cast<short>(LayoutKey((key + "H").c_str())));
        UString caption = Translated(label);
        caption.ToUpper();
        widget->SetCaption(caption);
        widget->SetTextAlign(static_cast<UTextHAlign>(1), static_cast<UTextVAlign>(1));
        widget->SetFgColor(RoleColor("CALENDAR_TEXT_FONT"));
        widget->SetTextFont("Calendar");
        widget->SetTransparentToParent(true);
    }

    // The size must be known before the position check at the end of this method, which would
    // otherwise work with the 0 by 0 of the constructor.
    SetWidth(static_cast<short>(LayoutKey("Width")));
    SetHeight(static_cast<short>(LayoutKey("Height")));

    CreateYearButton(m_pYearLeft, YearLeftId, "Left", "Dialog_Icon_Previous_L", "YearReduce");
    CreateYearButton(m_pYearRight, YearRightId, "Right", "Dialog_Icon_Next_R", "YearAdd");
    CreateTextButton(OkBtnId, "Ok", "Confirm");
    CreateTextButton(CancelBtnId, "Cancel", "Cancel");

    // Keep the whole page on the screen.
    const ZufLayoutInfo* screen = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    UPoint posi;
    GetRelativePosi(posi);
    int px = posi.GetX();
    int py = posi.GetY();
    // A page at 900 with width 300 on a screen of 1024 would end at 1200, so it moves to 1024 -
    // 300 = 724. A page wider than the screen is put at 0, keeping its left edge visible.
    if (px + GetWidth() > screen->GetScreenWidth())
        px = std::max(0, screen->GetScreenWidth() - GetWidth());
    if (py + GetHeight() > screen->GetScreenHeight())
        py = std::max(0, screen->GetScreenHeight() - GetHeight());
    if (px != posi.GetX() || py != posi.GetY())
        SetPosi(static_cast<short>(px), static_cast<short>(py));
}

// Stores the new button through the reference, so the same call fills m_pYearLeft or m_pYearRight.
void UCalendar::CreateYearButton(UButtonWithPtn*& button, int id, const char* name, const char* icon, const char* tip)
{
    button = MakeYearButton(this, m_KeyPrefix, id, name, icon, tip);
}

UButtonWithPtn* UCalendar::MakeYearButton(UObject* parent, const std::string& prefix, int id, const char* name,
                                          const char* icon, const char* tip)
{
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    // With prefix "Calendar_LMP_" and name "Left", key("W") reads "Calendar_LMP_Left_Btn_W". The
    // prefix is a parameter so that another calendar can supply its own set of keys.
    const auto key = [&](const char* suffix) {
        return layout != nullptr ? layout->GetKeyValue((prefix + name + "_Btn_" + suffix).c_str(), 0) : 0;
    };
    const int w = key("W");
    const int h = key("H");
    auto* button = new UButtonWithPtn(parent, id, static_cast<short>(key("Posi_X")), static_cast<short>(key("Posi_Y")),
                                      static_cast<short>(w), static_cast<short>(h));
    button->SetFocusEnable(false);
    button->SetTipEnable(true);
    button->SetTip(Translated(tip).CStr());
    const std::string base(icon);
    // The icon's size is listed under the icon's own name, without the calendar prefix, so one
    // entry serves both calendar types.
    const int iconW = layout != nullptr ? layout->GetKeyValue((base + "_Width").c_str(), 0) : 0;
    const int iconH = layout != nullptr ? layout->GetKeyValue((base + "_Height").c_str(), 0) : 0;
    const struct
    {
        const char* suffix;
        UWidgetState state;
    } icons[] = {{"_Normal", STATE_NORMAL}, {"_Normal_Press", STATE_SINK}, {"_Invalid", STATE_DISABLE},
                 {"_Float", STATE_FLOAT}};
    for (const auto& i : icons)
    {
        // Half of the space left over goes before the icon: a button 30 wide with an icon 16 wide
        // gives an offset of 7. An icon larger than the button gives a zero or negative offset and
        // so overlaps the edges.
        button->AddIconByPos((base + i.suffix).c_str(), static_cast<short>((w - iconW) / 2),
                             static_cast<short>((h - iconH) / 2), 0u, i.state);
    }
    return button;
}

// Unlike the paging buttons, these take their geometry through LayoutKey and show a caption over a
// background picture for each listed state.
void UCalendar::CreateTextButton(int id, const char* name, const char* caption)
{
    const std::string key = std::string(name) + "_Btn_";
    auto* button = new UButtonWithPtn(this, id, static_cast<short>(LayoutKey((key + "Posi_X").c_str())),
                                      static_cast<short>(LayoutKey((key + "Posi_Y").c_str())),
                                      static_cast<short>(LayoutKey((key + "W").c_str())),
                                      static_cast<short>(LayoutKey((key + "H").c_str())));
    const struct
    {
        const char* key;
        UWidgetState state;
    } patterns[] = {{"Dialog_Calendar_Button_Normal_Key", STATE_MAX},
                    {"Dialog_Calendar_Button_Sink_Key", STATE_SINK},
                    {"Dialog_Calendar_Button_Float_Key", STATE_FLOAT},
                    {"Dialog_Calendar_Button_Focus_Key", STATE_ACTIVE},
                    {"Dialog_Calendar_Button_Invalid_Key", STATE_DISABLE}};
    for (const auto& p : patterns)
    {
        const UString image = ImageName(p.key);
        // A picture the skin does not name is passed as a null pointer, not as an empty name.
        button->SetPtnName(p.state, image.IsEmpty() ? nullptr : image.CStr());
    }
    button->SetCaption(Translated(caption));
    // Confirm asks for the focus as soon as it is built, so it is the page's initial choice.
    if (id == OkBtnId)
        button->RequestFocus();
}

// Checks by sum: 6 * 31 + 5 * 30 + 29 = 365 days, or 366 with the leap day. A month index outside
// 0 to 11 gives 0.
int UCalendar::PersianMonthDays(int year, int month0)
{
    if (month0 < 0 || month0 > 11)
        return 0;
    if (month0 < 6)
        return 31;
    if (month0 < 11)
        return 30;
    return UDate::IsLeapYearPersian(year) ? 30 : 29;
}

// The month must already be in the numbering of the chosen calendar: 0 is the first Persian month
// but an invalid Gregorian one, for which the result is 0.
int UCalendar::MonthDays(bool persian, int year, int month)
{
    return persian ? PersianMonthDays(year, month) : GregorianMonthDays(year, month);
}

// The reverse of ToGregorian: it yields months from 0 in Persian mode and from 1 otherwise, the
// numbering that the other helpers expect.
void UCalendar::ShownDate(bool persian, int julian, int& year, int& month, int& day)
{
    if (persian)
        JulianToPersianParts(julian, year, month, day);
    else
        UDate::JulianToGregorian(julian, year, month, day);
}

int UCalendar::TwoYearStart(int year, int minYear, int maxYear)
{
    // The inner maximum keeps the upper limit from falling below the lower one, which std::clamp
    // does not allow.
    const int clamped = std::clamp(year, minYear, std::max(minYear, maxYear));
    // With bounds 1950 to 2030, year 2010 starts at 2010, but 2030 starts at 2029 so that the pair
    // does not run past the end. With a single allowed year, maxYear - 1 would lie below minYear,
    // and the outer maximum restores it.
    return std::max(minYear, std::min(clamped, maxYear - 1));
}

// Fills the cells in three runs: the tail of the previous month, the month itself, then the start
// of the next. May 2024 begins on a Wednesday after a 30-day April: cells 0 to 2 hold 28, 29 and
// 30, cells 3 to 33 hold 1 to 31, and cells 34 to 41 hold 1 to 8.
void UCalendar::DayGrid(bool persian, int year, int month, int values[kDayCells], bool outside[kDayCells])
{
    int firstJulian = 0;
    int previousDays = 0;
    if (persian)
    {
        // The grid follows the shown Persian month: it starts at the week
        // day of that month's first day, and the leading cells hold the end
        // of the Persian month before it.
        firstJulian = UDate::PersianToJulian(year, month, 1);
        // The month before index 0 is the last one of the previous year, and its length depends on
        // whether that previous year is a leap year.
        previousDays = month == 0 ? PersianMonthDays(year - 1, 11) : PersianMonthDays(year, month - 1);
    }
    else
    {
        firstJulian = UDate::GregorianToJulian(year, month, 1);
        previousDays = month == 1 ? GregorianMonthDays(year - 1, 12) : GregorianMonthDays(year, month - 1);
    }
    const int days = MonthDays(persian, year, month);
    const int weekDay = SundayBasedWeekDay(firstJulian);
    // A month starting on Sunday gets a full leading week, so at least one cell of the previous
    // month is there to tap. Even then 7 + 31 = 38 cells are used, which leaves at least four for
    // the next month.
    const int first = weekDay == 0 ? DaysColumnCount : weekDay;
    for (int i = 0; i < kDayCells; ++i)
    {
        if (i < first)
            values[i] = previousDays - (first - 1 - i);
        else if (i < first + days)
            values[i] = i - first + 1;
        else
            values[i] = i - first - days + 1;
        const int row = i / DaysColumnCount;
        // The limits tell neighbours from the month's own days by value alone. Leading days are at
        // least 22, from a 28-day month, while the month's own days in row 0 end at 6. From row 4
        // on, the month's own days are at least 22 and trailing ones at most 13. CellDate relies
        // on the same limits.
        outside[i] = (row == 0 && values[i] > 20) || (row >= 4 && values[i] < 15);
    }
}

void UCalendar::ToGregorian(bool persian, int year, int month, int day, int& gy, int& gm, int& gd)
{
    // Keeps a day that the new month lacks from making the date invalid: going from 31 March to
    // April gives 30 April. It must happen before the Persian conversion, where a surplus day
    // could run into the next month.
    day = std::min(day, MonthDays(persian, year, month));
    if (!persian)
    {
        gy = year;
        gm = month;
        gd = day;
        return;
    }
    UDate::JulianToGregorian(UDate::PersianToJulian(year, month, day), gy, gm, gd);
}

// Changes the passed date in place. A year or month tap replaces just that part and may leave a
// day too large for the new month; ToGregorian clamps it afterwards.
bool UCalendar::CellDate(bool persian, int kind, int value, bool outside, int& year, int& month, int& day)
{
    const int firstMonth = persian ? 0 : 1;
    const int lastMonth = persian ? 11 : 12;
    switch (kind)
    {
    case UCalendarBlock::KIND_YEAR:
        year = value;
        return true;
    case UCalendarBlock::KIND_MONTH:
        month = persian ? value - 1 : value;
        return true;
    case UCalendarBlock::KIND_DAY:
        day = value;
        // A high number outside the month belongs to the month before. Tapping 29 in the leading
        // cells of Persian month 0 of 1403 gives month 11 of 1402.
        if (outside && day > 20)
        {
            if (--month < firstMonth)
            {
                month = lastMonth;
                --year;
            }
        }
        else if (outside && day < 15)
        {
            // A low number outside the month belongs to the month after, so tapping a trailing 3
            // in December gives 3 January of the next year.
            if (++month > lastMonth)
            {
                month = firstMonth;
                ++year;
            }
        }
        return true;
    default:
        // The date is left as it was, and the caller learns that the kind was not recognised.
        return false;
    }
}

int UCalendar::PersianYearOf(int gregorianYear, int month, int day)
{
    // The day may come from a leap year: 29 February becomes 28 in a bound year that has no such
    // day.
    const int d = std::min(day, GregorianMonthDays(gregorianYear, month));
    int py = 0;
    int pm = 0;
    int pd = 0;
    // Month and day matter because the Persian year changes in March: 1 March 2024 falls in 1402,
    // 1 April 2024 in 1403.
    JulianToPersianParts(UDate::GregorianToJulian(gregorianYear, month, d), py, pm, pd);
    return py;
}

int UCalendar::ShownMonthDays(int year, int month) const
{
    return MonthDays(m_bPersian, year, month);
}

// Every change by tap or button starts here, so months are already in the shown calendar's
// numbering.
void UCalendar::Displayed(int& year, int& month, int& day) const
{
    ShownDate(m_bPersian, m_pCurrentDate->GetJulian(), year, month, day);
}

// Takes a Gregorian date even in Persian mode and converts it for the grids only. The check comes
// first, so a rejected date leaves both the stored date and the cells unchanged. The cells are
// updated without repainting, and one Repaint at the end shows them all.
void UCalendar::SetDate(int year, int month, int day)
{
    if (!UDate::IsValid(year, month, day))
        return;
    m_pCurrentDate->SetDate(year, month, day);
    int shownYear = year;
    int shownMonth = month;
    int shownDay = day;
    if (m_bPersian)
        JulianToPersianParts(m_pCurrentDate->GetJulian(), shownYear, shownMonth, shownDay);
    SetYear(shownYear);
    SetMonth(shownMonth);
    SetDays(shownYear, shownMonth, shownDay);
    Repaint();
}

// Year, Month and Day read the stored Gregorian date, so in Persian mode they differ from what the
// grids show.
int UCalendar::Year()
{
    return m_pCurrentDate->Year();
}

int UCalendar::Month()
{
    return m_pCurrentDate->Month();
}

int UCalendar::Day()
{
    return m_pCurrentDate->Day();
}

// Chooses the page of years that contains the given one, after clamping it into the bounds, and
// marks its cell. The year is in the shown calendar, as the bounds are.
void UCalendar::SetYear(int year)
{
    if (m_YearBlocks.empty())
        return;
    const int clamped = std::clamp(year, m_nMinYear, std::max(m_nMinYear, m_nMaxYear));
    if (GetCalendarType() == CALENDAR_LMP)
    {
        const int first = TwoYearStart(year, m_nMinYear, m_nMaxYear);
        for (size_t i = 0; i < m_YearBlocks.size(); ++i)
        {
            const int shown = first + static_cast<int>(i);
            m_YearBlocks[i]->SetBlockValue(shown);
            // Compared with the year asked for, not the clamped one, so a year that is not on the
            // page leaves every cell unselected.
            m_YearBlocks[i]->SetSelected(shown == year);
        }
    }
    else
    {
        // The large grid is laid out in whole decades ending in 0: a maximum of 2024 is rounded up
        // to 2030, a minimum of 1905 gives 1901 and a minimum of 1900 gives 1891.
        const int max_year = m_nMaxYear % 10 == 0 ? m_nMaxYear : (m_nMaxYear / 10 + 1) * 10;
        const int min_year = m_nMinYear % 10 != 0 ? m_nMinYear / 10 * 10 + 1 : m_nMinYear - 9;
        ZUF_ASSERT(max_year-min_year >= YearsRowCount*YearsColumnCount);
        const int page = YearsRowCount * YearsColumnCount;
        // Pages of 40 years are counted back from the end. With max_year 2030 the last page starts
        // at 1991; for 1975 one step back gives 1951, so the page runs from 1951 to 1990. The
        // assertion lets at most ten steps pass, which is 400 years.
        int start = max_year - (page - 1);
        int time = 0;
        while (start > clamped)
        {
            ZUF_ASSERT(time < 10);
            start -= page;
            ++time;
        }
        // The earliest page may not begin before the first decade. With max_year 2030 and min_year
        // 1921, the year 1940 leads to 1911, which is raised to 1921; that page still contains
        // 1940.
        start = std::max(start, min_year);
        for (int r = 0; r < YearsRowCount; ++r)
        {
            for (int c = 0; c < YearsColumnCount; ++c)
            {
                UCalendarBlock* block = m_YearBlocks[r * YearsColumnCount + c];
                // Years run down the columns, five to each, so a decade fills two neighbouring
                // columns, the pair set apart by the extra gap. On the page from 1951, row 2 of
                // column 3 shows 1951 + 15 + 2 = 1968.
                const int shown = start + YearsRowCount * c + r;
                block->SetBlockValue(shown);
                // Rounding to decades can put years beyond the bounds on the page; they keep their
                // place but are marked.
                block->SetOutOfRange(shown < m_nMinYear || shown > m_nMaxYear);
                block->SetSelected(shown == year);
            }
        }
    }
    // Paging is possible while the page's edge lies inside the bounds. With a maximum of 2024, the
    // page ending in 2030 disables the right button and the one ending in 1990 enables it.
    if (m_pYearLeft != nullptr)
        m_pYearLeft->SetEnable(m_YearBlocks.front()->GetBlockValue() > m_nMinYear);
    if (m_pYearRight != nullptr)
        m_pYearRight->SetEnable(m_YearBlocks.back()->GetBlockValue() < m_nMaxYear);
}

void UCalendar::SetMonth(int month)
{
    ShowMonthCell(m_MonthBlocks, m_bPersian, month, false);
}

void UCalendar::SetDays(int year, int month, int day)
{
    ShowDayCells(m_DayBlocks, m_bPersian, year, month, day, false);
}

void UCalendar::ShowMonthCell(const std::vector<UCalendarBlock*>& cells, bool persian, int month, bool repaint)
{
    // Brings a Persian month index to the cells' numbering, which starts at 1.
    const int value = persian ? month + 1 : month;
    for (UCalendarBlock* cell : cells)
    {
        cell->SetSelected(cell->GetBlockValue() == value);
        if (repaint)
            cell->Repaint();
    }
}

void UCalendar::ShowDayCells(const std::vector<UCalendarBlock*>& cells, bool persian, int year, int month, int day,
                             bool repaint)
{
    int values[kDayCells] = {};
    bool outside[kDayCells] = {};
    DayGrid(persian, year, month, values, outside);
    // Stops at the shorter of the two lengths, so a list with fewer or more than 42 cells is not
    // overrun.
    for (int i = 0; i < static_cast<int>(cells.size()) && i < kDayCells; ++i)
    {
        UCalendarBlock* cell = cells[static_cast<size_t>(i)];
        cell->SetBlockValue(values[i]);
        cell->SetOutOfRange(outside[i]);
        // The same number can appear twice: in May 2024, 30 stands in cell 2 for April and in cell
        // 32 for May. Only the cell inside the month is selected.
        cell->SetSelected(!outside[i] && values[i] == day);
        if (repaint)
            cell->Repaint();
    }
}

void UCalendar::ShowDisplayed(int year, int month, int day)
{
    int gy = 0;
    int gm = 0;
    int gd = 0;
    ToGregorian(m_bPersian, year, month, day, gy, gm, gd);
    // Passing through SetDate keeps one path for storing and drawing; in Persian mode it converts
    // the Gregorian date back for the grids.
    SetDate(gy, gm, gd);
}

// Applies a tapped cell to the shown date. With 31 May 2024 shown, a tap on February changes only
// the month, and the clamp then makes it 29 February.
void UCalendar::OnCalendarChanged(UCalendarBlock* block)
{
    ZUF_ASSERT(block);
    if (block == nullptr)
        return;
    int year = 0;
    int month = 0;
    int day = 0;
    Displayed(year, month, day);
    // The cell's value and its outside mark must be read before ShowDisplayed, which gives the
    // cells new ones.
    if (!CellDate(m_bPersian, block->GetBlockKind(), block->GetBlockValue(), block->IsOutOfRange(), year, month, day))
        ZUF_ASSERT(false);
    ShowDisplayed(year, month, day);
    block->Repaint();
}

// Moves the year by a page and keeps month and day, apart from the clamp. An id other than
// YearLeftId counts as a step to the right.
void UCalendar::OnButtonMessage(int id)
{
    int year = 0;
    int month = 0;
    int day = 0;
    Displayed(year, month, day);
    if (m_YearBlocks.empty())
        return;
    if (id == YearLeftId)
    {
        if (m_nMinYear < year)
        {
            const int step = GetCalendarType() == CALENDAR_LMP ? YearsColumnCount_Small * YearsRowCount_Small
                                                               : YearsColumnCount * YearsRowCount;
            // Lands on the first year of the page before: from 1991 to 2030, one step left selects
            // 1951. The small type steps by 2, so a pair starting at 2010 goes to 2008. The lower
            // bound limits the step.
            year = std::max(m_nMinYear, m_YearBlocks.front()->GetBlockValue() - step);
        }
    }
    else if (year < m_nMaxYear)
    {
        // One past the last shown year is the first of the next page: from 1951 to 1990 this
        // selects 1991. The upper bound limits it.
        year = std::min(m_nMaxYear, m_YearBlocks.back()->GetBlockValue() + 1);
    }
    ShowDisplayed(year, month, day);
}

// Converts the bounds in place, so they must still be Gregorian years when persian is true. No
// cell is touched here; the grids change at the next SetDate.
void UCalendar::SetPersian(bool persian)
{
    m_bPersian = persian;
    if (!persian)
        return;
    int year = 0;
    int month = 1;
    int day = 1;
    // Only the month and day of the current date are used below; 1 January stands in when that
    // date is not valid.
    if (m_pCurrentDate->IsValid())
        UDate::JulianToGregorian(m_pCurrentDate->GetJulian(), year, month, day);
    // The same month and day are applied to both bounds: on 1 April the bound 1950 becomes 1329,
    // on 1 February it becomes 1328.
    for (int* bound : {&m_nMinYear, &m_nMaxYear})
        *bound = PersianYearOf(*bound, month, day);
}

// Handles clicks of the four buttons and passes everything else to the base class. The confirm
// mail carries no date; the chosen one is in Year, Month and Day.
void UCalendar::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == MAIL_BUTTON_CLICKED)
    {
        switch (mail->ChildId)
        {
        case OkBtnId:
            MailToLogicalPrent(MAIL_CONFIRMED, 0);
            return;
        case CancelBtnId:
            // Closing does not roll anything back: the stored date stays at the last cell tapped.
            MailToLogicalPrent(MAIL_CLOSE, reinterpret_cast<long long>(this));
            return;
        case YearLeftId:
        case YearRightId:
            OnButtonMessage(mail->ChildId);
            return;
        default:
            break;
        }
    }
    UAbstractCalendar::HandleChildMessage(mail);
}

void UCalendar::HandleChildRequest(UChildMessage* request)
{
    if (request != nullptr && request->Message == UCalendarBlock::REQ_BLOCK_CLICKED)
    {
        // The request carries the tapped cell's pointer in LParam; the cell itself supplies its
        // kind, value and outside mark.
        OnCalendarChanged(reinterpret_cast<UCalendarBlock*>(request->LParam));
        return;
    }
    UAbstractCalendar::HandleChildRequest(request);
}

// Looks the parent up by its id at each call instead of keeping a pointer; an id of 0 gives null.
UObject* UCalendar::GetLogicalparent()
{
    return GetParentID() != 0 ? UObject::GetDestObj(GetParentID()) : nullptr;
}

void UCalendar::HandleSubscribedMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == MSG_CLOSE_POPUPS)
    {
        // The message is marked as handled before the close mail goes out, and the base class does
        // not see it.
        UMail::MessageBeHandled(msg);
        MailToLogicalPrent(MAIL_CLOSE, reinterpret_cast<long long>(this));
        return;
    }
    UAbstractCalendar::HandleSubscribedMessage(msg);
}

// Ignores the position, so a press outside the page is accepted too while the calendar is visible;
// MouseLBDown needs it to close the page.
bool UCalendar::CanReceiveMouseButton(UMessage*)
{
    return IsVisible();
}

bool UCalendar::CanReceiveMouseMove(short, short)
{
    return IsVisible();
}

void UCalendar::MouseLBDown(UMessage* msg)
{
    // A press outside the bounds ends here with the close mail and skips the base handling; a
    // press inside, or a null message, goes to the base class.
    if (msg != nullptr && !GetBoundRect().PtInRect(MouseMsgX(msg->LParam), MouseMsgY(msg->LParam)))
    {
        MailToLogicalPrent(MAIL_CLOSE, reinterpret_cast<long long>(this));
        return;
    }
    UAbstractCalendar::MouseLBDown(msg);
}

void UCalendar::MouseLBDoubleClick(UMessage* msg)
{
    // Sends the same mail as the Confirm button, then lets the base class handle the double click
    // as well.
    MailToLogicalPrent(MAIL_CONFIRMED, 0);
    UAbstractCalendar::MouseLBDoubleClick(msg);
}
