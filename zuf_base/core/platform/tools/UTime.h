#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// A time of day in milliseconds since midnight. 86400000 is the invalid
// time, which the field constructor and SetTime store for fields out of
// range.
class ZUF_BASE_EXPORT UTime
{
public:
    enum
    {
        INVALID_TIME = 86400000
    };

    UTime() : m_nMSecond(0) {}
    // The milliseconds as given, unchecked.
    explicit UTime(int msecond) : m_nMSecond(msecond) {}
    // Hour 0..23, minute and second 0..59, millisecond 0..999; anything else
    // stores the invalid time.
    UTime(int hour, int minute, int second, int msecond);

    // The field constructor's test and store; false when the fields were
    // refused and the invalid time stored.
    bool SetTime(int hour, int minute, int second, int msecond);

    int GetMSecond() const { return m_nMSecond; }
    void SetMSecond(int msecond) { m_nMSecond = msecond; }

    int Hour() const { return m_nMSecond / 3600000; }
    int Minute() const { return (m_nMSecond % 3600000) / 60000; }
    int Second() const { return m_nMSecond / 1000 - (m_nMSecond / 60000) * 60; }
    int MSecond() const { return m_nMSecond % 1000; }

    // New times that wrap around midnight; the receiver is unchanged.
    // AddSeconds takes |n| below 2147483 (n * 1000 is formed in 32 bits).
    UTime AddMSeconds(int n) const;
    UTime AddSeconds(int n) const;

    // (other - this) / 1000, truncated toward zero.
    int SecondsTo(const UTime& other) const;

    bool IsValid() const { return m_nMSecond < INVALID_TIME; }
    static bool IsValid(int hour, int minute, int second, int msecond);

    bool operator==(const UTime& o) const { return m_nMSecond == o.m_nMSecond; }
    bool operator!=(const UTime& o) const { return m_nMSecond != o.m_nMSecond; }
    bool operator<(const UTime& o) const { return m_nMSecond < o.m_nMSecond; }
    bool operator<=(const UTime& o) const { return m_nMSecond <= o.m_nMSecond; }
    bool operator>(const UTime& o) const { return m_nMSecond > o.m_nMSecond; }
    bool operator>=(const UTime& o) const { return m_nMSecond >= o.m_nMSecond; }

private:
    friend class UTimeTestAccess;

    // other - this, in milliseconds.
    int MSecondsTo(const UTime& other) const;

    int32_t m_nMSecond;
};

static_assert(sizeof(UTime) == 4, "UTime is one 32-bit millisecond count");
