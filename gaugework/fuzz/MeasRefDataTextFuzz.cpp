// The reference text of calculated values as stored data holds it (see
// MeasRefDataTextFuzz.h).

#include "FuzzQuietAsserts.h"
#include "MeasRefDataTextFuzz.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_quiet::SilenceAsserts();
    meas_ref_fuzz::CheckOneInput(data, size);
    return 0;
}
