// Widget descriptions: position texts and property lists from the input
// (see WidgetInfoFuzz.h).

#include "WidgetInfoFuzz.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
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
    // The fuzzing thread is the main task: widgets live on it.
    static const bool s_ready = (UException().SetAssertHook(&QuietAsserts),
                                 RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id()), true);
    (void)s_ready;
    widgetinfo_fuzz::CheckOneInput(data, size);
    widgetinfo_fuzz::CheckWidgetInput(data, size);
    widgetinfo_fuzz::CheckBuildInput(data, size);
    return 0;
}
