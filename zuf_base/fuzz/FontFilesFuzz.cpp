// The font folder's own files, "fontconfig.txt" and "fontgrp.xml", come from
// whoever set up the machine: reading them must never crash or write past
// the 256-byte name buffers (see FontFilesFuzz.h).

#include "FontFilesFuzz.h"
#include "FuzzWorkFolder.h"
#include "UException.h"

#include <cstdlib>

namespace
{
// Damaged files are reported through assertions; they would only flood the log.
bool QuietAsserts(const char*, const char*, const char*, int)
{
    return false;
}

void FirstUse()
{
    UException().SetAssertHook(&QuietAsserts);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!font_fuzz::RunOne(FuzzWorkFolder("font", FirstUse), data, size))
        std::abort();
    return 0;
}
