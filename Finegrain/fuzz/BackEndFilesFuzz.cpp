// Fuzzes the loads of the image memory and parameter pack pairs.
#include "BackEndFilesFuzz.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
const std::string& Folder()
{
    static const std::string path = [] {
        char pattern[] = "/tmp/finegrain_files_fuzz_XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            std::abort();
        return std::string(pattern);
    }();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    backend_files_fuzz::RunOne(data, size, Folder());
    return 0;
}
