// Stored ruler geometry: loading arbitrary record counts and records never
// reads past an array and leaves the ruler's own records whole (see
// RulerShapeLoadFuzz.h).

#include "FuzzQuietAsserts.h"
#include "RulerShapeLoadFuzz.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_quiet::SilenceAsserts();
    ruler_shape_fuzz::CheckOneInput(data, size);
    return 0;
}
