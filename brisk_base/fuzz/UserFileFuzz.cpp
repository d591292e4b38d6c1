// The user file, whatever its bytes, through loading and rewriting: nothing
// may crash, and the first rewrite must be a fixed point.
#include "UserFileFuzz.h"

#include <stdlib.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/user_file_fuzz_XXXXXX";
        const char* made = ::mkdtemp(pattern);
        return std::string(made != nullptr ? made : "/tmp");
    }();
    user_file_fuzz::RunInput(data, size, folder);
    return 0;
}
