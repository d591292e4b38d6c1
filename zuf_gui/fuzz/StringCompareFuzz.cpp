// The list sort order under arbitrary byte texts (see StringCompareFuzz.h).

#include "StringCompareFuzz.h"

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
    stringcompare_fuzz::CheckOneInput(data, size);
    return 0;
}
