/*
 * Checks how a ULocale takes its settings from a table by language and country, and how it turns
 * dates and times into text with them. The table tests build or reset a locale and compare it with
 * an expected Row through ExpectRow; the format tests start from language C, change the settings
 * and compare the returned text. Reports of bad input are counted by a ScopedCaptureLog, which has
 * to exist before the call it observes and whose counts add up over its lifetime. Marker
 * translation is state outside the locale, so the tests that depend on it hold a ScopedNlsTable.
 */
#include "CaptureLogOutput.h"
#include "NLSTranslate.h"
#include "ScopedNlsTable.h"
#include "UDate.h"
#include "ULocale.h"
#include "UTime.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// Language, country and the long date format are reached through this class; the tests call the
// other getters and setters on the locale directly.
class ULocaleTestAccess
{
public:
    static ULocale::LANGUAGE Language(const ULocale& l) { return l.Language(); }
    static ULocale::COUNTRY Country(const ULocale& l) { return l.Country(); }
    static std::string LongDateFormat(const ULocale& l)
    {
        char out[ULocale::LONG_FORMAT_MAX_LENGTH];
        // The filling makes a lost terminator visible: strnlen stops at the end of the buffer, and
        // the returned text would then carry trailing x characters instead of matching by luck.
        std::memset(out, 'x', sizeof(out));
        l.GetLongDateFormat(out);
        return std::string(out, strnlen(out, sizeof(out)));
    }
    static void GetLongDateFormat(const ULocale& l, char* out) { l.GetLongDateFormat(out); }
    static void SetLongDateFormat(ULocale& l, const char* text) { l.SetLongDateFormat(text); }
};

namespace
{
using LocaleAccess = ULocaleTestAccess;

// The cast lets a test pass numbers outside the supported languages, such as -1 or 99, as well as
// plain table values.
ULocale::LANGUAGE Lang(int v)
{
    return static_cast<ULocale::LANGUAGE>(v);
}
ULocale::COUNTRY Country(int v)
{
    return static_cast<ULocale::COUNTRY>(v);
}

// Plain integers instead of the enumerations, so a row can be written as bare numbers and compared
// with values in or out of range.
struct Row
{
    int language, country, timeFormat, shortDateFormat, separator;
    const char* longFormat;
};

// Compares the six settings that a table row supplies. Time zone and Persian flag are not part of
// a row, so callers check them separately.
void ExpectRow(const ULocale& l, const Row& r)
{
    EXPECT_EQ(LocaleAccess::Language(l), r.language);
    EXPECT_EQ(LocaleAccess::Country(l), r.country);
    EXPECT_EQ(l.GetLocaleTimeFormat(), r.timeFormat);
    EXPECT_EQ(l.GetShortDateFormat(), r.shortDateFormat);
    EXPECT_EQ(l.GetDateSeparator(), r.separator);
    EXPECT_EQ(LocaleAccess::LongDateFormat(l), r.longFormat);
}
} // namespace

TEST(ULocaleTest, ConstructionTakesTheMatchingTableRow)
{
    // The outer pair is what the constructor is asked for, the row what the locale must then hold.
    // The two differ on a fallback: 13/29 has no row, so the locale reports country 4, taken from
    // the first row of language 13, and not the 29 it was given.
    struct Case
    {
        int language, country;
        Row row;
    } cases[] = {
        {13, 26, {13, 26, 2, 2, 0, "t, d m, y"}},  // row 4
        {13, 29, {13, 4, 0, 0, 0, "ymd"}},         // no row of 13 for 29: the language's first row
        {13, 28, {13, 28, 2, 0, 0, "ymd"}},        // last row of language 13
        {0, 0, {0, 0, 0, 0, 0, "m d, y"}},         // row 0
        {0, 5, {0, 0, 0, 0, 0, "m d, y"}},
        {1, 0, {1, 29, 0, 2, 0, "d m y"}},         // row 6
        {1, 30, {1, 30, 2, 1, 0, "t, m d, y"}},
        {1, 15, {1, 15, 2, 2, 0, "t, d m, y"}},
        {2, 3, {2, 3, 0, 0, 0, "d m y"}},          // country 3 also has a row of language 1
        {3, 6, {3, 6, 0, 2, 2, "t, d. m y"}},
        {4, 13, {4, 13, 2, 2, 0, "t, d m y"}},
        {12, 0, {12, 23, 0, 2, 0, "d.m y"}},
        {22, 36, {22, 36, 0, 2, 0, "d.m y"}},
    };
    ScopedCaptureLog capture;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.language) + "/" + std::to_string(c.country));
        const ULocale l(Lang(c.language), Country(c.country));
        ExpectRow(l, c.row);
        EXPECT_EQ(l.GetTimeZoneId(), -1);
        EXPECT_FALSE(l.GetPersian());
    }
    // Falling back to another country of the same language is a normal outcome, so even the cases
    // without an exact row must leave no report.
    EXPECT_EQ(capture.AssertCount(), 0);
}

