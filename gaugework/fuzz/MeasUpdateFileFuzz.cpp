// The stored-qualifier update file: reading it never crashes and applying it
// only renames rows (see MeasUpdateFileFuzz.h).

#include "MeasUpdateFileFuzz.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    meas_update_fuzz::CheckOneInput(data, size);
    return 0;
}
