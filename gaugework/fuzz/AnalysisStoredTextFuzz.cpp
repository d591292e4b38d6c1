// Stored breast and thyroid analysis texts read back through the items'
// public reads over an in-memory store: nothing crashes and the reads keep
// their bounds (see AnalysisStoredTextFuzz.h).

#include "AnalysisStoredTextFuzz.h"
#include "FuzzQuietAsserts.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_quiet::SilenceAsserts();
    static UDBMeasManage s_store{UMeasPatientInfoDataDef()};
    analysis_stored_text_fuzz::CheckOneInput(data, size, s_store);
    return 0;
}
