// The preview document reader: arbitrary files give a tree or none, never
// a crash, a leak or an exception (see ReportPreviewReaderFuzz.h).

#include "FuzzQuietAsserts.h"
#include "ReportPreviewReaderFuzz.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_quiet::SilenceAsserts();
    static const std::string path = "/tmp/report_preview_reader_fuzz_" + std::to_string(getpid()) + ".xml";
    preview_reader_fuzz::CheckOneInput(data, size, path);
    return 0;
}
