/*
 * Pins the text forms of dates and times: separated dates, 12- and 24-hour times, compact stamps,
 * week-and-day counts, format patterns, and the splitting of a typed date back into numbers.
 * Builders that return a char pointer hand over ownership, which Take accepts and copies into a
 * string; other helpers write into a buffer given by the test. Date order, clock form and display
 * calendar are class-wide settings rather than arguments, so tests that change them hold a
 * ScopedConvertorSettings. Many buffers are filled with a marker first, to tell an empty result
 * from an untouched one.
 */
#include "CaptureLogOutput.h"
#include "NLSTranslate.h"
#include "ScopedNlsTable.h"
#include "UDateConvertor.h"
#include "UStrConvertor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

// Each member only forwards, with no checks of its own, so null pointers and short lengths reach
// the converter exactly as a test passes them.
class UDateConvertorTestAccess
{
public:
    static void DateToString(const UDate& date, char* out, int length) { UDateConvertor::DateToString(date, out, length); }
    static void GetDateFormatString(char* out, ULocale::SHORT_DATE_FORMAT format, DATE_STR_YEARNUM year_num,
                                    ULocale::DATE_SEPARATOR separator)
    {
        UDateConvertor::GetDateFormatString(out, format, year_num, separator);
    }
    static int GetDateFormatExampleStr(char* out, int length)
    {
        return UDateConvertor::GetDateFormatExampleStr(out, length);
    }
    static bool IsDigitalString(const char* text) { return UDateConvertor::IsDigitalString(text); }
    static bool IsValidDateString(const char* text, ULocale::SHORT_DATE_FORMAT format,
                                  ULocale::DATE_SEPARATOR separator, int& year, int& month, int& day,
                                  bool* digitFlags, std::string* parts)
    {
        return UDateConvertor::IsValidDateString(text, format, separator, year, month, day, digitFlags, parts);
    }
};

namespace
{
using Access = UDateConvertorTestAccess;

// Owns a text built for the caller.
std::string Take(char* text)
{
    // The array form frees with delete[], so the text must come from new[]. A null result becomes
    // a visible marker, because building a std::string from null is undefined.
    std::unique_ptr<char[]> owned(text);
    return owned ? std::string(owned.get()) : std::string("<null>");
}

// Year in the high bits, month and day in eight bits each: 2024-03-14 is 2024 * 65536 + 3 * 256 +
// 14 = 132645646. Nothing is checked, so impossible fields can be packed on purpose.
int Pack(int y, int m, int d)
{
    return (y << 16) | (m << 8) | d;
}

// Puts the class-wide settings back, whatever a test did to them.
struct ScopedConvertorSettings
{
    // Sets fixed defaults rather than the values found on entry. As a destructor it also runs when
    // a fatal assertion leaves the test early.
    ~ScopedConvertorSettings()
    {
        UDateConvertor::m_sDateFormat = ULocale::YEAR_AHEAD_FORMAT;
        UDateConvertor::m_sTimeFormat = ULocale::T24HOURS_FORMAT;
        UStrConvertor::m_sCalendarType = ULocale::GREGORIAN_CALENDAR;
    }
};
} // namespace

TEST(UDateConvertorTest, PackedDates)
{
    EXPECT_EQ(UDateConvertor::int_to_date(Pack(2024, 3, 14)), UDate(2024, 3, 14));
    // An impossible date, one of the days dropped in September 1752 and a zero word all give day
    // number 0, the empty date.
    EXPECT_EQ(UDateConvertor::int_to_date(Pack(2024, 2, 30)).GetJulian(), 0);
    EXPECT_EQ(UDateConvertor::int_to_date(Pack(1752, 9, 13)).GetJulian(), 0);
    EXPECT_EQ(UDateConvertor::int_to_date(0).GetJulian(), 0);
    EXPECT_TRUE(UDateConvertor::valid_date(Pack(2024, 2, 29)));
    EXPECT_FALSE(UDateConvertor::valid_date(Pack(2023, 2, 29)));
    // Only the fields are tested here. BuildDate is stricter and returns null for the same year
    // 10000 in the next test.
    EXPECT_TRUE(UDateConvertor::valid_date(Pack(10000, 1, 1))); // the field test's upper bound
    EXPECT_FALSE(UDateConvertor::valid_date(Pack(2024, 13, 1)));
}

