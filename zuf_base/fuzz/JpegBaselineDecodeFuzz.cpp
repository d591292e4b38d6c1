// Baseline JPEG frames through the DICOM baseline coder, read as grey and as YBR.
// Any input must decode or be refused cleanly, and a decoded frame must be
// as large as it says.

#include <cstdlib>

#include "PictureFuzzInputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (COLOR_TYPE coded : {COLOR_MONOCHROME2, COLOR_YBR_FULL_422})
        if (!picture_fuzz::DecodeBaseline(data, size, coded).Consistent())
            std::abort();
    return 0;
}
