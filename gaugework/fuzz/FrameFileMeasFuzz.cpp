// The frame-file entry's image-id rewrite and automatic-trace shortening
// over trees built from arbitrary bytes (see FrameFileMeasFuzz.h).

#include "FrameFileMeasFuzz.h"
#include "FuzzQuietAsserts.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_quiet::SilenceAsserts();
    static const bool s_host = [] {
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new frame_file_fuzz::ReversingHost());
        return true;
    }();
    (void)s_host;
    frame_file_fuzz::CheckOneInput(data, size);
    return 0;
}
