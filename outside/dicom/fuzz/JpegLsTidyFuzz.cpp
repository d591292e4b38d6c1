// Stored JPEG-LS frames from outside: any bytes are tidied within
// themselves, and what the tidy lets through it leaves as it is.
#include "JpegLsTidyInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dicom_fuzz::RunJpegLsTidyInput(data, size);
    return 0;
}
