// Fuzzes the load of the quality analysis's middle-result memory.
#include "MiddleResultLoadFuzz.h"

#include "FuzzScratchFolder.h"

#include <string>

namespace
{
const std::string& Folder()
{
    static const std::string path = finegrain_fuzz::MakeScratchFolder("/tmp/finegrain_middle_fuzz_XXXXXX");
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    middle_result_fuzz::RunOne(data, size, Folder());
    return 0;
}
