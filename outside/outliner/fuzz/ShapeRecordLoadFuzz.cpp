// Reading shape records from arbitrary ruler groups (see
// ShapeRecordLoadFuzz.h).

#include "ShapeRecordLoadFuzz.h"

#include "UException.h"

#include <cstdlib>

namespace
{
bool QuietAsserts(const char*, const char*, const char*, int)
{
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool s_ready = (UException().SetAssertHook(&QuietAsserts), true);
    (void)s_ready;
    if (!shaperecord_fuzz::CheckOneInput(data, size))
        std::abort();
    return 0;
}
