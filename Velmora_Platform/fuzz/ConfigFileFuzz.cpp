// Fuzzes the JSON configuration reader with any bytes as the file.
#include "ConfigFileFuzz.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
// The folder of the inputs, made once.
const std::string& Folder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/velmora_configfile_fuzz_XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            std::abort();
        return std::string(pattern);
    }();
    return folder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    config_file_fuzz::RunOne(Folder(), data, size);
    return 0;
}
