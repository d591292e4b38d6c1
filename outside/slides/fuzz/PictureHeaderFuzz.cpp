// libFuzzer target: the PNG and JPEG header reading of the pictures the
// slide program is asked to place. Built only with clang and ZUF_FUZZ.

#include "SlidePicture.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SlidePicture picture;
    if (picture.Load("fuzz", std::string(reinterpret_cast<const char*>(data), size)))
    {
        // A picture that loads has a size within the limits.
        if (picture.Width() < 1 || picture.Height() < 1 || picture.Width() > 65535 || picture.Height() > 65535)
            __builtin_trap();
    }
    return 0;
}
