// Region operations in random order over a small clip-rectangle pool; every
// result must keep the banded form and equal the brute-force pixel set, and
// no clip rectangle may leak.

#include "RegionFuzz.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string error = region_fuzz::Run(data, size);
    if (!error.empty())
    {
        std::fprintf(stderr, "region fuzz: %s\n", error.c_str());
        std::abort();
    }
    return 0;
}
