#include "UMetricsClock.h"

#include "USystemClock.h"

#include <cstdio>
#include <ctime>

namespace
{
constexpr int64_t kMillisecondsPerDay = 86400000;

bool LocalNow(tm* local)
{
    timespec now{};
    if (!USystemClock::Instance()->Now(&now))
        return false;
    const time_t seconds = now.tv_sec;
    return localtime_r(&seconds, local) != nullptr;
}
} // namespace

UTime UMetricsClock::TimeOfDay()
{
    tm local{};
    if (!LocalNow(&local))
        return UTime(0);
    // A leap second is counted as the last second of its minute.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return UTime(local.tm_hour, local.tm_min, second, 0);
}

std::string UMetricsClock::Today()
{
    tm local{};
    if (!LocalNow(&local))
        return std::string();
    char text[32];
    std::snprintf(text, sizeof(text), "%04d.%02d.%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

int32_t UMetricsClock::ElapsedSeconds(const UTime& from, const UTime& to)
{
    int64_t span = static_cast<int64_t>(to.GetMSecond()) - from.GetMSecond();
    if (span < 0)
        span += kMillisecondsPerDay;
    return static_cast<int32_t>(span / 1000);
}
