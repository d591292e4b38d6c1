/*
 * Replaces the global operator new and delete so that the usable size of each block is added to a
 * running total and taken off again when it is freed. Each allocation also raises the peak if the
 * total passes it. Reset copies the total into base and peak, and PeakSinceReset returns their
 * difference. The counters are relaxed atomics, so threads can allocate at the same time, but
 * Reset is not one atomic step.
 */
#include "HeapPeak.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<std::size_t> g_InUse{0};
std::atomic<std::size_t> g_Peak{0};
std::atomic<std::size_t> g_Base{0};

void* Allocate(std::size_t size)
{
    // operator new must return a non-null pointer even for size 0, where malloc may return null.
    void* p = std::malloc(size != 0 ? size : 1);
    if (p == nullptr)
        throw std::bad_alloc();
    const std::size_t now = g_InUse.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    std::size_t peak = g_Peak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once this or another thread has stored a
    // value at least as high.
    while (now > peak && !g_Peak.compare_exchange_weak(peak, now, std::memory_order_relaxed))
    {
    }
    return p;
}

void Release(void* p) noexcept
{
    if (p == nullptr)
        return;
    // The size has to be read before free; it matches what Allocate added.
    g_InUse.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}
} // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void operator delete(void* p) noexcept
{
    Release(p);
}
void operator delete[](void* p) noexcept
{
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    Release(p);
}

namespace heappeak
{
void Reset()
{
    const std::size_t now = g_InUse.load(std::memory_order_relaxed);
    g_Base.store(now, std::memory_order_relaxed);
    g_Peak.store(now, std::memory_order_relaxed);
}

std::size_t PeakSinceReset()
{
    const std::size_t peak = g_Peak.load(std::memory_order_relaxed);
    const std::size_t base = g_Base.load(std::memory_order_relaxed);
    return peak > base ? peak - base : 0;
}
} // namespace heappeak
