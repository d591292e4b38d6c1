// Picture files: any input must load or be refused with an error code, in
// every format, without reading or allocating past what its headers may
// honestly claim.
#include "PictureFileFuzz.h"
#include "FuzzWorkFolder.h"

#include "LargeBufPool.h"

#include <cstdlib>

namespace
{
void FirstUse()
{
    // Bitmaps take their pixels from the large buffer pools, as in the
    // application; they stay for the whole run.
    static size_t size = 64 * 1024 * 1024;
    static void* region = std::aligned_alloc(4096, size);
    linit(region, 1, &size, &size);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!picture_file_fuzz::RunOne(FuzzWorkFolder("picture", FirstUse), data, size))
        std::abort();
    return 0;
}
