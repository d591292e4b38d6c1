// Stored value lists of breast and thyroid findings and the report texts
// made from them: parsing and joining must stay within bounds for any text
// and any row id (see AnalysisValueListFuzz.h).

#include "AnalysisValueListFuzz.h"
#include "FuzzQuietAsserts.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_quiet::SilenceAsserts();
    analysis_value_list_fuzz::CheckOneInput(data, size);
    return 0;
}
