// SVG files of the skin: reading and rendering must end and stay inside the
// buffer whatever the file holds (see SvgReaderFuzz.h).

#include "SvgReaderFuzz.h"

#include "UException.h"

#include <string>
#include <unistd.h>

namespace
{
// Malformed numbers are reported; the reports would only flood the log.
bool QuietAsserts(const char*, const char*, const char*, int)
{
    return false;
}

std::string InputPath()
{
    UException().SetAssertHook(&QuietAsserts);
    return "/tmp/zuf_svg_fuzz_" + std::to_string(::getpid()) + ".svg";
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string s_path = InputPath();
    svg_fuzz::CheckOneInput(s_path, data, size);
    return 0;
}
