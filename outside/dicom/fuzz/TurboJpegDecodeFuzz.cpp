// Stored baseline JPEG frames from outside: any bytes must decode cleanly or
// fail, within the output the caller gives.
#include "TurboJpegDecodeInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dicom_fuzz::RunTurboJpegDecodeInput(data, size);
    return 0;
}
