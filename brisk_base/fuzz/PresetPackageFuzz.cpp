// Fuzzes the preset package reader with any bytes as the package file.
#include "PresetPackageFuzz.h"

#include "LargeBufPool.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
// A folder for the package and its target, and the large buffer pools the
// platform sets up at start-up, made once.
const std::string& Folder()
{
    static const std::string folder = [] {
        static size_t s_nPool = 8 * 1024 * 1024;
        static char* s_pRegion = static_cast<char*>(std::aligned_alloc(4096, s_nPool));
        linit(s_pRegion, 1, &s_nPool, &s_nPool);
        char pattern[] = "/tmp/brisk_presetpackage_fuzz_XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            std::abort();
        return std::string(pattern);
    }();
    return folder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!preset_package_fuzz::RunOne(Folder(), data, size))
        std::abort();
    return 0;
}
