// Fuzzes the INI profiles: both loaders, the queries and the writers.
#include "IniProfileFuzz.h"
#include "FuzzWorkFolder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!ini_fuzz::RunOne(FuzzWorkFolder("ini"), data, size))
        std::abort();
    return 0;
}