TEST(UDateConvertorTest, BuildDateFollowsOrderYearWidthAndSeparator)
{
    ScopedConvertorSettings restore;
    // Order comes from the class-wide setting, width and separator from the arguments. An unknown
    // separator such as 9 falls back to the slash, while an order without a layout gives an empty
    // text and not null.
    struct Case
    {
        ULocale::SHORT_DATE_FORMAT order;
        DATE_STR_YEARNUM width;
        ULocale::DATE_SEPARATOR separator;
        const char* text;
    } cases[] = {
        {ULocale::YEAR_AHEAD_FORMAT, DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR, "2024/03/14"},
        {ULocale::MONTH_AHEAD_FORMAT, DATE_STR_YEAR4, ULocale::MINUS_SEPARATOR, "03-14-2024"},
        {ULocale::DAY_AHEAD_FORMAT, DATE_STR_YEAR2, ULocale::POINT_SEPARATOR, "14.03.24"},
        {ULocale::YEAR_AHEAD_FORMAT, DATE_STR_YEAR2, ULocale::MINUS_SEPARATOR, "24-03-14"},
        {ULocale::DAY_AHEAD_FORMAT, DATE_STR_YEAR4, static_cast<ULocale::DATE_SEPARATOR>(9), "14/03/2024"},
        {ULocale::YEAR_AHEAD_SIMPLE_FORMAT, DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR, ""}, // no order of its own
    };
    for (const Case& c : cases)
    {
        UDateConvertor::m_sDateFormat = c.order;
        EXPECT_EQ(Take(UDateConvertor::BuildDate(UDate(2024, 3, 14), c.width, c.separator)), c.text);
        // The casts to short pick the three-field overload. All three overloads must give the same
        // text for the same day.
        EXPECT_EQ(Take(UDateConvertor::BuildDate(short(2024), short(3), short(14), c.width, c.separator)), c.text);
        EXPECT_EQ(Take(UDateConvertor::BuildDate(Pack(2024, 3, 14), c.width, c.separator)), c.text);
    }

    UDateConvertor::m_sDateFormat = ULocale::YEAR_AHEAD_FORMAT;
    // A date that cannot be shown gives null, which callers must tell apart from the empty text of
    // an unknown order.
    EXPECT_EQ(UDateConvertor::BuildDate(UDate(), DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR), nullptr);
    EXPECT_EQ(UDateConvertor::BuildDate(UDate(10000, 1, 1), DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR), nullptr);
    EXPECT_EQ(UDateConvertor::BuildDate(short(2023), short(2), short(29), DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR),
              nullptr);
    EXPECT_EQ(UDateConvertor::BuildDate(short(10000), short(1), short(1), DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR),
              nullptr);
    EXPECT_EQ(UDateConvertor::BuildDate(Pack(1752, 9, 1), DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR), nullptr);

    // Shown in the Persian calendar when that is selected for display.
    UStrConvertor::m_sCalendarType = ULocale::PERSIAN_CALENDAR;
    // Only the calendar reading changes; order, year width and separator apply as before.
    EXPECT_EQ(Take(UDateConvertor::BuildDate(UDate(2024, 3, 14), DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR)),
              "1402/12/24");
}

TEST(UDateConvertorTest, TimesAndDateTimes)
{
    ScopedConvertorSettings restore;
    const UDateTime afternoon(UDate(2024, 3, 14), UTime(13, 5, 9, 0));
    const UDateTime midnight(UDate(2024, 3, 14), UTime(0, 0, 0, 0));

    // The leading space is part of the time text. It also remains in the combined form below when
    // the date is empty.
    EXPECT_EQ(Take(UDateConvertor::BuildTime(afternoon.Time())), " 13:05:09");
    EXPECT_EQ(Take(UDateConvertor::BuildDateTime(afternoon, DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR)),
              "2024/03/14 13:05:09");
    EXPECT_EQ(Take(UDateConvertor::BuildDateTime(UDateTime(UDate(), afternoon.Time()), DATE_STR_YEAR4,
                                                 ULocale::SLASH_SEPARATOR)),
              " 13:05:09");

    // On the 12-hour clock hour 13 prints as 01 and hour 0 as 12. The time alone carries no
    // marker, while the combined form appends AM or PM without a space.
    UDateConvertor::m_sTimeFormat = ULocale::T12HOURS_FORMAT_BEHIND;
    EXPECT_EQ(Take(UDateConvertor::BuildTime(afternoon.Time())), " 01:05:09"); // no marker
    EXPECT_EQ(Take(UDateConvertor::BuildTime(midnight.Time())), " 12:00:00");
    EXPECT_EQ(Take(UDateConvertor::BuildDateTime(afternoon, DATE_STR_YEAR2, ULocale::POINT_SEPARATOR)),
              "24.03.14 01:05:09PM");
    EXPECT_EQ(Take(UDateConvertor::BuildDateTime(midnight, DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR)),
              "2024/03/14 12:00:00AM");
}

