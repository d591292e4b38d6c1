// The report format table: nothing crashes and a load keeps the table's
// rules (see ReportFormatFuzz.h).

#include "FuzzQuietAsserts.h"
#include "ReportFormatFuzz.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_quiet::SilenceAsserts();
    static const std::string path = "/tmp/report_format_fuzz_" + std::to_string(getpid()) + ".xml";
    report_format_fuzz::CheckOneInput(data, size, path);
    return 0;
}