TEST(ULocaleTest, LanguagesAndCountriesOutOfRangeAreReported)
{
    // The row on which a search for an unknown language ends. Its formats are valid, so a locale
    // built from bad input still has usable settings.
    const Row closing{23, 37, 0, 0, 0, "m d, y"};
    {
        ScopedCaptureLog capture;
        ULocale l(ULocale::LAST_LANGUAGE, ULocale::ANY_COUNTRY);
        ExpectRow(l, closing);
        // Two separate checks speak up here: one for the language argument before the search, one
        // for the search having ended on the closing row.
        EXPECT_EQ(capture.AssertCount("language>=C && language<LAST_LANGUAGE"), 1);
        EXPECT_EQ(capture.AssertCount("LAST_LANGUAGE != gs_LocaleTable[n_language_index].Language"), 1);
    }
    {
        ScopedCaptureLog capture;
        ULocale l(Lang(-1), Country(40));
        ExpectRow(l, closing);
        EXPECT_EQ(capture.AssertCount("language>=C && language<LAST_LANGUAGE"), 1);
        EXPECT_EQ(capture.AssertCount("country>=ANY_COUNTRY && country<LAST_COUNTRY"), 1);
    }
    {
        ScopedCaptureLog capture;
        ULocale l(Lang(1), ULocale::LAST_COUNTRY);
        // A bad country alone does not lead to the closing row: the language still matches, so its
        // first row, country 29, is used and the range check is the single report.
        ExpectRow(l, {1, 29, 0, 2, 0, "d m y"});
        EXPECT_EQ(capture.AssertCount("country>=ANY_COUNTRY && country<LAST_COUNTRY"), 1);
        EXPECT_EQ(capture.AssertCount(), 1);
    }
    {
        ScopedCaptureLog capture;
        ULocale l(Lang(5), Country(9));
        l.ResetLocale(Lang(99), Country(-1));
        ExpectRow(l, closing);
        // The count covers both calls. Building 5/9 must add nothing, which leaves three reports
        // for the reset: language range, country range and the search that found no language.
        EXPECT_EQ(capture.AssertCount(), 3);
    }
}

TEST(ULocaleTest, ResetLocaleKeepsTheZoneAndCalendar)
{
    ULocale l(Lang(13), Country(4));
    // These three values differ from the table row of 13/4, which holds zeros, so a reset that
    // loaded the row again would be noticed.
    l.SetTimeFormat(ULocale::T12HOURS_FORMAT_BEHIND_LOCALE);
    l.SetShortDateFormat(ULocale::DAY_AHEAD_SIMPLE_FORMAT);
    l.SetDateSeparator(ULocale::POINT_SEPARATOR);
    l.SetTimeZoneId(42);
    l.SetPersian(true);

    // The current language and country: nothing changes.
    l.ResetLocale(Lang(13), Country(4));
    EXPECT_EQ(l.GetLocaleTimeFormat(), ULocale::T12HOURS_FORMAT_BEHIND_LOCALE);
    EXPECT_EQ(l.GetShortDateFormat(), ULocale::DAY_AHEAD_SIMPLE_FORMAT);
    EXPECT_EQ(l.GetDateSeparator(), ULocale::POINT_SEPARATOR);

    // A new pair loads its row over the three changed formats. Zone and calendar have no column in
    // the table and must therefore survive.
    l.ResetLocale(Lang(3), Country(6));
    ExpectRow(l, {3, 6, 0, 2, 2, "t, d. m y"});
    EXPECT_EQ(l.GetTimeZoneId(), 42);
    EXPECT_TRUE(l.GetPersian());

    // Same language, another country: the table row again.
    l.SetTimeFormat(ULocale::T12HOURS_FORMAT_AHEAD);
    // There is no row 3/7, so the locale falls back to 3/6. The time format set just before
    // returns to 0, which proves that the row was loaded again although the resulting country is
    // the same.
    l.ResetLocale(Lang(3), Country(7));
    ExpectRow(l, {3, 6, 0, 2, 2, "t, d. m y"});
}

