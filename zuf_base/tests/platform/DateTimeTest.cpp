/*
 * Checks the calendar date, the time of day and the pair of both, including their text forms and
 * the Persian calendar. A date is held as a Julian day number with 0 for the empty date, and a
 * time as milliseconds since midnight with 86400000 for the invalid time, so most checks compare
 * those raw numbers. Expected days come from std::chrono through Jdn, which keeps them independent
 * of the code under test. The display calendar is a class-wide setting, and the one test that
 * changes it puts it back.
 */
#include "CaptureLogOutput.h"
#include "UDate.h"
#include "UDateTime.h"
#include "UStrConvertor.h"
#include "UTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <memory>
#include <string>

class UDateTestAccess
{
public:
    static double Div(double a, double b) { return UDate::DivPersian(a, b); }
    static double Mod(double a, double b) { return UDate::ModPersian(a, b); }
};

class UTimeTestAccess
{
public:
    static int MSecondsTo(const UTime& a, const UTime& b) { return a.MSecondsTo(b); }
};

namespace
{
// The Julian Day Number of a proleptic Gregorian date, from the standard
// library's calendar (1 January 1970 is day 2440588).
int Jdn(int y, unsigned m, unsigned d)
{
    using namespace std::chrono;
    // The day type needs its full name because the variable being declared is also called day and
    // already hides it here. As a check, 1 January 2000 is 10957 days after 1970 began, which
    // gives 2451545.
    const sys_days day = year{y} / month{m} / ::std::chrono::day{d};
    return static_cast<int>(day.time_since_epoch().count() + 2440588);
}

struct Ymd
{
    int y, m, d;
};

// Comparing day numbers covers year, month and day in one check; the split fields serve only the
// failure message.
void ExpectDate(const UDate& date, int y, int m, int d)
{
    EXPECT_EQ(date.GetJulian(), Jdn(y, static_cast<unsigned>(m), static_cast<unsigned>(d)))
        << "expected " << y << "-" << m << "-" << d << ", got " << date.Year() << "-" << date.Month() << "-"
        << date.Day();
}

// Persian fields of a day number, month 1-based.
Ymd Persian(int julian)
{
    // The packed word holds the year above bit 16, a month index from 0 in the next eight bits and
    // the day in the lowest eight. One is added so the tables can use ordinary month numbers.
    const int packed = UDate::JulianToPersian(julian);
    return {packed >> 16, ((packed >> 8) & 0xFF) + 1, packed & 0xFF};
}

std::string Text(const UDateTime& value, const char* format, bool persian = false)
{
    std::unique_ptr<char[]> text(value.ToString(format, persian));
    // The caller owns the text. Null is turned into a marker, so a missing result fails the
    // comparison instead of crashing it.
    return text ? std::string(text.get()) : std::string("<null>");
}

UDateTime At(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return UDateTime(UDate(y, mo, d), UTime(h, mi, s, ms));
}
} // namespace

// ------------------------------------------------------------------ UDate

TEST(UDateTest, ConstructionStoresTheDayNumberOfValidDatesOnly)
{
    // Stored number and validity are separate columns because they can differ: 10000-01-01 keeps
    // its number 5373485, one past the last valid day, and is still not a valid date.
    struct Case
    {
        int y, m, d;
        int julian; // 0: the empty date
        bool valid;
    } cases[] = {
        {2000, 1, 1, 2451545, true},
        {1752, 9, 14, 2361222, true}, // first day of the calendar
        {1752, 9, 13, 0, false},      // the days dropped by the reform
        {1752, 9, 3, 0, false},
        {1752, 1, 1, 0, false},
        {1751, 12, 31, 0, false},
        {9999, 12, 31, Jdn(9999, 12, 31), true},
        {10000, 1, 1, 5373485, false}, // the field test lets it in, the day test does not
        {10001, 1, 1, 0, false},
        {2000, 2, 29, Jdn(2000, 2, 29), true},
        {2024, 2, 29, Jdn(2024, 2, 29), true},
        {1900, 2, 29, 0, false},
        {2023, 2, 29, 0, false},
        {2024, 4, 31, 0, false},
        {2024, 12, 31, Jdn(2024, 12, 31), true},
        {2024, 13, 1, 0, false},
        {2024, 0, 1, 0, false},
        {2024, 1, 0, 0, false},
        {2024, 1, 32, 0, false},
        {-1, 1, 1, 0, false},
        {INT_MIN, 1, 1, 0, false},
        {0, 0, 0, 0, false}, // the empty date itself
    };
    for (const Case& c : cases)
    {
        UDate date(c.y, c.m, c.d);
        EXPECT_EQ(date.GetJulian(), c.julian) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(date.IsValid(), c.valid) << c.y << "-" << c.m << "-" << c.d;
    }
    EXPECT_EQ(UDate().GetJulian(), 0);
    EXPECT_EQ(UDate(12345).GetJulian(), 12345); // raw day numbers are not tested
    EXPECT_FALSE(UDate(12345).IsValid());
}

TEST(UDateTest, SetDateKeepsTheOldDayWhenRefused)
{
    UDate date(2024, 3, 14);
    const int before = date.GetJulian();
    // A refused date changes nothing, so a caller may try new fields without saving the old day
    // first.
    EXPECT_FALSE(date.SetDate(2024, 2, 30));
    EXPECT_EQ(date.GetJulian(), before);
    EXPECT_FALSE(date.SetDate(1752, 9, 2));
    EXPECT_EQ(date.GetJulian(), before);

    EXPECT_TRUE(date.SetDate(2024, 3, 15));
    EXPECT_EQ(date.GetJulian(), before + 1);
    EXPECT_TRUE(date.SetDate(2024, 3, 15)); // the same fields again
    // All zeros are a special case: the call succeeds and empties the date, although an empty date
    // is not valid.
    EXPECT_TRUE(date.SetDate(0, 0, 0));
    EXPECT_EQ(date.GetJulian(), 0);

    // Fields that the stored day already has: the answer is that day's
    // validity, and the day stays.
    UDate late(10000, 1, 1);
    ASSERT_EQ(late.GetJulian(), 5373485);
    EXPECT_FALSE(late.SetDate(10000, 1, 1));
    EXPECT_EQ(late.GetJulian(), 5373485);

    date.SetJulian(2451545);
    EXPECT_EQ(date.GetJulian(), 2451545);
}

