#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// The process's address space when it is bounded (RLIMIT_AS, "ulimit -v").
//
// The C library reserves 64 MB of address space for the heap of each thread
// that allocates, up to eight heaps per processor, and a reservation counts
// against the bound as if it were used: under a bound of 512 MB the heaps of
// a handful of threads leave no room for a thread's stack or a frame, and
// every allocation after that fails. Under a bound the threads share fewer
// heaps, at most one per 512 MB of the bound (an eighth of the space).
class ZUF_BASE_EXPORT UAddressSpace
{
public:
    // The bound in bytes; 0 when the address space is not bounded.
    static std::uint64_t Bound();
    // Under a bound, limits the heaps the process's threads may take, as
    // above, and returns that number; 0 when the space is not bounded (or
    // the limit could not be set), and nothing changed. It holds only where
    // the C library has not yet fixed its number of heaps: before the ninth
    // heap of the process was made.
    static int ShareHeapsUnderBound();
};
