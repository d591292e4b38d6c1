// Stored JPEG-LS frames from outside: any bytes are decoded or refused with
// a reason, within themselves and within the frame they declare.
#include "JpegLsDecodeInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dicom_fuzz::RunJpegLsDecodeInput(data, size);
    return 0;
}
