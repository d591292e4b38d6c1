// Any bytes as the replies a drive gives the recorder and the disc utility.

#include <cstdlib>

#include "DiscUtilReplyFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!disc_util_fuzz::RunOne(data, size))
        std::abort();
    return 0;
}
