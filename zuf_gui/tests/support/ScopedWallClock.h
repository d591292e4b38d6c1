#pragma once

// A wall clock (USystemClock) that stands still at the seconds the test
// sets, installed for the scope; the clock before it is put back.

#include "USystemClock.h"

#include <atomic>
#include <ctime>

class ScopedWallClock : public USystemClock
{
public:
    explicit ScopedWallClock(time_t seconds) : m_Seconds(seconds) { m_pPrevious = USystemClock::Install(this); }
    ~ScopedWallClock() override { USystemClock::Install(m_pPrevious); }
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;

    bool Now(timespec* now) override
    {
        now->tv_sec = m_Seconds.load();
        now->tv_nsec = 0;
        return true;
    }
    bool Set(const timespec&) override { return false; }

    void Advance(time_t seconds) { m_Seconds += seconds; }

private:
    std::atomic<time_t> m_Seconds;
    USystemClock* m_pPrevious = nullptr;
};
