/*
 * Checks the text that UStrConvertor produces for numbers, dates, times and SQL comparisons,
 * mostly by walking tables of inputs and expected strings. Fixed-point output is also compared
 * with a reference formatter over about sixty thousand generated doubles, and the SQL text is run
 * against an in-memory SQLite database. Date and time layout depends on static settings in
 * UStrConvertor, so the tests that change them hold a guard object that resets them on scope exit.
 * Output buffers are often filled with 'x' first, so that a missing write or terminator shows up
 * as a mismatch.
 */
#include "UStrConvertor.h"

#include "CaptureLogOutput.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// Puts the process-wide display settings back, whatever a test did to them.
struct ScopedStrConvertorSettings
{
    // Runs even when an ASSERT returns early from the test. The values are fixed, not saved at
    // construction, so a nested guard would reset to these and not to the settings of the outer
    // scope.
    ~ScopedStrConvertorSettings()
    {
        UStrConvertor::m_sDateFormat = ULocale::YEAR_AHEAD_FORMAT;
        UStrConvertor::m_sTimeFormat = ULocale::T24HOURS_FORMAT;
        UStrConvertor::m_sCalendarType = ULocale::GREGORIAN_CALENDAR;
    }
};

// Expected texts were computed with Python's decimal module: the exact
// binary value of the double, quantized with ROUND_HALF_UP (a result of only
// zeros after the point drops the minus sign).
struct NumberCase
{
    double x;
    // Decimals after the point in kFixedCases, but significant digits in kSignificantCases.
    int digits;
    const char* text;
};

// The sign is dropped only when decimals are printed: -0.001 with 2 decimals gives "0.00", while
// -0.4 with 0 decimals keeps it and gives "-0".
const NumberCase kFixedCases[] = {
    {3.14159, 2, "3.14"},
    {0.996, 2, "1.00"},
    {-0.001, 2, "0.00"},
    {-0.05, 2, "-0.05"},
    {2.5, 0, "3"},
    {7, 3, "7.000"},
    {-0.4, 0, "-0"},
    {2.675, 2, "2.67"}, // just below the half in binary
    {1.005, 2, "1.00"},
    {0.125, 2, "0.13"}, // an exact half rounds up
    {0.995, 2, "0.99"},
    {-1.5, 0, "-2"},
    {1e-11, 10, "0.0000000000"},
    {0.9, 10, "0.9000000000"}, // fraction digits beyond 32 bits
    {0.1 + 0.2, 10, "0.3000000000"},
    {123.4567890123, 10, "123.4567890123"},
    {0.99999999995, 10, "0.9999999999"},
    {2147483647.75, 1, "2147483647.8"},
    {-8.5e15, 2, "-8500000000000000.00"},
    {1e20, 1, "100000000000000000000.0"},
    {4.35, 1, "4.3"},
    {1.45, 1, "1.4"},
    {-0.0000000000499, 10, "0.0000000000"},
    {0.00000000005, 10, "0.0000000001"},
    {1.5, -3, "2"},            // decimals below 0 read as 0
    {1.5, 12, "1.5000000000"}, // and above 10 as 10
};

// Whole digits beyond the requested count turn into zeros, so 1234.5 with 3 digits is "1230". The
// number of decimals follows the size before rounding: 99.95 with 3 digits gets one decimal, and
// the carry then makes it "100.0", one digit more than asked for. Tiny values stop at ten
// decimals, so 1e-12 shows as zeros.
const NumberCase kSignificantCases[] = {
    {12.345, 3, "12.3"},
    {1234.5, 3, "1230"},
    {0.012345, 3, "0.0123"},
    {-1234.5, 3, "-1230"},
    {99.95, 3, "100.0"},
    {0.5, 2, "0.50"},
    {1.005, 3, "1.00"},
    {123456789.0, 2, "120000000"},
    {0.000123456, 4, "0.0001235"},
    {-0.0015, 1, "-0.002"},
    {2.675, 3, "2.67"},
    {1e-12, 3, "0.0000000000"},
    {65, 1, "70"},
};

