// Tagged data set files read from any bytes: reading must end cleanly, and
// what was read must write and read back consistently.

#include "DataSetFuzz.h"

#include "LargeBufPool.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Element data lives in the large buffer pools, which a program sets up
    // once at start-up.
    static const bool pools = []
    {
        static std::vector<unsigned char> space(2 * 1024 * 1024 + 4096);
        size_t bytes = 2 * 1024 * 1024;
        unsigned char* base = space.data() + (4096 - reinterpret_cast<uintptr_t>(space.data()) % 4096);
        linit(base, 1, &bytes, &bytes);
        return true;
    }();
    (void)pools;
    if (!dataset_fuzz::ReadBytes(data, size).consistent)
        std::abort();
    return 0;
}
