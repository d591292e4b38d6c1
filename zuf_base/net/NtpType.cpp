#include "NtpType.h"

#include "USystemClock.h"

#include <arpa/inet.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace
{
constexpr int kRingBuffers = 20;
constexpr int kRingBufferSize = 80;

char g_TextRing[kRingBuffers][kRingBufferSize];
std::atomic<int> g_NextText{0};

// Seconds from 1900 to 1970, modulo 2^32 the other way round.
constexpr uint32_t kNtpToUnixSeconds = 2085978496u;

// Integer digits end here in the digit buffer of FormatFixed; ten digits
// hold any 32-bit value, also after a carry from the fraction.
constexpr int kIntegerEnd = 10;
constexpr int kMaxLfpDigits = 12;
constexpr int kMaxFpDigits = 6;

const char* FormatFixed(char* out, uint32_t integer, uint32_t fraction, bool negative, int decimals, bool milliseconds,
                        int maxDigits)
{
    uint8_t digits[kIntegerEnd + kMaxLfpDigits] = {};

    int first = kIntegerEnd;
    for (uint32_t rest = integer; rest != 0; rest /= 10)
        digits[--first] = static_cast<uint8_t>(rest % 10);

    int count = decimals < 0 ? 0 : decimals;
    int point = kIntegerEnd;
    if (milliseconds)
    {
        count += 3;
        point += 3;
    }
    if (count > maxDigits)
        count = maxDigits;
    const int end = kIntegerEnd + count;

    uint64_t rest = fraction;
    for (int i = kIntegerEnd; i < end; ++i)
    {
        rest *= 10;
        digits[i] = static_cast<uint8_t>(rest >> 32);
        rest &= 0xffffffffu;
    }
    // Half a unit of the last digit or more rounds that digit up; the carry
    // may run into the integer part.
    if (rest & 0x80000000u)
    {
        int at = end - 1;
        ++digits[at];
        while (digits[at] >= 10 && at > 0)
        {
            digits[at] = 0;
            ++digits[--at];
        }
        if (at < first)
            first = at;
    }

    if (point > end)
        point = end;
    while (first < point && digits[first] == 0)
        ++first;
    if (first >= point)
        first = point - 1;

    char* p = out;
    if (negative)
        *p++ = '-';
    for (int i = first; i < end; ++i)
    {
        if (i == point)
            *p++ = '.';
        *p++ = static_cast<char>('0' + digits[i]);
    }
    *p = '\0';
    return out;
}

// Two's complement negation of a 32.32 value.
void Negate(uint32_t& integer, uint32_t& fraction)
{
    const l_fp negated = U64ToLfp(0 - LfpToU64(l_fp{integer, fraction}));
    integer = negated.l_ui;
    fraction = negated.l_uf;
}

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
} // namespace

NtpType::~NtpType() = default;

char* NtpType::NextTextBuffer()
{
    int index = g_NextText.load();
    while (!g_NextText.compare_exchange_weak(index, (index + 1) % kRingBuffers))
    {
    }
    return g_TextRing[index];
}

void NtpType::ResetTextRing()
{
    g_NextText.store(0);
}

bool NtpType::CheckIPAddr(uint32_t address, bool any)
{
    const uint32_t host = ntohl(address);
    const uint32_t firstOctet = host >> 24;
    const uint32_t lastOctet = host & 0xffu;
    if (!any)
    {
        if (firstOctet > 223 || firstOctet == 127)
            return false;
        if (lastOctet == 0 || lastOctet == 255)
            return false;
    }
    return firstOctet != 0 && host != 0xffffffffu;
}

int NtpType::DecodeNetNum(const char* text, uint32_t* address)
{
    if (text == nullptr || address == nullptr)
        return 0;
    const char* p = text;
    const bool bracketed = *p == '[';
    if (bracketed)
        ++p;
    uint32_t host = 0;
    for (int group = 0; group < 4; ++group)
    {
        if (!IsAsciiDigit(*p))
            return 0;
        uint32_t value = 0;
        while (IsAsciiDigit(*p))
        {
            value = value * 10 + static_cast<uint32_t>(*p++ - '0');
            if (value > 255)
                return 0;
        }
        if (group < 3 && *p++ != '.')
            return 0;
        host = (host << 8) | value;
    }
    if (bracketed && *p++ != ']')
        return 0;
    if (*p != '\0')
        return 0;
    *address = htonl(host);
    return 1;
}

const char* NtpType::NetNumtoAscII(uint32_t address)
{
    const uint32_t host = ntohl(address);
    char* out = NextTextBuffer();
    snprintf(out, kRingBufferSize, "%lu.%lu.%lu.%lu", static_cast<unsigned long>(host >> 24),
             static_cast<unsigned long>((host >> 16) & 0xff), static_cast<unsigned long>((host >> 8) & 0xff),
             static_cast<unsigned long>(host & 0xff));
    return out;
}