TEST(ULocaleTest, SetLanguageAcceptsOnlySupportedLanguages)
{
    ULocale l(Lang(1), Country(30));
    // C is a valid language for the constructor but is refused here, like the values outside the
    // range; a refusal leaves the stored language as it was.
    EXPECT_FALSE(l.SetLanguage(ULocale::C));
    EXPECT_FALSE(l.SetLanguage(ULocale::LAST_LANGUAGE));
    EXPECT_FALSE(l.SetLanguage(Lang(-1)));
    EXPECT_EQ(LocaleAccess::Language(l), 1);

    EXPECT_TRUE(l.SetLanguage(Lang(5)));
    // Unlike ResetLocale, this call does not consult the table: language 5 ends up beside country
    // 30 and the formats of row 1/30.
    ExpectRow(l, {5, 30, 2, 1, 0, "t, m d, y"}); // every format kept
    EXPECT_TRUE(l.SetLanguage(Lang(22)));
    EXPECT_EQ(LocaleAccess::Language(l), 22);
}

TEST(ULocaleTest, SettersReportValuesOutOfRangeAndStoreThem)
{
    ScopedCaptureLog capture;
    ULocale l(ULocale::C, ULocale::ANY_COUNTRY);

    // The last value of each range belongs to it, so these calls must stay silent.
    l.SetTimeFormat(ULocale::T12HOURS_FORMAT_BEHIND_LOCALE);
    l.SetShortDateFormat(ULocale::DAY_AHEAD_SIMPLE_FORMAT);
    l.SetDateSeparator(ULocale::POINT_SEPARATOR);
    EXPECT_EQ(capture.AssertCount(), 0);

    l.SetTimeFormat(static_cast<ULocale::TIME_FORMAT>(5));
    l.SetShortDateFormat(static_cast<ULocale::SHORT_DATE_FORMAT>(-1));
    l.SetDateSeparator(static_cast<ULocale::DATE_SEPARATOR>(3));
    EXPECT_EQ(capture.AssertCount("T24HOURS_FORMAT<=time_format && T12HOURS_FORMAT_BEHIND_LOCALE>=time_format"), 1);
    EXPECT_EQ(
        capture.AssertCount("YEAR_AHEAD_FORMAT<=short_date_format && DAY_AHEAD_SIMPLE_FORMAT>=short_date_format"), 1);
    EXPECT_EQ(capture.AssertCount("SLASH_SEPARATOR<=date_separator && POINT_SEPARATOR>=date_separator"), 1);
    // The range check reports but does not reject: the bad value is stored. The formatting methods
    // must therefore cope with such values themselves.
    EXPECT_EQ(l.GetLocaleTimeFormat(), 5);
    EXPECT_EQ(l.GetShortDateFormat(), -1);
    EXPECT_EQ(l.GetDateSeparator(), 3);

    l.SetTimeZoneId(480);
    EXPECT_EQ(l.GetTimeZoneId(), 480);
}

TEST(ULocaleTest, LongDateFormatIsCarriedAndBounded)
{
    ScopedCaptureLog capture;
    ULocale l(Lang(13), Country(26));
    LocaleAccess::SetLongDateFormat(l, "d/m/y");
    EXPECT_EQ(LocaleAccess::LongDateFormat(l), "d/m/y");
    // Of these 25 characters the first 19 are kept, so that the terminator still fits into the
    // fixed buffer.
    LocaleAccess::SetLongDateFormat(l, "0123456789012345678901234");
    EXPECT_EQ(LocaleAccess::LongDateFormat(l), "0123456789012345678"); // 19 characters and the terminator

    LocaleAccess::SetLongDateFormat(l, nullptr);
    LocaleAccess::GetLongDateFormat(l, nullptr);
    EXPECT_EQ(capture.AssertCount("NULL != sz_long_date_format"), 2);
    // Both null calls are reported and return without touching the stored text.
    EXPECT_EQ(LocaleAccess::LongDateFormat(l), "0123456789012345678");
}

