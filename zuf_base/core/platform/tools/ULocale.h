#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <string>

class UDate;
class UTime;

// The regional settings of the user interface: language, country, time
// format, short date format, date separator, long date format, time-zone id
// and the Persian-calendar switch. A locale starts from the row of the
// built-in locale table that matches its language and country and can then
// be adjusted field by field; it turns dates and times into display text.
class ZUF_BASE_EXPORT ULocale
{
public:
    // Language codes 1 to 22 are the supported languages; the values are
    // stored in settings and compared by number, so only the ends of the
    // range carry names.
    enum LANGUAGE : int32_t
    {
        C = 0,
        LAST_LANGUAGE = 23
    };

    // Country codes 1 to 36 as the locale table uses them.
    enum COUNTRY : int32_t
    {
        ANY_COUNTRY = 0,
        LAST_COUNTRY = 37
    };

    enum TIME_FORMAT : int32_t
    {
        T24HOURS_FORMAT = 0,               // HH:MM:SS
        T12HOURS_FORMAT_AHEAD = 1,         // "AM " hh:MM:SS
        T12HOURS_FORMAT_BEHIND = 2,        // hh:MM:SS " AM"
        T12HOURS_FORMAT_AHEAD_LOCALE = 3,  // translated "a.m." hh:MM:SS
        T12HOURS_FORMAT_BEHIND_LOCALE = 4  // hh:MM:SS translated "a.m."
    };

    enum SHORT_DATE_FORMAT : int32_t
    {
        YEAR_AHEAD_FORMAT = 0,         // YYYY s MM s DD
        MONTH_AHEAD_FORMAT = 1,        // MM s DD s YYYY
        DAY_AHEAD_FORMAT = 2,          // DD s MM s YYYY
        YEAR_AHEAD_SIMPLE_FORMAT = 3,  // YY s MM s DD
        MONTH_AHEAD_SIMPLE_FORMAT = 4, // MM s DD s YY
        DAY_AHEAD_SIMPLE_FORMAT = 5    // DD s MM s YY
    };

    enum DATE_SEPARATOR : int32_t
    {
        SLASH_SEPARATOR = 0, // '/'
        MINUS_SEPARATOR = 1, // '-'
        POINT_SEPARATOR = 2  // '.'
    };

    // The calendar in which dates are shown; dates are always stored as
    // Gregorian day numbers.
    enum CALENDAR_TYPE : int32_t
    {
        GREGORIAN_CALENDAR = 0,
        PERSIAN_CALENDAR = 1
    };

    // Room for the long date format text, terminator included.
    enum
    {
        LONG_FORMAT_MAX_LENGTH = 20
    };

    // Takes the table row for the language and country (see ResetLocale);
    // no time-zone id (-1) and the Gregorian calendar.
    ULocale(LANGUAGE language, COUNTRY country);
    ULocale(const ULocale& other) = default;
    ULocale& operator=(const ULocale& other) = default;

    // Takes the language, country and formats from the locale table unless
    // both language and country are the current ones; the time-zone id and
    // the Persian switch stay. The row is the first of the language whose
    // country matches, or the language's first row.
    void ResetLocale(LANGUAGE language, COUNTRY country);

    // Changes the language alone (the formats stay); false, changing
    // nothing, for a value outside 1 to 22.
    bool SetLanguage(LANGUAGE language);

    void SetTimeFormat(TIME_FORMAT time_format);
    TIME_FORMAT GetLocaleTimeFormat() const { return m_eTimeFormat; }
    void SetShortDateFormat(SHORT_DATE_FORMAT short_date_format);
    SHORT_DATE_FORMAT GetShortDateFormat() const { return m_eShortDateFormat; }
    void SetDateSeparator(DATE_SEPARATOR date_separator);
    DATE_SEPARATOR GetDateSeparator() const { return m_eDateSeparator; }

    // Kept for the caller; the formatting does not use it.
    void SetTimeZoneId(int time_zone_id) { m_nTimeZoneId = time_zone_id; }
    int GetTimeZoneId() const { return m_nTimeZoneId; }

    void SetPersian(bool persian) { m_bPersian = persian; }
    bool GetPersian() const { return m_bPersian; }

    // The date in the short date format with the date separator; with the
    // Persian switch on, the Persian reading of the date.
    std::string DateToShortString(const UDate& date) const;
    // The time in the time format.
    std::string TimeToString(const UTime& time) const;

private:
    friend class ULocaleTestAccess;

    LANGUAGE Language() const { return m_eLanguage; }
    COUNTRY Country() const { return m_eCountry; }
    // out needs LONG_FORMAT_MAX_LENGTH bytes.
    void GetLongDateFormat(char* sz_long_date_format) const;
    // Longer texts are cut to LONG_FORMAT_MAX_LENGTH - 1 characters.
    void SetLongDateFormat(const char* sz_long_date_format);

    void CopyTableRow(LANGUAGE language, COUNTRY country);

    LANGUAGE m_eLanguage;
    COUNTRY m_eCountry;
    TIME_FORMAT m_eTimeFormat;
    SHORT_DATE_FORMAT m_eShortDateFormat;
    DATE_SEPARATOR m_eDateSeparator;
    char m_szLongDateFormat[LONG_FORMAT_MAX_LENGTH];
    int32_t m_nTimeZoneId;
    bool m_bPersian;
};
