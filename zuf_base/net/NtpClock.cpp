#include "NtpClock.h"

#include "NtpType.h"
#include "USystemClock.h"

#include <ctime>

namespace ntpclock
{
int gettimeofday(uint32_t* seconds, uint32_t* microseconds)
{
    timespec now{};
    if (seconds == nullptr || microseconds == nullptr || !USystemClock::Instance()->Now(&now) || now.tv_sec < 0)
        return -1;
    // The whole clock in 100-ns units, as the time is kept where the
    // conversion rules were made.
    const int64_t units = static_cast<int64_t>(now.tv_sec) * 10000000 + now.tv_nsec / 100;
    *seconds = static_cast<uint32_t>(units / 10000000);
    *microseconds = static_cast<uint32_t>(units / 10 - static_cast<int64_t>(units / 10000000) * 1000000);
    return 0;
}

int settimeofday(uint32_t seconds, uint32_t microseconds)
{
    if (microseconds >= 1000000)
        return -1;
    const time_t when = static_cast<time_t>(seconds);
    tm calendar{};
    if (gmtime_r(&when, &calendar) == nullptr)
        return -1;
    timespec target{};
    target.tv_sec = when;
    target.tv_nsec = static_cast<long>(microseconds / 1000) * 1000000L;
    return USystemClock::Instance()->Set(target) ? 0 : -1;
}

void init_lib()
{
    NtpType::ResetTextRing();
}
} // namespace ntpclock
