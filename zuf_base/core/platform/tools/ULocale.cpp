#include "ULocale.h"

#include "NLSTranslate.h"
#include "UDate.h"
#include "UDateTime.h"
#include "UException.h"
#include "UTime.h"

#include <cstdio>
#include <cstring>

namespace
{
struct LocaleRow
{
    int32_t Language;
    int32_t Country;
    int32_t TimeFormat;
    int32_t ShortDateFormat;
    int32_t DateSeparator;
    const char* LongDateFormat;
};

// Rows of one language follow each other; a language's first row is its
// default for countries it has no row of. Row 0 serves language C and the
// last row closes the table.
const LocaleRow gs_LocaleTable[] = {
    {0, 0, 0, 0, 0, "m d, y"},
    {13, 4, 0, 0, 0, "ymd"},
    {13, 7, 0, 2, 0, "t, d m, y"},
    {13, 12, 0, 2, 0, "t, d m, y"},
    {13, 26, 2, 2, 0, "t, d m, y"},
    {13, 28, 2, 0, 0, "ymd"},
    {1, 29, 0, 2, 0, "d m y"},
    {1, 30, 2, 1, 0, "t, m d, y"},
    {1, 1, 2, 2, 0, "t, d m, y"},
    {1, 3, 2, 2, 0, "m d, y"},
    {1, 15, 2, 2, 0, "t, d m, y"},
    {2, 5, 0, 2, 0, "t d m y"},
    {2, 3, 0, 0, 0, "d m y"},
    {3, 6, 0, 2, 2, "t, d. m y"},
    {5, 9, 0, 2, 0, "t d m y"},
    {8, 16, 0, 0, 0, "d m y"},
    {6, 24, 0, 2, 0, "t, d m y"},
    {6, 2, 0, 2, 0, "t, d m y"},
    {7, 25, 0, 2, 2, "d m y"},
    {4, 27, 0, 2, 0, "t, d m y"},
    {4, 13, 2, 2, 0, "t, d m y"},
    {9, 17, 0, 2, 2, "d.m y"},
    {10, 18, 0, 2, 2, "d m y"},
    {11, 19, 0, 2, 2, "d.m y"},
    {14, 20, 0, 2, 2, "d.m y"},
    {15, 21, 0, 2, 2, "d.m y"},
    {16, 22, 0, 0, 0, "d m y"},
    {12, 23, 0, 2, 0, "d.m y"},
    {17, 31, 0, 2, 0, "d.m y"},
    {18, 32, 0, 2, 0, "d.m y"},
    {19, 33, 0, 2, 0, "d.m y"},
    {20, 34, 0, 2, 0, "d.m y"},
    {21, 35, 0, 2, 0, "d.m y"},
    {22, 36, 0, 2, 0, "d.m y"},
    {23, 37, 0, 0, 0, "m d, y"},
};
static_assert(sizeof(gs_LocaleTable) / sizeof(gs_LocaleTable[0]) == 35, "locale table rows");

// The row for a language and country: the first row of the language whose
// country matches, else the language's first row; the closing row, after a
// report, for a language the table does not hold.
size_t FindRow(int32_t language, int32_t country)
{
    size_t n_language_index = 0;
    while (gs_LocaleTable[n_language_index].Language != ULocale::LAST_LANGUAGE &&
           gs_LocaleTable[n_language_index].Language != language)
        ++n_language_index;
    if (gs_LocaleTable[n_language_index].Language == ULocale::LAST_LANGUAGE)
    {
        constexpr int32_t LAST_LANGUAGE = ULocale::LAST_LANGUAGE;
        ZUF_ASSERT(LAST_LANGUAGE != gs_LocaleTable[n_language_index].Language);
        return n_language_index;
    }
    const int32_t found = gs_LocaleTable[n_language_index].Language;
    for (size_t i = n_language_index; gs_LocaleTable[i].Language == found; ++i)
        if (gs_LocaleTable[i].Country == country)
            return i;
    return n_language_index;
}

void CheckRange(int32_t language, int32_t country)
{
    // The reports name the ends of the ranges as the enumerations do.
    constexpr int32_t C = ULocale::C, LAST_LANGUAGE = ULocale::LAST_LANGUAGE;
    constexpr int32_t ANY_COUNTRY = ULocale::ANY_COUNTRY, LAST_COUNTRY = ULocale::LAST_COUNTRY;
    ZUF_ASSERT(language>=C && language<LAST_LANGUAGE);
    ZUF_ASSERT(country>=ANY_COUNTRY && country<LAST_COUNTRY);
}

// "00" to "59", and "??" for anything else.
void TwoDigits(char* out, int value)
{
    if (value < 0 || value > 59)
    {
        out[0] = out[1] = '?';
        return;
    }
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
}
} // namespace

