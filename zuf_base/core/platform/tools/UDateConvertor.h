#pragma once

#include "UDate.h"
#include "UDateTime.h"
#include "ULocale.h"
#include "UTime.h"
#include "ZufBaseExport.h"

#include <string>

// The year width of a built date text: two digits for DATE_STR_YEAR2,
// four for any other value.
enum DATE_STR_YEARNUM : int32_t
{
    DATE_STR_YEAR2 = 2,
    DATE_STR_YEAR4 = 4
};

// Turns dates and times into display texts in the framework's date order
// and clock, and reads dates packed into one integer (year in bits 16-31,
// month in bits 8-15, day in bits 0-7). Texts returned as char* are new
// arrays that the caller frees with delete[].
//
// The separator of built dates is "-" for MINUS_SEPARATOR, "." for
// POINT_SEPARATOR and "/" for any other value.
class ZUF_BASE_EXPORT UDateConvertor
{
public:
    // The date order (YEAR_AHEAD_FORMAT, MONTH_AHEAD_FORMAT or
    // DAY_AHEAD_FORMAT) and the clock (T24HOURS_FORMAT, or any other value
    // for the 12-hour clock) of built texts. Both start at 0; a program that
    // changes them does so before other threads build texts.
    static ULocale::SHORT_DATE_FORMAT m_sDateFormat;
    static ULocale::TIME_FORMAT m_sTimeFormat;

    // The empty date when the packed fields are refused.
    static UDate int_to_date(int packed);
    static bool valid_date(int packed);

    // Null for an invalid date; otherwise the date in the date order, shown
    // in the Persian calendar when that is the calendar selected for display.
    static char* BuildDate(const UDate& date, DATE_STR_YEARNUM year_num, ULocale::DATE_SEPARATOR separator);
    static char* BuildDate(short year, short month, short day, DATE_STR_YEARNUM year_num,
                           ULocale::DATE_SEPARATOR separator);
    static char* BuildDate(int packed, DATE_STR_YEARNUM year_num, ULocale::DATE_SEPARATOR separator);

    // " HH:MM:SS", or " hh:MM:SS" on the 12-hour clock (no AM/PM marker).
    static char* BuildTime(const UTime& time);

    // The BuildDate text (empty for an invalid date), the BuildTime text and,
    // on the 12-hour clock, "AM" or "PM" directly after it.
    static char* BuildDateTime(const UDateTime& date_time, DATE_STR_YEARNUM year_num,
                               ULocale::DATE_SEPARATOR separator);
    // The fields as given, "YYYY/MM/DD HH:MM:SS" in the date order; on the
    // 12-hour clock the hour modulo 12 and "AM"/"PM". A 256-byte array.
    static char* BuildDateTime(int year, int month, int day, int hour, int minute, int second);

    // "YYYYMMDDHHMMSS" of a valid value (Persian when selected for display),
    // empty for an invalid one.
    static std::string DateTimeToString(const UDateTime& date_time);
    // The same into out, at most length - 1 characters, always terminated.
    static void DateTimeToString(const UDateTime& date_time, char* out, int length);

    // Weeks and days of a day count, as in 12w3d; empty when the weeks, read
    // as an unsigned 16-bit number, exceed 999. Returns out.
    static char* BuildWeekDay(short days, char* out);
    static char* BuildWeekDay(short weeks, short days, char* out);

private:
    friend class UDateConvertorTestAccess;
    // The string converter builds the same texts under its own settings.
    friend class UStrConvertor;

    static ULocale::SHORT_DATE_FORMAT GetDateFormat() { return m_sDateFormat; }
    static ULocale::TIME_FORMAT GetTimeFormat() { return m_sTimeFormat; }

    // The BuildDateTime(int...) text of the fields in the given date order
    // and clock into out (size bytes); an unknown order writes nothing.
    static void FormatDateTimeFields(char* out, int size, ULocale::SHORT_DATE_FORMAT format, bool twelve, int year,
                                     int month, int day, int hour, int minute, int second);
    // "YYYYMMDD" of a valid date into out (length at least 9).
    static void DateToString(const UDate& date, char* out, int length);
    // The ToString pattern of the date order, as in "%Y/%m/%d".
    static void GetDateFormatString(char* p_format_str, ULocale::SHORT_DATE_FORMAT format, DATE_STR_YEARNUM year_num,
                                    ULocale::DATE_SEPARATOR separator);
    // The translated example of the date order ("MM/DD/YYYY" or
    // "DD/MM/YYYY") into out when it has room; returns the date order.
    static int GetDateFormatExampleStr(char* out, int length);
    // True when every character is a decimal digit; false for null.
    static bool IsDigitalString(const char* text);
    // Splits text at the separator; true for exactly three all-digit pieces,
    // which then fill year, month and day in the given order. digitFlags
    // (three flags) and parts (three strings, in year, month, day order) are
    // optional.
    static bool IsValidDateString(const char* text, ULocale::SHORT_DATE_FORMAT format,
                                  ULocale::DATE_SEPARATOR separator, int& year, int& month, int& day,
                                  bool* digitFlags, std::string* parts);
};
