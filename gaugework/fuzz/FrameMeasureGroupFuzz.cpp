// The reader of a file's "Measure" group over trees built from arbitrary
// bytes (see FrameMeasureGroupFuzz.h).

#include "FrameMeasureGroupFuzz.h"
#include "FuzzQuietAsserts.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_quiet::SilenceAsserts();
    // The result updates run on the main task only.
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    frame_measure_fuzz::CheckOneInput(data, size);
    return 0;
}