ULocale::ULocale(LANGUAGE language, COUNTRY country)
    : m_eLanguage(C), m_eCountry(ANY_COUNTRY), m_eTimeFormat(T24HOURS_FORMAT), m_eShortDateFormat(YEAR_AHEAD_FORMAT),
      m_eDateSeparator(SLASH_SEPARATOR), m_szLongDateFormat{}, m_nTimeZoneId(-1), m_bPersian(false)
{
    CheckRange(language, country);
    CopyTableRow(language, country);
}

void ULocale::ResetLocale(LANGUAGE language, COUNTRY country)
{
    CheckRange(language, country);
    if (language == m_eLanguage && country == m_eCountry)
        return;
    CopyTableRow(language, country);
}

void ULocale::CopyTableRow(LANGUAGE language, COUNTRY country)
{
    const LocaleRow& row = gs_LocaleTable[FindRow(language, country)];
    m_eLanguage = static_cast<LANGUAGE>(row.Language);
    m_eCountry = static_cast<COUNTRY>(row.Country);
    m_eTimeFormat = static_cast<TIME_FORMAT>(row.TimeFormat);
    m_eShortDateFormat = static_cast<SHORT_DATE_FORMAT>(row.ShortDateFormat);
    m_eDateSeparator = static_cast<DATE_SEPARATOR>(row.DateSeparator);
    SetLongDateFormat(row.LongDateFormat);
}

bool ULocale::SetLanguage(LANGUAGE language)
{
    if (language < 1 || language > 22)
        return false;
    m_eLanguage = language;
    return true;
}

void ULocale::SetTimeFormat(TIME_FORMAT time_format)
{
    ZUF_ASSERT(T24HOURS_FORMAT<=time_format && T12HOURS_FORMAT_BEHIND_LOCALE>=time_format);
    m_eTimeFormat = time_format;
}

void ULocale::SetShortDateFormat(SHORT_DATE_FORMAT short_date_format)
{
    ZUF_ASSERT(YEAR_AHEAD_FORMAT<=short_date_format && DAY_AHEAD_SIMPLE_FORMAT>=short_date_format);
    m_eShortDateFormat = short_date_format;
}

void ULocale::SetDateSeparator(DATE_SEPARATOR date_separator)
{
    ZUF_ASSERT(SLASH_SEPARATOR<=date_separator && POINT_SEPARATOR>=date_separator);
    m_eDateSeparator = date_separator;
}

void ULocale::GetLongDateFormat(char* sz_long_date_format) const
{
    if (!sz_long_date_format)
    {
        ZUF_ASSERT(NULL != sz_long_date_format);
        return;
    }
    std::memcpy(sz_long_date_format, m_szLongDateFormat, sizeof(m_szLongDateFormat));
}

void ULocale::SetLongDateFormat(const char* sz_long_date_format)
{
    if (!sz_long_date_format)
    {
        ZUF_ASSERT(NULL != sz_long_date_format);
        return;
    }
    const size_t n = strnlen(sz_long_date_format, LONG_FORMAT_MAX_LENGTH - 1);
    std::memcpy(m_szLongDateFormat, sz_long_date_format, n);
    m_szLongDateFormat[n] = '\0';
}