TEST(ULocaleTest, CopiesCarryEveryField)
{
    ULocale a(Lang(3), Country(6));
    a.SetTimeZoneId(7);
    a.SetPersian(true);
    // Format 1 is not what row 3/6 holds, so a copy that looked up the table instead of taking the
    // fields would fail.
    a.SetTimeFormat(ULocale::T12HOURS_FORMAT_AHEAD);
    const ULocale copy(a);
    // Starts as a different locale, so each field compared below must have been overwritten by the
    // assignment.
    ULocale assigned(ULocale::C, ULocale::ANY_COUNTRY);
    assigned = a;
    // The cast gives both pointers the same type, which the braced list needs for its element type
    // to be deduced.
    for (const ULocale* l : {&copy, static_cast<const ULocale*>(&assigned)})
    {
        ExpectRow(*l, {3, 6, 1, 2, 2, "t, d. m y"});
        EXPECT_EQ(l->GetTimeZoneId(), 7);
        EXPECT_TRUE(l->GetPersian());
    }
}

TEST(ULocaleFormatTest, ShortDates)
{
    // Format and separator are independent settings. The simple formats write the year with two
    // digits, as in 14.03.24, the others with four.
    struct Case
    {
        ULocale::SHORT_DATE_FORMAT format;
        ULocale::DATE_SEPARATOR separator;
        const char* text;
    } cases[] = {
        {ULocale::YEAR_AHEAD_FORMAT, ULocale::SLASH_SEPARATOR, "2024/03/14"},
        {ULocale::DAY_AHEAD_SIMPLE_FORMAT, ULocale::POINT_SEPARATOR, "14.03.24"},
        {ULocale::MONTH_AHEAD_FORMAT, ULocale::MINUS_SEPARATOR, "03-14-2024"},
        {ULocale::DAY_AHEAD_FORMAT, ULocale::SLASH_SEPARATOR, "14/03/2024"},
        {ULocale::YEAR_AHEAD_SIMPLE_FORMAT, ULocale::MINUS_SEPARATOR, "24-03-14"},
        {ULocale::MONTH_AHEAD_SIMPLE_FORMAT, ULocale::POINT_SEPARATOR, "03.14.24"},
    };
    ULocale l(ULocale::C, ULocale::ANY_COUNTRY);
    const UDate date(2024, 3, 14);
    for (const Case& c : cases)
    {
        l.SetShortDateFormat(c.format);
        l.SetDateSeparator(c.separator);
        EXPECT_EQ(l.DateToShortString(date), c.text);
    }

    l.SetShortDateFormat(ULocale::YEAR_AHEAD_FORMAT);
    l.SetDateSeparator(ULocale::SLASH_SEPARATOR);
    EXPECT_EQ(l.DateToShortString(UDate(1805, 1, 2)), "1805/01/02");
    // Year 10000 does not fit into four digits and is shown as question marks, while month and day
    // stay readable. The backslashes keep the literal from containing a trigraph.
    EXPECT_EQ(l.DateToShortString(UDate(10000, 1, 1)), "?\?\?\?/01/01");
    // The empty date is day 0 of the count; its year is cut to four characters.
    EXPECT_EQ(l.DateToShortString(UDate()), "-471/11/24");

    // Persian reading.
    l.SetPersian(true);
    // 20 March 2024 is the first day of the Persian year 1403. The flag changes the reading of the
    // date, while order and separator still follow the format settings.
    EXPECT_EQ(l.DateToShortString(UDate(2024, 3, 20)), "1403/01/01");
    EXPECT_EQ(l.DateToShortString(UDate(2000, 1, 1)), "1378/10/11");
    l.SetShortDateFormat(ULocale::DAY_AHEAD_SIMPLE_FORMAT);
    l.SetDateSeparator(ULocale::POINT_SEPARATOR);
    // 14 March lies six days before that new year, in a last month of 29 days, giving day 24 of
    // month 12 in 1402, written with two year digits.
    EXPECT_EQ(l.DateToShortString(date), "24.12.02");
}

TEST(ULocaleFormatTest, ShortDatesWithSettingsOutOfRange)
{
    ScopedCaptureLog capture;
    ULocale l(ULocale::C, ULocale::ANY_COUNTRY);
    l.SetDateSeparator(static_cast<ULocale::DATE_SEPARATOR>(3));
    // A zero character stands for the separator and ends the text.
    EXPECT_EQ(l.DateToShortString(UDate(2024, 3, 14)), "2024");
    // The setter has already reported the bad separator under its own condition text; the filter
    // counts just the report made while formatting.
    EXPECT_EQ(capture.AssertCount("false"), 1);

    l.SetDateSeparator(ULocale::SLASH_SEPARATOR);
    l.SetShortDateFormat(static_cast<ULocale::SHORT_DATE_FORMAT>(6));
    EXPECT_EQ(l.DateToShortString(UDate(2024, 3, 14)), "");
    EXPECT_EQ(capture.AssertCount("false"), 2);
}

