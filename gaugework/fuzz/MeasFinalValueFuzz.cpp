// The final value of an item's stored rows as a store file may hold them:
// the computation must never crash or read past its rows, and its answer
// must be one of the rows or an average of the valid ones (see
// MeasFinalValueFuzz.h).

#include "MeasFinalValueFuzz.h"
#include "UException.h"

#include <cstddef>
#include <cstdint>

namespace
{
// Rows of another item or qualifier are reported; input-driven reports would
// only flood the log.
bool QuietAsserts(const char*, const char*, const char*, int)
{
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool s_quiet = [] {
        UException().SetAssertHook(&QuietAsserts);
        return true;
    }();
    (void)s_quiet;
    meas_final_fuzz::CheckOneInput(data, size);
    return 0;
}
