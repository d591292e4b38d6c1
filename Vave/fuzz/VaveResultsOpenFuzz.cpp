// Fuzzes the opening of a saved analysis: any bytes as the result tree and
// its raw-data file of a joint exam.
#include "VaveResultsOpenFuzz.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
const std::string& Folder()
{
    static const std::string path = [] {
        char pattern[] = "/tmp/vave_results_fuzz_XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            std::abort();
        return std::string(pattern);
    }();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vave_results_fuzz::RunOne(Folder(), data, size);
    return 0;
}