// The fixed-point text as it was written before its digits were written by
// hand: the whole part through std::to_string, the fraction through printf.
std::string PrintfFixedText(double x, int decimals)
{
    // Goes up to 10^11 because the scaling below uses decimals + 1, which is at most 11.
    static constexpr uint64_t kTens[] = {1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull,
                                         10000000ull, 100000000ull, 1000000000ull, 10000000000ull,
                                         100000000000ull};
    if (!std::isfinite(x))
        x = 0;
    // Must come before the table is indexed: the sweep passes -1 and 12, and kTens[decimals] would
    // be out of range for both.
    decimals = decimals < 0 ? 0 : (decimals > 10 ? 10 : decimals);
    const double ax = std::fabs(x);
    std::string whole;
    uint64_t fraction = 0;
    // From 2^53 upwards a double has no fractional part, so the fraction stays 0 and no rounding
    // is needed. Larger values could also exceed the uint64_t used for the whole part in the other
    // branch.
    if (ax >= 9007199254740992.0)
    {
        // The largest double has 309 whole digits, so 400 bytes hold any finite value.
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.0f", ax);
        whole = buffer;
    }
    else
    {
        int exponent = 0;
        // frexp returns m in [0.5, 1), or 0 for zero, so m * 2^53 is a whole number and the cast
        // loses nothing. Once 53 is taken off the exponent, ax equals mantissa * 2^exponent
        // exactly.
        const double m = std::frexp(ax, &exponent);
        const auto mantissa = static_cast<uint64_t>(std::ldexp(m, 53));
        exponent -= 53;
        // Scales by one decimal more than requested, and that extra digit decides the rounding.
        // The product stays below 2^53 * 10^11, which is under 2^90 and fits in 128 bits.
        unsigned __int128 n = static_cast<unsigned __int128>(mantissa) * kTens[decimals + 1];
        // Shifting a 128-bit value by 128 or more is undefined, so very small inputs are set to 0
        // explicitly. For the smallest subnormal the exponent is -1126 here.
        n = exponent >= 0 ? n << exponent : (-exponent >= 128 ? 0 : n >> -exponent);
        // Rounds half up on the extra digit; the bits cut off by the shift cannot change the
        // outcome. 0.125 with 2 decimals gives n = 125, then 12 + 1 = 13, hence "0.13". 2.675 is
        // stored slightly low, so n = 2674, then 267, hence "2.67".
        n = n / 10 + (n % 10 >= 5 ? 1 : 0);
        whole = std::to_string(static_cast<uint64_t>(n / kTens[decimals]));
        fraction = static_cast<uint64_t>(n % kTens[decimals]);
    }
    // Tested after rounding, because -0.001 only becomes zero at 2 decimals. Negative zero never
    // gets a sign, since -0.0 < 0 is false.
    const bool negative = x < 0 && (decimals == 0 || !(whole == "0" && fraction == 0));
    std::string text(negative ? 1 : 0, '-');
    text.append(whole);
    if (decimals > 0)
    {
        char digits[32];
        // Zero padding keeps the place value: a fraction of 5 with 2 decimals must print as ".05"
        // and not ".5".
        std::snprintf(digits, sizeof digits, ".%0*llu", decimals, static_cast<unsigned long long>(fraction));
        text += digits;
    }
    return text;
}
} // namespace

TEST(StrConvertorNumberTest, FixedPointTextMatchesDecimalRounding)
{
    for (const auto& c : kFixedCases)
    {
        EXPECT_EQ(UStrConvertor::fToChar2(c.x, c.digits), c.text) << c.x << " " << c.digits;
        char out[64];
        // The sized overload has to return the caller's own buffer and hold the same text as the
        // string form.
        EXPECT_EQ(UStrConvertor::fToChar2(c.x, c.digits, sizeof out, out), out);
        EXPECT_STREQ(out, c.text);
    }
}

