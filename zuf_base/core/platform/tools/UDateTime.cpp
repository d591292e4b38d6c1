#include "UDateTime.h"

#include "UException.h"
#include "UStrConvertor.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
constexpr int64_t kMsPerDay = 86400000;
constexpr int kSecondsPerDay = 86400;

// "00" to "59"; the fields of a date and a time all fit it.
void AppendTwoDigits(std::string& out, int value, int low, int high)
{
    if (value < low || value > high || value < 0 || value > 59)
    {
        out += "??";
        return;
    }
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

void AppendYear(std::string& out, int year, char which)
{
    if (year < -9999 || year > 9999)
    {
        out += which == 'Y' ? "????" : "??";
        return;
    }
    char text[8];
    const int magnitude = year < 0 ? -year : year;
    if (which == 'Y')
        std::snprintf(text, sizeof(text), "%s%.4d", year < 0 ? "-" : "", magnitude);
    else
        std::snprintf(text, sizeof(text), "%s%.2d", year < 0 ? "-" : "", magnitude % 100);
    out += text;
}

// Renders format with the given calendar fields, the time of day and the
// weekday (0 Sunday .. 6 Saturday).
std::string Render(const char* format, int year, int month, int day, const UTime& time, int weekday)
{
    std::string out;
    for (const char* p = format; *p; ++p)
    {
        if (*p != '%')
        {
            out += *p;
            continue;
        }
        const char letter = *++p;
        switch (letter)
        {
        case 'Y':
        case 'y':
            AppendYear(out, year, letter);
            break;
        case 'm':
            AppendTwoDigits(out, month, 1, 12);
            break;
        case 'd':
            AppendTwoDigits(out, day, 1, 31);
            break;
        case 'H':
            AppendTwoDigits(out, time.Hour(), 0, 23);
            break;
        case 'I':
        {
            const int hour = time.Hour();
            if (hour < 0)
                out += "??";
            else if (hour % 12 == 0)
                out += "12";
            else
                AppendTwoDigits(out, hour % 12, 1, 11);
            break;
        }
        case 'M':
            AppendTwoDigits(out, time.Minute(), 0, 59);
            break;
        case 'S':
            AppendTwoDigits(out, time.Second(), 0, 59);
            break;
        case 'p':
        {
            const int hour = time.Hour();
            if (hour >= 12 && hour <= 24)
                out += "PM";
            else
            {
                if (hour < 0 || hour > 24)
                    ZUF_ASSERT_MSG(false, "hour out of range");
                out += "AM";
            }
            break;
        }
        case 'u':
        {
            const int ms = time.MSecond();
            if (ms < 0 || ms > 999)
                out += "???";
            else
            {
                char text[8];
                std::snprintf(text, sizeof(text), "%.3d", ms);
                out += text;
            }
            break;
        }
        case 'w':
            out += static_cast<char>('0' + weekday);
            break;
        case 'A':
        case 'a':
        case 'B':
        case 'b':
        case 'j':
        case 'W':
            break;
        default:
            ZUF_ASSERT_MSG(false, "unknown date format directive");
            if (letter == '\0')
                return out; // a '%' closing the format ends the text
            break;
        }
    }
    return out;
}

// Calendar fields for display: the Persian reading when asked for and the
// Persian calendar is the one shown, else the stored Gregorian fields.
void DisplayFields(const UDate& date, bool persian, int& year, int& month, int& day)
{
    if (persian && UStrConvertor::m_sCalendarType == ULocale::PERSIAN_CALENDAR)
    {
        const int packed = UDate::JulianToPersian(date.GetJulian());
        year = packed >> 16;
        month = ((packed >> 8) & 0xFF) + 1;
        day = packed & 0xFF;
        return;
    }
    UDate::JulianToGregorian(date.GetJulian(), year, month, day);
}

void CopyOut(const std::string& text, char* out)
{
    std::memcpy(out, text.c_str(), text.size() + 1);
}

// A scanf format whose conversions all store into int: "%d" or "%i" with
// an optional "*" and width, and "%%". At most six may store.
bool IsIntScanFormat(const char* format)
{
    int stored = 0;
    for (const char* p = format; *p; ++p)
    {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        bool suppressed = false;
        if (*p == '*')
        {
            suppressed = true;
            ++p;
        }
        while (*p >= '0' && *p <= '9')
            ++p;
        if (*p != 'd' && *p != 'i')
            return false;
        if (!suppressed)
            ++stored;
    }
    return stored <= 6;
}
} // namespace

