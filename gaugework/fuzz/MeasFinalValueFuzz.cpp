// The final value of an item's stored rows as a store file may hold them:
// the computation must never crash or read past its rows, and its answer
// must be one of the rows or an average of the valid ones (see
// MeasFinalValueFuzz.h).

#include "FuzzQuietAsserts.h"
#include "MeasFinalValueFuzz.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_quiet::SilenceAsserts();
    meas_final_fuzz::CheckOneInput(data, size);
    return 0;
}
