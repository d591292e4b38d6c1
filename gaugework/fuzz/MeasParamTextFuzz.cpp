// The stored parameter text of definition rows: reading skips what it
// cannot read, never crashes, and what it reads survives being written
// again (see MeasParamTextFuzz.h).

#include "MeasParamTextFuzz.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    meas_param_fuzz::CheckOneInput(data, size);
    return 0;
}
