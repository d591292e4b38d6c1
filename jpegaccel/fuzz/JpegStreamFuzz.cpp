// Streams from outside: the GPU decoder's parser and the CPU decoder must
// refuse or read any input without leaving it. libjpeg's messages go to the
// standard error stream; run with -close_fd_mask=2 to keep them out.
#include "JpegStreamParser.h"
#include "jpegaccel.h"

#include <cstdint>
#include <string>

// A tiny stream may claim a 65500 x 65500 image. Refusing allocations above
// 256 MiB sends such claims down the library's out-of-memory path instead of
// past the fuzzer's memory limit.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options()
{
    return "allocator_may_return_null=1:max_allocation_size_mb=256";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    jpegaccel::ParsedStream parsed;
    std::string error;
    if (jpegaccel::ParseJpegStream(data, size, parsed, error) && parsed.scanOffset + parsed.scanLength > size)
        __builtin_trap();

    unsigned char* pixels = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    jpeg2rgb(data, static_cast<uint32_t>(size), &pixels, &width, &height);
    release(pixels);
    return 0;
}
