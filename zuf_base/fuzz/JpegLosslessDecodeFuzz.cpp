// JPEG lossless frames through the DICOM lossless coder (the 8-, 12- or
// 16-bit decoder by the frame's precision), read as grey and as RGB.
// Any input must decode or be refused cleanly, and a decoded frame must be
// as large as it says.

#include <cstdlib>

#include "PictureFuzzInputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (COLOR_TYPE coded : {COLOR_MONOCHROME2, COLOR_RGB})
        if (!picture_fuzz::DecodeLossless(data, size, coded).Consistent())
            std::abort();
    return 0;
}
