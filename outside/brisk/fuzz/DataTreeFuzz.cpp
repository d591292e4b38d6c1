// Fuzzes the reading of tree files and of their raw-data files.
#include "DataTreeFuzz.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
const std::string& RawPath()
{
    static const std::string path = [] {
        char pattern[] = "/tmp/brisk_datatree_fuzz_XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            std::abort();
        return std::string(pattern) + "/raw.bin";
    }();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    data_tree_fuzz::RunOne(data, size, RawPath());
    return 0;
}
