// The library's settings file from outside: any text must read cleanly into
// values within their bounds.
#include "DicomSettingsInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dicom_fuzz::RunDicomSettingsInput(data, size);
    return 0;
}
