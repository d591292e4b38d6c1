// Store files of any content through the converter of older stores: it
// never crashes and leaves either the file as it was or a current store
// (see MeasStoreConvertFuzz.h).

#include "MeasStoreConvertFuzz.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    meas_convert_fuzz::CheckOneInput(data, size);
    return 0;
}