TEST(UDateConvertorTest, BuildDateTimeFromFields)
{
    ScopedConvertorSettings restore;
    // This overload takes plain integers and no width or separator: it prints a slash and the
    // whole year. Its 12-hour clock differs from the UDateTime overload, which prints midnight as
    // 12.
    struct Case
    {
        ULocale::SHORT_DATE_FORMAT order;
        ULocale::TIME_FORMAT clock;
        int hour;
        const char* text;
    } cases[] = {
        {ULocale::YEAR_AHEAD_FORMAT, ULocale::T24HOURS_FORMAT, 13, "2020/01/02 13:04:05"},
        {ULocale::MONTH_AHEAD_FORMAT, ULocale::T24HOURS_FORMAT, 13, "01/02/2020 13:04:05"},
        {ULocale::DAY_AHEAD_FORMAT, ULocale::T24HOURS_FORMAT, 13, "02/01/2020 13:04:05"},
        {ULocale::YEAR_AHEAD_FORMAT, ULocale::T12HOURS_FORMAT_AHEAD, 13, "2020/01/02 01:04:05PM"},
        // Noon and midnight print 00 on this form's 12-hour clock.
        {ULocale::YEAR_AHEAD_FORMAT, ULocale::T12HOURS_FORMAT_AHEAD, 12, "2020/01/02 00:04:05PM"},
        {ULocale::YEAR_AHEAD_FORMAT, ULocale::T12HOURS_FORMAT_AHEAD, 0, "2020/01/02 00:04:05AM"},
        {ULocale::DAY_AHEAD_SIMPLE_FORMAT, ULocale::T12HOURS_FORMAT_AHEAD, 13, ""},
    };
    for (const Case& c : cases)
    {
        UDateConvertor::m_sDateFormat = c.order;
        UDateConvertor::m_sTimeFormat = c.clock;
        EXPECT_EQ(Take(UDateConvertor::BuildDateTime(2020, 1, 2, c.hour, 4, 5)), c.text);
    }
    // Fields are printed as given, even out of range.
    UDateConvertor::m_sDateFormat = ULocale::YEAR_AHEAD_FORMAT;
    UDateConvertor::m_sTimeFormat = ULocale::T24HOURS_FORMAT;
    // The smallest int is written as a difference because 2147483648 does not fit an int. It gives
    // the widest year, 11 characters, and a text of 26, so the builder's buffer must hold that and
    // the terminator.
    EXPECT_EQ(Take(UDateConvertor::BuildDateTime(-2147483647 - 1, 99, 99, 99, 99, 99)),
              "-2147483648/99/99 99:99:99");
}

TEST(UDateConvertorTest, DateTimeStamps)
{
    ScopedConvertorSettings restore;
    // The 42 ms do not appear in the stamp, which ends at the seconds.
    const UDateTime v(UDate(2021, 3, 2), UTime(13, 5, 9, 42));
    EXPECT_EQ(UDateConvertor::DateTimeToString(v), "20210302130509");
    EXPECT_EQ(UDateConvertor::DateTimeToString(UDateTime()), "");
    // 86400000 is the first value past the last millisecond of a day. An invalid half on either
    // side empties the whole stamp.
    EXPECT_EQ(UDateConvertor::DateTimeToString(UDateTime(UDate(2021, 3, 2), UTime(86400000))), "");

    char out[32];
    // The length counts the terminator: 14 digits need 15 bytes, a length of 14 keeps 13 digits,
    // and a length of 1 leaves room for the terminator alone.
    struct Case
    {
        int length;
        const char* text;
    } cases[] = {{32, "20210302130509"}, {15, "20210302130509"}, {14, "2021030213050"}, {9, "20210302"}, {1, ""}};
    for (const Case& c : cases)
    {
        // The fill makes a missing terminator or a skipped write show up in the comparison.
        std::memset(out, 'x', sizeof(out));
        UDateConvertor::DateTimeToString(v, out, c.length);
        EXPECT_STREQ(out, c.text) << c.length;
    }
    std::memset(out, 'x', sizeof(out));
    UDateConvertor::DateTimeToString(v, out, 0); // no room even for the terminator
    EXPECT_EQ(out[0], 'x');
    UDateConvertor::DateTimeToString(UDateTime(), out, 32);
    EXPECT_STREQ(out, "");

    UStrConvertor::m_sCalendarType = ULocale::PERSIAN_CALENDAR;
    // 20 March 2024 is the first day of Persian year 1403. The date digits are converted and the
    // time digits are not.
    EXPECT_EQ(UDateConvertor::DateTimeToString(UDateTime(UDate(2024, 3, 20), UTime(1, 2, 3, 0))), "14030101010203");
}