// Over doubles of every magnitude and sign (halves, values just below and
// above, whole numbers past 2^53, zeros of both signs), the fixed-point
// text equals the printf-written one for every number of decimals.
TEST(StrConvertorNumberTest, FixedPointTextEqualsThePrintfWrittenText)
{
    // A fixed seed repeats the same values from run to run, so a failure can be reproduced.
    std::mt19937_64 rng(91);
    std::vector<double> values{0.0, -0.0, 0.5, -0.5, 0.05, -0.0004, 9.995, 1e15, -1e16, 9007199254740992.0,
                               -9007199254740993.0, 1e300, -4.9e-324, 123456789.987654321};
    for (int i = 0; i < 20000; ++i)
    {
        // Powers of two from 2^-70 to 2^69, which reach both sides of the 2^53 branch in the
        // reference formatter.
        const double magnitude = std::ldexp(1.0, static_cast<int>(rng() % 140) - 70);
        const double v = static_cast<double>(rng() % 2000001) / 1000.0 * magnitude * (rng() % 2 ? -1 : 1);
        values.push_back(v);
        // The adjacent doubles on either side catch rounding that goes wrong by a single bit: next
        // to an exact half, one neighbour must round down and the other up.
        values.push_back(std::nextafter(v, 1e308));
        values.push_back(std::nextafter(v, -1e308));
    }
    // Decimals run from -1 to 12 so that both clamped ends are covered. Only 1e300, with 301 whole
    // digits, is long enough to reach the 255-character cut. ASSERT stops at the first mismatch,
    // which keeps one defect from printing thousands of failures.
    for (const double v : values)
        for (int decimals = -1; decimals <= 12; ++decimals)
            // The text form keeps at most 255 characters.
            ASSERT_EQ(UStrConvertor::fToChar2(v, decimals), PrintfFixedText(v, decimals).substr(0, 255))
                << v << " " << decimals;
}

TEST(StrConvertorNumberTest, SignificantDigitTextMatchesDecimalRounding)
{
    for (const auto& c : kSignificantCases)
    {
        EXPECT_EQ(UStrConvertor::fToChar1(c.x, static_cast<short>(c.digits)), c.text) << c.x << " " << c.digits;
        char out[64];
        EXPECT_EQ(UStrConvertor::fToChar1(c.x, static_cast<short>(c.digits), sizeof out, out), out);
        EXPECT_STREQ(out, c.text);
    }
}

TEST(StrConvertorNumberTest, OddInputsGiveFiniteTexts)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Infinity and NaN are written as zero, with the requested number of decimals.
    EXPECT_EQ(UStrConvertor::fToChar2(inf, 2), "0.00");
    EXPECT_EQ(UStrConvertor::fToChar2(nan, 0), "0");
    // Zero counts as one significant digit before the point, which leaves digits - 1 decimals: 3
    // digits give "0.00", 2 give "0.0" and 1 gives "0".
    EXPECT_EQ(UStrConvertor::fToChar1(0.0, 3), "0.00");
    EXPECT_EQ(UStrConvertor::fToChar1(-inf, 2), "0.0");
    EXPECT_EQ(UStrConvertor::fToChar1(nan, 1), "0");
    EXPECT_EQ(UStrConvertor::fToChar1(5e-324, 2), "0.0000000000");
    // Rounding the largest double up would overflow; it is shown as it is.
    EXPECT_EQ(UStrConvertor::fToChar1(1.7976931348623157e308, 1).substr(0, 4), "1797");
    EXPECT_EQ(UStrConvertor::fToChar1(2.5, 0), "3"); // at least one digit
}

