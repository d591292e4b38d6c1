// Skin images come with a skin and can be anything: deriving their
// nine-grid information must end without a fault and agree with the border
// rules whatever their pixels (see ImgUiInfoDeriveFuzz.h).

#include "ImgUiInfoDeriveFuzz.h"

#include "LargeBufPool.h"
#include "UException.h"

#include <cstdlib>

namespace
{
// Unknown pixel formats are reported by design; the reports would only
// flood the log.
bool QuietAsserts(const char*, const char*, const char*, int)
{
    return false;
}

bool SetUpOnce()
{
    UException().SetAssertHook(&QuietAsserts);
    // Pictures and regions draw on the large-buffer pools, as after base
    // start-up.
    const size_t size = 16u << 20;
    linit(std::aligned_alloc(4096, size), 1, &size, &size);
    UIconLib::Instance()->ResetForTesting();
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool s_ready = SetUpOnce();
    (void)s_ready;
    img_ui_derive_fuzz::CheckOneInput(data, size);
    return 0;
}
