// Position template files: reading must end and keep consistent maps
// whatever the file holds (see PositionTemplateFuzz.h).

#include "PositionTemplateFuzz.h"

#include "UException.h"

#include <string>
#include <unistd.h>

namespace
{
// Broken files are reported; the reports would only flood the log.
bool QuietAsserts(const char*, const char*, const char*, int)
{
    return false;
}

std::string InputPath()
{
    UException().SetAssertHook(&QuietAsserts);
    return "/tmp/zuf_postemplate_fuzz_" + std::to_string(::getpid()) + ".xml";
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string s_path = InputPath();
    postemplate_fuzz::CheckOneInput(s_path, data, size);
    return 0;
}
