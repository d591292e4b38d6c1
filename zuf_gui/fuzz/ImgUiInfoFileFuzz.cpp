// Icon corner-info files come with a skin and can be edited by hand: reading
// one must end without a fault whatever it holds (see ImgUiInfoFileFuzz.h).

#include "ImgUiInfoFileFuzz.h"

#include "LargeBufPool.h"
#include "UException.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
// Input-driven refusals are expected; their reports would only flood the log.
bool QuietAsserts(const char*, const char*, const char*, int)
{
    return false;
}

std::string MakeScratchFile()
{
    UException().SetAssertHook(&QuietAsserts);
    // Region copies draw on the large-buffer pools, as after base start-up.
    const size_t size = 4u << 20;
    linit(std::aligned_alloc(4096, size), 1, &size, &size);
    char pattern[] = "/tmp/zuf_imguiinfo_fuzz_XXXXXX";
    const int fd = ::mkstemp(pattern);
    if (fd >= 0)
        ::close(fd);
    return pattern;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string s_path = MakeScratchFile();
    img_ui_info_fuzz::CheckOneInput(s_path, data, size);
    return 0;
}
