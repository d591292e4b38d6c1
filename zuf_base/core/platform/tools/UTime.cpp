#include "UTime.h"

namespace
{
constexpr int64_t kMsPerDay = 86400000;

int64_t FloorMod(int64_t a, int64_t b)
{
    const int64_t r = a % b;
    return r < 0 ? r + b : r;
}
} // namespace

UTime::UTime(int hour, int minute, int second, int msecond)
{
    SetTime(hour, minute, second, msecond);
}

bool UTime::SetTime(int hour, int minute, int second, int msecond)
{
    if (!IsValid(hour, minute, second, msecond))
    {
        m_nMSecond = INVALID_TIME;
        return false;
    }
    m_nMSecond = hour * 3600000 + minute * 60000 + second * 1000 + msecond;
    return true;
}

bool UTime::IsValid(int hour, int minute, int second, int msecond)
{
    // Unsigned tests refuse negative fields as well.
    return static_cast<unsigned>(hour) <= 23u && static_cast<unsigned>(minute) <= 59u &&
           static_cast<unsigned>(second) <= 59u && static_cast<unsigned>(msecond) <= 999u;
}

UTime UTime::AddMSeconds(int n) const
{
    const int64_t k = n >= 0 ? n : kMsPerDay - FloorMod(kMsPerDay - static_cast<int64_t>(n), kMsPerDay);
    return UTime(static_cast<int>(FloorMod(m_nMSecond + k, kMsPerDay)));
}

UTime UTime::AddSeconds(int n) const
{
    // The product is formed in 32 bits, as callers of this routine expect;
    // the sum is not, so no intermediate value overflows.
    const int32_t a = static_cast<int32_t>(static_cast<uint32_t>(n) * 1000u);
    const int64_t lift = a < 0 ? ((kMsPerDay - a) / kMsPerDay) * kMsPerDay : 0;
    return UTime(static_cast<int>(FloorMod(static_cast<int64_t>(m_nMSecond) + a + lift, kMsPerDay)));
}

int UTime::SecondsTo(const UTime& other) const
{
    return static_cast<int>((static_cast<int64_t>(other.m_nMSecond) - m_nMSecond) / 1000);
}

int UTime::MSecondsTo(const UTime& other) const
{
    return static_cast<int>(static_cast<int64_t>(other.m_nMSecond) - m_nMSecond);
}