std::string ULocale::DateToShortString(const UDate& date) const
{
    int year, month, day;
    if (m_bPersian)
    {
        const int packed = UDate::JulianToPersian(date.GetJulian());
        year = packed >> 16;
        month = ((packed >> 8) & 0xFF) + 1;
        day = packed & 0xFF;
    }
    else
    {
        UDate::JulianToGregorian(date.GetJulian(), year, month, day);
    }

    char year4[8] = "";
    char year2[8] = "";
    int length = 0;
    UDateTime::GetYearStr(year4, length, year, 'Y');
    year4[length > 4 ? 4 : length] = '\0';
    UDateTime::GetYearStr(year2, length, year, 'y');
    year2[length > 2 ? 2 : length] = '\0';

    char dd[3] = "00";
    if (day >= 1 && day <= 31)
        TwoDigits(dd, day);
    char mm[3] = "00";
    if (month >= 1 && month <= 12)
        TwoDigits(mm, month);

    char s = '\0';
    switch (m_eDateSeparator)
    {
    case SLASH_SEPARATOR:
        s = '/';
        break;
    case MINUS_SEPARATOR:
        s = '-';
        break;
    case POINT_SEPARATOR:
        s = '.';
        break;
    default:
        ZUF_ASSERT_MSG(false, "unknown date separator");
        break;
    }

    const char* first;
    const char* second;
    const char* third;
    switch (m_eShortDateFormat)
    {
    case YEAR_AHEAD_FORMAT:
        first = year4, second = mm, third = dd;
        break;
    case MONTH_AHEAD_FORMAT:
        first = mm, second = dd, third = year4;
        break;
    case DAY_AHEAD_FORMAT:
        first = dd, second = mm, third = year4;
        break;
    case YEAR_AHEAD_SIMPLE_FORMAT:
        first = year2, second = mm, third = dd;
        break;
    case MONTH_AHEAD_SIMPLE_FORMAT:
        first = mm, second = dd, third = year2;
        break;
    case DAY_AHEAD_SIMPLE_FORMAT:
        first = dd, second = mm, third = year2;
        break;
    default:
        ZUF_ASSERT_MSG(false, "unknown short date format");
        return std::string();
    }

    // Joined as a C text: an unknown separator is a zero character, which
    // ends the text after the first field.
    char text[32];
    std::snprintf(text, sizeof(text), "%s%c%s%c%s", first, s, second, s, third);
    return std::string(text);
}

std::string ULocale::TimeToString(const UTime& time) const
{
    const int hour = time.Hour();
    char hh24[3] = "", hh12[3] = "", mm[3] = "", ss[3] = "";
    TwoDigits(hh24, hour);
    TwoDigits(hh12, hour % 12 == 0 ? 12 : hour % 12);
    TwoDigits(mm, time.Minute());
    TwoDigits(ss, time.Second());
    const bool afternoon = hour >= 12 && hour <= 23;

    const std::string clock12 = std::string(hh12) + ":" + mm + ":" + ss;
    switch (m_eTimeFormat)
    {
    case T24HOURS_FORMAT:
        return std::string(hh24) + ":" + mm + ":" + ss;
    case T12HOURS_FORMAT_AHEAD:
        return (afternoon ? "PM " : "AM ") + clock12;
    case T12HOURS_FORMAT_BEHIND:
        return clock12 + (afternoon ? " PM" : " AM");
    case T12HOURS_FORMAT_AHEAD_LOCALE:
        return std::string(NLSTranslate(const_cast<char*>(afternoon ? "p.m." : "a.m."))) + " " + clock12;
    case T12HOURS_FORMAT_BEHIND_LOCALE:
        return clock12 + " " + NLSTranslate(const_cast<char*>(afternoon ? "p.m." : "a.m."));
    default:
        ZUF_ASSERT_MSG(false, "unknown time format");
        return std::string();
    }
}
