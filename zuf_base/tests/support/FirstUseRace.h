#pragma once

// Process-wide instances made on first use must come out as one when many
// threads ask at once. These run in a fresh child process (a "threadsafe"
// death test), the only place where the instance does not exist yet.

#include <atomic>
#include <thread>
#include <vector>

// Calls get() from `threads` threads released together and answers the one
// pointer they all got, or null when they did not all get the same one.
template <class Get>
auto FirstUseFromManyThreads(Get get, int threads = 8) -> decltype(get())
{
    std::atomic<int> ready{0};
    std::vector<decltype(get())> seen(threads, nullptr);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            ready.fetch_add(1);
            while (ready.load() < threads)
                std::this_thread::yield();
            seen[t] = get();
        });
    for (auto& th : pool)
        th.join();
    for (auto p : seen)
        if (p != seen[0])
            return nullptr;
    return seen[0];
}
