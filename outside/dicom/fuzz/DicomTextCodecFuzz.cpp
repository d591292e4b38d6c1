// Texts of DICOM files from outside, read through their character set: any
// bytes must read cleanly, and what is written back must read back.
#include "DicomTextCodecInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dicom_fuzz::RunDicomTextCodecInput(data, size);
    return 0;
}