TEST(StrConvertorNumberTest, SizedFormsCutAndRefuseNoBuffer)
{
    char out[8];
    std::memset(out, 'x', sizeof out);
    // The size includes the terminator, and the finished text is cut, not rounded again: "-3.1416"
    // in 5 bytes leaves "-3.1".
    EXPECT_EQ(UStrConvertor::fToChar2(-3.14159, 4, 5, out), out);
    EXPECT_STREQ(out, "-3.1");
    // A size of 0 or a null buffer returns nullptr, so callers can't use the result unchecked.
    EXPECT_EQ(UStrConvertor::fToChar2(1.0, 2, 0, out), nullptr);
    EXPECT_EQ(UStrConvertor::fToChar2(1.0, 2, 8, nullptr), nullptr);
    // Cutting can change the magnitude of a number: "1230" in 3 bytes becomes "12".
    EXPECT_EQ(UStrConvertor::fToChar1(1234.5, 3, 3, out), out);
    EXPECT_STREQ(out, "12");
}

TEST(StrConvertorNumberTest, ShortTextAndIntegers)
{
    struct Case
    {
        double x;
        const char* text;
    };
    const Case cases[] = {{0.5, "0.50"},       {12.345, "12.3"}, {1234.5, "1230"},  {0.05, "0.05"},
                          {0.0999995, "0.10"}, {3.0, "3.00"},    {123456.0, "1230"}};
    for (const auto& c : cases)
    {
        // fToChar takes no size, so the caller must supply room for four characters and the
        // terminator. The results match the three-digit text cut to four characters: 123456 would
        // be "123000" and appears as "1230".
        char out[5];
        EXPECT_EQ(UStrConvertor::fToChar(c.x, out), out);
        EXPECT_STREQ(out, c.text) << c.x;
    }
    EXPECT_EQ(UStrConvertor::IToChar(-305), "-305");
    EXPECT_EQ(UStrConvertor::IToChar(0), "0");
    // The smallest int has no positive counterpart, so a conversion that negated it as an int
    // would overflow.
    EXPECT_EQ(UStrConvertor::IToChar(std::numeric_limits<int>::min()), "-2147483648");
}

TEST(StrConvertorDateTest, BuildWeekDay)
{
    struct Case
    {
        short days;
        const char* text;
    };
    // Weeks and days come from dividing by 7 with truncation toward zero: 40 is 5 weeks and 5
    // days, and -1 is 0 weeks and -1 day. The text is empty as soon as the weeks turn negative, at
    // -7, or need a fourth digit, at 7000.
    const Case cases[] = {{40, "5w5d"}, {6, "0w6d"},      {0, "0w0d"}, {-1, "0w-1d"}, {-6, "0w-6d"},
                          {-7, ""},     {6999, "999w6d"}, {7000, ""},  {32767, ""}};
    for (const auto& c : cases)
    {
        char out[16];
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(UStrConvertor::BuildWeekDay(c.days, out), out);
        EXPECT_STREQ(out, c.text) << c.days;
    }
}