// Every valid day against the standard library's calendar, both ways.
TEST(UDateTest, DayNumbersMatchTheStandardCalendarOverTheWholeValidRange)
{
    using namespace std::chrono;
    const int first = 2361222;
    const int last = Jdn(9999, 12, 31);
    // Stopping after five mismatches keeps a broken conversion from printing a failure for each of
    // about three million days.
    int mismatches = 0;
    for (int j = first; j <= last && mismatches < 5; ++j)
    {
        // chrono counts days from 1 January 1970, so that day's number is subtracted first.
        const year_month_day ymd{sys_days{days{j - 2440588}}};
        const int y = static_cast<int>(ymd.year());
        const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
        const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
        int yy, mm, dd;
        UDate::JulianToGregorian(j, yy, mm, dd);
        // One pass checks the split into fields, the way back to the number and the field test, so
        // the three cannot drift apart.
        if (yy != y || mm != m || dd != d || UDate::GregorianToJulian(y, m, d) != j || !UDate::IsValid(y, m, d))
        {
            ++mismatches;
            ADD_FAILURE() << "day " << j << ": " << y << "-" << m << "-" << d << " vs " << yy << "-" << mm << "-"
                          << dd;
        }
    }
    // Validity must end exactly at both limits: the last and first day pass, and the neighbours
    // just outside do not.
    EXPECT_TRUE(UDate(last).IsValid());
    EXPECT_FALSE(UDate(last + 1).IsValid());
    EXPECT_TRUE(UDate(first).IsValid());
    EXPECT_FALSE(UDate(first - 1).IsValid());
}

TEST(UDateTest, DayNumbersBeforeTheValidRangeStillSplitConsistently)
{
    // Only the empty date's own fields are shown anywhere, but the split
    // must not depend on how negative quotients round.
    int y, m, d;
    // Day 0 falls on 24 November -4713 in a Gregorian calendar carried back with a year 0. The
    // text tests for an empty date show the same fields.
    UDate::JulianToGregorian(0, y, m, d);
    EXPECT_EQ(y, -4713);
    EXPECT_EQ(m, 11);
    EXPECT_EQ(d, 24);
    UDate::JulianToGregorian(1721426, y, m, d); // 1 January of year 1
    EXPECT_EQ(y, 1);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(d, 1);
}

TEST(UDateTest, LeapYearsAndMonthLengths)
{
    // A century year is leap only when 400 divides it: 2000 is, 1900 and 2100 are not.
    struct Leap
    {
        int year;
        bool leap;
    } leaps[] = {{2000, true}, {1900, false}, {2100, false}, {2024, true}, {2023, false},
                 {1600, true}, {2400, true},  {1752, true},  {1800, false}};
    for (const Leap& c : leaps)
        EXPECT_EQ(UDate::IsLeapYear(c.year), c.leap) << c.year;

    // -1 stands for a month that is refused. The upper limit is the same as in the field test:
    // year 10000 has month lengths, year 10001 has none.
    struct Days
    {
        int year, month, days;
    } months[] = {
        {2024, 2, 29}, {2023, 2, 28}, {1900, 2, 28}, {2000, 2, 29}, {2024, 4, 30}, {2024, 12, 31},
        {2024, 1, 31}, {1752, 9, -1}, {1752, 10, 31}, {1751, 12, -1}, {10000, 1, 31}, {10001, 1, -1},
        {2024, 0, -1}, {2024, 13, -1},
    };
    for (const Days& c : months)
        EXPECT_EQ(UDate::GetMonthDays(c.year, c.month), c.days) << c.year << "-" << c.month;

    EXPECT_EQ(UDate(2024, 2, 10).DaysInMonth(), 29);
    EXPECT_EQ(UDate(2023, 2, 10).DaysInMonth(), 28);
    EXPECT_EQ(UDate(2024, 9, 30).DaysInMonth(), 30);
    // A date inside September 1752 reports the full 30 days, while GetMonthDays answers -1 for the
    // same month.
    EXPECT_EQ(UDate(1752, 9, 20).DaysInMonth(), 30);
}

TEST(UDateTest, WeekdayAndDayOfYear)
{
    EXPECT_EQ(UDate(2000, 1, 1).DayOfWeek(), 6); // Saturday
    EXPECT_EQ(UDate(2024, 3, 14).DayOfWeek(), 4); // Thursday
    EXPECT_EQ(UDate(2024, 3, 17).DayOfWeek(), 7); // Sunday
    EXPECT_EQ(UDate(2024, 3, 18).DayOfWeek(), 1); // Monday
    // Day 0 was a Monday, so the weekday is the day number modulo 7 plus 1: 2451545 leaves 5 and
    // gives 6, a Saturday.
    EXPECT_EQ(UDate().DayOfWeek(), 1);

    // Against the standard library's weekday over a few years.
    using namespace std::chrono;
    // The ISO encoding also runs from Monday 1 to Sunday 7, so both sides compare without
    // conversion. The assertion is fatal, because one shift would fail on all the later days too.
    for (int j = Jdn(2023, 1, 1); j < Jdn(2026, 1, 1); ++j)
    {
        const unsigned iso = weekday{sys_days{days{j - 2440588}}}.iso_encoding();
        ASSERT_EQ(UDate(j).DayOfWeek(), static_cast<int>(iso)) << j;
    }

    // 1 March is day 31 + 29 + 1 = 61 in a leap year and 60 otherwise. 1752 counts as a full leap
    // year, with the dropped days included.
    struct Case
    {
        int y, m, d, dayOfYear;
    } cases[] = {{2024, 1, 1, 1}, {2024, 3, 1, 61}, {2023, 3, 1, 60}, {2024, 12, 31, 366}, {2023, 12, 31, 365},
                 {1752, 12, 31, 366}, {9999, 12, 31, 365}};
    for (const Case& c : cases)
        EXPECT_EQ(UDate(c.y, c.m, c.d).DayOfYear(), c.dayOfYear) << c.y << "-" << c.m << "-" << c.d;
}

