// Stored breast analysis value texts turned into display texts: the
// conversion must stay within the item's captions, never crash or read past
// the input (see AnalysisItemTextFuzz.h).

#include "AnalysisItemTextFuzz.h"
#include "FuzzQuietAsserts.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_quiet::SilenceAsserts();
    analysis_text_fuzz::CheckOneInput(data, size);
    return 0;
}
