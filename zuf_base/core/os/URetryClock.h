#pragma once

#include "ZufBaseExport.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

// The clock that later tries are timed by (work tried again after a
// back-off, a lock another program holds looked at again): the steady clock.
// A test stands it still and moves it by hand, so that what waits for a time
// is tried when the test says so, and no test sleeps for it.
//
// A wait for a time of this clock waits on the steady clock while the clock
// is real; while a test holds it still, it waits to be woken instead: each
// Watch hears every move.
class ZUF_BASE_EXPORT URetryClock
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    static TimePoint Now();
    // Whether a test holds the clock still.
    static bool Faked();

    // One wait of a waiter for `due` (max(): for no time) on `ready`, with
    // `lock` held: until it is woken, or `due` comes on the steady clock;
    // while a test holds the clock still, until it is woken (the waiter's
    // Watch wakes it at each move, under `lock`, so that no move is missed).
    // False at once, without a wait, when `due` has come. As after any wait
    // on a condition, the caller looks at what it waits for again.
    static bool WaitUntil(std::condition_variable& ready, std::unique_lock<std::mutex>& lock, TimePoint due);

    // Calls `moved` (on the test's thread) whenever a test moves the clock,
    // holds it still or lets it run again, from its making until it goes.
    // For whoever waits for a time of the clock: it looks at the time
    // again. The calls are made under the lock that a Watch's making and
    // end take, so that none comes after its end: `moved` may take its
    // owner's lock, and no Watch is made or ended under that lock.
    class ZUF_BASE_EXPORT Watch
    {
    public:
        explicit Watch(std::function<void()> moved);
        ~Watch();
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;

    private:
        unsigned long long m_nId;
    };

    // For tests: the clock stands still at the time it shows now.
    static void FakeForTests();
    // For tests: the clock, held still, moves on by `milliseconds`. (Test
    // hosts that load a library by path look these up by their names.)
    static void AdvanceForTests(long long milliseconds);
    // For tests: the clock is the steady clock again.
    static void RealForTests();
};
