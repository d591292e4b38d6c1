// Qualifier texts, array texts and value bytes read from stores and
// measurement files: the readers must refuse what they cannot read, never
// crash or read past the input, and what they read must survive being
// written again (see MeasStoredTextFuzz.h).

#include "MeasStoredTextFuzz.h"
#include "UException.h"

#include <cstddef>
#include <cstdint>

namespace
{
// Input-driven refusals are expected; their reports would only flood the log.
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
    meas_text_fuzz::CheckOneInput(data, size);
    return 0;
}
