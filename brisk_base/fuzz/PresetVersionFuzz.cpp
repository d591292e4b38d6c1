// Fuzzes the preset version file reader with any bytes as the file.
#include "PresetVersionFuzz.h"

#include "UEnvironmentConfig.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
// A folder with the configuration that names the version file, made once.
const std::string& VersionFile()
{
    static const std::string file = [] {
        char pattern[] = "/tmp/brisk_presetversion_fuzz_XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            std::abort();
        const std::string folder = pattern;
        const std::string version_file = folder + "/PresetVersion.xml";
        std::ofstream(folder + "/envconfig.ini") << "[CONFIG]\nExamModeVersionFile=" << version_file << "\n";
        UEnvironmentConfig::GetInstance()->BindProfileFile((folder + "/envconfig.ini").c_str());
        return version_file;
    }();
    return file;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!preset_version_fuzz::RunOne(VersionFile(), data, size))
        std::abort();
    return 0;
}
