#include "UDateConvertor.h"

#include "NLSTranslate.h"
#include "UException.h"

#include <cstdio>
#include <cstring>

ULocale::SHORT_DATE_FORMAT UDateConvertor::m_sDateFormat = ULocale::YEAR_AHEAD_FORMAT;
ULocale::TIME_FORMAT UDateConvertor::m_sTimeFormat = ULocale::T24HOURS_FORMAT;

namespace
{
char SeparatorChar(ULocale::DATE_SEPARATOR separator)
{
    switch (separator)
    {
    case ULocale::MINUS_SEPARATOR:
        return '-';
    case ULocale::POINT_SEPARATOR:
        return '.';
    default:
        return '/';
    }
}

int PackedYear(int packed)
{
    return packed >> 16;
}
int PackedMonth(int packed)
{
    return (packed >> 8) & 0xFF;
}
int PackedDay(int packed)
{
    return packed & 0xFF;
}

char* NewText(const char* text)
{
    const size_t size = std::strlen(text) + 1;
    char* out = new char[size];
    std::memcpy(out, text, size);
    return out;
}

const char* TimePattern()
{
    return UDateConvertor::m_sTimeFormat != ULocale::T24HOURS_FORMAT ? " %I:%M:%S" : " %H:%M:%S";
}
} // namespace

UDate UDateConvertor::int_to_date(int packed)
{
    return UDate(PackedYear(packed), PackedMonth(packed), PackedDay(packed));
}

bool UDateConvertor::valid_date(int packed)
{
    return UDate::IsValid(PackedYear(packed), PackedMonth(packed), PackedDay(packed));
}

char* UDateConvertor::BuildDate(const UDate& date, DATE_STR_YEARNUM year_num, ULocale::DATE_SEPARATOR separator)
{
    const UDateTime value(date, UTime(0));
    if (!value.IsValid())
        return nullptr;
    char pattern[16] = "";
    GetDateFormatString(pattern, GetDateFormat(), year_num, separator);
    return value.ToString(pattern, true);
}

char* UDateConvertor::BuildDate(short year, short month, short day, DATE_STR_YEARNUM year_num,
                                ULocale::DATE_SEPARATOR separator)
{
    if (!UDate::IsValid(year, month, day))
        return nullptr;
    return BuildDate(UDate(year, month, day), year_num, separator);
}

char* UDateConvertor::BuildDate(int packed, DATE_STR_YEARNUM year_num, ULocale::DATE_SEPARATOR separator)
{
    return BuildDate(static_cast<short>(PackedYear(packed)), static_cast<short>(PackedMonth(packed)),
                     static_cast<short>(PackedDay(packed)), year_num, separator);
}

char* UDateConvertor::BuildTime(const UTime& time)
{
    return UDateTime(UDate(), time).ToString(TimePattern(), false);
}

char* UDateConvertor::BuildDateTime(const UDateTime& date_time, DATE_STR_YEARNUM year_num,
                                    ULocale::DATE_SEPARATOR separator)
{
    std::string text;
    if (char* date = BuildDate(date_time.Date(), year_num, separator))
    {
        text = date;
        delete[] date;
    }
    char* time = BuildTime(date_time.Time());
    text += time;
    delete[] time;
    if (GetTimeFormat() != ULocale::T24HOURS_FORMAT)
        text += date_time.Hour() < 12 ? "AM" : "PM";
    return NewText(text.c_str());
}

char* UDateConvertor::BuildDateTime(int year, int month, int day, int hour, int minute, int second)
{
    char* out = new char[256];
    out[0] = '\0';
    FormatDateTimeFields(out, 256, GetDateFormat(), GetTimeFormat() != ULocale::T24HOURS_FORMAT, year, month, day, hour,
                         minute, second);
    return out;
}

void UDateConvertor::FormatDateTimeFields(char* out, int size, ULocale::SHORT_DATE_FORMAT format, bool twelve, int year,
                                          int month, int day, int hour, int minute, int second)
{
    const auto room = static_cast<size_t>(size);
    // Noon and midnight print 00 here, unlike the %I directive.
    const int shown = twelve ? hour % 12 : hour;
    switch (format)
    {
    case ULocale::YEAR_AHEAD_FORMAT:
        std::snprintf(out, room, "%.4d/%.2d/%.2d %.2d:%.2d:%.2d", year, month, day, shown, minute, second);
        break;
    case ULocale::MONTH_AHEAD_FORMAT:
        std::snprintf(out, room, "%.2d/%.2d/%.4d %.2d:%.2d:%.2d", month, day, year, shown, minute, second);
        break;
    case ULocale::DAY_AHEAD_FORMAT:
        std::snprintf(out, room, "%.2d/%.2d/%.4d %.2d:%.2d:%.2d", day, month, year, shown, minute, second);
        break;
    default:
        return;
    }
    if (twelve)
        std::strncat(out, hour < 12 ? "AM" : "PM", room - 1 - std::strlen(out));
}

std::string UDateConvertor::DateTimeToString(const UDateTime& date_time)
{
    if (!date_time.IsValid())
        return std::string();
    char* text = date_time.ToString("%Y%m%d%H%M%S", true);
    std::string result(text);
    delete[] text;
    if (result.size() > 31)
        result.resize(31);
    return result;
}

