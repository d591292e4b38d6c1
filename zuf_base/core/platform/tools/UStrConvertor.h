#pragma once

#include "UDateConvertor.h"
#include "UDateTime.h"
#include "ULocale.h"
#include "UTime.h"
#include "ZufBaseExport.h"

#include <string>

// Numbers, dates and times as display text, and simple SQL conditions.
// The display conventions are process-wide: they start at 0 (year-month-day,
// 24-hour clock, Gregorian calendar); a program that changes them does so
// before other threads format text, since they are read without a lock.
//
// Numbers are rounded half up on the exact binary value of the double.
class ZUF_BASE_EXPORT UStrConvertor
{
public:
    static ULocale::SHORT_DATE_FORMAT m_sDateFormat;
    // T24HOURS_FORMAT, or any other value for the 12-hour clock.
    static ULocale::TIME_FORMAT m_sTimeFormat;
    // PERSIAN_CALENDAR shows dates in the Persian calendar where a caller
    // asks for it; any other value shows them as stored.
    static ULocale::CALENDAR_TYPE m_sCalendarType;

    static std::string IToChar(int value);

    // x with decimals (0 to 10) fraction digits, into out with at most
    // size - 1 bytes; null for a null out or a size below 1. A negative
    // value that shows only zeros after the point has no minus sign; with 0
    // decimals every negative value keeps it ("-0"). Infinite and undefined
    // values read as 0.
    static char* fToChar2(double x, int decimals, int size, char* out);
    static std::string fToChar2(double x, int decimals);
    // x with digits significant digits (at least 1): large values rounded to
    // a multiple of a power of ten, small ones given the decimals that show
    // digits digits after the leading zeros (at most 10). Zero shows as
    // "0" with digits - 1 decimals.
    static char* fToChar1(double x, short digits, int size, char* out);
    static std::string fToChar1(double x, short digits);
    // At most 4 characters (out holds 5): 1 significant digit below 0.1,
    // 2 below 1 and 3 otherwise.
    static char* fToChar(double x, char* out);

    // Weeks and days of a day count, as in 5w5d; empty when the weeks, read
    // as an unsigned 16-bit number, exceed 999. out holds 16 bytes.
    static char* BuildWeekDay(short days, char* out);

    // The date in the date order with the given year width and separator,
    // in the Persian calendar when that is selected; empty for an invalid
    // date. Returns out.
    static char* BuildDate(const UDate& date, char* out, DATE_STR_YEARNUM year_num, ULocale::DATE_SEPARATOR separator);
    static char* BuildDate(short year, short month, short day, char* out, DATE_STR_YEARNUM year_num,
                           ULocale::DATE_SEPARATOR separator);
    // Year in bits 16-31, month in bits 8-15, day in bits 0-7.
    static char* BuildDate(int packed, char* out, DATE_STR_YEARNUM year_num, ULocale::DATE_SEPARATOR separator);
    // The BuildDate text, the BuildTime text and, on the 12-hour clock,
    // "AM" or "PM" directly after it.
    static char* BuildDateTime(const UDateTime& date_time, char* out, DATE_STR_YEARNUM year_num,
                               ULocale::DATE_SEPARATOR separator);
    // The fields (converted to the Persian calendar when that is selected)
    // as "YYYY/MM/DD HH:MM:SS" in the date order; on the 12-hour clock the
    // hour modulo 12 and "AM"/"PM". An unknown date order leaves out as it
    // was.
    static char* BuildDateTime(int year, int month, int day, int hour, int minute, int second, char* out);
    // " HH:MM:SS", or " hh:MM:SS" on the 12-hour clock, with at most
    // size - 1 bytes.
    static char* BuildTime(const UTime& time, char* out, int size);

    // "YYYYMMDDHHMMSS" of a valid value (the Persian reading when persian is
    // true and that calendar is selected), empty for an invalid one; at most
    // size - 1 bytes.
    static char* DateTimeToString(const UDateTime& date_time, char* out, int size, bool persian);
    // "YYYYMMDD" of a valid date, empty for an invalid one. A size below 9
    // is reported and gets what fits.
    static char* DateToString(const UDate& date, char* out, int len, bool persian);

    static ULocale::SHORT_DATE_FORMAT GetDateFormat() { return m_sDateFormat; }

    // True for null, empty or blanks only (a tab is no blank).
    static bool IsBlankString(const char* text);
    // The text past its leading blanks.
    static const char* TrimLeftSpace(const char* text);

    // "field='text'" with every quote of text doubled, so the text stays one
    // SQL literal; null text reads as empty.
    static std::string FieldEqualTo(const char* field, const char* text);
    static std::string FieldEqualTo(const char* field, int value);
    // The value with 7 decimals.
    static std::string FieldEqualTo(const char* field, float value);
};