const char* NtpType::HumanLogTime()
{
    char* out = NextTextBuffer();
    timespec now{};
    tm local{};
    if (!USystemClock::Instance()->Now(&now) || localtime_r(&now.tv_sec, &local) == nullptr)
    {
        out[0] = '\0';
        return out;
    }
    snprintf(out, kRingBufferSize, "%02d/%02d/%04d %02d:%02d:%02d", local.tm_mday, local.tm_mon + 1,
             local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    return out;
}

const char* NtpType::PrettyDate(const l_fp& timestamp)
{
    static const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char* out = NextTextBuffer();
    const time_t seconds = static_cast<time_t>(static_cast<uint32_t>(timestamp.l_ui + kNtpToUnixSeconds));
    tm local{};
    if (localtime_r(&seconds, &local) == nullptr)
    {
        snprintf(out, kRingBufferSize, "%08lx.%08lx", static_cast<unsigned long>(timestamp.l_ui),
                 static_cast<unsigned long>(timestamp.l_uf));
        return out;
    }
    snprintf(out, kRingBufferSize, "%08lx.%08lx  %s, %s %2d %4d %2d:%02d:%02d.%03lu",
             static_cast<unsigned long>(timestamp.l_ui), static_cast<unsigned long>(timestamp.l_uf),
             kWeekdays[local.tm_wday], kMonths[local.tm_mon], local.tm_mday, local.tm_year + 1900, local.tm_hour,
             local.tm_min, local.tm_sec, static_cast<unsigned long>(timestamp.l_uf / 4294967u));
    return out;
}

const char* NtpType::dolfptoa(uint32_t integer, uint32_t fraction, bool negative, int decimals, bool milliseconds)
{
    return FormatFixed(NextTextBuffer(), integer, fraction, negative, decimals, milliseconds, kMaxLfpDigits);
}

const char* NtpType::dofptoa(uint32_t value, bool negative, int decimals, bool milliseconds)
{
    return FormatFixed(NextTextBuffer(), value >> 16, value << 16, negative, decimals, milliseconds, kMaxFpDigits);
}

const char* NtpType::fptoa(int32_t value, int decimals)
{
    const bool negative = value < 0;
    const uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    return dofptoa(magnitude, negative, decimals, false);
}

const char* NtpType::mfptoa(uint32_t integer, uint32_t fraction, int decimals)
{
    const bool negative = (integer & 0x80000000u) != 0;
    if (negative)
        Negate(integer, fraction);
    return dolfptoa(integer, fraction, negative, decimals, false);
}

const char* NtpType::mfptoms(uint32_t integer, uint32_t fraction, int decimals)
{
    const bool negative = (integer & 0x80000000u) != 0;
    if (negative)
        Negate(integer, fraction);
    return dolfptoa(integer, fraction, negative, decimals, true);
}

int NtpType::atolfp(const char* text, l_fp* value)
{
    static const uint64_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                            100000, 1000000, 10000000, 100000000, 1000000000};
    if (text == nullptr || value == nullptr)
        return 0;
    const char* p = text;
    while (IsBlank(*p))
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    if (*p != '.' && !IsAsciiDigit(*p))
        return 0;

    uint64_t integer = 0;
    while (IsAsciiDigit(*p))
    {
        integer = integer * 10 + static_cast<uint64_t>(*p++ - '0');
        if (integer > 0xffffffffu)
            return 0;
    }
    uint64_t fractionDigits = 0;
    int digitCount = 0;
    if (*p == '.')
    {
        ++p;
        // Nine digits are below a nanosecond already; the rest only pads.
        for (; IsAsciiDigit(*p); ++p)
        {
            if (digitCount < 9)
            {
                fractionDigits = fractionDigits * 10 + static_cast<uint64_t>(*p - '0');
                ++digitCount;
            }
        }
    }
    for (; *p != '\0'; ++p)
        if (!IsBlank(*p))
            return 0;

    uint32_t fraction = 0;
    if (digitCount > 0)
    {
        // fractionDigits / 10^n in units of 2^-32, one bit at a time (long
        // division), rounded to nearest.
        const uint64_t denominator = kPowersOfTen[digitCount];
        uint64_t remainder = fractionDigits;
        for (uint32_t bit = 0x80000000u; bit != 0; bit >>= 1)
        {
            remainder <<= 1;
            if (remainder >= denominator)
            {
                fraction |= bit;
                remainder -= denominator;
            }
        }
        if ((remainder << 1) > denominator)
            ++fraction;
    }
    uint32_t high = static_cast<uint32_t>(integer);
    if (negative)
        Negate(high, fraction);
    value->l_ui = high;
    value->l_uf = fraction;
    return 1;
}
