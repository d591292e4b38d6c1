// Fuzzes the opening of a contrast loop (records, private information,
// region packing) and the conversion of its frames with any bytes as the file.
#include "VaveOpenFuzz.h"

#include "UDcmLibraryGuard.h"
#include "UEnvironmentConfig.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
// The input file, the DICOM library started and a temporary root for the
// manager, made once.
const std::string& File()
{
    static const std::string file = [] {
        static UDcmLibraryGuard s_Guard;
        s_Guard.Startup();
        char pattern[] = "/tmp/vave_open_fuzz_XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            std::abort();
        const std::string folder = pattern;
        {
            std::ofstream ini(folder + "/envconfig.ini");
            ini << "[CONFIG]\nExamFileTempDir=" << folder << "/root\n";
        }
        UEnvironmentConfig::GetInstance()->BindProfileFile((folder + "/envconfig.ini").c_str());
        return folder + "/in.dcm";
    }();
    return file;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vave_open_fuzz::RunOne(File(), data, size);
    return 0;
}