TEST(UDateConvertorTest, DateToStringNeedsNineBytes)
{
    ScopedCaptureLog capture;
    char out[16];
    Access::DateToString(UDate(2024, 3, 14), out, sizeof(out));
    EXPECT_STREQ(out, "20240314");
    Access::DateToString(UDate(), out, sizeof(out));
    EXPECT_STREQ(out, "");
    EXPECT_EQ(capture.AssertCount("len >= 9"), 0);

    std::memset(out, 'x', sizeof(out));
    // Eight digits and a terminator need nine bytes. With five, the shortfall is reported, four
    // digits and the terminator are written, and the byte after them keeps its fill.
    Access::DateToString(UDate(2024, 3, 14), out, 5);
    EXPECT_EQ(capture.AssertCount("len >= 9"), 1);
    EXPECT_STREQ(out, "2024"); // what fits, inside the buffer
    EXPECT_EQ(out[5], 'x');
}

TEST(UDateConvertorTest, WeeksAndDays)
{
    char out[32];
    // Days are divided by 7 toward zero: 87 is 12 * 7 + 3, and -1 gives 0 weeks and -1 days. Week
    // counts outside 0 to 999 give an empty text, so 6999 is the last value shown and -7, which is
    // -1 weeks, is refused.
    struct Case
    {
        short days;
        const char* text;
    } cases[] = {{87, "12w3d"}, {40, "5w5d"}, {6, "0w6d"}, {0, "0w0d"}, {-1, "0w-1d"}, {-7, ""}, {6999, "999w6d"},
                 {7000, ""}};
    for (const Case& c : cases)
    {
        // A refused count must clear the buffer, not leave the old text in it.
        std::strcpy(out, "junk");
        EXPECT_EQ(UDateConvertor::BuildWeekDay(c.days, out), out);
        EXPECT_STREQ(out, c.text) << c.days;
    }
    EXPECT_STREQ(UDateConvertor::BuildWeekDay(short(1000), short(0), out), "");
    EXPECT_STREQ(UDateConvertor::BuildWeekDay(short(999), short(6), out), "999w6d");
    // Given weeks and days separately, only the weeks are range-checked; the days print as they
    // are, here at the widest a short allows.
    EXPECT_STREQ(UDateConvertor::BuildWeekDay(short(12), short(-32768), out), "12w-32768d");
    EXPECT_EQ(UDateConvertor::BuildWeekDay(short(1), nullptr), nullptr);
}

TEST(UDateConvertorTest, DateFormatPatterns)
{
    ScopedCaptureLog capture;
    // The width picks %Y or %y, and an unknown width counts as four digits. An unknown order
    // writes nothing, so the buffer keeps its marker.
    struct Case
    {
        ULocale::SHORT_DATE_FORMAT order;
        DATE_STR_YEARNUM width;
        ULocale::DATE_SEPARATOR separator;
        const char* pattern;
    } cases[] = {
        {ULocale::YEAR_AHEAD_FORMAT, DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR, "%Y/%m/%d"},
        {ULocale::DAY_AHEAD_FORMAT, DATE_STR_YEAR2, ULocale::POINT_SEPARATOR, "%d.%m.%y"},
        {ULocale::MONTH_AHEAD_FORMAT, DATE_STR_YEAR4, ULocale::MINUS_SEPARATOR, "%m-%d-%Y"},
        {ULocale::MONTH_AHEAD_FORMAT, static_cast<DATE_STR_YEARNUM>(3), ULocale::SLASH_SEPARATOR, "%m/%d/%Y"},
        {ULocale::DAY_AHEAD_SIMPLE_FORMAT, DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR, "untouched"},
    };
    for (const Case& c : cases)
    {
        char out[16] = "untouched";
        Access::GetDateFormatString(out, c.order, c.width, c.separator);
        EXPECT_STREQ(out, c.pattern);
    }
    Access::GetDateFormatString(nullptr, ULocale::YEAR_AHEAD_FORMAT, DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR);
    // The null buffer accounts for the single report: the calls in the table add none.
    EXPECT_EQ(capture.AssertCount("p_format_str"), 1);
}

