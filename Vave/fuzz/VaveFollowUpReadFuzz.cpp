// Fuzzes the follow-up comparison's readers: any bytes as an exam's result
// pair and as a saved comparison.
#include "VaveFollowUpReadFuzz.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
const std::string& Folder()
{
    static const std::string path = [] {
        char pattern[] = "/tmp/vave_followup_fuzz_XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            std::abort();
        return std::string(pattern);
    }();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vave_followup_fuzz::RunOne(Folder(), data, size);
    return 0;
}
