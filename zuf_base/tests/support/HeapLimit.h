#pragma once

// A bound on the heap of a test's child process (a forked test body, or a
// program a test starts), for code that must not build what a hostile input
// claims: while a bound is set, the process ends at once with kExceeded,
// after a line on its error output, at the allocation that takes its heap
// more than the bound past what it held when the bound was set. A child that
// would otherwise take gigabytes, and seconds, ends at the allocation.
//
// It counts through the sanitizers' allocation hooks, as LargestAllocation.h
// watches, in builds with a sanitizer's allocator (the test build), where an
// address-space limit cannot bound the heap (the sanitizer's shadow reserves
// terabytes of it). Elsewhere the process gets an address-space limit of the
// bound past its size now: an allocation past it fails instead of ending
// the process. Never for a test program's own process: the hooks stay, and
// the ending is the process's.

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <sys/resource.h>
#include <unistd.h>

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*)) __attribute__((weak));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void*) __attribute__((weak));

namespace heap_limit
{
// The exit code of a process that went past its bound.
constexpr int kExceeded = 86;

// The variable that bounds a program's heap for its whole life, in MiB.
constexpr const char* kEnvironmentVariable = "ZUF_TEST_HEAP_LIMIT_MB";

namespace detail
{
constexpr long long kUnbounded = std::numeric_limits<long long>::max();

// Bytes held, counted from the hooks' installation: memory allocated before
// it and released after counts below zero, which only loosens the bound.
inline std::atomic<long long> g_nHeld{0};
inline std::atomic<long long> g_nBound{kUnbounded};

inline void Exceeded(std::size_t size, long long held, long long bound)
{
    char line[200];
    const int length = std::snprintf(line, sizeof line,
                                     "heap limit: an allocation of %zu bytes takes the heap to %lld bytes, past "
                                     "its bound of %lld\n",
                                     size, held, bound);
    if (length > 0)
        (void)!::write(2, line, static_cast<std::size_t>(length));
    ::_exit(kExceeded);
}

inline void OnAllocation(const volatile void*, std::size_t size)
{
    const long long held = g_nHeld.fetch_add(static_cast<long long>(size)) + static_cast<long long>(size);
    const long long bound = g_nBound.load();
    if (held > bound)
        Exceeded(size, held, bound);
}

inline void OnRelease(const volatile void* pointer)
{
    g_nHeld.fetch_sub(static_cast<long long>(__sanitizer_get_allocated_size(pointer)));
}

// Whether the hooks count; installed once for the process.
inline bool Counting()
{
    static const bool s_bInstalled = __sanitizer_install_malloc_and_free_hooks != nullptr &&
                                     __sanitizer_get_allocated_size != nullptr &&
                                     __sanitizer_install_malloc_and_free_hooks(&OnAllocation, &OnRelease) != 0;
    return s_bInstalled;
}

// The process's size in bytes now: the first field of /proc/self/statm, in
// pages.
inline long long ProcessSize()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr)
        return 0;
    long long pages = 0;
    if (std::fscanf(statm, "%lld", &pages) != 1)
        pages = 0;
    std::fclose(statm);
    return pages * ::sysconf(_SC_PAGESIZE);
}
} // namespace detail

// The heap may grow `bytes` past what the process holds at construction
// while the object lives; the bound before it is restored at destruction.
class Bound
{
public:
    explicit Bound(std::size_t bytes) : m_bCounting(detail::Counting())
    {
        if (m_bCounting)
        {
            m_nBefore = detail::g_nBound.load();
            detail::g_nBound.store(detail::g_nHeld.load() + static_cast<long long>(bytes));
            return;
        }
        m_bLimited = ::getrlimit(RLIMIT_AS, &m_Before) == 0;
        struct rlimit bounded = m_Before;
        bounded.rlim_cur = static_cast<rlim_t>(detail::ProcessSize()) + bytes;
        m_bLimited = m_bLimited && (m_Before.rlim_max == RLIM_INFINITY || bounded.rlim_cur <= m_Before.rlim_max) &&
                     ::setrlimit(RLIMIT_AS, &bounded) == 0;
    }

    ~Bound()
    {
        if (m_bCounting)
            detail::g_nBound.store(m_nBefore);
        else if (m_bLimited)
            ::setrlimit(RLIMIT_AS, &m_Before);
    }

    Bound(const Bound&) = delete;
    Bound& operator=(const Bound&) = delete;

private:
    bool m_bCounting;
    long long m_nBefore = detail::kUnbounded;
    struct rlimit m_Before = {};
    bool m_bLimited = false;
};

// For a program a test starts: a bound for its whole life from
// kEnvironmentVariable, when that holds a number of MiB above 0.
inline void BoundFromEnvironment()
{
    const char* text = std::getenv(kEnvironmentVariable);
    const long long megabytes = text != nullptr ? std::atoll(text) : 0;
    if (megabytes <= 0)
        return;
    static const Bound s_Bound(static_cast<std::size_t>(megabytes) << 20);
}
} // namespace heap_limit