TEST(ULocaleFormatTest, Times)
{
    ScopedNlsTable translations;
    // Hour 0 reads as 12 AM and hour 12 as 12 PM. Milliseconds are dropped, not rounded, so
    // 11:59:59.999 stays 11:59:59. A full day of 86400000 ms gives hour 24 instead of wrapping to
    // 0, and a negative time gives question marks.
    struct Case
    {
        UTime time;
        ULocale::TIME_FORMAT format;
        const char* text;
    } cases[] = {
        {UTime(0, 5, 9, 0), ULocale::T24HOURS_FORMAT, "00:05:09"},
        {UTime(0, 5, 9, 0), ULocale::T12HOURS_FORMAT_AHEAD, "AM 12:05:09"},
        {UTime(0, 5, 9, 0), ULocale::T12HOURS_FORMAT_BEHIND, "12:05:09 AM"},
        {UTime(0, 5, 9, 0), ULocale::T12HOURS_FORMAT_AHEAD_LOCALE, "a.m. 12:05:09"},
        {UTime(0, 5, 9, 0), ULocale::T12HOURS_FORMAT_BEHIND_LOCALE, "12:05:09 a.m."},
        {UTime(12, 0, 0, 0), ULocale::T12HOURS_FORMAT_AHEAD, "PM 12:00:00"},
        {UTime(11, 59, 59, 999), ULocale::T12HOURS_FORMAT_BEHIND, "11:59:59 AM"},
        {UTime(23, 59, 59, 0), ULocale::T12HOURS_FORMAT_BEHIND, "11:59:59 PM"},
        {UTime(13, 0, 0, 0), ULocale::T24HOURS_FORMAT, "13:00:00"},
        {UTime(13, 0, 0, 0), ULocale::T12HOURS_FORMAT_BEHIND_LOCALE, "01:00:00 p.m."},
        {UTime(86400000), ULocale::T24HOURS_FORMAT, "24:00:00"},
        {UTime(-3661000), ULocale::T24HOURS_FORMAT, "??:??:??"},
    };
    ULocale l(ULocale::C, ULocale::ANY_COUNTRY);
    for (const Case& c : cases)
    {
        l.SetTimeFormat(c.format);
        EXPECT_EQ(l.TimeToString(c.time), c.text) << c.time.GetMSecond() << " format " << c.format;
    }
}

TEST(ULocaleFormatTest, TimeMarkersOfTheLocalePassThroughTheTranslation)
{
    ScopedNlsTable translations;
    static const char table[] = "a.m.\0vorm.\0p.m.\0nachm.\0AM \0XX\0";
    // The table alternates source text and translation, each closed by a zero. Subtracting one
    // leaves out the extra terminator that the compiler adds to the literal. The entry for "AM "
    // is bait: if the plain markers were looked up, XX would appear in the last check.
    NLSSetup(table, sizeof(table) - 1);
    ULocale l(ULocale::C, ULocale::ANY_COUNTRY);
    l.SetTimeFormat(ULocale::T12HOURS_FORMAT_AHEAD_LOCALE);
    EXPECT_EQ(l.TimeToString(UTime(9, 30, 0, 0)), "vorm. 09:30:00");
    l.SetTimeFormat(ULocale::T12HOURS_FORMAT_BEHIND_LOCALE);
    EXPECT_EQ(l.TimeToString(UTime(21, 30, 0, 0)), "09:30:00 nachm.");
    l.SetTimeFormat(ULocale::T12HOURS_FORMAT_AHEAD); // "AM " is not translated
    EXPECT_EQ(l.TimeToString(UTime(9, 30, 0, 0)), "AM 09:30:00");
}

TEST(ULocaleFormatTest, UnknownTimeFormatGivesAnEmptyText)
{
    ScopedCaptureLog capture;
    ULocale l(ULocale::C, ULocale::ANY_COUNTRY);
    l.SetTimeFormat(static_cast<ULocale::TIME_FORMAT>(5));
    EXPECT_EQ(l.TimeToString(UTime(9, 30, 0, 0)), "");
    // The setter stores the bad value after a report of its own; this one comes from TimeToString,
    // which then returns an empty text.
    EXPECT_EQ(capture.AssertCount("false"), 1);
}