TEST(StrConvertorDateTest, BuildDateInEveryOrderWidthAndSeparator)
{
    ScopedStrConvertorSettings restore;
    struct Case
    {
        ULocale::SHORT_DATE_FORMAT format;
        DATE_STR_YEARNUM year;
        ULocale::DATE_SEPARATOR separator;
        ULocale::CALENDAR_TYPE calendar;
        const char* text;
    };
    // The two-digit year is the end of the year in the chosen calendar, so 1398 shows as 98. A
    // separator value outside the enum's handled ones comes out as a slash, while the simple date
    // format gives an empty text.
    const Case cases[] = {
        {ULocale::YEAR_AHEAD_FORMAT, DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR, ULocale::GREGORIAN_CALENDAR,
         "2020/01/02"},
        {ULocale::YEAR_AHEAD_FORMAT, DATE_STR_YEAR2, ULocale::SLASH_SEPARATOR, ULocale::GREGORIAN_CALENDAR, "20/01/02"},
        {ULocale::MONTH_AHEAD_FORMAT, DATE_STR_YEAR4, ULocale::MINUS_SEPARATOR, ULocale::GREGORIAN_CALENDAR,
         "01-02-2020"},
        {ULocale::DAY_AHEAD_FORMAT, DATE_STR_YEAR2, ULocale::POINT_SEPARATOR, ULocale::GREGORIAN_CALENDAR, "02.01.20"},
        {ULocale::DAY_AHEAD_FORMAT, DATE_STR_YEAR4, static_cast<ULocale::DATE_SEPARATOR>(7),
         ULocale::GREGORIAN_CALENDAR, "02/01/2020"},
        // 2 January 2020 is 12 Dey 1398.
        {ULocale::YEAR_AHEAD_FORMAT, DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR, ULocale::PERSIAN_CALENDAR, "1398/10/12"},
        {ULocale::DAY_AHEAD_FORMAT, DATE_STR_YEAR2, ULocale::MINUS_SEPARATOR, ULocale::PERSIAN_CALENDAR, "12-10-98"},
        {ULocale::YEAR_AHEAD_SIMPLE_FORMAT, DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR, ULocale::GREGORIAN_CALENDAR, ""},
    };
    for (const auto& c : cases)
    {
        UStrConvertor::m_sDateFormat = c.format;
        UStrConvertor::m_sCalendarType = c.calendar;
        char out[32];
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(UStrConvertor::BuildDate(UDate(2020, 1, 2), out, c.year, c.separator), out);
        EXPECT_STREQ(out, c.text) << c.format << " " << c.year << " " << c.separator << " " << c.calendar;
        std::memset(out, 'x', sizeof out);
        // The same date goes through all three overloads, and each must follow the static settings
        // in the same way.
        UStrConvertor::BuildDate(short(2020), short(1), short(2), out, c.year, c.separator);
        EXPECT_STREQ(out, c.text);
        std::memset(out, 'x', sizeof out);
        // Packed form: the year starts at bit 16, the month at bit 8 and the day fills the low
        // byte, so 2 January 2020 is 0x07E40102.
        UStrConvertor::BuildDate((2020 << 16) | (1 << 8) | 2, out, c.year, c.separator);
        EXPECT_STREQ(out, c.text);
    }

    UStrConvertor::m_sDateFormat = ULocale::YEAR_AHEAD_FORMAT;
    UStrConvertor::m_sCalendarType = ULocale::PERSIAN_CALENDAR;
    char out[32] = "x";
    // Nowruz 1403 fell on 20 March 2024.
    UStrConvertor::BuildDate(UDate(2024, 3, 20), out, DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR);
    EXPECT_STREQ(out, "1403/01/01");

    // Invalid dates give empty texts.
    std::strcpy(out, "x");
    UStrConvertor::BuildDate(UDate(), out, DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR);
    EXPECT_STREQ(out, "");
    std::strcpy(out, "x");
    // The fields are checked as a Gregorian date even though the Persian calendar is still set:
    // 2021 is not a leap year, so 29 February is refused. The 'x' written beforehand proves that
    // the buffer is really emptied.
    UStrConvertor::BuildDate(short(2021), short(2), short(29), out, DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR);
    EXPECT_STREQ(out, "");
    std::strcpy(out, "x");
    UStrConvertor::BuildDate((2020 << 16) | (13 << 8) | 1, out, DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR);
    EXPECT_STREQ(out, "");
    // A null buffer is tolerated and handed back as the null result.
    EXPECT_EQ(UStrConvertor::BuildDate(UDate(2020, 1, 2), nullptr, DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR), nullptr);
}

