// Fuzzes the WAV reader: every chunk size and format field comes from the input.
#include "WaveFileFuzz.h"
#include "FuzzWorkFolder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!wave_fuzz::RunOne(FuzzWorkFolder("wave"), data, size))
        std::abort();
    return 0;
}
