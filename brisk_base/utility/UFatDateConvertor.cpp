#include "UFatDateConvertor.h"

#include "UDate.h"
#include "UException.h"

namespace
{
constexpr int kLastFatYear = UFatDateConvertor::FAT_EPOCH + (1 << UFatDateConvertor::YEAR_BITS) - 1;
constexpr int kDayMask = (1 << UFatDateConvertor::DAY_BITS) - 1;
constexpr int kMonthMask = (1 << UFatDateConvertor::MONTH_BITS) - 1;
constexpr int kMonthShift = UFatDateConvertor::DAY_BITS;
constexpr int kYearShift = UFatDateConvertor::DAY_BITS + UFatDateConvertor::MONTH_BITS;
// A common year has 5 days more than twelve months of 30 days.
constexpr int kYearCorrection = 5;
} // namespace

uint16_t UFatDateConvertor::DateToFatDate(int year, int month, int day)
{
    if (year < FAT_EPOCH || year > kLastFatYear)
        year = FAT_EPOCH;
    // Computed in 16 bits: a month or day out of range runs into the next
    // field, as it always has.
    const unsigned packed = (static_cast<unsigned>(year - FAT_EPOCH) << kYearShift) |
                            (static_cast<unsigned>(month) << kMonthShift) | static_cast<unsigned>(day);
    return static_cast<uint16_t>(packed);
}

void UFatDateConvertor::FatDateToDate(int fatDate, int& year, int& month, int& day)
{
    day = fatDate & kDayMask;
    month = (fatDate >> kMonthShift) & kMonthMask;
    year = (fatDate >> kYearShift) + FAT_EPOCH;
}

int UFatDateConvertor::MonthCorrection(int year, int month)
{
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && UDate::IsLeapYear(year))
        return -1;
    return MonthAdjuster[month - 1];
}

int UFatDateConvertor::AdjustMonth(int fromYear, int toYear, int fromMonth, int toMonth)
{
    ZUF_ASSERT_MSG(fromMonth >= 1 && fromMonth <= 12 && toMonth >= 1 && toMonth <= 12,
                   "UFatDateConvertor::AdjustMonth: months run from 1 to 12; others add nothing");
    int sum = 0;
    int year = fromYear;
    if (fromMonth <= toMonth)
    {
        for (int month = fromMonth; month < toMonth; ++month)
            sum += MonthCorrection(fromYear, month);
    }
    else
    {
        for (int month = fromMonth; month <= 12; ++month)
            sum += MonthCorrection(fromYear, month);
        for (int month = 1; month < toMonth; ++month)
            sum += MonthCorrection(toYear, month);
        year = fromYear + 1;
    }
    for (; year < toYear; ++year)
        sum += kYearCorrection + (UDate::IsLeapYear(year) ? 1 : 0);
    return sum;
}
