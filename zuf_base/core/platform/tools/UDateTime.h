#pragma once

#include "UDate.h"
#include "UTime.h"
#include "ZufBaseExport.h"

// A day and a time of day. The default value is the empty date at time 0.
class ZUF_BASE_EXPORT UDateTime
{
public:
    UDateTime() = default;
    UDateTime(const UDate& date, const UTime& time) : m_Date(date), m_Time(time) {}

    const UDate& Date() const { return m_Date; }
    const UTime& Time() const { return m_Time; }
    void SetDate(const UDate& date) { m_Date = date; }
    void SetTime(const UTime& time) { m_Time = time; }

    int Year() const { return m_Date.Year(); }
    int Month() const { return m_Date.Month(); }
    int Day() const { return m_Date.Day(); }
    int DayOfWeek() const { return m_Date.DayOfWeek(); }
    int DayOfYear() const { return m_Date.DayOfYear(); }
    int Hour() const { return m_Time.Hour(); }
    int Minute() const { return m_Time.Minute(); }
    int Second() const { return m_Time.Second(); }
    int MSecond() const { return m_Time.MSecond(); }

    // The date moved, the time kept.
    UDateTime AddDays(int n) const { return UDateTime(m_Date.AddDays(n), m_Time); }
    UDateTime AddMonths(int n) const { return UDateTime(m_Date.AddMonths(n), m_Time); }
    UDateTime AddYears(int n) const { return UDateTime(m_Date.AddYears(n), m_Time); }
    // Moves the time and carries whole days into the date.
    UDateTime AddSeconds(int n) const;

    int DaysTo(const UDateTime& other) const { return m_Date.DaysTo(other.m_Date); }
    int SecondsTo(const UDateTime& other) const;

    bool IsValid() const { return m_Date.IsValid() && m_Time.IsValid(); }

    bool operator==(const UDateTime& o) const { return m_Date == o.m_Date && m_Time == o.m_Time; }
    bool operator!=(const UDateTime& o) const { return !(*this == o); }
    bool operator<(const UDateTime& o) const { return m_Date < o.m_Date || (m_Date == o.m_Date && m_Time < o.m_Time); }
    bool operator<=(const UDateTime& o) const { return !(o < *this); }
    bool operator>(const UDateTime& o) const { return o < *this; }
    bool operator>=(const UDateTime& o) const { return !(*this < o); }

    // Reads year, month, day, hour, minute and second, in that order, with a
    // scanf-style format whose conversions are all "%d" or "%i" (a width and
    // "*" allowed, at most six assigned); fields it does not fill are 0. A
    // refused date gives the empty date, a time out of range the invalid
    // time. A null text, a null format or a format with other conversions is
    // reported and read as nothing. The caller deletes the result.
    static UDateTime* FromString(const char* text, const char* format);

    // The text for format in a new array (at least strlen(format) + 128
    // bytes) that the caller frees with delete[]; null for a null format.
    // With persian true and the Persian calendar selected for display,
    // year, month and day are the Persian reading of the date.
    //   %Y year (4 digits)  %y year (2 digits)  %m month  %d day
    //   %H hour (24)  %I hour (12)  %M minute  %S second  %p AM/PM
    //   %u milliseconds  %w weekday (0 Sunday)  %A %a %B %b %j %W nothing
    // Fields out of range print question marks.
    char* ToString(const char* format, bool persian) const;
    // The same into out, which must hold the text; a null format writes
    // nothing.
    void ToString(const char* format, char* out, bool persian) const;
    // Year, month and day from the arguments, never converted; time and
    // weekday from this object.
    void ToString(const char* format, int year, int month, int day, char* out) const;

    // The year text for 'Y' (four digits) or 'y' (two digits), with a minus
    // sign before a negative year and question marks outside -9999..9999;
    // no terminator. Other selectors write nothing and leave length alone.
    static void GetYearStr(char* out, int& length, int year, char which);

private:
    UDate m_Date;
    UTime m_Time;
};

static_assert(sizeof(UDateTime) == 8, "UDateTime is a date and a time, 32 bits each");
