#pragma once

// The largest single block allocated while a watch lives: for the tests that
// a reader never asks for memory an input only claims to hold (a declared
// length of gigabytes in a file of a few hundred bytes). It watches through
// the sanitizers' allocation hooks, so it sees allocations in builds with a
// sanitizer's allocator (the test build); elsewhere Watching() is false and
// the caller skips the check. One watch at a time.

#include <atomic>
#include <cstddef>

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*)) __attribute__((weak));

namespace largest_allocation
{
namespace detail
{
inline std::atomic<bool> g_bArmed{false};
inline std::atomic<std::size_t> g_nLargest{0};

inline void OnAllocation(const volatile void*, std::size_t size)
{
    if (!g_bArmed.load(std::memory_order_relaxed))
        return;
    std::size_t seen = g_nLargest.load(std::memory_order_relaxed);
    while (size > seen && !g_nLargest.compare_exchange_weak(seen, size, std::memory_order_relaxed))
    {
    }
}

inline void OnRelease(const volatile void*) {}

// The hooks cannot be taken out again: they are installed once for the
// process, and do nothing while no watch is armed.
inline bool Install()
{
    static const bool s_bInstalled = __sanitizer_install_malloc_and_free_hooks != nullptr &&
                                     __sanitizer_install_malloc_and_free_hooks(&OnAllocation, &OnRelease) != 0;
    return s_bInstalled;
}
} // namespace detail

class Watch
{
public:
    Watch() : m_bWatching(detail::Install())
    {
        detail::g_nLargest.store(0);
        detail::g_bArmed.store(true);
    }
    ~Watch() { detail::g_bArmed.store(false); }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    bool Watching() const { return m_bWatching; }
    // The largest block since the watch began or was last restarted.
    std::size_t Largest() const { return detail::g_nLargest.load(); }
    void Restart() { detail::g_nLargest.store(0); }

private:
    bool m_bWatching;
};
} // namespace largest_allocation