UDateTime UDateTime::AddSeconds(int n) const
{
    const int64_t s = n < 0 ? -static_cast<int64_t>(n) : n;
    const int64_t sign = n < 0 ? -1 : 1;
    int64_t t = m_Time.GetMSecond();
    int64_t days = 0;
    if (s >= kSecondsPerDay)
    {
        t += sign * (s % kSecondsPerDay) * 1000;
        days = sign * (s / kSecondsPerDay);
    }
    else
    {
        t += sign * s * 1000;
    }
    if (t >= kMsPerDay)
    {
        days += t / kMsPerDay;
        t %= kMsPerDay;
    }
    else if (t < 0)
    {
        days -= (kMsPerDay - 1 - t) / kMsPerDay;
        t = kMsPerDay - 1 - ((kMsPerDay - 1 - t) % kMsPerDay);
    }
    return UDateTime(m_Date.AddDays(static_cast<int>(days)), UTime(static_cast<int>(t)));
}

int UDateTime::SecondsTo(const UDateTime& other) const
{
    const int64_t days = static_cast<int64_t>(other.m_Date.GetJulian()) - m_Date.GetJulian();
    const int64_t ms = static_cast<int64_t>(other.m_Time.GetMSecond()) - m_Time.GetMSecond();
    return static_cast<int>(days * kSecondsPerDay + ms / 1000);
}

UDateTime* UDateTime::FromString(const char* text, const char* format)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!text || !format)
        ZUF_ASSERT(text && format);
    else if (!IsIntScanFormat(format))
        ZUF_ASSERT_MSG(IsIntScanFormat(format), format);
    else
    {
        // The format is checked above: every conversion stores an int.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        std::sscanf(text, format, &year, &month, &day, &hour, &minute, &second);
#pragma GCC diagnostic pop
    }

    UDateTime* result = new UDateTime;
    result->m_Date = UDate(year, month, day);
    if (static_cast<unsigned>(hour) < 24u && static_cast<unsigned>(minute) < 60u && static_cast<unsigned>(second) < 60u)
        result->m_Time = UTime(((hour * 60 + minute) * 60 + second) * 1000);
    else
        result->m_Time = UTime(UTime::INVALID_TIME);
    return result;
}

char* UDateTime::ToString(const char* format, bool persian) const
{
    if (!format)
        return nullptr;
    int year, month, day;
    DisplayFields(m_Date, persian, year, month, day);
    const std::string text = Render(format, year, month, day, m_Time, m_Date.DayOfWeek() % 7);
    // strlen(format) + 128 covers every ordinary format; a format packed
    // with wide directives ("%Y" gives up to five characters) can need more,
    // so the array is never smaller than the text it holds.
    size_t size = std::strlen(format) + 128;
    if (size < text.size() + 1)
        size = text.size() + 1;
    char* out = new char[size];
    CopyOut(text, out);
    return out;
}

void UDateTime::ToString(const char* format, char* out, bool persian) const
{
    if (!format || !out)
        return;
    int year, month, day;
    DisplayFields(m_Date, persian, year, month, day);
    CopyOut(Render(format, year, month, day, m_Time, m_Date.DayOfWeek() % 7), out);
}

void UDateTime::ToString(const char* format, int year, int month, int day, char* out) const
{
    if (!format || !out)
        return;
    CopyOut(Render(format, year, month, day, m_Time, m_Date.DayOfWeek() % 7), out);
}

void UDateTime::GetYearStr(char* out, int& length, int year, char which)
{
    if (which != 'Y' && which != 'y')
        return;
    std::string text;
    AppendYear(text, year, which);
    if (out)
        std::memcpy(out, text.data(), text.size());
    length = static_cast<int>(text.size());
}
