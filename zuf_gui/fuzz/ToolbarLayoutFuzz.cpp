// The tool-bar layout reader under arbitrary bytes (see ToolbarLayoutFuzz.h).

#include "ToolbarLayoutFuzz.h"

#include "UException.h"

namespace
{
// Descriptions without a function are reported; the reports would only
// flood the log.
bool QuietAsserts(const char*, const char*, const char*, int)
{
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool s_ready = (UException().SetAssertHook(&QuietAsserts), true);
    (void)s_ready;
    toolbarlayout_fuzz::CheckOneInput(data, size);
    return 0;
}