TEST(UDateTest, DaysToAndAddDays)
{
    const UDate a(2024, 2, 28);
    const UDate b(2024, 3, 1);
    EXPECT_EQ(a.DaysTo(b), 2);
    // The sign follows the direction: negative when the argument is the earlier day.
    EXPECT_EQ(b.DaysTo(a), -2);
    ExpectDate(a.AddDays(1), 2024, 2, 29);
    ExpectDate(a.AddDays(2), 2024, 3, 1);
    ExpectDate(a.AddDays(-365), 2023, 2, 28);
    ExpectDate(UDate(2023, 12, 31).AddDays(1), 2024, 1, 1);
    EXPECT_EQ(a.GetJulian(), Jdn(2024, 2, 28)); // the receiver is unchanged
    // No test on the result: moving off the calendar is the caller's doing.
    EXPECT_EQ(UDate(1752, 9, 14).AddDays(-1).GetJulian(), 2361221);
    EXPECT_FALSE(UDate(1752, 9, 14).AddDays(-1).IsValid());
    // Signed overflow is undefined in C++, so the sum has to be formed in a way that wraps. This
    // pins the wrapped value.
    EXPECT_EQ(UDate(INT_MAX).AddDays(1).GetJulian(), INT_MIN); // wraps, never traps
}

