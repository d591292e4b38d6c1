// Fuzzes the load of the quality analysis's middle-result memory.
#include "MiddleResultLoadFuzz.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
const std::string& Folder()
{
    static const std::string path = [] {
        char pattern[] = "/tmp/finegrain_middle_fuzz_XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            std::abort();
        return std::string(pattern);
    }();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    middle_result_fuzz::RunOne(data, size, Folder());
    return 0;
}
