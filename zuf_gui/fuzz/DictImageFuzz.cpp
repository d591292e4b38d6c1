// The indexed dictionary image under arbitrary bytes (see DictImageFuzz.h).

#include "DictImageFuzz.h"

#include "UException.h"

namespace
{
bool QuietImageAsserts(const char*, const char*, const char*, int)
{
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool s_ready = (UException().SetAssertHook(&QuietImageAsserts), true);
    (void)s_ready;
    dictimage_fuzz::CheckOneInput(data, size);
    return 0;
}