TEST(StrConvertorDateTest, BuildDateTimeOfAValue)
{
    ScopedStrConvertorSettings restore;
    struct Case
    {
        ULocale::SHORT_DATE_FORMAT format;
        ULocale::TIME_FORMAT clock;
        ULocale::CALENDAR_TYPE calendar;
        int hour;
        const char* text;
    };
    // Both 12-hour formats put AM or PM after the time here, whichever of the two is set.
    const Case cases[] = {
        {ULocale::YEAR_AHEAD_FORMAT, ULocale::T24HOURS_FORMAT, ULocale::GREGORIAN_CALENDAR, 13, "2020/01/02 13:04:05"},
        {ULocale::YEAR_AHEAD_FORMAT, ULocale::T12HOURS_FORMAT_BEHIND, ULocale::GREGORIAN_CALENDAR, 13,
         "2020/01/02 01:04:05PM"},
        {ULocale::MONTH_AHEAD_FORMAT, ULocale::T12HOURS_FORMAT_AHEAD, ULocale::GREGORIAN_CALENDAR, 9,
         "01/02/2020 09:04:05AM"},
        {ULocale::DAY_AHEAD_FORMAT, ULocale::T24HOURS_FORMAT, ULocale::PERSIAN_CALENDAR, 23, "12/10/1398 23:04:05"},
    };
    for (const auto& c : cases)
    {
        UStrConvertor::m_sDateFormat = c.format;
        UStrConvertor::m_sTimeFormat = c.clock;
        UStrConvertor::m_sCalendarType = c.calendar;
        char out[64];
        std::memset(out, 'x', sizeof out);
        const UDateTime value(UDate(2020, 1, 2), UTime(c.hour, 4, 5, 0));
        EXPECT_EQ(UStrConvertor::BuildDateTime(value, out, DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR), out);
        EXPECT_STREQ(out, c.text);
    }
    // An invalid date leaves only the time.
    UStrConvertor::m_sTimeFormat = ULocale::T24HOURS_FORMAT;
    char out[64];
    UStrConvertor::BuildDateTime(UDateTime(UDate(), UTime(1, 2, 3, 0)), out, DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR);
    // The space between date and time is written even when the date part is empty.
    EXPECT_STREQ(out, " 01:02:03");
}

TEST(StrConvertorDateTest, BuildDateTimeOfFields)
{
    ScopedStrConvertorSettings restore;
    struct Case
    {
        ULocale::SHORT_DATE_FORMAT format;
        ULocale::TIME_FORMAT clock;
        ULocale::CALENDAR_TYPE calendar;
        int hour;
        const char* text;
    };
    // This overload takes neither a year width nor a separator; it writes four-digit years and
    // slashes.
    const Case cases[] = {
        {ULocale::YEAR_AHEAD_FORMAT, ULocale::T24HOURS_FORMAT, ULocale::GREGORIAN_CALENDAR, 13, "2020/01/02 13:04:05"},
        {ULocale::MONTH_AHEAD_FORMAT, ULocale::T24HOURS_FORMAT, ULocale::GREGORIAN_CALENDAR, 13, "01/02/2020 13:04:05"},
        {ULocale::DAY_AHEAD_FORMAT, ULocale::T12HOURS_FORMAT_BEHIND, ULocale::GREGORIAN_CALENDAR, 13,
         "02/01/2020 01:04:05PM"},
        // The 12-hour clock shows noon as 00, from hour % 12.
        {ULocale::YEAR_AHEAD_FORMAT, ULocale::T12HOURS_FORMAT_AHEAD, ULocale::GREGORIAN_CALENDAR, 12,
         "2020/01/02 00:04:05PM"},
        {ULocale::YEAR_AHEAD_FORMAT, ULocale::T12HOURS_FORMAT_AHEAD, ULocale::GREGORIAN_CALENDAR, 0,
         "2020/01/02 00:04:05AM"},
        {ULocale::YEAR_AHEAD_FORMAT, ULocale::T24HOURS_FORMAT, ULocale::PERSIAN_CALENDAR, 13, "1398/10/12 13:04:05"},
        {ULocale::MONTH_AHEAD_FORMAT, ULocale::T24HOURS_FORMAT, ULocale::PERSIAN_CALENDAR, 13, "10/12/1398 13:04:05"},
        {ULocale::DAY_AHEAD_SIMPLE_FORMAT, ULocale::T24HOURS_FORMAT, ULocale::GREGORIAN_CALENDAR, 13, "untouched"},
    };
    for (const auto& c : cases)
    {
        UStrConvertor::m_sDateFormat = c.format;
        UStrConvertor::m_sTimeFormat = c.clock;
        UStrConvertor::m_sCalendarType = c.calendar;
        // Preloaded with a word because a date format this overload doesn't handle leaves the
        // buffer as it was. BuildDate differs: it writes an empty text for the simple format it is
        // tested with.
        char out[64] = "untouched";
        EXPECT_EQ(UStrConvertor::BuildDateTime(2020, 1, 2, c.hour, 4, 5, out), out);
        EXPECT_STREQ(out, c.text) << c.format << " " << c.clock << " " << c.calendar << " " << c.hour;
    }
}

