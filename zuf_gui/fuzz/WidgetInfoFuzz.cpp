// Widget descriptions: position texts and property lists from the input
// (see WidgetInfoFuzz.h).

#include "WidgetInfoFuzz.h"

#include "UException.h"

namespace
{
// Malformed positions are reported; the reports would only flood the log.
bool QuietAsserts(const char*, const char*, const char*, int)
{
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool s_quiet = (UException().SetAssertHook(&QuietAsserts), true);
    (void)s_quiet;
    widgetinfo_fuzz::CheckOneInput(data, size);
    return 0;
}
