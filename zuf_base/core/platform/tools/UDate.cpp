#include "UDate.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace
{
constexpr int kFirstValidJulian = 2361222; // 14 September 1752
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

int64_t FloorMod(int64_t a, int64_t b)
{
    return a - FloorDiv(a, b) * b;
}

// Month length by the Gregorian rule alone, without the range checks of
// GetMonthDays; month is 1..12.
int MonthLength(int64_t year, int month)
{
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return (month == 2 && leap) ? 29 : kMonthDays[month - 1];
}

// A date from fields that may lie outside the int range; the empty date
// when they do, as for any other field the valid range refuses.
UDate MakeDate(int64_t year, int month, int day)
{
    if (year < INT_MIN || year > INT_MAX)
        return UDate();
    return UDate(static_cast<int>(year), month, day);
}
} // namespace

UDate::UDate(int year, int month, int day) : m_nJulian(0)
{
    SetDate(year, month, day);
}

bool UDate::SetDate(int year, int month, int day)
{
    if (year == 0 && month == 0 && day == 0)
    {
        m_nJulian = 0;
        return true;
    }
    int y = 0, m = 0, d = 0;
    JulianToGregorian(m_nJulian, y, m, d);
    if (y == year && m == month && d == day)
        return IsValid();
    if (!IsValid(year, month, day))
        return false;
    m_nJulian = GregorianToJulian(year, month, day);
    return true;
}

int UDate::Year() const
{
    int y, m, d;
    JulianToGregorian(m_nJulian, y, m, d);
    return y;
}

int UDate::Month() const
{
    int y, m, d;
    JulianToGregorian(m_nJulian, y, m, d);
    return m;
}

int UDate::Day() const
{
    int y, m, d;
    JulianToGregorian(m_nJulian, y, m, d);
    return d;
}

int UDate::DayOfWeek() const
{
    // A floor modulo keeps unchecked negative day numbers in 1..7 as well.
    return static_cast<int>(FloorMod(m_nJulian, 7)) + 1;
}

int UDate::DayOfYear() const
{
    return m_nJulian - GregorianToJulian(Year() - 1, 12, 31);
}

int UDate::DaysInMonth() const
{
    int y, m, d;
    JulianToGregorian(m_nJulian, y, m, d);
    return MonthLength(y, m);
}

int UDate::DaysTo(const UDate& other) const
{
    return static_cast<int>(static_cast<int64_t>(other.m_nJulian) - m_nJulian);
}

UDate UDate::AddDays(int n) const
{
    // Wraps like the 32-bit day number it is instead of overflowing.
    return UDate(static_cast<int32_t>(static_cast<uint32_t>(m_nJulian) + static_cast<uint32_t>(n)));
}

UDate UDate::AddMonths(int n) const
{
    int y, m, d;
    JulianToGregorian(m_nJulian, y, m, d);
    // Counting months from year 0 carries whole years in both directions.
    const int64_t months = static_cast<int64_t>(y) * 12 + (m - 1) + n;
    const int64_t year = FloorDiv(months, 12);
    const int month = static_cast<int>(FloorMod(months, 12)) + 1;
    const int last = MonthLength(year, month);
    return MakeDate(year, month, d > last ? last : d);
}

UDate UDate::AddYears(int n) const
{
    int y, m, d;
    JulianToGregorian(m_nJulian, y, m, d);
    const int64_t year = static_cast<int64_t>(y) + n;
    const int last = MonthLength(year, m);
    return MakeDate(year, m, d > last ? last : d);
}

bool UDate::IsValid() const
{
    return m_nJulian >= kFirstValidJulian && Year() < 10000;
}

bool UDate::IsValid(int year, int month, int day)
{
    if (static_cast<unsigned>(year) - 1752u > 8248u)
        return false;
    if (year == 1752 && !(month > 9 || (month == 9 && day > 13)))
        return false;
    if (day <= 0 || month < 1 || month > 12)
        return false;
    return day <= MonthLength(year, month);
}

bool UDate::IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int UDate::GetMonthDays(int year, int month)
{
    if (year < 1752 || year > 10000 || (year == 1752 && month <= 9) || month < 1 || month > 12)
        return -1;
    return MonthLength(year, month);
}

int UDate::GregorianToJulian(int year, int month, int day)
{
    // Years counted from March, so that the leap day ends the year.
    const int64_t y = month < 3 ? static_cast<int64_t>(year) - 1 : year;
    const int64_t j = y / 100 * 146097 / 4 + day + (y % 100) * 1461 / 4 +
                      (153 * static_cast<int64_t>(month) + (month < 3 ? 1379 : -457)) / 5 + 1721119;
    return static_cast<int>(j);
}

void UDate::JulianToGregorian(int julian, int& year, int& month, int& day)
{
    const int64_t j = julian;
    const int64_t b = FloorDiv(4 * j - 6884477, 146097);
    const int64_t c = FloorDiv(4 * j - 146097 * b - 6884477, 4);
    const int64_t d = FloorDiv(4 * c + 3, 1461);
    int64_t y = 100 * b + d;
    const int64_t e = FloorDiv(4 * c - 1461 * d + 7, 4);
    const int64_t m = FloorDiv(5 * e - 3, 153);
    day = static_cast<int>(FloorDiv(5 * e - 153 * m + 2, 5));
    if (m > 9)
    {
        month = static_cast<int>(m - 9);
        ++y;
    }
    else
    {
        month = static_cast<int>(m + 3);
    }
    year = static_cast<int>(y);
}

double UDate::DivPersian(double a, double b)
{
    return std::floor(a / b);
}

double UDate::ModPersian(double a, double b)
{
    return a - std::floor(a / b) * b;
}

bool UDate::IsLeapYearPersian(int year)
{
    const int64_t x = (FloorMod(static_cast<int64_t>(year) - 474, 2820) + 474 + 38) * 682;
    return FloorMod(x, 2816) < 682;
}

int UDate::PersianToJulian(long year, int month0, int day)
{
    // The 2820-year cycle of the arithmetic Persian calendar; year 475 opens
    // the first cycle counted here.
    const double e = DivPersian(static_cast<double>(year) - 474, 2820);
    const double f = (static_cast<double>(year) - 474) - 2820 * e;
    const double monthDays = month0 < 7 ? 31.0 * month0 : 30.0 * month0 + 6;
    const double j = 365 * f + monthDays + 1029983 * e + DivPersian(682 * f + 323158, 2816) + day + 2120965;
    return static_cast<int>(j);
}

int UDate::JulianToPersian(long julian)
{
    const double depoch = static_cast<double>(julian) - PersianToJulian(475, 0, 1);
    const double cycle = DivPersian(depoch, 1029983);
    const double cyear = ModPersian(depoch, 1029983);
    const double ycycle = cyear == 1029982 ? 2820 : DivPersian(2816 * cyear + 1031337, 1028522);
    const long year = static_cast<long>(ycycle + 2820 * cycle + 474);
    const double yday = static_cast<double>(julian) - PersianToJulian(year, 0, 1) + 1;
    const int month = static_cast<int>(std::ceil(yday <= 186 ? yday / 31 : (yday - 6) / 30));
    const int day = static_cast<int>(static_cast<double>(julian) - PersianToJulian(year, month - 1, 1) + 1);
    return static_cast<int>(year * 65536 + (month - 1) * 256 + day);
}
