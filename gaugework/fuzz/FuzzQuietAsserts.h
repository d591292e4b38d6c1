#pragma once

// The fuzz programs' assertion hook: input-driven refusals are expected, and
// their reports would only flood the log.

#include "UException.h"

namespace fuzz_quiet
{
inline bool QuietAsserts(const char*, const char*, const char*, int)
{
    return false;
}

// Installs the hook; the first call of each program does it.
inline void SilenceAsserts()
{
    static const bool s_quiet = [] {
        UException().SetAssertHook(&QuietAsserts);
        return true;
    }();
    (void)s_quiet;
}
} // namespace fuzz_quiet