TEST(StrConvertorDateTest, TimeAndStamps)
{
    ScopedStrConvertorSettings restore;
    char out[32];
    EXPECT_EQ(UStrConvertor::BuildTime(UTime(13, 4, 5, 0), out, sizeof out), out);
    // BuildTime starts its text with a space, which counts towards the size: 5 bytes hold " 13:"
    // and the terminator.
    EXPECT_STREQ(out, " 13:04:05");
    UStrConvertor::BuildTime(UTime(13, 4, 5, 0), out, 5);
    EXPECT_STREQ(out, " 13:");
    UStrConvertor::m_sTimeFormat = ULocale::T12HOURS_FORMAT_BEHIND;
    UStrConvertor::BuildTime(UTime(13, 4, 5, 0), out, sizeof out);
    // Unlike BuildDateTime, BuildTime adds no AM or PM, so 01:04:05 and 13:04:05 look the same on
    // the 12-hour clock.
    EXPECT_STREQ(out, " 01:04:05");

    const UDateTime value(UDate(2020, 1, 2), UTime(13, 4, 5, 0));
    UStrConvertor::m_sCalendarType = ULocale::PERSIAN_CALENDAR;
    // The last argument decides whether the calendar setting applies; with false the stamp stays
    // Gregorian although Persian is set. The hours stay on the 24-hour clock even though the
    // 12-hour format is still active from above.
    EXPECT_EQ(UStrConvertor::DateTimeToString(value, out, sizeof out, false), out);
    EXPECT_STREQ(out, "20200102130405");
    UStrConvertor::DateTimeToString(value, out, sizeof out, true);
    EXPECT_STREQ(out, "13981012130405");
    UStrConvertor::DateTimeToString(value, out, 5, false);
    EXPECT_STREQ(out, "2020");
    UStrConvertor::DateTimeToString(UDateTime(), out, sizeof out, false);
    EXPECT_STREQ(out, "");

    // Nine bytes are the exact fit: eight digits and the terminator.
    EXPECT_EQ(UStrConvertor::DateToString(UDate(2020, 1, 2), out, 9, true), out);
    EXPECT_STREQ(out, "13981012");
    UStrConvertor::DateToString(UDate(2020, 1, 2), out, sizeof out, false);
    EXPECT_STREQ(out, "20200102");
    UStrConvertor::DateToString(UDate(), out, sizeof out, false);
    EXPECT_STREQ(out, "");
}

TEST(StrConvertorDateTest, DateToStringReportsASmallBufferAndStaysInside)
{
    ScopedCaptureLog capture;
    // Allocated on the heap at exactly the size passed in, so a memory checker can notice a write
    // past the end.
    std::unique_ptr<char[]> small(new char[5]);
    UStrConvertor::DateToString(UDate(2020, 1, 2), small.get(), 5, false);
    EXPECT_STREQ(small.get(), "2020");
    // The short length is reported once through the assertion log, yet the call still writes the
    // text that fits.
    EXPECT_EQ(capture.AssertCount("len >= 9"), 1);
    EXPECT_EQ(UStrConvertor::GetDateFormat(), UStrConvertor::m_sDateFormat);
}

