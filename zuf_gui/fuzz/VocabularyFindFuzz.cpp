// The double-click word finder under arbitrary bytes and indexes (see
// VocabularyFindFuzz.h).

#include "VocabularyFindFuzz.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UException.h"

namespace
{
// Indexes outside the text are reported; the reports would only flood the
// log.
bool QuietAsserts(const char*, const char*, const char*, int)
{
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool s_ready = (UException().SetAssertHook(&QuietAsserts),
                                 RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id()), true);
    (void)s_ready;
    vocabularyfind_fuzz::CheckOneInput(data, size);
    return 0;
}
