// Area-tree files through the page walker and the page-count reader: both
// must end whatever the bytes hold (see IfPageFuzz.h).

#include "IfPageFuzz.h"

#include "UException.h"

namespace
{
// Unknown elements are reported; the reports would only flood the log.
bool QuietIfAsserts(const char*, const char*, const char*, int)
{
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool s_quiet = (UException().SetAssertHook(&QuietIfAsserts), true);
    (void)s_quiet;
    if_page_fuzz::CheckOneInput(data, size);
    return 0;
}
