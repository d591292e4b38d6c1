#pragma once

// Machine clocks for the time synchronisation tests: the client reads and
// steps the clock through USystemClock, and no test changes the real one.

#include "USystemClock.h"

#include <cstdint>
#include <ctime>
#include <mutex>

namespace ntptest
{
// Installs a clock for the scope and puts the one before back.
class ScopedClockInstall
{
public:
    explicit ScopedClockInstall(USystemClock* clock) : m_pSaved(USystemClock::Install(clock)) {}
    ~ScopedClockInstall() { USystemClock::Install(m_pSaved); }
    ScopedClockInstall(const ScopedClockInstall&) = delete;
    ScopedClockInstall& operator=(const ScopedClockInstall&) = delete;

private:
    USystemClock* m_pSaved;
};

// A clock of its own, installed for the scope.
template <class Clock>
struct ScopedClock
{
    Clock clock;
    ScopedClockInstall installed{&clock};
};

// A clock standing at a fixed time that records what it is set to.
class FixedClock : public USystemClock
{
public:
    bool Now(timespec* now) override
    {
        *now = current;
        return readable;
    }
    bool Set(const timespec& when) override
    {
        ++sets;
        lastSet = when;
        return settable;
    }

    timespec current{};
    timespec lastSet{};
    int sets = 0;
    bool readable = true;
    bool settable = true;
};

inline int64_t Nanoseconds(const timespec& t)
{
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The real clock shifted by a fixed amount; a step is recorded as the change
// it asks for, never made. Safe to read from several threads.
class AheadClock : public USystemClock
{
public:
    explicit AheadClock(int64_t aheadNanoseconds) : m_nAhead(aheadNanoseconds) {}

    bool Now(timespec* now) override
    {
        timespec real{};
        clock_gettime(CLOCK_REALTIME, &real);
        const int64_t shifted = Nanoseconds(real) + m_nAhead;
        now->tv_sec = static_cast<time_t>(shifted / 1000000000);
        now->tv_nsec = static_cast<long>(shifted % 1000000000);
        return true;
    }

    bool Set(const timespec& when) override
    {
        timespec now{};
        Now(&now);
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_nSets;
        m_nStep = Nanoseconds(when) - Nanoseconds(now);
        return true;
    }

    int Sets()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_nSets;
    }
    int64_t Step()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_nStep;
    }

private:
    const int64_t m_nAhead;
    std::mutex m_Mutex;
    int m_nSets = 0;
    int64_t m_nStep = 0;
};
} // namespace ntptest
