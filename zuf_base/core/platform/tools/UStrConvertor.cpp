#include "UStrConvertor.h"

#include "CStringFunctions.h"
#include "UException.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

ULocale::SHORT_DATE_FORMAT UStrConvertor::m_sDateFormat = ULocale::YEAR_AHEAD_FORMAT;
ULocale::TIME_FORMAT UStrConvertor::m_sTimeFormat = ULocale::T24HOURS_FORMAT;
ULocale::CALENDAR_TYPE UStrConvertor::m_sCalendarType = ULocale::GREGORIAN_CALENDAR;

namespace
{
constexpr int kMaxDecimals = 10;
constexpr uint64_t kPow10[] = {1ull,
                               10ull,
                               100ull,
                               1000ull,
                               10000ull,
                               100000ull,
                               1000000ull,
                               10000000ull,
                               100000000ull,
                               1000000000ull,
                               10000000000ull,
                               100000000000ull,
                               1000000000000ull,
                               10000000000000ull,
                               100000000000000ull,
                               1000000000000000ull,
                               10000000000000000ull};
// 2^53: every double from here on is a whole number.
constexpr double kWholeFrom = 9007199254740992.0;

// Fixed-point text of x. The digits come from the exact binary value in
// integer arithmetic, so no fraction of up to 10 digits is ever cut short
// or misrounded by an intermediate double.
std::string FixedText(double x, int decimals)
{
    if (!std::isfinite(x))
        x = 0;
    if (decimals < 0)
        decimals = 0;
    if (decimals > kMaxDecimals)
        decimals = kMaxDecimals;
    const double ax = std::fabs(x);

    if (ax >= kWholeFrom)
    {
        // Whole already; printf writes the exact integer.
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.0f", ax);
        std::string text(x < 0 ? 1 : 0, '-');
        text.append(buffer);
        if (decimals > 0)
            text.append(1, '.').append(static_cast<size_t>(decimals), '0');
        return text;
    }
    // ax = mantissa * 2^exponent exactly, mantissa below 2^53, read from
    // the double's fields (subnormals have no implicit bit).
    const auto bits = std::bit_cast<uint64_t>(ax);
    const int biased = static_cast<int>(bits >> 52);
    const uint64_t field = bits & ((uint64_t(1) << 52) - 1);
    const uint64_t mantissa = biased == 0 ? field : field | (uint64_t(1) << 52);
    const int exponent = (biased == 0 ? 1 : biased) - 1075;
    // floor(ax * 10^(decimals + 1)): below 2^90, so 128 bits hold it.
    unsigned __int128 n = static_cast<unsigned __int128>(mantissa) * kPow10[decimals + 1];
    n = exponent >= 0 ? n << exponent : (-exponent >= 128 ? 0 : n >> -exponent);
    const uint64_t scale = kPow10[decimals];
    uint64_t whole = 0;
    uint64_t fraction = 0;
    if (static_cast<uint64_t>(n >> 64) == 0)
    {
        // The usual case, in 64 bits: a 128-bit division is a library call.
        uint64_t n64 = static_cast<uint64_t>(n);
        // Half up: the digit after the last one shown decides.
        n64 = n64 / 10 + (n64 % 10 >= 5 ? 1 : 0);
        whole = n64 / scale;
        fraction = n64 % scale;
    }
    else
    {
        n = n / 10 + (n % 10 >= 5 ? 1 : 0);
        whole = static_cast<uint64_t>(n / scale);
        fraction = static_cast<uint64_t>(n % scale);
    }

    // Written from the right, without a formatting call: the fraction's
    // digits with their leading zeros (it is below 10^decimals), the point,
    // the whole part, the sign.
    char buffer[48];
    char* p = buffer + sizeof buffer;
    const bool showsOnlyZeros = whole == 0 && fraction == 0;
    if (decimals > 0)
    {
        for (int i = 0; i < decimals; ++i, fraction /= 10)
            *--p = static_cast<char>('0' + fraction % 10);
        *--p = '.';
    }
    do
    {
        *--p = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (x < 0 && (decimals == 0 || !showsOnlyZeros))
        *--p = '-';
    return std::string(p, static_cast<size_t>(buffer + sizeof buffer - p));
}

std::string SignificantText(double x, short digits)
{
    if (!std::isfinite(x))
        x = 0;
    // More than 17 significant digits say nothing more about a double.
    const int wanted = digits < 1 ? 1 : (digits > 17 ? 17 : digits);
    const double ax = std::fabs(x);
    if (ax >= 1)
    {
        int n = 1;
        for (double p = 10; ax >= p && n < 400; p *= 10)
            ++n;
        if (wanted >= n)
            return FixedText(x, wanted - n);
        double rounded;
        if (ax < kWholeFrom)
        {
            // Half of a power of ten above 1 is whole, so the fraction of ax
            // never decides the rounding.
            const auto whole = static_cast<uint64_t>(ax);
            const uint64_t unit = kPow10[n - wanted];
            rounded = static_cast<double>((whole / unit + (whole % unit >= unit / 2 ? 1 : 0)) * unit);
        }
        else
        {
            const double unit = std::pow(10.0, n - wanted);
            rounded = std::floor(ax / unit + 0.5) * unit;
            // Near the largest double the rounded value would not exist.
            if (!std::isfinite(rounded))
                rounded = ax;
        }
        return FixedText(std::copysign(rounded, x), 0);
    }
    if (ax == 0)
        return FixedText(x, wanted - 1);
    int k = 0;
    for (double v = ax; v < 1 && k < 400; v *= 10)
        ++k;
    return FixedText(x, wanted + k - 1);
}

char* CopyInto(const std::string& text, char* out, int size)
{
    if (!out || size <= 0)
        return nullptr;
    const size_t n = text.size() < static_cast<size_t>(size - 1) ? text.size() : static_cast<size_t>(size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return out;
}

// The text forms hold what a 256-character buffer would: the text itself,
// without a copy through one.
constexpr size_t kTextFormLimit = 255;

std::string CutText(std::string text)
{
    if (text.size() > kTextFormLimit)
        text.resize(kTextFormLimit);
    return text;
}

bool TwelveHourClock()
{
    return UStrConvertor::m_sTimeFormat != ULocale::T24HOURS_FORMAT;
}

std::string TimeText(const UTime& time)
{
    char* text = UDateTime(UDate(), time).ToString(TwelveHourClock() ? " %I:%M:%S" : " %H:%M:%S", false);
    std::string result(text);
    delete[] text;
    return result;
}

std::string StampText(const UDateTime& date_time, bool persian)
{
    if (!date_time.IsValid())
        return std::string();
    char* text = date_time.ToString("%Y%m%d%H%M%S", persian);
    std::string result(text);
    delete[] text;
    return result;
}
} // namespace

std::string UStrConvertor::IToChar(int value)
{
    char text[12];
    return Itoa(value, text);
}

char* UStrConvertor::fToChar2(double x, int decimals, int size, char* out)
{
    return CopyInto(FixedText(x, decimals), out, size);
}

std::string UStrConvertor::fToChar2(double x, int decimals)
{
    return CutText(FixedText(x, decimals));
}

char* UStrConvertor::fToChar1(double x, short digits, int size, char* out)
{
    return CopyInto(SignificantText(x, digits), out, size);
}

std::string UStrConvertor::fToChar1(double x, short digits)
{
    return CutText(SignificantText(x, digits));
}

char* UStrConvertor::fToChar(double x, char* out)
{
    x += 0.000001;
    const short digits = x < 0.1 ? 1 : (x < 1 ? 2 : 3);
    return fToChar1(x, digits, 5, out);
}

char* UStrConvertor::BuildWeekDay(short days, char* out)
{
    return UDateConvertor::BuildWeekDay(days, out);
}

char* UStrConvertor::BuildDate(const UDate& date, char* out, DATE_STR_YEARNUM year_num,
                               ULocale::DATE_SEPARATOR separator)
{
    if (!out)
        return out;
    out[0] = '\0';
    const UDateTime value(date, UTime(0));
    if (!value.IsValid())
        return out;
    char pattern[16] = "";
    UDateConvertor::GetDateFormatString(pattern, m_sDateFormat, year_num, separator);
    value.ToString(pattern, out, true);
    return out;
}

char* UStrConvertor::BuildDate(short year, short month, short day, char* out, DATE_STR_YEARNUM year_num,
                               ULocale::DATE_SEPARATOR separator)
{
    if (!UDate::IsValid(year, month, day))
    {
        if (out)
            out[0] = '\0';
        return out;
    }
    return BuildDate(UDate(year, month, day), out, year_num, separator);
}

char* UStrConvertor::BuildDate(int packed, char* out, DATE_STR_YEARNUM year_num, ULocale::DATE_SEPARATOR separator)
{
    return BuildDate(static_cast<short>(packed >> 16), static_cast<short>((packed >> 8) & 0xFF),
                     static_cast<short>(packed & 0xFF), out, year_num, separator);
}

char* UStrConvertor::BuildDateTime(const UDateTime& date_time, char* out, DATE_STR_YEARNUM year_num,
                                   ULocale::DATE_SEPARATOR separator)
{
    if (!out)
        return out;
    BuildDate(date_time.Date(), out, year_num, separator);
    std::string tail = TimeText(date_time.Time());
    if (TwelveHourClock())
        tail += date_time.Hour() < 12 ? "AM" : "PM";
    std::strcat(out, tail.c_str());
    return out;
}

char* UStrConvertor::BuildDateTime(int year, int month, int day, int hour, int minute, int second, char* out)
{
    if (!out)
        return out;
    if (m_sCalendarType == ULocale::PERSIAN_CALENDAR)
    {
        const int persian = UDate::JulianToPersian(UDate::GregorianToJulian(year, month, day));
        year = persian >> 16;
        month = ((persian >> 8) & 0xFF) + 1;
        day = persian & 0xFF;
    }
    // Six fields of at most 11 characters each, the separators and the marker.
    UDateConvertor::FormatDateTimeFields(out, 96, m_sDateFormat, TwelveHourClock(), year, month, day, hour, minute,
                                         second);
    return out;
}

char* UStrConvertor::BuildTime(const UTime& time, char* out, int size)
{
    return CopyInto(TimeText(time), out, size);
}

char* UStrConvertor::DateTimeToString(const UDateTime& date_time, char* out, int size, bool persian)
{
    return CopyInto(StampText(date_time, persian), out, size);
}

char* UStrConvertor::DateToString(const UDate& date, char* out, int len, bool persian)
{
    ZUF_ASSERT(len >= 9);
    return CopyInto(StampText(UDateTime(date, UTime(0)), persian).substr(0, 8), out, len);
}

bool UStrConvertor::IsBlankString(const char* text)
{
    return !text || *TrimLeftSpace(text) == '\0';
}

const char* UStrConvertor::TrimLeftSpace(const char* text)
{
    if (!text)
        return text;
    while (*text == ' ')
        ++text;
    return text;
}

std::string UStrConvertor::FieldEqualTo(const char* field, const char* text)
{
    std::string condition = field ? field : "";
    condition += "='";
    for (const char* p = text; p && *p; ++p)
    {
        // A doubled quote is a quote inside the literal, never its end.
        if (*p == '\'')
            condition += '\'';
        condition += *p;
    }
    condition += '\'';
    return condition;
}

std::string UStrConvertor::FieldEqualTo(const char* field, int value)
{
    return std::string(field ? field : "") + "=" + IToChar(value);
}

std::string UStrConvertor::FieldEqualTo(const char* field, float value)
{
    return std::string(field ? field : "") + "=" + fToChar2(value, 7);
}
