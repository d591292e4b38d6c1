#include "UAddressSpace.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>

namespace
{
constexpr std::uint64_t kSpacePerHeap = 512ull << 20;
// The C library's own limit: eight heaps per processor, of 64 MB each, is
// more than any bound this matters under.
constexpr std::uint64_t kMostHeaps = 1024;
} // namespace

std::uint64_t UAddressSpace::Bound()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 0;
    return static_cast<std::uint64_t>(limit.rlim_cur);
}

int UAddressSpace::ShareHeapsUnderBound()
{
    const std::uint64_t bound = Bound();
    if (bound == 0)
        return 0;
    const int heaps = static_cast<int>(std::clamp<std::uint64_t>(bound / kSpacePerHeap, 1, kMostHeaps));
    return ::mallopt(M_ARENA_MAX, heaps) == 1 ? heaps : 0;
}
