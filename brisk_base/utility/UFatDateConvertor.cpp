#include "UFatDateConvertor.h"

#include "UDate.h"
#include "UException.h"

#include <algorithm>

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

namespace
{
int64_t FloorDiv(int64_t a, int64_t b)
{
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

int64_t FloorMod(int64_t a, int64_t b)
{
    return a - FloorDiv(a, b) * b;
}

// The leap years of the Gregorian rule from year 1 to `year` (negative
// counts for years before), so that a difference counts any range.
int64_t LeapYearsUpTo(int64_t year)
{
    return FloorDiv(year, 4) - FloorDiv(year, 100) + FloorDiv(year, 400);
}
} // namespace

int UFatDateConvertor::CorrectionOf(int64_t monthIndex)
{
    const int64_t year = FloorDiv(monthIndex, 12);
    return MonthCorrection(static_cast<int>(year), static_cast<int>(monthIndex - year * 12) + 1);
}

int UFatDateConvertor::AdjustMonth(int fromYear, int toYear, int fromMonth, int toMonth)
{
    ZUF_ASSERT_MSG(fromMonth >= 1 && fromMonth <= 12 && toMonth >= 1 && toMonth <= 12,
                   "UFatDateConvertor::AdjustMonth: months run from 1 to 12; others add nothing");
    if (fromMonth < 1 || fromMonth > 12 || toMonth < 1 || toMonth > 12)
        return 0;
    // Months counted from January of year 0. Every month crossed adds its
    // own days beyond 30 in the year it lies in, so a leap day counts
    // exactly when the span holds it; whole years add 5, or 6 when leap,
    // counted without a walk so that no span takes long.
    const int64_t from = int64_t{fromYear} * 12 + (fromMonth - 1);
    const int64_t to = int64_t{toYear} * 12 + (toMonth - 1);
    int64_t first = std::min(from, to);
    int64_t last = std::max(from, to);
    int64_t sum = 0;
    while (first < last && FloorMod(first, 12) != 0)
    {
        sum += CorrectionOf(first);
        ++first;
    }
    while (last > first && FloorMod(last, 12) != 0)
    {
        --last;
        sum += CorrectionOf(last);
    }
    const int64_t firstYear = FloorDiv(first, 12);
    const int64_t endYear = FloorDiv(last, 12);
    sum += kYearCorrection * (endYear - firstYear) + LeapYearsUpTo(endYear - 1) - LeapYearsUpTo(firstYear - 1);
    return static_cast<int>(to >= from ? sum : -sum);
}
