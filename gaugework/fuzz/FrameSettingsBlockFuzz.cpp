// The readers of a file's settings block and "Measure" group over trees
// built from arbitrary bytes (see FrameSettingsBlockFuzz.h).

#include "FrameSettingsBlockFuzz.h"
#include "FuzzQuietAsserts.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_quiet::SilenceAsserts();
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    frame_settings_fuzz::CheckOneInput(data, size);
    return 0;
}
