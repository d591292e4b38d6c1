// Plain JPEG data through the RGB JPEG coder.
// Any input must decode or be refused cleanly, and a decoded frame must be
// as large as it says.

#include <cstdlib>

#include "PictureFuzzInputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!picture_fuzz::DecodeRgbJpeg(data, size).Consistent())
        std::abort();
    return 0;
}
