// DICOM files from outside through the library: the structure walk, the
// parse, every element read, the frames and the rewrite. Any input must be
// read or refused cleanly; a check the library reports (such as the walk
// missing a nested sequence the parser found) ends the run.
#include "DicomFileInput.h"
#include "UException.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
bool AbortOnAssert(const char*, const char*, const char*, int)
{
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string s_folder = [] {
        UException().SetAssertHook(&AbortOnAssert);
        char pattern[] = "/tmp/dicomfuzzXXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr)
            std::abort();
        return std::string(made);
    }();
    dicom_fuzz::RunDicomFileInput(data, size, s_folder);
    return 0;
}
