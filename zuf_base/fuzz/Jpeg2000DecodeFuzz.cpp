// JPEG 2000 code-streams and JP2 files through the DICOM JPEG 2000 coder.
// Any input must decode or be refused cleanly, and a decoded frame must be
// as large as it says.

#include <cstdlib>

#include "PictureFuzzInputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!picture_fuzz::DecodeJpeg2000(data, size).Consistent())
        std::abort();
    return 0;
}
