#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// A day, held as its Julian Day Number (1 January 2000 is 2451545). 0 is the
// empty date. Dates are valid from 14 September 1752 (day 2361222), the first
// day of the Gregorian calendar in the British calendar reform, to the end of
// the year 9999; the Gregorian rules are applied to every valid day.
//
// The Persian (solar Hijri) routines serve display only; inside them month
// numbers are 0-based.
class ZUF_BASE_EXPORT UDate
{
public:
    UDate() : m_nJulian(0) {}
    // The day number as given, unchecked.
    explicit UDate(int julian) : m_nJulian(julian) {}
    // The empty date when SetDate refuses the fields.
    UDate(int year, int month, int day);

    // All three 0 stores the empty date. An invalid triple returns false and
    // keeps the stored day.
    bool SetDate(int year, int month, int day);

    int GetJulian() const { return m_nJulian; }
    void SetJulian(int julian) { m_nJulian = julian; }

    int Year() const;
    int Month() const;
    int Day() const;
    // Monday 1 to Sunday 7.
    int DayOfWeek() const;
    // 1 for 1 January.
    int DayOfYear() const;
    int DaysInMonth() const;
    // other - this, in days.
    int DaysTo(const UDate& other) const;

    // New dates; the receiver is unchanged. Months and years keep the day
    // of the month where the target month has it and otherwise take its last
    // day; a target outside the valid range gives the empty date. AddDays
    // moves the day number without any test.
    UDate AddDays(int n) const;
    UDate AddMonths(int n) const;
    UDate AddYears(int n) const;

    // Day number above 2361221 and year below 10000.
    bool IsValid() const;

    // Years 1752 to 10000, from 14 September 1752 on.
    static bool IsValid(int year, int month, int day);
    static bool IsLeapYear(int year);
    // -1 for a year outside 1752..10000, a month before October 1752 or a
    // month outside 1..12.
    static int GetMonthDays(int year, int month);
    static int GregorianToJulian(int year, int month, int day);
    static void JulianToGregorian(int julian, int& year, int& month, int& day);

    static bool IsLeapYearPersian(int year);
    // month0 is 0 for the first month.
    static int PersianToJulian(long year, int month0, int day);
    // year * 65536 + month0 * 256 + day.
    static int JulianToPersian(long julian);

    bool operator==(const UDate& o) const { return m_nJulian == o.m_nJulian; }
    bool operator!=(const UDate& o) const { return m_nJulian != o.m_nJulian; }
    bool operator<(const UDate& o) const { return m_nJulian < o.m_nJulian; }
    bool operator<=(const UDate& o) const { return m_nJulian <= o.m_nJulian; }
    bool operator>(const UDate& o) const { return m_nJulian > o.m_nJulian; }
    bool operator>=(const UDate& o) const { return m_nJulian >= o.m_nJulian; }

private:
    friend class UDateTestAccess;

    // floor(a / b) and a - floor(a / b) * b.
    static double DivPersian(double a, double b);
    static double ModPersian(double a, double b);

    int32_t m_nJulian;
};

static_assert(sizeof(UDate) == 4, "UDate is one 32-bit day number");
