// Any bytes as the sectors of a disc that the disc reader opens, lists and
// reads.

#include <cstdlib>

#include "DiscImageFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!disc_image_fuzz::RunOne(data, size))
        std::abort();
    return 0;
}
