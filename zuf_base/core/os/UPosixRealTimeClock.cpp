#include "UPosixRealTimeClock.h"

#include "USystemClock.h"

#include <ctime>

namespace UOperationSystem
{
namespace
{
bool ReadLocal(tm* local, timespec* now)
{
    if (!USystemClock::Instance()->Now(now))
        return false;
    const time_t seconds = now->tv_sec;
    return localtime_r(&seconds, local) != nullptr;
}

int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

int SetLocal(tm local, long nanoseconds)
{
    local.tm_isdst = -1;
    const time_t seconds = mktime(&local);
    if (seconds == static_cast<time_t>(-1))
        return 1;
    timespec when{};
    when.tv_sec = seconds;
    when.tv_nsec = nanoseconds;
    return USystemClock::Instance()->Set(when) ? 0 : 1;
}
} // namespace

UPosixRealTimeClock::UPosixRealTimeClock() = default;
UPosixRealTimeClock::~UPosixRealTimeClock() = default;

int UPosixRealTimeClock::Date(int* year, int* month, int* day)
{
    tm local{};
    timespec now{};
    if (!ReadLocal(&local, &now))
        return 1;
    if (year)
        *year = local.tm_year + 1900;
    if (month)
        *month = local.tm_mon + 1;
    if (day)
        *day = local.tm_mday;
    return 0;
}

int UPosixRealTimeClock::SetDate(int year, int month, int day)
{
    if (year < 1601 || year > 30827 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return 1;
    tm local{};
    timespec now{};
    if (!ReadLocal(&local, &now))
        return 1;
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    return SetLocal(local, now.tv_nsec);
}

int UPosixRealTimeClock::Time(int* hour, int* minute, int* second, int* millisecond)
{
    tm local{};
    timespec now{};
    if (!ReadLocal(&local, &now))
        return 1;
    if (hour)
        *hour = local.tm_hour;
    if (minute)
        *minute = local.tm_min;
    if (second)
        *second = local.tm_sec;
    if (millisecond)
        *millisecond = static_cast<int>(now.tv_nsec / 1000000);
    return 0;
}

int UPosixRealTimeClock::SetTime(int hour, int minute, int second, int millisecond)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return 1;
    tm local{};
    timespec now{};
    if (!ReadLocal(&local, &now))
        return 1;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    return SetLocal(local, static_cast<long>(millisecond) * 1000000L);
}
} // namespace UOperationSystem