TEST(UDateConvertorTest, DateFormatExamples)
{
    ScopedNlsTable translations;
    ScopedConvertorSettings restore;
    char out[32];

    std::strcpy(out, "untouched");
    // The return value names the order: 0 for year first, 1 for month first, 2 for day first. It
    // does not tell whether a text was written, as the short and null buffers below still return
    // 2.
    EXPECT_EQ(Access::GetDateFormatExampleStr(out, sizeof(out)), 0);
    EXPECT_STREQ(out, "untouched"); // year-month-day shows no example

    UDateConvertor::m_sDateFormat = ULocale::MONTH_AHEAD_FORMAT;
    EXPECT_EQ(Access::GetDateFormatExampleStr(out, sizeof(out)), 1);
    EXPECT_STREQ(out, "MM/DD/YYYY");

    UDateConvertor::m_sDateFormat = ULocale::DAY_AHEAD_FORMAT;
    EXPECT_EQ(Access::GetDateFormatExampleStr(out, sizeof(out)), 2);
    EXPECT_STREQ(out, "DD/MM/YYYY");
    std::strcpy(out, "untouched");
    // The ten characters and terminator take 11 bytes, yet 12 is refused as well, so a caller must
    // offer more than the text itself needs.
    EXPECT_EQ(Access::GetDateFormatExampleStr(out, 12), 2); // too small
    EXPECT_STREQ(out, "untouched");
    EXPECT_EQ(Access::GetDateFormatExampleStr(nullptr, 32), 2);

    // The translation is used when it keeps the shape of the entry.
    static const char table[] = "DD/MM/YYYY\0JJ/MM/AAAA\0MM/DD/YYYY\0MM/TT/JJJJJ\0";
    // Entries are pairs of original and translation, each closed by its own null. One is
    // subtracted to leave out the extra null the compiler adds to the literal.
    NLSSetup(table, sizeof(table) - 1);
    EXPECT_EQ(Access::GetDateFormatExampleStr(out, sizeof(out)), 2);
    EXPECT_STREQ(out, "JJ/MM/AAAA");
    UDateConvertor::m_sDateFormat = ULocale::MONTH_AHEAD_FORMAT;
    std::strcpy(out, "untouched");
    Access::GetDateFormatExampleStr(out, sizeof(out));
    EXPECT_STREQ(out, "untouched"); // eleven characters: not copied
}

TEST(UDateConvertorTest, DigitStrings)
{
    EXPECT_FALSE(Access::IsDigitalString(nullptr));
    // An empty text has no character that fails, so it counts as digits. A sign or a space is not
    // a digit.
    EXPECT_TRUE(Access::IsDigitalString(""));
    EXPECT_TRUE(Access::IsDigitalString("0123456789"));
    EXPECT_FALSE(Access::IsDigitalString("12a"));
    EXPECT_FALSE(Access::IsDigitalString("-1"));
    EXPECT_FALSE(Access::IsDigitalString(" 1"));
}

