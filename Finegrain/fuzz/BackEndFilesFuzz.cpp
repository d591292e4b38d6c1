// Fuzzes the loads of the image memory and parameter pack pairs.
#include "BackEndFilesFuzz.h"

#include "FuzzScratchFolder.h"

#include <string>

namespace
{
const std::string& Folder()
{
    static const std::string path = finegrain_fuzz::MakeScratchFolder("/tmp/finegrain_files_fuzz_XXXXXX");
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    backend_files_fuzz::RunOne(data, size, Folder());
    return 0;
}
