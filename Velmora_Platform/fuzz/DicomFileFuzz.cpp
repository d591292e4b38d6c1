// Fuzzes the platform's DICOM reader with any bytes as the file.
#include "DicomFileFuzz.h"

#include "UDcmLibraryGuard.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
// The file of the inputs, and the library started as a program starts it,
// made once.
const std::string& File()
{
    static const std::string file = [] {
        static UDcmLibraryGuard s_Guard;
        s_Guard.Startup();
        char pattern[] = "/tmp/velmora_dicomfile_fuzz_XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            std::abort();
        return std::string(pattern) + "/in.dcm";
    }();
    return file;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dicom_file_fuzz::RunOne(File(), data, size);
    return 0;
}