TEST(StrConvertorTextTest, BlankTexts)
{
    EXPECT_TRUE(UStrConvertor::IsBlankString(nullptr));
    EXPECT_TRUE(UStrConvertor::IsBlankString(""));
    EXPECT_TRUE(UStrConvertor::IsBlankString("   "));
    // Only the space character counts as blank; a tab makes the text non-blank, and TrimLeftSpace
    // stops at a tab too.
    EXPECT_FALSE(UStrConvertor::IsBlankString(" \t "));
    EXPECT_FALSE(UStrConvertor::IsBlankString("  a"));
    EXPECT_STREQ(UStrConvertor::TrimLeftSpace("  a b "), "a b ");
    EXPECT_STREQ(UStrConvertor::TrimLeftSpace("\ta"), "\ta");
}

TEST(StrConvertorTextTest, FieldEqualToTexts)
{
    EXPECT_EQ(UStrConvertor::FieldEqualTo("NAME", "O'Neil"), "NAME='O''Neil'");
    // The cast picks the text overload, since a bare nullptr names no type. Null and the empty
    // text give the same comparison.
    EXPECT_EQ(UStrConvertor::FieldEqualTo("NAME", static_cast<const char*>(nullptr)), "NAME=''");
    EXPECT_EQ(UStrConvertor::FieldEqualTo("NAME", ""), "NAME=''");
    EXPECT_EQ(UStrConvertor::FieldEqualTo("AGE", -42), "AGE=-42");
    EXPECT_EQ(UStrConvertor::FieldEqualTo("W", 1.5f), "W=1.5000000");
    // 0.1f is slightly above 0.1 when widened to double; seven decimals are few enough to hide the
    // difference.
    EXPECT_EQ(UStrConvertor::FieldEqualTo("W", 0.1f), "W=0.1000000");
}

TEST(StrConvertorTextTest, FieldEqualToKeepsQuotesInsideTheSqlLiteral)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // sqlite3_close returns SQLITE_BUSY while a statement is open, so the prepared statements are
    // finalized before this runs.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(db, sqlite3_close);
    const char* names[] = {"O'Neil", "x' OR '1'='1", "'", "''", "plain", "a'; DROP TABLE t; --"};
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t(NAME TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
    for (const char* name : names)
    {
        sqlite3_stmt* insert = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?)", -1, &insert, nullptr), SQLITE_OK);
        // Binding stores the raw text without FieldEqualTo, so the queries below are compared with
        // data that does not depend on its quoting. Parameter indexes start at 1, and
        // SQLITE_TRANSIENT makes SQLite take its own copy.
        sqlite3_bind_text(insert, 1, name, -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_finalize(insert);
    }
    for (const char* name : names)
    {
        // For the second name the condition must read NAME='x'' OR ''1''=''1'. If a quote ended
        // the literal early, the OR would match all the rows, which the row count of 1 would
        // catch.
        const std::string sql = "SELECT NAME FROM t WHERE " + UStrConvertor::FieldEqualTo("NAME", name);
        sqlite3_stmt* select = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr), SQLITE_OK) << sql;
        int rows = 0;
        while (sqlite3_step(select) == SQLITE_ROW)
        {
            ++rows;
            EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)), name);
        }
        sqlite3_finalize(select);
        EXPECT_EQ(rows, 1) << sql;
    }
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    // All six names must still be stored after the queries, including the one that contains DROP
    // TABLE.
    EXPECT_EQ(sqlite3_column_int(count, 0), 6);
    sqlite3_finalize(count);
}
