// Stored JPEG-LS frames from outside, through the decoder program's own
// request handling in this process: any bytes are decoded or refused with a
// reason, within themselves and within the frame they declare.
#include "JpegLsProgramInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dicom_fuzz::RunJpegLsProgramInput(data, size);
    return 0;
}
