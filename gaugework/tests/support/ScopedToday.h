#pragma once

// Sets the framework's "today" (USysTimer::CurrentDate) for the scope
// through a system timer whose clock writes do nothing: the machine's
// clock is never set. The timer's cache is emptied afterwards.

#include "UDate.h"
#include "USysTimer.h"

class ScopedToday
{
public:
    explicit ScopedToday(const UDate& today)
    {
        TodayTimer timer;
        timer.SetDate(today);
    }
    ~ScopedToday() { USysTimer::ResetForTesting(); }
    ScopedToday(const ScopedToday&) = delete;
    ScopedToday& operator=(const ScopedToday&) = delete;

private:
    class TodayTimer : public USysTimer
    {
    public:
        TodayTimer() : USysTimer(nullptr, 0) {}

    protected:
        void WriteTime() override {}
    };
};
