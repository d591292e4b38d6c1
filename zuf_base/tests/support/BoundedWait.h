#pragma once

// Bounded waits for tests that run threads. Threads are ordered with
// latches and futures; where a test must wait for something another thread
// does, it waits with a bound that a correct program never reaches. A broken
// one ends the test process with a message instead of hanging it.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

namespace synctest
{
// A bound for things that must happen; only reached when the code under test
// is broken. The process then ends at once, since the threads of the test
// would never finish.
constexpr auto kMustHappen = std::chrono::seconds(20);
// The same bound in milliseconds, for waits of libraries that take an int
// (Qt's waits bound themselves by 5 s unless told, which a loaded machine
// can pass before a window is shown or a signal comes).
constexpr int kMustHappenMs = static_cast<int>(std::chrono::milliseconds(kMustHappen).count());

// Spins (yielding) until the condition holds; a broken primitive ends the
// test process with a message instead of hanging.
inline void WaitUntil(const std::function<bool()>& condition, const char* what)
{
    auto deadline = std::chrono::steady_clock::now() + kMustHappen;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            std::fprintf(stderr, "FAILED: never happened: %s\n", what);
            std::fflush(stderr);
            std::_Exit(1);
        }
        std::this_thread::yield();
    }
}

// The future must become ready; see WaitUntil. Work of an outside program
// (a virtual machine that has just started, say) passes a bound of its own.
template <class T>
T Finish(std::future<T>& f, const char* what, std::chrono::seconds bound = kMustHappen)
{
    if (f.wait_for(bound) != std::future_status::ready)
    {
        std::fprintf(stderr, "FAILED: did not finish: %s\n", what);
        std::fflush(stderr);
        std::_Exit(1);
    }
    return f.get();
}

// A thread that is expected to stay blocked is given this long to show that
// it does not get through; a correct primitive never lets it, so the check
// cannot fail spuriously.
constexpr auto kStaysBlocked = std::chrono::milliseconds(30);

template <class T>
bool StillBlocked(std::future<T>& f)
{
    return f.wait_for(kStaysBlocked) == std::future_status::timeout;
}
} // namespace synctest
