#pragma once

// The count of files the archive worker reports filed (its added-to-database
// notice), for a test child that must wait until so many are filed. The
// notice is a plain function, so there is one count per process; a child
// starts it from zero before it hands the notice to its queue.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace filed_count
{
struct State
{
    std::mutex lock;
    std::condition_variable changed;
    int filed = 0;
};

inline State& Shared()
{
    static State state;
    return state;
}

inline void Reset()
{
    std::lock_guard<std::mutex> lock(Shared().lock);
    Shared().filed = 0;
}

// The notice handed to the queue: one more file filed.
inline void Filed(int, int, int, int)
{
    State& state = Shared();
    {
        std::lock_guard<std::mutex> lock(state.lock);
        ++state.filed;
    }
    state.changed.notify_all();
}

// True once `count` files are filed, false when `limit` passes first.
inline bool Await(int count, std::chrono::milliseconds limit)
{
    State& state = Shared();
    std::unique_lock<std::mutex> lock(state.lock);
    return state.changed.wait_for(lock, limit, [&state, count] { return state.filed >= count; });
}
} // namespace filed_count