TEST(UDateConvertorTest, DateStringsAreSplitInTheOrderOfTheFormat)
{
    // Leading, doubled and trailing separators are skipped, so "/2024//03/14/" splits into three
    // pieces. An unknown separator leaves the whole text as one piece. A fourth piece refuses the
    // date, although the first three have already been stored and flagged.
    struct Case
    {
        const char* text;
        ULocale::SHORT_DATE_FORMAT order;
        ULocale::DATE_SEPARATOR separator;
        bool ok;
        int y, m, d;            // when ok
        const char* parts[3];   // year, month, day pieces
        // Unlike the pieces, which are sorted into year, month and day, the flags stay in text
        // order: "0a/14/2024" with the month first has its false in flag 0, while "0a" is stored
        // as piece 1.
        bool flags[3];          // per piece, in text order
    } cases[] = {
        {"2024/03/14", ULocale::YEAR_AHEAD_FORMAT, ULocale::SLASH_SEPARATOR, true, 2024, 3, 14, {"2024", "03", "14"}, {true, true, true}},
        {"03-14-2024", ULocale::MONTH_AHEAD_FORMAT, ULocale::MINUS_SEPARATOR, true, 2024, 3, 14, {"2024", "03", "14"}, {true, true, true}},
        {"14.03.2024", ULocale::DAY_AHEAD_FORMAT, ULocale::POINT_SEPARATOR, true, 2024, 3, 14, {"2024", "03", "14"}, {true, true, true}},
        {"/2024//03/14/", ULocale::YEAR_AHEAD_FORMAT, ULocale::SLASH_SEPARATOR, true, 2024, 3, 14, {"2024", "03", "14"}, {true, true, true}},
        {"2024-03-14", ULocale::YEAR_AHEAD_FORMAT, static_cast<ULocale::DATE_SEPARATOR>(7), false, 0, 0, 0, {"2024-03-14", "", ""}, {false, false, false}},
        {"2024/0a/14", ULocale::YEAR_AHEAD_FORMAT, ULocale::SLASH_SEPARATOR, false, 0, 0, 0, {"2024", "0a", "14"}, {true, false, true}},
        {"0a/14/2024", ULocale::MONTH_AHEAD_FORMAT, ULocale::SLASH_SEPARATOR, false, 0, 0, 0, {"2024", "0a", "14"}, {false, true, true}},
        {"2024/03", ULocale::YEAR_AHEAD_FORMAT, ULocale::SLASH_SEPARATOR, false, 0, 0, 0, {"2024", "03", ""}, {true, true, false}},
        {"2024/03/14/1", ULocale::YEAR_AHEAD_FORMAT, ULocale::SLASH_SEPARATOR, false, 0, 0, 0, {"2024", "03", "14"}, {true, true, true}},
        {"2024/03/14/x", ULocale::YEAR_AHEAD_FORMAT, ULocale::SLASH_SEPARATOR, false, 0, 0, 0, {"2024", "03", "14"}, {true, true, true}},
    };
    for (const Case& c : cases)
    {
        int y = -1, m = -1, d = -1;
        bool flags[3] = {false, false, false};
        std::string parts[3];
        const bool ok = Access::IsValidDateString(c.text, c.order, c.separator, y, m, d, flags, parts);
        EXPECT_EQ(ok, c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_EQ(y, c.y) << c.text;
            EXPECT_EQ(m, c.m) << c.text;
            EXPECT_EQ(d, c.d) << c.text;
        }
        else
        {
            // A refused text leaves the caller's numbers alone, even when some pieces were good.
            EXPECT_EQ(y, -1) << c.text; // untouched
        }
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(parts[i], c.parts[i]) << c.text << " part " << i;
            EXPECT_EQ(flags[i], c.flags[i]) << c.text << " flag " << i;
        }
    }

    int y = -1, m = -1, d = -1;
    EXPECT_FALSE(Access::IsValidDateString(nullptr, ULocale::YEAR_AHEAD_FORMAT, ULocale::SLASH_SEPARATOR, y, m, d,
                                           nullptr, nullptr));
    EXPECT_FALSE(
        Access::IsValidDateString("", ULocale::YEAR_AHEAD_FORMAT, ULocale::SLASH_SEPARATOR, y, m, d, nullptr, nullptr));
    // Without the optional outputs.
    EXPECT_TRUE(Access::IsValidDateString("1/2/3", ULocale::YEAR_AHEAD_FORMAT, ULocale::SLASH_SEPARATOR, y, m, d,
                                          nullptr, nullptr));
    // Year 1 is accepted: the split tests digits and the number of pieces, not whether the
    // calendar has that day.
    EXPECT_EQ(y * 10000 + m * 100 + d, 10203);
    // An order of its own is not known here: nothing is written.
    y = m = d = -1;
    // With an order it does not know, the call returns true and still writes nothing, so true
    // alone does not prove that the outputs were set.
    std::string parts[3] = {"a", "b", "c"};
    EXPECT_TRUE(Access::IsValidDateString("1/2/3", ULocale::DAY_AHEAD_SIMPLE_FORMAT, ULocale::SLASH_SEPARATOR, y, m,
                                          d, nullptr, parts));
    EXPECT_EQ(y, -1);
    EXPECT_EQ(parts[0], "a");
}
