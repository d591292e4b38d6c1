// Fuzzes the studies' loading from a saved analysis: any bytes as the data
// tree and its raw-data file.
#include "VaveStudyLoadFuzz.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
// The raw-data file's place in a temporary folder, made once.
const std::string& RawPath()
{
    static const std::string path = [] {
        char pattern[] = "/tmp/vave_study_fuzz_XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            std::abort();
        return std::string(pattern) + "/raw.bin";
    }();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vave_study_fuzz::RunOne(RawPath(), data, size);
    return 0;
}