void UDateConvertor::DateTimeToString(const UDateTime& date_time, char* out, int length)
{
    if (!out || length <= 0)
        return;
    const std::string text = DateTimeToString(date_time);
    const size_t n = text.size() < static_cast<size_t>(length - 1) ? text.size() : static_cast<size_t>(length - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

void UDateConvertor::DateToString(const UDate& date, char* out, int len)
{
    ZUF_ASSERT(len >= 9);
    if (!out || len <= 0)
        return;
    std::string text = DateTimeToString(UDateTime(date, UTime(0)));
    if (text.size() > 8)
        text.resize(8);
    // A buffer smaller than asked for gets what fits of the text.
    const size_t n = text.size() < static_cast<size_t>(len - 1) ? text.size() : static_cast<size_t>(len - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

char* UDateConvertor::BuildWeekDay(short days, char* out)
{
    return BuildWeekDay(static_cast<short>(days / 7), static_cast<short>(days % 7), out);
}

char* UDateConvertor::BuildWeekDay(short weeks, short days, char* out)
{
    if (!out)
        return out;
    if (static_cast<unsigned short>(weeks) > 999)
    {
        out[0] = '\0';
        return out;
    }
    // At most "999w-32768d" and a terminator.
    std::snprintf(out, 16, "%dw%dd", weeks, days);
    return out;
}

void UDateConvertor::GetDateFormatString(char* p_format_str, ULocale::SHORT_DATE_FORMAT format,
                                         DATE_STR_YEARNUM year_num, ULocale::DATE_SEPARATOR separator)
{
    if (!p_format_str)
    {
        ZUF_ASSERT(p_format_str);
        return;
    }
    const char y = year_num == DATE_STR_YEAR2 ? 'y' : 'Y';
    const char s = SeparatorChar(separator);
    char a, b, c;
    switch (format)
    {
    case ULocale::YEAR_AHEAD_FORMAT:
        a = y, b = 'm', c = 'd';
        break;
    case ULocale::MONTH_AHEAD_FORMAT:
        a = 'm', b = 'd', c = y;
        break;
    case ULocale::DAY_AHEAD_FORMAT:
        a = 'd', b = 'm', c = y;
        break;
    default:
        return;
    }
    std::snprintf(p_format_str, 9, "%%%c%c%%%c%c%%%c", a, s, b, s, c);
}

int UDateConvertor::GetDateFormatExampleStr(char* out, int length)
{
    const int format = GetDateFormat();
    if (!out)
        return format;
    const char* example = nullptr;
    if (format == ULocale::MONTH_AHEAD_FORMAT)
        example = "MM/DD/YYYY";
    else if (format == ULocale::DAY_AHEAD_FORMAT)
        example = "DD/MM/YYYY";
    if (!example)
        return format;
    const char* translated = NLSTranslate(const_cast<char*>(example));
    // Only a translation of the same shape fits the date entry it explains.
    if (length >= 13 && std::strlen(translated) == 10)
        std::memcpy(out, translated, 11);
    return format;
}

bool UDateConvertor::IsDigitalString(const char* text)
{
    if (!text)
        return false;
    for (; *text; ++text)
        if (*text < '0' || *text > '9')
            return false;
    return true;
}

bool UDateConvertor::IsValidDateString(const char* text, ULocale::SHORT_DATE_FORMAT format,
                                       ULocale::DATE_SEPARATOR separator, int& year, int& month, int& day,
                                       bool* digitFlags, std::string* parts)
{
    if (!text || !*text)
        return false;
    const char s = SeparatorChar(separator);

    std::string pieces[3];
    int values[3] = {0, 0, 0};
    int count = 0;
    bool allDigits = true;
    const char* p = text;
    while (*p)
    {
        if (*p == s)
        {
            ++p;
            continue; // empty pieces are skipped
        }
        const char* end = std::strchr(p, s);
        if (!end)
            end = p + std::strlen(p);
        const std::string piece(p, static_cast<size_t>(end - p));
        const bool digits = IsDigitalString(piece.c_str());
        allDigits = allDigits && digits;
        if (count < 3)
        {
            pieces[count] = piece;
            if (digits)
            {
                // Wraps like a 32-bit value for absurdly long digit runs.
                uint32_t v = 0;
                for (char ch : piece)
                    v = v * 10u + static_cast<uint32_t>(ch - '0');
                values[count] = static_cast<int>(v);
            }
            if (digitFlags)
                digitFlags[count] = digits;
        }
        ++count;
        p = end;
    }

    int order[3];
    switch (format)
    {
    case ULocale::YEAR_AHEAD_FORMAT:
        order[0] = 0, order[1] = 1, order[2] = 2;
        break;
    case ULocale::MONTH_AHEAD_FORMAT:
        order[0] = 2, order[1] = 0, order[2] = 1;
        break;
    case ULocale::DAY_AHEAD_FORMAT:
        order[0] = 2, order[1] = 1, order[2] = 0;
        break;
    default:
        return count == 3 && allDigits;
    }
    // order[i] is the piece holding year (0), month (1) and day (2).
    if (parts)
        for (int i = 0; i < 3; ++i)
            parts[i] = pieces[order[i]];
    const bool ok = count == 3 && allDigits;
    if (ok)
    {
        year = values[order[0]];
        month = values[order[1]];
        day = values[order[2]];
    }
    return ok;
}
