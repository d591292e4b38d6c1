#pragma once

// A bound on the heap of a test's child process (a forked test body, or a
// program a test starts), for code that must not build what a hostile input
// claims: while a bound is set, the process ends at once with kExceeded,
// after a line on its error output, at the allocation that takes its heap
// more than the bound past what it held when the bound was set. A child that
// would otherwise take gigabytes, and seconds, ends at the allocation.
//
// The heap is counted at every allocation and release of the process, by
// the counting layer of HeapLimit.cpp (the zuf_test_heap_limit library:
// every test program links it, and so must a program that reads
// kEnvironmentVariable). In builds with a sanitizer's allocator (the test
// build) it counts through the sanitizer's allocation hooks, as
// LargestAllocation.h watches; elsewhere (the optimized build) through its
// own malloc, free and their kin, which every allocation of the program and
// of its libraries, operator new's too, passes on its way to the C library's
// allocator. Only the heap counts: thread stacks, the allocator's arenas and
// mapped files are as they are without a bound, and nothing else about the
// process changes. Never for a test program's own process: counting, once
// begun, stays, and the ending is the process's.

#include <cstddef>
#include <cstdlib>

namespace heap_limit
{
// The exit code of a process that went past its bound.
constexpr int kExceeded = 86;

// The variable that bounds a program's heap for its whole life, in MiB.
constexpr const char* kEnvironmentVariable = "ZUF_TEST_HEAP_LIMIT_MB";

namespace detail
{
// Sets the bound to `bytes` past what the process holds now and returns the
// bound it replaces. The first call starts the counting, for the rest of the
// process's life: memory allocated before it and released after counts
// below zero, which only loosens the bound.
long long Tighten(std::size_t bytes);
// Puts back a bound that Tighten returned.
void Restore(long long bound);
} // namespace detail

// The heap may grow `bytes` past what the process holds at construction
// while the object lives; the bound before it is restored at destruction.
class Bound
{
public:
    explicit Bound(std::size_t bytes) : m_nBefore(detail::Tighten(bytes)) {}
    ~Bound() { detail::Restore(m_nBefore); }

    Bound(const Bound&) = delete;
    Bound& operator=(const Bound&) = delete;

private:
    long long m_nBefore;
};

// For a test host of the optimized build: the allocations asked straight
// from the code of the loaded object whose file name holds `object` (a
// library of DICOM's network layer; the C library's loader, "ld-linux",
// which makes the block of a late-loaded library's thread-local data with
// malloc on a thread's first touch of it) are refused from now on, null
// with ENOMEM, as a system without memory refuses them: `count` of them
// (every one while count is below 0), once `skip` more were made; calloc's
// too unless `callocToo` is false (the loader makes a new thread's table
// of blocks with calloc as the thread is created, whose refusal is a
// thread not had). A request that the block the same thread released last
// can serve is never refused: the C library's allocator hands that block
// to the thread's very next request of its size, whatever the system has.
// The object's code is looked up now. False, refusing nothing, where a
// sanitizer's allocator serves the process or no such object is loaded.
// StopRefusing ends it.
bool RefuseAllocationsFrom(const char* object, long long skip, long long count, bool callocToo = true);
void StopRefusing();
// The allocations refused since the last RefuseAllocationsFrom.
long long AllocationsRefused();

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
