// The QA controller's frame record and region text: loading arbitrary
// segment maps and parsing arbitrary region texts never crashes, and what
// is saved again stays readable (see AurelQAFrameFuzz.h).

#include "AurelQAFrameFuzz.h"
#include "FuzzQuietAsserts.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_quiet::SilenceAsserts();
    aurel_qa_fuzz::CheckOneInput(data, size);
    return 0;
}
