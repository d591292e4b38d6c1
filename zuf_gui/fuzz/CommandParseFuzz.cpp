// The shell's line parser under arbitrary lines (see CommandParseFuzz.h).

#include "CommandParseFuzz.h"

#include "UException.h"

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
    commandparse_fuzz::CheckOneInput(data, size);
    return 0;
}