TEST(UDateTest, AddMonthsClampsToTheTargetMonthAndCarriesYears)
{
    // The day is cut to the length of the target month: 31 January plus one month is 29 February
    // in 2024 and 28 in 2023. Years carry both ways, so January 2024 minus 13 months is December
    // 2022. A target outside the calendar gives the empty date, and the INT_MAX and INT_MIN rows
    // require that huge counts end there too.
    struct Case
    {
        Ymd from;
        int n;
        Ymd to; // {0,0,0}: the empty date
    } cases[] = {
        {{2024, 1, 31}, 1, {2024, 2, 29}},
        {{2023, 1, 31}, 1, {2023, 2, 28}},
        {{2024, 1, 15}, -1, {2023, 12, 15}},
        {{2023, 11, 15}, 25, {2025, 12, 15}},
        {{2024, 12, 31}, 1, {2025, 1, 31}},
        {{2024, 12, 15}, 12, {2025, 12, 15}},
        {{2024, 3, 31}, -1, {2024, 2, 29}},
        {{2024, 5, 31}, 1, {2024, 6, 30}},
        {{2024, 1, 15}, -12, {2023, 1, 15}},
        {{2024, 1, 15}, -13, {2022, 12, 15}},
        {{2024, 1, 15}, -25, {2021, 12, 15}},
        {{2024, 8, 31}, 0, {2024, 8, 31}},
        {{2000, 2, 29}, 12, {2001, 2, 28}},
        {{1752, 10, 1}, -1, {0, 0, 0}}, // 1 September 1752 is before the calendar
        {{1752, 10, 20}, -1, {1752, 9, 20}},
        {{9999, 12, 15}, 13, {0, 0, 0}}, // year 10001
        {{2024, 1, 15}, INT_MAX, {0, 0, 0}},
        {{2024, 1, 15}, INT_MIN, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        const UDate from(c.from.y, c.from.m, c.from.d);
        const UDate to = from.AddMonths(c.n);
        if (c.to.y == 0)
            EXPECT_EQ(to.GetJulian(), 0) << c.from.y << "-" << c.from.m << "-" << c.from.d << " + " << c.n;
        else
            ExpectDate(to, c.to.y, c.to.m, c.to.d);
        // The receiver must keep its day, as the result is a new date.
        EXPECT_EQ(from.GetJulian(), Jdn(c.from.y, static_cast<unsigned>(c.from.m), static_cast<unsigned>(c.from.d)));
    }
    // The year 10000 passes the field test: its day is stored but is not a
    // valid date.
    const UDate beyond = UDate(9999, 12, 15).AddMonths(1);
    // 15 January 10000 is 14 days after the first of that month, whose number is 5373485.
    EXPECT_EQ(beyond.GetJulian(), 5373485 + 14);
    EXPECT_FALSE(beyond.IsValid());
    // An empty date stays empty: its fields lie far before the calendar, so the shifted month is
    // refused as well.
    EXPECT_EQ(UDate().AddMonths(1).GetJulian(), 0);
}

TEST(UDateTest, AddYearsClampsTheLeapDay)
{
    // 29 February survives only when the target year is leap: minus 24 years reaches 2000 and
    // keeps it, minus 124 reaches 1900 and drops to the 28th. Results before September 1752 or
    // after year 10000 give the empty date.
    struct Case
    {
        Ymd from;
        int n;
        Ymd to;
    } cases[] = {
        {{2024, 2, 29}, 1, {2025, 2, 28}},  {{2024, 2, 29}, 4, {2028, 2, 29}},  {{2024, 2, 29}, -124, {1900, 2, 28}},
        {{2024, 2, 29}, -24, {2000, 2, 29}}, {{2023, 3, 14}, 1, {2024, 3, 14}}, {{1753, 1, 1}, -1, {0, 0, 0}},
        {{9999, 1, 1}, 2, {0, 0, 0}},        {{2024, 1, 1}, INT_MAX, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        const UDate to = UDate(c.from.y, c.from.m, c.from.d).AddYears(c.n);
        if (c.to.y == 0)
            EXPECT_EQ(to.GetJulian(), 0) << c.from.y << " + " << c.n;
        else
            ExpectDate(to, c.to.y, c.to.m, c.to.d);
    }
}

TEST(UDateTest, ComparisonsOrderByDay)
{
    // a2 is a separate object with the same day, so equality is tested on the value.
    const UDate a(2024, 3, 14), b(2024, 3, 15), a2(2024, 3, 14);
    EXPECT_TRUE(a == a2);
    EXPECT_FALSE(a != a2);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(a <= b);
    EXPECT_TRUE(a <= a2);
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(b >= a);
    EXPECT_FALSE(b < a);
    EXPECT_FALSE(a > a2);
}

// ------------------------------------------------------------------ Persian calendar

TEST(UDatePersianTest, KnownDatesBothWays)
{
    struct Case
    {
        Ymd gregorian;
        Ymd persian; // month 1-based
    } cases[] = {
        {{2024, 3, 20}, {1403, 1, 1}},   // Nowruz 1403
        {{2024, 3, 19}, {1402, 12, 29}}, // last day of a common year
        {{2023, 3, 21}, {1402, 1, 1}},
        {{2000, 1, 1}, {1378, 10, 11}},
        {{1979, 2, 11}, {1357, 11, 22}},
        {{2024, 9, 21}, {1403, 6, 31}}, // last 31-day month
        {{2024, 9, 22}, {1403, 7, 1}},
        {{2024, 3, 14}, {1402, 12, 24}},
    };
    for (const Case& c : cases)
    {
        const int j = Jdn(c.gregorian.y, static_cast<unsigned>(c.gregorian.m), static_cast<unsigned>(c.gregorian.d));
        const Ymd p = Persian(j);
        EXPECT_EQ(p.y, c.persian.y) << c.gregorian.y << "-" << c.gregorian.m << "-" << c.gregorian.d;
        EXPECT_EQ(p.m, c.persian.m) << c.gregorian.y << "-" << c.gregorian.m << "-" << c.gregorian.d;
        EXPECT_EQ(p.d, c.persian.d) << c.gregorian.y << "-" << c.gregorian.m << "-" << c.gregorian.d;
        // The conversion takes a month index from 0 while the table counts from 1, hence the
        // subtraction.
        EXPECT_EQ(UDate::PersianToJulian(c.persian.y, c.persian.m - 1, c.persian.d), j)
            << c.persian.y << "/" << c.persian.m << "/" << c.persian.d;
    }
    // The packed form: year * 65536 + month index * 256 + day.
    EXPECT_EQ(UDate::JulianToPersian(2460390), 1403 * 65536 + 0 * 256 + 1);
    // 11 Dey is in the tenth month, so index 9 is stored: 1378 * 65536 + 9 * 256 + 11 = 90310923.
    EXPECT_EQ(UDate::JulianToPersian(2451545), 1378 * 65536 + 9 * 256 + 11);
}

TEST(UDatePersianTest, RoundTripsAndMonthLengthsOverFourCenturies)
{
    const int from = Jdn(1800, 1, 1), to = Jdn(2200, 1, 1);
    // Begins one day early so that the first day of the loop has a predecessor to follow.
    Ymd previous = Persian(from - 1);
    // As in the Gregorian sweep, five failures end the loop, since one wrong month would disturb
    // many days after it.
    int failures = 0;
    for (int j = from; j < to && failures < 5; ++j)
    {
        const Ymd p = Persian(j);
        bool ok = UDate::PersianToJulian(p.y, p.m - 1, p.d) == j;
        // Each day follows the one before it.
        if (p.d == 1)
        {
            // On the first of a month, the day before carries the length of the month just ended.
            // The first six months have 31 days, the next five 30, and the last 29 or 30 in a leap
            // year.
            const int length = previous.d;
            const int expected =
                previous.m <= 6 ? 31 : previous.m <= 11 ? 30 : (UDate::IsLeapYearPersian(previous.y) ? 30 : 29);
            // The new month is either the next one in the same year, or month 1 after month 12
            // with the year raised by one.
            ok = ok && length == expected &&
                 ((p.m == previous.m + 1 && p.y == previous.y) || (p.m == 1 && previous.m == 12 && p.y == previous.y + 1));
        }
        else
        {
            ok = ok && p.y == previous.y && p.m == previous.m && p.d == previous.d + 1;
        }
        if (!ok)
        {
            ++failures;
            ADD_FAILURE() << "day " << j << ": " << p.y << "/" << p.m << "/" << p.d << " after " << previous.y << "/"
                          << previous.m << "/" << previous.d;
        }
        previous = p;
    }
}

TEST(UDatePersianTest, LeapYearsHaveThreeHundredSixtySixDays)
{
    int leaps = 0;
    for (int y = 1300; y < 1500; ++y)
    {
        // The distance between two New Year days is the year's length, which ties the conversion
        // to the leap rule without trusting either alone.
        const int length = UDate::PersianToJulian(y + 1, 0, 1) - UDate::PersianToJulian(y, 0, 1);
        EXPECT_EQ(length, UDate::IsLeapYearPersian(y) ? 366 : 365) << y;
        leaps += UDate::IsLeapYearPersian(y) ? 1 : 0;
    }
    // Eight leap years in every 33, near enough, over two centuries.
    EXPECT_GE(leaps, 47);
    // 200 * 8 / 33 is about 48.5, so the band from 47 to 50 allows for where in a cycle the two
    // centuries begin and end.
    EXPECT_LE(leaps, 50);
    EXPECT_TRUE(UDate::IsLeapYearPersian(1375));
    EXPECT_FALSE(UDate::IsLeapYearPersian(1402));
    // Years before the cycle's epoch use the floor-based modulo.
    const int length = UDate::PersianToJulian(100, 0, 1) - UDate::PersianToJulian(99, 0, 1);
    EXPECT_EQ(length, UDate::IsLeapYearPersian(99) ? 366 : 365);
}

TEST(UDatePersianTest, FloorQuotientAndModulo)
{
    EXPECT_EQ(UDateTestAccess::Div(7, 2), 3);
    // The quotient rounds down, not toward zero: -3.5 becomes -4. The remainder is then -7 + 8 =
    // 1, where C++'s own remainder would be -1.
    EXPECT_EQ(UDateTestAccess::Div(-7, 2), -4);
    EXPECT_EQ(UDateTestAccess::Mod(7, 2), 1);
    EXPECT_EQ(UDateTestAccess::Mod(-7, 2), 1);
    EXPECT_EQ(UDateTestAccess::Mod(-2820, 2820), 0);
}

// ------------------------------------------------------------------ UTime

TEST(UTimeTest, FieldsOutOfRangeGiveTheInvalidTime)
{
    // 12:34:56.789 is 43200000 + 2040000 + 56000 + 789 = 45296789 ms. One field out of range is
    // enough for 86400000, one past the last millisecond of the day; no field carries into the
    // next.
    struct Case
    {
        int h, m, s, ms;
        int value;
    } cases[] = {
        {0, 0, 0, 0, 0},
        {23, 59, 59, 999, 86399999},
        {12, 34, 56, 789, 45296789},
        {24, 0, 0, 0, 86400000},
        {-1, 0, 0, 0, 86400000},
        {0, 60, 0, 0, 86400000},
        {0, -1, 0, 0, 86400000},
        {0, 0, 60, 0, 86400000},
        {0, 0, 0, 1000, 86400000},
        {0, 0, 0, -1, 86400000},
        {INT_MIN, 0, 0, 0, 86400000},
    };
    for (const Case& c : cases)
    {
        const UTime t(c.h, c.m, c.s, c.ms);
        EXPECT_EQ(t.GetMSecond(), c.value) << c.h << ":" << c.m << ":" << c.s << "." << c.ms;
        EXPECT_EQ(t.IsValid(), c.value < 86400000);
        EXPECT_EQ(UTime::IsValid(c.h, c.m, c.s, c.ms), c.value < 86400000);
        // Unlike a refused date, a refused time does not keep its old value: the 5000 set here is
        // replaced by the invalid time.
        UTime set(5000);
        EXPECT_EQ(set.SetTime(c.h, c.m, c.s, c.ms), c.value < 86400000);
        EXPECT_EQ(set.GetMSecond(), c.value);
    }
    EXPECT_EQ(UTime().GetMSecond(), 0);
    EXPECT_EQ(UTime(86400000).IsValid(), false);
    EXPECT_EQ(UTime(86399999).IsValid(), true);
    UTime raw;
    raw.SetMSecond(1234);
    EXPECT_EQ(raw.GetMSecond(), 1234);
}

TEST(UTimeTest, PartsOfTheDay)
{
    // The invalid time is split like the others and gives hour 24. The hour is not wrapped to 0,
    // so code that prints it has to handle 24.
    struct Case
    {
        int value, h, m, s, ms;
    } cases[] = {
        {45296789, 12, 34, 56, 789},
        {0, 0, 0, 0, 0},
        {86399999, 23, 59, 59, 999},
        {86400000, 24, 0, 0, 0},
        {3599999, 0, 59, 59, 999},
        {3600000, 1, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        const UTime t(c.value);
        EXPECT_EQ(t.Hour(), c.h) << c.value;
        EXPECT_EQ(t.Minute(), c.m) << c.value;
        EXPECT_EQ(t.Second(), c.s) << c.value;
        EXPECT_EQ(t.MSecond(), c.ms) << c.value;
    }
}

TEST(UTimeTest, AddingWrapsWithinTheDay)
{
    // Results are taken modulo 86400000 and kept non-negative. 5000 + INT_MIN is -2147478648;
    // adding 25 days, 2160000000 ms, gives 12521352. The sum must not overflow for either extreme.
    struct Case
    {
        int from, n, to;
    } msCases[] = {
        {86399999, 1, 0},
        {0, -1, 86399999},
        {0, -86400000, 0},
        {0, 86400001, 1},
        {5000, INT_MIN, 12521352},
        {5000, INT_MAX, static_cast<int>((5000LL + INT_MAX) % 86400000)},
        {86400000, 0, 0}, // the invalid time wraps into the day
    };
    for (const Case& c : msCases)
        EXPECT_EQ(UTime(c.from).AddMSeconds(c.n).GetMSecond(), c.to) << c.from << " + " << c.n << " ms";

    // 2147483 s is the largest count whose milliseconds still fit an int: 2147483000 less 24 days
    // of 86400000 leaves 73883000.
    Case sCases[] = {
        {0, -1, 86399000},
        {86399000, 1, 0},
        {0, 86400, 0},
        {1000, -86401, 0},
        {500, -1, 86399500},
        {0, 2147483, 73883000},
        {0, -2147483, 12517000},
    };
    for (const Case& c : sCases)
        EXPECT_EQ(UTime(c.from).AddSeconds(c.n).GetMSecond(), c.to) << c.from << " + " << c.n << " s";

    const UTime t(23, 59, 59, 999);
    EXPECT_EQ(t.AddMSeconds(1).GetMSecond(), 0);
    EXPECT_EQ(t.GetMSecond(), 86399999); // unchanged
}

TEST(UTimeTest, DifferencesAndComparisons)
{
    EXPECT_EQ(UTime(1000).SecondsTo(UTime(2999)), 1);
    // 1999 ms counts as one whole second in either direction, so swapping the operands only
    // changes the sign.
    EXPECT_EQ(UTime(2999).SecondsTo(UTime(1000)), -1); // toward zero
    EXPECT_EQ(UTime(0).SecondsTo(UTime(86399999)), 86399);
    EXPECT_EQ(UTimeTestAccess::MSecondsTo(UTime(2999), UTime(1000)), -1999);

    const UTime a(1000), b(2000), a2(1000);
    EXPECT_TRUE(a == a2);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(a <= a2);
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(b >= a);
    EXPECT_FALSE(a > b);
}

// ------------------------------------------------------------------ UDateTime

TEST(UDateTimeTest, AddSecondsCarriesDays)
{
    // The seconds are split into whole days and a rest, and the rest may borrow or carry a day:
    // 90000 is one day and 3600 s. From 1 March 2024, three days and one second back lands on 26
    // February, since the leap day counts.
    struct Case
    {
        UDateTime from;
        int n;
        UDateTime to;
    } cases[] = {
        {At(2024, 3, 14, 23, 59, 59), 1, At(2024, 3, 15, 0, 0, 0)},
        {At(2024, 3, 14, 0, 0, 0, 500), -1, At(2024, 3, 13, 23, 59, 59, 500)},
        {At(2024, 3, 14, 10, 0, 0), 90000, At(2024, 3, 15, 11, 0, 0)},
        {At(2024, 3, 14, 10, 0, 0), -90000, At(2024, 3, 13, 9, 0, 0)},
        {At(2024, 3, 14, 10, 0, 0), 86400, At(2024, 3, 15, 10, 0, 0)},
        {At(2024, 3, 1, 0, 0, 0), -86400 * 3 - 1, At(2024, 2, 26, 23, 59, 59)},
        {At(2023, 12, 31, 23, 0, 0), 3600, At(2024, 1, 1, 0, 0, 0)},
        {At(2024, 3, 14, 10, 0, 0), 0, At(2024, 3, 14, 10, 0, 0)},
        // 2147483648 s are 24855 days and 11648 s.
        {At(2024, 3, 14, 12, 0, 0), INT_MIN, UDateTime(UDate(2024, 3, 14).AddDays(-24855), UTime(43200000 - 11648000))},
        // The invalid time counts as the next midnight.
        {UDateTime(UDate(2024, 3, 14), UTime(86400000)), 0, At(2024, 3, 15, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        const UDateTime got = c.from.AddSeconds(c.n);
        EXPECT_EQ(got.Date().GetJulian(), c.to.Date().GetJulian()) << c.n;
        EXPECT_EQ(got.Time().GetMSecond(), c.to.Time().GetMSecond()) << c.n;
    }
}

TEST(UDateTimeTest, PartsDifferencesAndValidity)
{
    const UDateTime v = At(2021, 3, 2, 13, 5, 9, 42);
    EXPECT_EQ(v.Year(), 2021);
    EXPECT_EQ(v.Month(), 3);
    EXPECT_EQ(v.Day(), 2);
    EXPECT_EQ(v.DayOfWeek(), 2);
    // 31 days of January, 28 of February and 2 of March make 61.
    EXPECT_EQ(v.DayOfYear(), 61);
    EXPECT_EQ(v.Hour(), 13);
    EXPECT_EQ(v.Minute(), 5);
    EXPECT_EQ(v.Second(), 9);
    EXPECT_EQ(v.MSecond(), 42);

    const UDateTime w = At(2021, 3, 4, 12, 5, 9, 41);
    EXPECT_EQ(v.DaysTo(w), 2);
    // The times of day differ by -3600001 ms, which is cut to -3600 s before the two days are
    // added. The answer is therefore 169200, although the true distance is 169199.999 s.
    EXPECT_EQ(v.SecondsTo(w), 2 * 86400 - 3600); // the millisecond short of a second truncates
    EXPECT_EQ(w.SecondsTo(v), -(2 * 86400 - 3600));

    ExpectDate(v.AddDays(30).Date(), 2021, 4, 1);
    ExpectDate(v.AddMonths(-3).Date(), 2020, 12, 2);
    ExpectDate(v.AddYears(3).Date(), 2024, 3, 2);
    // Moving by days, months or years touches only the date half.
    EXPECT_EQ(v.AddYears(3).Time(), v.Time());

    EXPECT_TRUE(v.IsValid());
    EXPECT_FALSE(UDateTime().IsValid());
    // Both halves must be valid: a good date with hour 24 fails, and so does a good time with a
    // date past the calendar.
    EXPECT_FALSE(UDateTime(UDate(2021, 3, 2), UTime(24, 0, 0, 0)).IsValid());
    EXPECT_FALSE(UDateTime(UDate(10000, 1, 1), UTime()).IsValid());

    UDateTime set;
    set.SetDate(UDate(2021, 3, 2));
    set.SetTime(UTime(1, 2, 3, 4));
    EXPECT_EQ(set.Date(), UDate(2021, 3, 2));
    EXPECT_EQ(set.Time(), UTime(1, 2, 3, 4));
}

TEST(UDateTimeTest, ComparisonsOrderByDateThenTime)
{
    // The earlier date has the later time of day, so an order that looked at the time first would
    // fail.
    const UDateTime a = At(2024, 3, 14, 23, 0, 0);
    const UDateTime b = At(2024, 3, 15, 1, 0, 0);
    const UDateTime c = At(2024, 3, 15, 2, 0, 0);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b < c);
    EXPECT_TRUE(a <= a);
    EXPECT_TRUE(c > a);
    EXPECT_TRUE(c >= b);
    EXPECT_FALSE(b < a);
    EXPECT_TRUE(a == At(2024, 3, 14, 23, 0, 0));
    EXPECT_TRUE(a != At(2024, 3, 14, 23, 0, 1));
    EXPECT_TRUE(a != At(2024, 3, 15, 23, 0, 0));
}

TEST(UDateTimeTest, FromStringReadsSixFields)
{
    // Date and time are judged separately: 30 February empties the date but keeps 10:00:00, and
    // hour 24 spoils the time but keeps the date. Widths such as %4d split digits that have no
    // separators, and a suppressed %*d takes up none of the six fields.
    struct Case
    {
        const char* text;
        const char* format;
        int julian; // -1: Jdn of the fields below
        Ymd date;
        int ms;
    } cases[] = {
        {"2021-03-02 13:05:09", "%d-%d-%d %d:%d:%d", -1, {2021, 3, 2}, 47109000},
        {"20210302130509", "%4d%2d%2d%2d%2d%2d", -1, {2021, 3, 2}, 47109000},
        {"2021-03-02", "%d-%d-%d %d:%d:%d", -1, {2021, 3, 2}, 0}, // missing fields read as 0
        {"2021-02-30 10:00:00", "%d-%d-%d %d:%d:%d", 0, {}, 36000000},
        {"2021-03-02 24:00:00", "%d-%d-%d %d:%d:%d", -1, {2021, 3, 2}, 86400000},
        {"2021-03-02 10:-1:00", "%d-%d-%d %d:%d:%d", -1, {2021, 3, 2}, 86400000},
        {"2021-03-02 10:00:60", "%d-%d-%d %d:%d:%d", -1, {2021, 3, 2}, 86400000},
        {"x", "%d-%d-%d %d:%d:%d", 0, {}, 0},
        {"7 2021-03-02", "%*d %d-%d-%d", -1, {2021, 3, 2}, 0},
    };
    for (const Case& c : cases)
    {
        // The result is a heap object owned by the caller, present even when the text matches
        // nothing.
        std::unique_ptr<UDateTime> v(UDateTime::FromString(c.text, c.format));
        ASSERT_NE(v, nullptr);
        const int julian =
            c.julian >= 0 ? c.julian : Jdn(c.date.y, static_cast<unsigned>(c.date.m), static_cast<unsigned>(c.date.d));
        EXPECT_EQ(v->Date().GetJulian(), julian) << c.text;
        EXPECT_EQ(v->Time().GetMSecond(), c.ms) << c.text;
    }
}

TEST(UDateTimeTest, FromStringRefusesFormatsThatWouldNotStoreInts)
{
    ScopedCaptureLog capture;
    // scanf writes through int pointers here, so a format must ask for at most six ints. These
    // would store text, a long, a float, a seventh value or a character count, or end in an
    // unfinished directive.
    const char* bad[] = {"%s", "%d-%d-%d %d:%d:%d %d", "%ld", "%f", "%d %n", "%"};
    for (const char* format : bad)
    {
        std::unique_ptr<UDateTime> v(UDateTime::FromString("2021 3 2 1 2 3 4", format));
        ASSERT_NE(v, nullptr) << format;
        // A refused format is not scanned at all: even the fields it could have read stay zero.
        EXPECT_EQ(v->Date().GetJulian(), 0) << format;
        EXPECT_EQ(v->Time().GetMSecond(), 0) << format;
    }
    EXPECT_EQ(capture.AssertCount("IsIntScanFormat(format)"), 6);

    std::unique_ptr<UDateTime> nullText(UDateTime::FromString(nullptr, "%d"));
    std::unique_ptr<UDateTime> nullFormat(UDateTime::FromString("2021", nullptr));
    // Null arguments raise a different report from bad formats, and still give an empty object
    // instead of null.
    EXPECT_EQ(capture.AssertCount("text && format"), 2);
    EXPECT_EQ(nullText->Date().GetJulian(), 0);
    EXPECT_EQ(nullFormat->Date().GetJulian(), 0);

    // "%%" and suppressed fields are fine.
    std::unique_ptr<UDateTime> percent(UDateTime::FromString("%2021-03-02", "%%%d-%d-%d"));
    // The doubled percent in the format matches the single one in front of the text.
    EXPECT_EQ(percent->Date(), UDate(2021, 3, 2));
}

TEST(UDateTimeToStringTest, Directives)
{
    const UDateTime v = At(2021, 3, 2, 13, 5, 9, 42); // a Tuesday
    // Fields are padded with zeros: two digits for most, three for the milliseconds, four for %Y.
    // The name and week directives in the brackets give no text.
    struct Case
    {
        const char* format;
        const char* text;
    } cases[] = {
        {"%Y-%m-%d %H:%M:%S.%u", "2021-03-02 13:05:09.042"},
        {"%y%m%d", "210302"},
        {"%I %p", "01 PM"},
        {"%w", "2"},
        {"[%A%a%B%b%j%W]", "[]"},
        {"no directives", "no directives"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(v, c.format), c.text) << c.format;

    EXPECT_EQ(Text(At(2021, 3, 2, 0, 30, 0), "%I %p"), "12 AM");
    EXPECT_EQ(Text(At(2021, 3, 2, 12, 30, 0), "%I %p"), "12 PM");
    EXPECT_EQ(Text(At(2021, 3, 2, 11, 59, 59), "%I %p"), "11 AM");
    // The printed weekday runs from 0 to 6 with Sunday as 0, while DayOfWeek returns 7 for Sunday.
    EXPECT_EQ(Text(At(2021, 3, 7, 0, 0, 0), "%w"), "0"); // Sunday
    EXPECT_EQ(Text(At(2021, 3, 6, 0, 0, 0), "%w"), "6"); // Saturday
    EXPECT_EQ(Text(At(2005, 1, 1, 0, 0, 0), "%y"), "05");
}

TEST(UDateTimeToStringTest, FieldsOutOfRangePrintQuestionMarks)
{
    const UDateTime invalidTime(UDate(2021, 3, 2), UTime(86400000)); // hour 24
    EXPECT_EQ(Text(invalidTime, "%H:%M:%S.%u"), "??:00:00.000");
    // %H rejects hour 24, but the 12-hour directives still read it, as 12 PM.
    EXPECT_EQ(Text(invalidTime, "%I %p"), "12 PM");
    // -1 h -1 min -1 s -1 ms: every part negative.
    EXPECT_EQ(Text(UDateTime(UDate(2021, 3, 2), UTime(-3661001)), "%H %I %M %S %u"), "?? ?? ?? ?? ???");

    EXPECT_EQ(Text(UDateTime(UDate(10000, 1, 1), UTime()), "%Y|%y"), "????|??");
    // The empty date is not refused: day 0 prints its real fields, and the two-digit year keeps
    // its sign.
    EXPECT_EQ(Text(UDateTime(UDate(0), UTime()), "%Y|%y|%m|%d"), "-4713|-13|11|24");

    char out[64];
    UDateTime().ToString("%Y/%m/%d", 2024, 13, 0, out);
    EXPECT_STREQ(out, "2024/?\?/?\?");
    UDateTime().ToString("%d", 2024, 1, 32, out);
    EXPECT_STREQ(out, "??");
}

TEST(UDateTimeToStringTest, UnknownDirectivesAreReportedAndSkipped)
{
    ScopedCaptureLog capture;
    const UDateTime v = At(2021, 3, 2, 13, 5, 9);
    EXPECT_EQ(Text(v, "a%qb"), "ab");
    EXPECT_EQ(Text(v, "100%%"), "100");
    EXPECT_EQ(Text(v, "%Y%"), "2021"); // a closing "%" ends the text
    EXPECT_EQ(capture.AssertCount("false"), 3);

    // An hour out of the clock's range is reported by %p and shown as AM.
    EXPECT_EQ(Text(UDateTime(UDate(2021, 3, 2), UTime(-3600000)), "%p"), "AM");
    // The count runs on from the three above, so this call adds exactly one report.
    EXPECT_EQ(capture.AssertCount("false"), 4);
}

TEST(UDateTimeToStringTest, PersianReadingOnlyWhenAskedAndSelected)
{
    const UDateTime nowruz = At(2024, 3, 20, 8, 0, 0);
    // Two conditions must hold for Persian output: the argument asks for it and the class-wide
    // calendar is set to it. The argument alone changes nothing.
    EXPECT_EQ(Text(nowruz, "%Y/%m/%d", true), "2024/03/20"); // Gregorian selected
    UStrConvertor::m_sCalendarType = ULocale::PERSIAN_CALENDAR;
    // The weekday stays 3, a Wednesday, as both calendars name the same day.
    EXPECT_EQ(Text(nowruz, "%Y/%m/%d %w", true), "1403/01/01 3");
    EXPECT_EQ(Text(nowruz, "%Y/%m/%d", false), "2024/03/20");
    char out[64];
    nowruz.ToString("%Y/%m/%d", out, true);
    EXPECT_STREQ(out, "1403/01/01");
    // Explicit fields are never converted; the weekday is the object's.
    nowruz.ToString("%Y/%m/%d %w %H", 1999, 12, 31, out);
    // Weekday 3 and hour 08 come from the object, not from 31 December 1999.
    EXPECT_STREQ(out, "1999/12/31 3 08");
    // Needed by later tests in the same process, which expect Gregorian text. The checks above are
    // non-fatal, so this line is reached even when one of them fails.
    UStrConvertor::m_sCalendarType = ULocale::GREGORIAN_CALENDAR;
}

TEST(UDateTimeToStringTest, AllocatedTextAlwaysHoldsTheWholeResult)
{
    const UDateTime v = At(2021, 3, 2, 13, 5, 9);
    EXPECT_EQ(v.ToString(nullptr, false), nullptr);
    // The buffer form has no return value to signal a null format, so the caller's text is simply
    // left as it was.
    char sentinel[] = "unchanged";
    v.ToString(nullptr, sentinel, false);
    EXPECT_STREQ(sentinel, "unchanged");

    // 200 "%Y" directives make 800 characters from a 400-character format.
    std::string format, expected;
    // Each directive is two characters and prints four, so an allocation sized by the format's
    // length would be too small.
    for (int i = 0; i < 200; ++i)
    {
        format += "%Y";
        expected += "2021";
    }
    EXPECT_EQ(Text(v, format.c_str()), expected);
    std::unique_ptr<char[]> shortText(v.ToString("%d", false));
    EXPECT_STREQ(shortText.get(), "02");
}

TEST(UDateTimeToStringTest, YearTexts)
{
    // 'Y' gives four digits and 'y' the last two, with a minus in front for negative years: -44
    // becomes "-0044" or "-44". Years of five digits print question marks in the same width.
    struct Case
    {
        int year;
        char which;
        const char* text;
    } cases[] = {
        {2024, 'Y', "2024"}, {2024, 'y', "24"},    {5, 'Y', "0005"},     {5, 'y', "05"},  {-44, 'Y', "-0044"},
        {-44, 'y', "-44"},   {10000, 'Y', "????"}, {-10000, 'y', "??"}, {9999, 'y', "99"},
    };
    for (const Case& c : cases)
    {
        char out[16];
        std::memset(out, 'x', sizeof(out));
        int length = -1;
        UDateTime::GetYearStr(out, length, c.year, c.which);
        // Fatal, because the length is used below as a size and as an index into the buffer.
        ASSERT_EQ(length, static_cast<int>(std::strlen(c.text))) << c.year << c.which;
        EXPECT_EQ(std::string(out, static_cast<size_t>(length)), c.text);
        // The caller has to place the terminator or go on writing at the returned length.
        EXPECT_EQ(out[length], 'x'); // no terminator
    }
    char out[8] = "abc";
    int length = 7;
    // An unknown selector leaves both the buffer and the length untouched, so a caller must not
    // take the old length for a new result.
    UDateTime::GetYearStr(out, length, 2024, 'q');
    EXPECT_EQ(length, 7);
    EXPECT_STREQ(out, "abc");
}
