#pragma once

// The machine's clock stands at Now() (2031-07-08 09:10:11 UTC), local time
// is UTC, and the framework's cached "now" (USysTimer::CurrentDateTime) has
// been read from it once, as a running program's timer does. The clock,
// the time zone and the cache are put back afterwards.

#include "UDateTime.h"
#include "USysTimer.h"
#include "USystemClock.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

class ScopedCachedNow
{
public:
    ScopedCachedNow()
    {
        if (const char* zone = std::getenv("TZ"))
            m_SavedZone = zone;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        m_pPrevious = USystemClock::Install(&m_Clock);
        USysTimer timer(nullptr, 0);
    }
    ~ScopedCachedNow()
    {
        USystemClock::Install(m_pPrevious);
        USysTimer::ResetForTesting();
        if (m_SavedZone)
            ::setenv("TZ", m_SavedZone->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ScopedCachedNow(const ScopedCachedNow&) = delete;
    ScopedCachedNow& operator=(const ScopedCachedNow&) = delete;

    static UDateTime Now() { return UDateTime(UDate(2031, 7, 8), UTime(9, 10, 11, 0)); }

private:
    class FixedClock : public USystemClock
    {
    public:
        bool Now(timespec* now) override
        {
            const UDateTime at = ScopedCachedNow::Now();
            tm t{};
            t.tm_year = at.Date().Year() - 1900;
            t.tm_mon = at.Date().Month() - 1;
            t.tm_mday = at.Date().Day();
            t.tm_hour = at.Time().Hour();
            t.tm_min = at.Time().Minute();
            t.tm_sec = at.Time().Second();
            now->tv_sec = ::timegm(&t);
            now->tv_nsec = 0;
            return true;
        }
        bool Set(const timespec&) override { return false; }
    };

    FixedClock m_Clock;
    USystemClock* m_pPrevious = nullptr;
    std::optional<std::string> m_SavedZone;
};
