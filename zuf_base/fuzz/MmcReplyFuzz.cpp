// Any bytes as drive replies to the command layer and the sector cache.

#include <cstdlib>

#include "MmcReplyFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!mmc_fuzz::RunOne(data, size))
        std::abort();
    return 0;
}
