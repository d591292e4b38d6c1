// Qualifier texts, array texts and value bytes read from stores and
// measurement files: the readers must refuse what they cannot read, never
// crash or read past the input, and what they read must survive being
// written again (see MeasStoredTextFuzz.h).

#include "FuzzQuietAsserts.h"
#include "MeasStoredTextFuzz.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_quiet::SilenceAsserts();
    meas_text_fuzz::CheckOneInput(data, size);
    return 0;
}
