// The classic list view under event scripts and row edits (see
// ListViewEventFuzz.h).

#include "ListViewEventFuzz.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UException.h"

namespace
{
// Refused rows and columns are reported; the reports would only flood the
// log.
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
    listview_fuzz::CheckOneInput(data, size);
    return 0;
}
